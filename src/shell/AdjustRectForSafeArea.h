// AdjustRectForSafeArea.h: the base of every screen: lowers the top edge of the screen's
// rectangle by the part of the display outside the device's safe area (a notch, a status bar),
// and by the banner's height while advertising shows one.
//
// The adjustment runs when the element is enabled. On a desktop the safe area is the whole
// window, so the inset is 0. The banner view is the ad layer's scene object, looked up by name
// (`bannerViewName`); `adsEnabled` is the ad layer's answer (unset: advertising is off, and no
// banner is looked for). A missing banner view is reported once per element, not on every
// enable or show.
#pragma once

#include <functional>
#include <string>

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
    // The banner's share of the screen height added to the inset while a banner can show.
    static constexpr float kBannerHeightShare = 0.08f;

    // The ad layer's banner view object, found by this name among the loaded scenes' roots.
    std::string bannerViewName = "BannerView";
    std::function<bool()> adsEnabled;

    // Recomputes the inset and moves the top edge (also called when the banner shows or hides).
    void Adjust();

    void OnEnable() override;

protected:
    // The banner view object, or null with one error for the life of this element.
    Platform::GameObject* FindBannerView();

private:
    // Shared by every screen: once one has switched the banner off, it is no longer found by
    // name.
    static inline Platform::Ref<Platform::GameObject> bannerView_;
    bool bannerMissingReported_ = false;
};

}  // namespace Orlune
