// AdjustRectForSafeArea.cpp: the safe-area and banner inset of a screen's top edge.
#include "shell/AdjustRectForSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"

namespace Orlune {

void AdjustRectForSafeArea::OnEnable() {
    Adjust();
}

void AdjustRectForSafeArea::Adjust() {
    const float screenHeight = static_cast<float>(Platform::Screen::height());
    float inset = screenHeight - Platform::Screen::safeArea().height;
    if (adjustForBannerAd && adsEnabled && adsEnabled() && FindBannerView())
        inset += kBannerHeightShare * screenHeight;
    float scale = 1;
    if (auto* canvas = GetComponentInParent<Platform::Canvas>())
        if (Platform::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    if (scale <= 0) scale = 1;
    Platform::RectTransform* rect = RectT();
    rect->set_offsetMax({rect->offsetMax().x, -inset / scale});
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
