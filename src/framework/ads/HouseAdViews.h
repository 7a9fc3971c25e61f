// HouseAdViews.h: what the house-ads service puts on screen: the full-screen card of an
// interstitial or rewarded ad (a countdown, a close button after a few seconds, the reward when
// a rewarded countdown runs out), the banner strip, and the consent dialog. Each lives on its
// own overlay canvas under the framework's persistent service container, above the game. Like a
// mediation service's own views, the full-screen ad and the consent dialog cover everything,
// the transition's fade panel included: both may be up while a transition holds the screen dark.
//
// Every player-facing text of these views is in HouseAdViews.cpp, in one table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ads/AdTypes.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Kelda::ADS {

// One of our own adverts: a title, a line and the art it is drawn with.
struct HouseCreative {
    std::string id;  // reported as the creative identifier
    std::string title;
    std::string line;
    std::shared_ptr<const Platform::Sprite> art;  // none: a plain card in `color`
    Platform::Color color = Platform::Color::FromRgb(0x2f7fb8);
};

// The full-screen ad. Times run in real time, so a paused game still counts an ad down.
class HouseFullScreenAd : public Platform::Behaviour {
public:
    // Sorting order of the ad's canvas: over the game, its popups and the framework's panels.
    static constexpr int kSortingOrder = ServiceContainer::kCanvasSortingOrder + 100;

    // Builds the view, showing at once.
    static HouseFullScreenAd* Create(AdType type, const HouseCreative& creative, float closeDelay,
                                     float rewardCountdown);

    AdType type = AdType::Interstitial;
    float closeDelay = 3;                  // seconds until the close button appears
    float rewardCountdown = 5;             // rewarded only: seconds until the reward is earned
    std::function<void()> onRewardEarned;  // rewarded only, once, when the countdown ends
    std::function<void()> onClosed;        // once, when the player closes the ad

    // The close button's action (also the back key's while the button shows). Ignored until
    // the button has appeared.
    void Close();
    bool CanClose() const { return elapsed_ >= closeDelay; }
    bool RewardEarned() const { return rewardEarned_; }

    void Update() override;

    Platform::Ref<Platform::Text> countdownText;
    Platform::Ref<Platform::GameObject> closeButton;

private:
    void Refresh();

    float elapsed_ = 0;
    bool rewardEarned_ = false;
    bool closed_ = false;
};

// The banner strip: the object is named kObjectName so the layout finds it.
class HouseBannerStrip {
public:
    static constexpr const char* kObjectName = "BannerView";
    // Under the framework's panels: the fade covers it (it is taken off while dark anyway).
    static constexpr int kSortingOrder = 31000;
    // The strip's height as a share of the screen height.
    static constexpr float kHeightShare = 0.08f;

    static Platform::GameObject* Create(const HouseCreative& creative);
    static void Place(Platform::GameObject* strip, AdPosition position);
};

// The consent dialog: accept or decline, answered once. It is drawn over a full-screen ad.
class HouseConsentDialog : public Platform::Behaviour {
public:
    static constexpr int kSortingOrder = ServiceContainer::kCanvasSortingOrder + 200;
    static HouseConsentDialog* Create();

    std::function<void(ConsentStatus)> onAnswer;
    void Accept() { Answer(ConsentStatus::Accepted); }
    void Decline() { Answer(ConsentStatus::Denied); }

private:
    void Answer(ConsentStatus status);
    bool answered_ = false;
};

}  // namespace Kelda::ADS
