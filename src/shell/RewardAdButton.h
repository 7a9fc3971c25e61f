// RewardAdButton.h: the button that offers coins for watching a rewarded ad: it asks the ads
// manager for one, credits `coinsToReward` when (and only when) the reward is earned, and opens
// "reward_ad_granted" with the amount and the balance before and after.
//
// One request at a time: the button is not interactable from the click until the ad's outcome
// has arrived and no full-screen ad covers the screen, so a second tap cannot ask again while
// an ad runs. Outside a phone (ads not enabled) the button is not interactable either.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
}

namespace Orlune {

class RewardAdButton : public Platform::Behaviour {
public:
    static constexpr const char* kGrantedPopupId = "reward_ad_granted";

    int32_t coinsToReward = 0;
    bool testMode = false;  // kept for the scene; nothing reads it

    void OnClick();
    void OnRewardAdGranted();
    void OnRewardAdLoaded();
    void OnRewardAdClosed();
    // True from a click until its request has ended.
    bool IsWaiting() const { return waiting_; }

    void Awake() override;
    void Update() override;

private:
    void OnRewardAdFailed();
    void RefreshInteractable();

    Platform::Ref<Platform::Button> button_;
    bool waiting_ = false;   // a request of this button is running
    bool answered_ = false;  // its success or failure has arrived
};

}  // namespace Orlune
