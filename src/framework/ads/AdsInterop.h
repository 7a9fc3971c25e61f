// AdsInterop.h: the advertising state other framework parts read without depending on the ad
// service: the supported and enabled ad types, the mute flag, and whether a full-screen ad is
// on screen, each with its event.
//
// Enabled types are always masked by the supported ones and announce only real changes; the
// mute flag announces only changes; the full-screen flag announces every assignment (a
// transition waiting for a close always hears one) and is forwarded to
// FullScreenAdVisibility, which the ordered-views registry and the pause manager follow.
// Main thread only.
#pragma once

#include "framework/ads/AdTypes.h"
#include "framework/core/SafeEvent.h"

namespace Kelda::ADS {

class AdsInterop {
public:
    static constexpr AdTypeFlags minimumAds = AdTypeFlags::None;

    static AdTypeFlags supportedAds();
    static AdTypeFlags enabledAdsFlags();
    static void set_enabledAdsFlags(AdTypeFlags flags);
    // Sets the supported formats and masks the enabled set by them; answers the enabled set.
    static AdTypeFlags InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum);

    static bool muteSounds();
    static void set_muteSounds(bool mute);

    static bool isFullscreenAdVisible();
    static void set_isFullscreenAdVisible(bool visible);

    // At least one ad type is enabled and the game runs on a phone (or in the editor).
    static bool AllowAdditionalAd();

    static SafeEvent<void(AdTypeFlags)>& enabledAdsChange();
    static SafeEvent<void(bool)>& mutedSoundsChange();
    static SafeEvent<void(bool)>& fullscreenAdVisibilityChanged();

    static void ResetForTests();
};

}  // namespace Kelda::ADS
