// AdsTestTarget.cpp: the diagnostics menu's view of the ads manager.
#include "framework/ads/AdsTestTarget.h"

#include "framework/ads/AdsManager.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/core/KeldaDebugExtensions.h"

namespace Kelda::ADS {
namespace {

// Connects the diagnostics menu's test section to the ads manager. Queries and commands go
// straight to the static AdsManager functions or its service, and no ad state is kept here. The
// only state is this flag and the listener list in OnAdEvent. Attach has to run before Raise
// delivers anything, and Detach ends delivery and empties the list.
bool g_attached = false;

// Interstitial and Rewarded map one to one. Banner leaves the switch and reaches the final return,
// as would a value outside the enum, so there is a result for any input.
AdType TypeOf(AdsTestFormat format) {
    switch (format) {
        case AdsTestFormat::Interstitial:
            return AdType::Interstitial;
        case AdsTestFormat::Rewarded:
            return AdType::Rewarded;
        case AdsTestFormat::Banner:
            break;
    }
    return AdType::Banner;
}

}  // namespace

AdsTestTarget& AdsTestTarget::Instance() {
    static AdsTestTarget target;
    return target;
}

void AdsTestTarget::Attach() {
    // Makes repeated calls harmless: the section is registered once per Attach/Detach pair.
    if (g_attached) return;
    g_attached = true;
    AdsTestSection::Register(&Instance());
}

void AdsTestTarget::Detach() {
    if (!g_attached) return;
    // Cleared before the section is unregistered, so a Raise from here on is dropped.
    g_attached = false;
    AdsTestSection::Unregister();
    // The event is a static that outlives the detachment, so its listeners are removed by hand;
    // otherwise they would still be there after the next Attach.
    Instance().OnAdEvent().Clear();
}

float AdsTestTarget::interstitialInterval() const {
    IAdService* svc = AdsManager::service();
    // Reads as 0 while no service is installed; the setter does nothing in that case.
    return svc ? svc->InterstitialInterval() : 0.0f;
}

void AdsTestTarget::set_interstitialInterval(float seconds) {
    if (IAdService* svc = AdsManager::service()) svc->SetInterstitialInterval(seconds);
}

bool AdsTestTarget::bannerAtTop() const {
    switch (AdsManager::GetAdPos()) {
        case AdPosition::TopCenter:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            return true;
        // The bottom positions and Undefined all count as not at the top.
        default:
            return false;
    }
}

bool AdsTestTarget::bannerVisible() const {
    return AdsManager::GetBannerVisible();
}

std::string AdsTestTarget::state(AdsTestFormat format) const {
    // An empty state means that there is no manager yet, and it is tested before any other query.
    if (!AdsManager::current()) return "";
    const AdType type = TypeOf(format);
    if (format == AdsTestFormat::Banner)
        return AdsManager::GetBannerVisible() ? "Visible" : "Hidden";
    // Readiness is tested before the enabled switch, so a ready ad reads "Ready" even with ads
    // off; "Loading" and "Disabled" only tell apart ads that are not ready.
    if (AdsManager::IsAdReady(type)) return "Ready";
    return AdsManager::IsAdsEnabled() ? "Loading" : "Disabled";
}

std::string AdsTestTarget::lastNetwork(AdsTestFormat format) const {
    return AdsManager::GetInfoLastActiveAd(TypeOf(format));
}

void AdsTestTarget::Show(AdsTestFormat format) {
    // Banner matches neither test, so it does nothing here; the banner is switched through
    // SetBannerVisible.
    if (format == AdsTestFormat::Interstitial) AdsManager::ShowInterstitial();
    if (format == AdsTestFormat::Rewarded) AdsManager::ShowRewardedAd(nullptr, nullptr);
}

void AdsTestTarget::SetBannerVisible(bool visible) {
    if (visible)
        AdsManager::ShowSmallBanner();
    else
        AdsManager::HideSmallBanner();
}

void AdsTestTarget::MoveBanner(bool top, int horizontal) {
    // Starts from the centre, and then the sign of horizontal picks a side; its size does not
    // matter. For example top = true with horizontal = -1 gives TopLeft, and top = false with 0
    // stays BottomCenter.
    AdPosition p = top ? AdPosition::TopCenter : AdPosition::BottomCenter;
    if (horizontal < 0) p = top ? AdPosition::TopLeft : AdPosition::BottomLeft;
    if (horizontal > 0) p = top ? AdPosition::TopRight : AdPosition::BottomRight;
    AdsManager::SetBannerPosition(p);
}

void AdsTestTarget::ValidateAd() {
    // The local service has no integration to check beyond its own state: report it.
    std::string line = "Ads integration: service ";
    // With a service but no manager the line reads "Ads integration: service installed, manager
    // not created".
    line += AdsManager::service() ? "installed" : "missing";
    line += ", manager ";
    line += AdsManager::current() ? "created" : "not created";
    KeldaDebugExtensions::Log(KeldaDebug::ADS, line);
}

SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string&)>& AdsTestTarget::OnAdEvent() {
    static SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string&)> event;
    return event;
}

void AdsTestTarget::Raise(AdsTestFormat format, AdsTestEvent event, const std::string& detail) {
    if (g_attached) Instance().OnAdEvent().Invoke(format, event, detail);
}

}  // namespace Kelda::ADS
