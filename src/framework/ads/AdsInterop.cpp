// AdsInterop.cpp: the shared advertising flags and their events.
#include "framework/ads/AdsInterop.h"

#include "framework/core/FullScreenAdVisibility.h"
#include "platform/services/Application.h"

namespace Kelda::ADS {
namespace {

// Keeps the shared advertising state in one function-local object and announces it through three
// events that are also created on first use. Setters store the new value before invoking the
// event, so a listener that reads the getter sees the value it was told about.
struct State {
    AdTypeFlags supported = AdTypeFlags::Everything;
    AdTypeFlags enabled = AdTypeFlags::Everything;
    bool mute = false;
    bool fullscreen = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

AdTypeFlags AdsInterop::supportedAds() {
    return S().supported;
}
AdTypeFlags AdsInterop::enabledAdsFlags() {
    return S().enabled;
}

void AdsInterop::set_enabledAdsFlags(AdTypeFlags flags) {
    // With supported 3 (Small, Interstitial), a request for 7 is stored and announced as 3; asking
    // for 7 again is then no change.
    const AdTypeFlags masked = flags & S().supported;
    if (masked == S().enabled) return;
    S().enabled = masked;
    enabledAdsChange().Invoke(masked);
}

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum) {
    S().supported = supported | minimum;
    // Reapplies the current set to the new mask, so it can only shrink here: enabled 3 stays 3
    // even if supported grows to 31.
    set_enabledAdsFlags(S().enabled);
    return S().enabled;
}

bool AdsInterop::muteSounds() {
    return S().mute;
}
void AdsInterop::set_muteSounds(bool mute) {
    if (S().mute == mute) return;
    S().mute = mute;
    mutedSoundsChange().Invoke(mute);
}

bool AdsInterop::isFullscreenAdVisible() {
    return S().fullscreen;
}
void AdsInterop::set_isFullscreenAdVisible(bool visible) {
    S().fullscreen = visible;
    FullScreenAdVisibility::Set(visible);
    fullscreenAdVisibilityChanged().Invoke(visible);
}

bool AdsInterop::AllowAdditionalAd() {
    return S().enabled != AdTypeFlags::None &&
           (Platform::Application::isMobilePlatform() || Platform::Application::isEditor());
}

SafeEvent<void(AdTypeFlags)>& AdsInterop::enabledAdsChange() {
    static SafeEvent<void(AdTypeFlags)> e;
    return e;
}
SafeEvent<void(bool)>& AdsInterop::mutedSoundsChange() {
    static SafeEvent<void(bool)> e;
    return e;
}
SafeEvent<void(bool)>& AdsInterop::fullscreenAdVisibilityChanged() {
    static SafeEvent<void(bool)> e;
    return e;
}

void AdsInterop::ResetForTests() {
    // Assigned directly, not through the setters, so no listener hears the reset.
    S() = State{};
    enabledAdsChange().Clear();
    mutedSoundsChange().Clear();
    fullscreenAdVisibilityChanged().Clear();
}

}  // namespace Kelda::ADS
