// AdjustRectForSafeArea.h: the base of every screen: keeps the screen's rectangle inside the
// device's safe area (a notch, a status bar, rounded corners), as SafeAreaFrame lays it out,
// no wider than `maxAspect` of its height when that is set (a phone-shaped column in a wide
// window), and lowers its top edge further by the banner's height while advertising shows one.
// Backgrounds under the screen that carry a ScreenCover are told the insets, so they still
// cover the whole display.
//
// The adjustment runs when the element is enabled and again whenever the screen's size, safe
// area or the canvas scale changes. On a desktop the safe area is the whole window, so only the
// column limit applies. The banner view is the ad layer's scene object, looked up by name
// (`bannerViewName`); `adsEnabled` is the ad layer's answer (unset: advertising is off, and no
// banner is looked for). A missing banner view is reported once per element, not on every
// enable or show.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "shell/UIElement.h"

namespace Platform {
class GameObject;
}

namespace Orlune {

class AdjustRectForSafeArea : public UIElement {
public:
    bool adjustForBannerAd = true;
    bool adjustForTopSafeArea = false;     // kept for the scene; the adjustment does not read it
    bool adjustForBottomSafeArea = false;  // likewise
    // The widest shape (width / height) the screen takes; 0 for the safe area's whole width.
    float maxAspect = 0;
    // The banner's share of the screen height added to the inset while a banner can show.
    static constexpr float kBannerHeightShare = 0.08f;

    // The ad layer's banner view object, found by this name among the loaded scenes' roots.
    std::string bannerViewName = "BannerView";
    std::function<bool()> adsEnabled;

    // Recomputes the inset and moves the top edge (also called when the banner shows or hides).
    void Adjust();

    void OnEnable() override;
    void LateUpdate() override;

protected:
    // The banner view object, or null with one error for the life of this element.
    Platform::GameObject* FindBannerView();

private:
    // Shared by every screen: once one has switched the banner off, it is no longer found by
    // name.
    static inline Platform::Ref<Platform::GameObject> bannerView_;
    bool bannerMissingReported_ = false;
    // What the last adjustment was worked out from; a change adjusts again.
    Platform::Vector2 adjustedScreen_{};
    Platform::Rect adjustedSafeArea_{};
    float adjustedScale_ = 0;
    float restLeft_ = 0;  // the left edge's offset where the last adjustment put the screen
};

}  // namespace Orlune
