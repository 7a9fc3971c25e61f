// AdsManager.cpp: consent, manager creation, full-screen ads, the rewarded request, the banner
// switch and the bookkeeping of the last ad's network.
#include "framework/ads/AdsManager.h"

#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsTestTarget.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/ads/RevenueLevelAnalytics.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/StaticStartup.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda::ADS {
namespace {

// Runs the advertising flow from consent to the end of each ad over one shared state. Startup
// either hands creation to a consent waiter or schedules it, and CreateManager builds the
// service's manager and connects its callbacks. A show request raises the full-screen flag and
// passes the ad to the manager; the closing or failing callback later lowers the flag and settles
// the request's one-shot actions. Banner commands go to the lifecycle, while
// SetBannerActiveInternal switches the view itself. A service must be installed before Startup, or
// no manager is created.
struct State {
    std::unique_ptr<IAdService> service;
    std::unique_ptr<IAdManager> current;
    // Not owned: it comes from the current manager, so it must be nulled whenever that manager is
    // dropped.
    IAdBannerView* bannerView = nullptr;
    std::unique_ptr<BaseBannerLifecycle> lifecycle = std::make_unique<SmallBannerAdLifecycle>();
    AdSize bannerSize;
    std::unique_ptr<IConsentRequest> consentRequest;
    std::unique_ptr<PauseSceneLoadingToConsent> consentWaiter;
    bool rewardedPending = false;
    // Outlives a single manager: the interop handlers are added once, even if SetService drops the
    // manager and CreateManager builds another.
    bool subscribed = false;
};

// Never destroyed: the lifecycle and the service reach other services' static state when they
// go, and at exit those may already be gone.
State& S() {
    static State* s = new State;
    return *s;
}

void Log(const std::string& m) {
    KeldaDebugExtensions::Log(KeldaDebug::ADS, m);
}
void Warn(const std::string& m) {
    KeldaDebugExtensions::Warning(KeldaDebug::ADS, m);
}
void Error(const std::string& m) {
    KeldaDebugExtensions::Error(KeldaDebug::ADS, m);
}

// The named static callbacks as next-frame actions (free functions: queued once each).
void NextFrameInterstitialClosed() {
    AdsManager::CallbackInterstitialClosed();
}
void NextFrameRewardClosed() {
    AdsManager::CallbackRewardClosed();
}

// Used as a bare callback by the delayed call and the consent waiter, so exceptions from creation
// are logged here and do not reach them.
void RunCreateManager() {
    try {
        AdsManager::CreateManager();
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Init Ads Manager");
    }
}

}  // namespace

// --- Service ---

void AdsManager::SetService(std::unique_ptr<IAdService> service) {
    // The manager goes before the service that built it, and the view pointer is cleared with it.
    // No new manager is created here; that takes another CreateManager call.
    S().current.reset();
    S().bannerView = nullptr;
    S().service = std::move(service);
}
IAdService* AdsManager::service() {
    return S().service.get();
}
IAdManager* AdsManager::current() {
    return S().current.get();
}
IAdBannerView* AdsManager::bannerView() {
    // Tied to the manager's presence, so callers get null rather than a view without a manager.
    return S().current ? S().bannerView : nullptr;
}
AdSize AdsManager::bannerSize() {
    return S().bannerSize;
}
BaseBannerLifecycle* AdsManager::bannerLifecycle() {
    return S().lifecycle.get();
}
PauseSceneLoadingToConsent* AdsManager::consentWaiter() {
    return S().consentWaiter.get();
}

void AdsManager::InstallBannerLifecycle(std::unique_ptr<BaseBannerLifecycle> lifecycle) {
    // Null is ignored and the present lifecycle stays in place.
    if (!lifecycle) return;
    if (S().lifecycle) {
        lifecycle->CopyStateFrom(*S().lifecycle);
        // The old lifecycle is destroyed by the assignment below, so it must leave the receivers
        // first or a pointer to a dead object could remain there. Its state has to be copied
        // before that too.
        ServiceFade::RemoveReceiver(S().lifecycle.get());
    }
    S().lifecycle = std::move(lifecycle);
}

// --- Start-up ---

void AdsManager::Startup() {
    StaticStartup::Done("AdsManager");
    IAdService* svc = service();
    if (!svc) {
        Log("No ad service installed; the game runs without ads");
        return;
    }
    KeldaDebugExtensions::SetEnabled(KeldaDebug::ADS, svc->DebugMode());
    try {
        // Kept in the shared state because the request must outlive this call while the user has
        // yet to answer.
        S().consentRequest = svc->BuildConsentRequest();
        if (S().consentRequest && S().consentRequest->Present()) {
            S().consentWaiter = std::make_unique<PauseSceneLoadingToConsent>(&RunCreateManager);
            PauseSceneLoadingToConsent* waiter = S().consentWaiter.get();
            S().consentRequest->SetCompletion([waiter] {
                // Only the addresses are compared before the call, so an answer arriving after the
                // waiter was reset or replaced is dropped without touching the old object.
                if (waiter == S().consentWaiter.get()) waiter->OnConsent();
            });
            // With a dialog presented, creation is left to the waiter; neither the immediate nor
            // the delayed path below runs.
            return;
        }
    } catch (...) {
        // A failing consent step does not stop the ads: control goes on to the creation paths
        // below, as it does when there is no dialog to present.
        KeldaDebugExtensions::LogException(std::current_exception(), "Consent request error");
    }
    if (Platform::Application::isEditor()) {
        RunCreateManager();
        return;
    }
    // Real time: a paused game (time scale 0) still gets its manager.
    DelayedCallHandler::DelayedCall(&RunCreateManager, kCreateDelaySeconds, true);
}

void AdsManager::ReopenConsent(std::function<void(ConsentStatus)> answered) {
    IAdService* svc = service();
    if (!svc) return;
    svc->ReopenConsentDialog([answered](ConsentStatus status) {
        Log(std::string("Consent answered again: ") + ConsentStatusName(status));
        if (answered) answered(status);
    });
}

ConsentStatus AdsManager::consentStatus() {
    return service() ? service()->GetConsentStatus() : ConsentStatus::Undefined;
}

void AdsManager::CreateManager() {
    IAdService* svc = service();
    // Makes repeated calls harmless: once a manager is in place, a further call changes nothing.
    if (!svc || S().current) return;
    svc->RestartInterstitialInterval();
    svc->SetCallbacksOnMainThread(true);
    svc->SetAnalyticsCollection(true);
    svc->SetInterstitialWhenVideoCostLower(true);

    // A size already chosen is kept on later creations. Otherwise the service's configured size is
    // taken, and if that is zero too, the standard banner size.
    if (S().bannerSize.IsZero()) S().bannerSize = svc->ConfiguredBannerSize();
    if (S().bannerSize.IsZero()) S().bannerSize = AdSize::Banner();

    // Announced on OnEnabledAdsChanged (the interop's event) when the set changes.
    const AdTypeFlags enabled =
        AdsInterop::InitAndGetAd(svc->DefaultFormats(), AdsInterop::minimumAds);

    // Only an explicit acceptance sends "1" below; Denied and Undefined both send "0".
    const bool accepted = svc->GetConsentStatus() == ConsentStatus::Accepted;
    std::unique_ptr<IAdManager> manager;
    try {
        manager =
            svc->BuildManager(enabled, {{"data_processing_options", "LDU_1_1000"},
                                        {"advertiser_tracking_enabled", accepted ? "1" : "0"}});
        // No manager is stored on this path or in the handlers below, so current() stays null,
        // show requests are refused, and a later CreateManager call can try again.
        if (!manager) return;
        manager->Initialize();
    } catch (const AdsNotSupportedError& e) {
        Error(e.what());
        return;
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Initialization");
        return;
    }
    // Published only after Initialize has returned, so current() does not expose a manager whose
    // initialization threw.
    S().current = std::move(manager);
    IAdManager& m = *S().current;
    if (!S().subscribed) {
        S().subscribed = true;
        // On the first creation this comes after InitAndGetAd, so that change does not reach the
        // handler; the manager received the same set through BuildManager instead.
        AdsInterop::enabledAdsChange().Add(&CallEnabledAdsChanged);
        AdsInterop::mutedSoundsChange().Add(&CallMuteSoundsChanged);
    }
    // The mute event reports changes only, so a value set before the subscription has to be handed
    // to the service here.
    svc->SetMutedAdSounds(AdsInterop::muteSounds());

    // May be null; banner queries then answer their defaults and activation is treated as hiding.
    S().bannerView = m.GetBannerView(S().bannerSize);
    if (S().bannerView) {
        S().bannerView->OnImpression = &CallbackBannerImpression;
        S().bannerView->OnFailed = &CallbackBannerFail;
    }
    // Both full-screen kinds share one handler because the metadata carries the ad kind.
    m.callbacks.interstitialOpening = &CallbackSaveImpression;
    m.callbacks.rewardedOpening = &CallbackSaveImpression;
    m.callbacks.interstitialFailedToShow = &CallbackInterstitialFail;
    m.callbacks.interstitialClosed = &CallbackInterstitialClosed;
    m.callbacks.rewardedFailedToShow = &CallbackRewardFail;
    m.callbacks.rewardedCompleted = &CallbackRewardCompleted;
    m.callbacks.rewardedClosed = &CallbackRewardClosed;
    m.EnableReturnToAppAds();
    if (BaseBannerLifecycle* l = bannerLifecycle()) l->RestoreImpression();
    RevenueLevelAnalytics::Init();
    // The diagnostics menu's ads section appears once there is a manager to test.
    AdsTestTarget::Attach();
}

// --- Queries ---

bool AdsManager::IsAdsEnabled() {
    return AdsInterop::AllowAdditionalAd();
}
bool AdsManager::IsAdsEnabled(AdTypeFlags types) {
    // Requires every requested flag: with only Small enabled, asking for Small | Interstitial
    // answers false. None is contained in any set and answers true.
    return HasAll(AdsInterop::enabledAdsFlags(), types);
}
bool AdsManager::IsAdsProcessing(AdType type) {
    return current() && current()->IsEnabled(type);
}
bool AdsManager::IsAdReady(AdType type) {
    return current() && current()->IsReady(type);
}
bool AdsManager::IsDisplayedInterstitial() {
    // One flag serves both full-screen kinds, so this query and the rewarded one below give the
    // same answer whichever kind is showing.
    return AdsInterop::isFullscreenAdVisible();
}
bool AdsManager::IsDisplayedRewardedVideo() {
    return AdsInterop::isFullscreenAdVisible();
}
bool AdsManager::IsRewardedRequestPending() {
    return S().rewardedPending;
}
std::string AdsManager::GetInfoLastActiveAd(AdType type) {
    // The key must be composed as in CallbackSaveImpression, for example
    // "LastActiveNetworkRewarded". A kind with no stored value answers an empty string.
    return Platform::PlayerPrefs::GetString(std::string(kLastActiveNetworkKey) + AdTypeName(type),
                                            "");
}
bool AdsManager::GetBannerVisible() {
    return bannerLifecycle() && bannerLifecycle()->visibleNow;
}
AdSize AdsManager::GetAdSize() {
    return bannerView() ? bannerView()->GetSize() : AdSize::Banner();
}
AdPosition AdsManager::GetAdPos() {
    return bannerView() ? bannerView()->GetPosition() : AdPosition::BottomCenter;
}
Platform::Vector2 AdsManager::GetBannerSizeInPX() {
    if (!current() || !bannerView()) return {};
    return bannerView()->GetSizeInPixels();
}

// --- Full-screen ads ---

bool AdsManager::ShowInternal(AdType type, IAdManager* manager) {
    // Banners do not take this path: they have no closing callback to lower the full-screen flag.
    if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
    const std::string name = AdTypeName(type);
    if (AdsInterop::isFullscreenAdVisible()) {
        Error("Show " + name + " failed: Fullscreen Ad already visible");
        // True although no new ad starts: callers read false as "report a close", and that
        // callback would lower the flag belonging to the ad still on screen.
        return true;
    }
    if (!manager) {
        Error("Show " + name + " failed: Ads Manager bridge not created");
        return false;
    }
    if (!manager->IsReady(type)) {
        Warn("Show " + name + " failed. Ad not ready.");
        return false;
    }
    // Raised before the shown events, so a listener that asks for another full-screen ad is
    // stopped by the check above.
    AdsInterop::set_isFullscreenAdVisible(true);
    if (type == AdType::Rewarded)
        OnRewardedShown().Invoke();
    else
        OnInterstitialShown().Invoke();
    Log("Call Show " + name);
    manager->Show(type);
    return true;
}

void AdsManager::ShowInterstitial() {
    // A refused show still ends in the closed callback, so a flow waiting for OnInterstitialClosed
    // goes on. Waiting for the next frame lets the caller finish first.
    if (!ShowInternal(AdType::Interstitial, current()))
        NextFrameCall::Add(&NextFrameInterstitialClosed);
}

bool AdsManager::ShowInterstitial(bool) {
    const bool shown = ShowInternal(AdType::Interstitial, current());
    if (!shown) NextFrameCall::Add(&NextFrameInterstitialClosed);
    return shown;
}

bool AdsManager::ShowRewardedAd(Action success, Action fail) {
    // Through the one flow every rewarded request takes.
    if (AdsInterop::isFullscreenAdVisible() || S().rewardedPending) {
        // Another ad is on screen or another request waits for its ad: this request gets no ad
        // of its own, so it fails now rather than sharing (or waiting on) that ad's outcome.
        Warn("Rewarded video ad refused: another full-screen ad or rewarded request is active.");
        // Queued directly, not added to the one-shot events, because those belong to the active
        // request and would fire with its outcome.
        if (fail) NextFrameCall::Add(fail);
        return false;
    }
    // The visible-ad case was ruled out above, so false here means no manager or no ready ad. The
    // queued close then runs the fail action on the next frame.
    if (!ShowInternal(AdType::Rewarded, current())) {
        rewardedFailOnceEvent().Add(std::move(fail));
        NextFrameCall::Add(&NextFrameRewardClosed);
        return false;
    }
    S().rewardedPending = true;
    rewardedSuccessfulOnceEvent().Add(std::move(success));
    rewardedFailOnceEvent().Add(std::move(fail));
    return true;
}

bool AdsManager::TryShowRewardedVideoAd(Action successful, Action fail, bool, bool) {
    // Both flags are ignored; this is the plain rewarded request.
    return ShowRewardedAd(std::move(successful), std::move(fail));
}
bool AdsManager::ShowRewardedElseInterAd(Action success, Action fail, bool) {
    // No interstitial is tried when the rewarded ad is unavailable; the fail action runs as for
    // any rewarded request.
    return ShowRewardedAd(std::move(success), std::move(fail));
}
void AdsManager::ShowRewardedVideoAd() {
    ShowRewardedAd(nullptr, nullptr);
}
bool AdsManager::ShowRewardedVideoAd(bool) {
    return ShowRewardedAd(nullptr, nullptr);
}

bool AdsManager::Show(AdType type) {
    if (type == AdType::Banner) {
        ShowSmallBanner();
        // True means the request was passed on, not that a banner is visible.
        return true;
    }
    // Unlike ShowInterstitial and ShowRewardedAd, a refusal here queues no closed callback, and a
    // rewarded ad started here sets no pending request.
    return ShowInternal(type, current());
}

void AdsManager::CallbackInterstitialClosed() {
    Log("Callback Interstitial Ad Closed");
    AdsTestTarget::Raise(AdsTestFormat::Interstitial, AdsTestEvent::Closed);
    OnInterstitialClosed().Invoke();
    // Lowered after the event, so OnInterstitialClosed listeners still read a visible ad. The
    // failure callback below uses the opposite order.
    AdsInterop::set_isFullscreenAdVisible(false);
}

void AdsManager::CallbackInterstitialFail(const std::string& error) {
    Warn("Interstitial Ad Failed to Show: " + error);
    AdsTestTarget::Raise(AdsTestFormat::Interstitial, AdsTestEvent::ShowFailed, error);
    // Lowered first, so a listener reacting to the close already finds the screen free.
    AdsInterop::set_isFullscreenAdVisible(false);
    OnInterstitialClosed().Invoke();
}

void AdsManager::CallbackRewardCompleted() {
    Log("Callback Rewarded Ad Completed");
    AdsTestTarget::Raise(AdsTestFormat::Rewarded, AdsTestEvent::RewardReceived);
    rewardedSuccessfulOnceEvent().InvokeAndClear();
    // Decides the outcome: with the fail action gone, the close that follows a completed ad has
    // nothing left to fail. An ad closed without completion still has it, and CallbackRewardClosed
    // runs it.
    rewardedFailOnceEvent().Clear();
    OnRewardedComplete().Invoke();
}

void AdsManager::CallbackRewardClosed() {
    Log("Callback Rewarded Ad Closed");
    AdsTestTarget::Raise(AdsTestFormat::Rewarded, AdsTestEvent::Closed);
    // A rewarded ad also restarts the interstitial interval, and so does the queued close of a
    // refused request.
    if (IAdService* svc = service()) svc->RestartInterstitialInterval();
    S().rewardedPending = false;
    rewardedFailOnceEvent().InvokeAndClear();
    // An unearned success action must not stay behind, or the next completed ad would run it as
    // well.
    rewardedSuccessfulOnceEvent().Clear();
    OnRewardedClosed().Invoke();
    AdsInterop::set_isFullscreenAdVisible(false);
}

void AdsManager::CallbackRewardFail(const std::string& error) {
    Warn("Rewarded Ad Failed to Show: " + error);
    AdsTestTarget::Raise(AdsTestFormat::Rewarded, AdsTestEvent::ShowFailed, error);
    S().rewardedPending = false;
    AdsInterop::set_isFullscreenAdVisible(false);
    // The ad never appeared, so the request ends here with its fail action; OnRewardedClosed is
    // raised afterwards, as after a normal close.
    rewardedFailOnceEvent().InvokeAndClear();
    rewardedSuccessfulOnceEvent().Clear();
    OnRewardedClosed().Invoke();
}

// --- Impressions ---

void AdsManager::CallbackSaveImpression(const AdMetaData& meta) {
    // Any kind other than the two full-screen ones is reported as a banner.
    const AdsTestFormat format = meta.adType == AdType::Interstitial ? AdsTestFormat::Interstitial
                                 : meta.adType == AdType::Rewarded   ? AdsTestFormat::Rewarded
                                                                     : AdsTestFormat::Banner;
    AdsTestTarget::Raise(format, AdsTestEvent::Shown,
                         meta.network + ", " + meta.creativeIdentifier);
    std::string value = meta.network;
    // Network "net" with creative "42" is stored as "net(42)"; without a creative it is just
    // "net".
    if (!meta.creativeIdentifier.empty()) value += "(" + meta.creativeIdentifier + ")";
    Platform::PlayerPrefs::SetString(std::string(kLastActiveNetworkKey) + AdTypeName(meta.adType),
                                     value);
    RevenueLevelAnalytics::Collect(meta);
}

void AdsManager::CallbackBannerImpression(const AdMetaData& meta) {
    Log("Callback Banner Ad Shown");
    CallbackSaveImpression(meta);
}

void AdsManager::CallbackBannerFail(const std::string& error) {
    Log("Callback Banner Ad Failed to Show with error: " + error);
    // The full-screen flag and the rewarded request are left alone, since a banner failure
    // concerns neither.
    AdsTestTarget::Raise(AdsTestFormat::Banner, AdsTestEvent::LoadFailed, error);
}

// --- Enabled types and mute ---

void AdsManager::CallEnabledAdsChanged(AdTypeFlags flags) {
    Log("Call Enabled Ads Changed to " + ToString(flags));
    if (IAdManager* m = current()) {
        // Flags 5 (Small | Rewarded) turn banners and rewarded ads on and interstitials off.
        // Native and MediumRectangle have no matching ad kind to switch.
        m->SetEnabled(AdType::Banner, HasAll(flags, AdTypeFlags::Small));
        m->SetEnabled(AdType::Interstitial, HasAll(flags, AdTypeFlags::Interstitial));
        m->SetEnabled(AdType::Rewarded, HasAll(flags, AdTypeFlags::Rewarded));
    }
    // Raised even without a manager. The value also depends on the platform, so it can be false on
    // a desktop build with types enabled.
    OnAdsEnabled().Invoke(IsAdsEnabled());
}

void AdsManager::CallMuteSoundsChanged(bool mute) {
    Log(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
    if (IAdService* svc = service()) svc->SetMutedAdSounds(mute);
}

// --- Banner ---

void AdsManager::ShowSmallBanner() {
    if (BaseBannerLifecycle* l = bannerLifecycle()) l->Show();
}
void AdsManager::ShowSmallBanner(AdPosition position) {
    // Position first, so the lifecycle already knows the place when it is asked to show.
    SetBannerPosition(position);
    ShowSmallBanner();
}
void AdsManager::HideSmallBanner() {
    if (BaseBannerLifecycle* l = bannerLifecycle()) l->Hide();
}
void AdsManager::SetBannerPosition(AdPosition position) {
    if (BaseBannerLifecycle* l = bannerLifecycle()) l->SetPositionInternal(position);
}
void AdsManager::RefreshSmallBanner(AdPosition position, AdSize) {
    // The size is ignored; only the position is applied.
    SetBannerPosition(position);
}
void AdsManager::RefreshSmallBannerForCurrentScene() {
    if (BaseBannerLifecycle* l = bannerLifecycle()) l->RefreshForCurrentScene();
}

void AdsManager::SetBannerActiveInternal(bool active) {
    IAdBannerView* view = bannerView();
    // Asking for activation without a view takes the hidden path below, so listeners are not told
    // that a banner appeared.
    if (active && view) {
        OnBannerShown().Invoke();
        view->SetActive(true);
        return;
    }
    // Raised on every call that gets here, even if the banner was already hidden.
    OnBannerHidden().Invoke();
    if (view) view->SetActive(false);
}

void AdsManager::ResetLastInterstitialTime() {
    if (IAdService* svc = service()) svc->RestartInterstitialInterval();
}

// --- Events ---

#define WW_ADS_EVENT(Name, Signature)          \
    SafeEvent<Signature>& AdsManager::Name() { \
        static SafeEvent<Signature> e;         \
        return e;                              \
    }
// Each accessor owns a function-local event built on first use, so listeners can be added during
// static initialization whatever the order of the source files.
WW_ADS_EVENT(OnAdsEnabled, void(bool))
WW_ADS_EVENT(OnBannerShown, void())
WW_ADS_EVENT(OnBannerHidden, void())
WW_ADS_EVENT(OnInterstitialShown, void())
WW_ADS_EVENT(OnInterstitialClosed, void())
WW_ADS_EVENT(OnRewardedShown, void())
WW_ADS_EVENT(OnRewardedComplete, void())
WW_ADS_EVENT(OnRewardedClosed, void())
WW_ADS_EVENT(rewardedSuccessfulOnceEvent, void())
WW_ADS_EVENT(rewardedFailOnceEvent, void())
#undef WW_ADS_EVENT

SafeEvent<void(AdTypeFlags)>& AdsManager::OnEnabledAdsChanged() {
    // The same object as the interop's event, not a copy: listeners added through either accessor
    // hear the same changes, and the interop's reset clears them.
    return AdsInterop::enabledAdsChange();
}

void AdsManager::ResetForTests() {
    AdsTestTarget::Detach();
    State& s = S();
    // Same order as in SetService: manager and view pointer first, the service later.
    s.current.reset();
    s.bannerView = nullptr;
    s.consentRequest.reset();
    s.consentWaiter.reset();
    s.service.reset();
    s.lifecycle = std::make_unique<SmallBannerAdLifecycle>();
    s.bannerSize = {};
    s.rewardedPending = false;
    // Must go together with the interop reset below, which removes the handlers. Clearing just one
    // of the two would leave the next manager with doubled handlers or none.
    s.subscribed = false;
    for (auto* e : {&OnBannerShown(), &OnBannerHidden(), &OnInterstitialShown(),
                    &OnInterstitialClosed(), &OnRewardedShown(), &OnRewardedComplete(),
                    &OnRewardedClosed(), &rewardedSuccessfulOnceEvent(), &rewardedFailOnceEvent()})
        e->Clear();
    // Cleared apart from the loop because its bool signature makes it a different type from the
    // events listed there.
    OnAdsEnabled().Clear();
    AdsInterop::ResetForTests();
    RevenueLevelAnalytics::ResetForTests();
}

}  // namespace Kelda::ADS
