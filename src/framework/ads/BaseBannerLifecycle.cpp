// BaseBannerLifecycle.cpp: the banner's visibility rules.
#include "framework/ads/BaseBannerLifecycle.h"

#include "framework/ads/AdsManager.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/OrderedViewsManager.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"

namespace Kelda::ADS {
namespace {

// Decides whether the banner is shown, from three inputs: explicit requests, per-scene rules and
// the screen fade. Requests are stored in visibleByAPI and positionByAPI, and are acted on at once
// unless the screen is faded. ShowInternal then enters this object in OrderedViewsManager, whose
// OnVisibilityChanged callback switches the real banner on or off. A transition clears the
// requests when it starts and calls RestoreImpression when it ends, which works out the result
// again for the active scene.
void Log(const std::string& message) {
    KeldaDebugExtensions::Log(KeldaDebug::ADS, message);
}

std::string ActiveSceneName() {
    return Platform::SceneManager::GetActiveScene().name();
}

}  // namespace

BaseBannerLifecycle::BaseBannerLifecycle() {
    // From here on the object gets fade callbacks, even if it is never the installed lifecycle;
    // IsAllowedToShow covers that case.
    ServiceFade::AddReceiver(this);
}

BaseBannerLifecycle::~BaseBannerLifecycle() {
    // Both registries were given this pointer, so it has to leave them before the object goes
    // away.
    ServiceFade::RemoveReceiver(this);
    OrderedViewsManager::RemoveView(this);
}

void BaseBannerLifecycle::CopyStateFrom(const BaseBannerLifecycle& previous) {
    // Only fields are copied and the banner itself is not touched. With visibleNow carried over,
    // OnVisibilityChanged still compares against what was last asked of the banner.
    visibleNow = previous.visibleNow;
    shouldVisible = previous.shouldVisible;
    visibleByAPI = previous.visibleByAPI;
    positionByAPI = previous.positionByAPI;
}

bool BaseBannerLifecycle::IsVisibleOnScene(const std::string&) const {
    return true;
}

AdPosition BaseBannerLifecycle::GetPositionOnScene(const std::string&) const {
    return AdPosition::BottomCenter;
}

// --- Explicit requests ---

void BaseBannerLifecycle::Show() {
    // The request is stored even while the screen is faded; OnScreenBecameFullyVisible then
    // applies it through RestoreImpression.
    visibleByAPI = 1;
    Log("Force show banner until end of scene");
    if (!screenIsFaded) ShowInternal();
}

void BaseBannerLifecycle::Hide() {
    visibleByAPI = 2;
    Log("Force hide banner until end of scene");
    if (!screenIsFaded) HideInternal();
}

void BaseBannerLifecycle::SetPositionInternal(AdPosition position) {
    positionByAPI = position;
    Log(std::string("Force change banner position to ") + AdPositionName(position) +
        " until end of scene");
    // While faded, the position is only remembered; GetPosition returns it once the screen is
    // visible again.
    if (screenIsFaded) return;
    if (IAdBannerView* view = AdsManager::bannerView()) view->SetPosition(position);
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
    // Drops both requests before the rules are evaluated, otherwise they would win over the
    // scene's own answer.
    visibleByAPI = 0;
    positionByAPI = AdPosition::Undefined;
    RestoreImpression();
}

// --- Rules ---

void BaseBannerLifecycle::RestoreImpression() {
    if (screenIsFaded) return;
    const std::string scene = ActiveSceneName();
    if (!IsVisible(scene)) {
        HideInternal();
        return;
    }
    const AdPosition position = GetPosition(scene);
    Log(std::string("Banner can be visible with position ") + AdPositionName(position));
    // The position is set before showing, so the banner does not appear at its old place first.
    if (IAdBannerView* view = AdsManager::bannerView()) view->SetPosition(position);
    ShowInternal();
}

bool BaseBannerLifecycle::IsVisible(const std::string& scene) const {
    // A forced show wins over everything, InitScene included. With no request (0), InitScene is
    // refused before the scene rule is asked. A forced hide (2) passes neither test and ends in
    // the log below.
    if (visibleByAPI == 1) return true;
    if (visibleByAPI == 0 && scene != "InitScene" && IsVisibleOnScene(scene)) return true;
    if (visibleByAPI != 0)
        Log("Banner not visible: lifecycle is overridden until end of scene.");
    else
        Log("Banner not visible: Scene " + scene + " in lifecycle black list");
    return false;
}

AdPosition BaseBannerLifecycle::GetPosition(const std::string& scene) const {
    // An explicit request comes first, then the scene's rule; the view's present position is used
    // only when the scene has no name, and bottom centre when there is no view either.
    if (positionByAPI != AdPosition::Undefined) return positionByAPI;
    if (!scene.empty()) return GetPositionOnScene(scene);
    if (IAdBannerView* view = AdsManager::bannerView()) return view->GetPosition();
    return AdPosition::BottomCenter;
}

// --- Showing and hiding ---

void BaseBannerLifecycle::ShowInternal() {
    // Set before AddView, because OnVisibilityChanged ignores calls while it is false.
    shouldVisible = true;
    if (IsAllowedToShow()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
    // Both flags are cleared before the view is removed, so a callback raised by the removal is
    // ignored and the banner is switched off once, directly, below.
    visibleNow = false;
    shouldVisible = false;
    OrderedViewsManager::RemoveView(this);
    AdsManager::SetBannerActiveInternal(false);
}

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
    // Ignores calls when no banner is wanted and calls that change nothing, so the manager is told
    // only of real changes.
    if (!shouldVisible || visible == visibleNow) return;
    if (!AdsManager::bannerView()) {
        KeldaDebugExtensions::Warning(KeldaDebug::ADS,
                                      "Banner requested but the ad view is not created yet");
        // Leaves visibleNow unchanged, so a later call with the same value is not mistaken for a
        // repeat.
        return;
    }
    visibleNow = visible;
    Log(visible ? "Request to show the banner view"
                : "Banner not visible: found view with higher order");
    AdsManager::SetBannerActiveInternal(visible);
}

bool BaseBannerLifecycle::IsAllowedToShow() const {
    BaseBannerLifecycle* installed = AdsManager::bannerLifecycle();
    if (!installed) {
        KeldaDebugExtensions::Warning(KeldaDebug::ADS,
                                      "Banner not visible: Banner Lifecycle not found");
        return false;
    }
    // A lifecycle that is not the installed one still receives fade callbacks until it is
    // destroyed; this keeps it from showing the banner.
    if (installed != this) return false;
    if (!Platform::Application::isMobilePlatform() && !Platform::Application::isEditor()) {
        Log("Banner not visible: current runtime platform not supported!");
        return false;
    }
    if (!AdsManager::bannerView()) {
        Log("Banner not visible: the ad view is not created yet");
        return false;
    }
    if (!AdsManager::IsAdsEnabled(AdTypeFlags::Small)) {
        Log("Banner not visible: the banner is disabled in the Ads Manager");
        return false;
    }
    return true;
}

// --- Transitions ---

void BaseBannerLifecycle::OnScreenBeganToGetDark() {
    // Cleared at the start of the transition rather than at its end, so requests made while the
    // screen is dark survive and apply to what appears next.
    visibleByAPI = 0;
    positionByAPI = AdPosition::Undefined;
    screenIsFaded = true;
    const AdPosition fade = GetPositionOnScreenFade();
    // Undefined is the base class's answer and means hide during the fade; a derived class that
    // returns a position keeps the banner up there instead.
    if (fade == AdPosition::Undefined) {
        Log("Banner Hidden on screen began to get dark");
        HideInternal();
        return;
    }
    if (!IsAllowedToShow()) return;
    if (IAdBannerView* view = AdsManager::bannerView()) view->SetPosition(fade);
    AdsManager::SetBannerActiveInternal(true);
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
    // Must come first, as RestoreImpression returns at once while the flag is set.
    screenIsFaded = false;
    RestoreImpression();
}

}  // namespace Kelda::ADS
