// AdjustRectForSafeArea.cpp: a screen's rectangle inside the safe area, and the banner's inset.
#include "shell/AdjustRectForSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeAreaFrame.h"

namespace Orlune {

// Enabling lays the rectangle out at once and records the values that LateUpdate compares with.
void AdjustRectForSafeArea::OnEnable() {
    Adjust();
}

namespace {

// Reads the root canvas, since a nested canvas need not carry the scale that applies. The result
// is above 0 in every case, because Adjust divides by it.
float RootScale(Platform::Component* element) {
    float scale = 1;
    if (auto* canvas = element->GetComponentInParent<Platform::Canvas>())
        if (Platform::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    return scale > 0 ? scale : 1;
}

Platform::Vector2 ScreenPixels() {
    return {static_cast<float>(Platform::Screen::width()),
            static_cast<float>(Platform::Screen::height())};
}

}  // namespace

// Records its inputs first, so LateUpdate stays quiet until one of them changes again.
void AdjustRectForSafeArea::Adjust() {
    adjustedScreen_ = ScreenPixels();
    adjustedSafeArea_ = Platform::Screen::safeArea();
    adjustedScale_ = RootScale(this);
    Platform::EdgeInsets insets = Platform::SafeAreaFrame::InsetsFor(
        adjustedScreen_, adjustedSafeArea_, maxAspect, adjustedScale_);
    // FindBannerView comes last in the chain, so nothing is looked up or reported while
    // advertising is off. The height goes from pixels to canvas units: 2000 pixels at scale 2 add
    // 0.08 * 2000 / 2 = 80.
    if (adjustForBannerAd && adsEnabled && adsEnabled() && FindBannerView())
        insets.top += kBannerHeightShare * adjustedScreen_.y / adjustedScale_;
    // A swipe under way keeps its sideways distance from where the screen rests.
    Platform::RectTransform* rect = RectT();
    // Must be read before Apply overwrites the offsets. With a rest of 20 and an offset of 320 the
    // shift is 300, which is added again to the new rest.
    const float shift = rect->offsetMin().x - restLeft_;
    Platform::SafeAreaFrame::Apply(rect, insets);
    restLeft_ = insets.left;
    if (shift != 0) {
        // Both edges move by the same amount, so the width stays as Apply set it.
        rect->set_offsetMin({rect->offsetMin().x + shift, rect->offsetMin().y});
        rect->set_offsetMax({rect->offsetMax().x + shift, rect->offsetMax().y});
    }
}

// The banner's state is not compared here, so a banner that shows or hides needs its own call to
// Adjust.
void AdjustRectForSafeArea::LateUpdate() {
    if (ScreenPixels() != adjustedScreen_ || Platform::Screen::safeArea() != adjustedSafeArea_ ||
        RootScale(this) != adjustedScale_)
        Adjust();
}

Platform::GameObject* AdjustRectForSafeArea::FindBannerView() {
    if (Platform::GameObject* known = bannerView_.get()) return known;
    Platform::GameObject* banner = Platform::GameObject::Find(bannerViewName);
    bannerView_ = banner;
    if (!banner && !bannerMissingReported_) {
        // Once: a scene without an ad layer would otherwise repeat this on every show.
        bannerMissingReported_ = true;
        Platform::Debug::LogError("[" + gameObject()->name() +
                                  "] The banner view object could not be found: " + bannerViewName);
    }
    return banner;
}

}  // namespace Orlune
