// AdsManager.h: the game's single static front to the ad service: the consent step, creating
// the service's manager, interstitial and rewarded ads on request, the one banner view (whose
// visibility the banner lifecycle decides), the full-screen flag, mute forwarding and the
// network that served the last ad of each kind ("LastActiveNetwork" + kind name).
//
// A rewarded request is one at a time: while one is pending (from its acceptance until its ad
// is closed or fails) and while any full-screen ad is visible, a further rewarded request fails
// at once, so one ad never pays twice and no request waits on an unrelated ad.
//
// Connection: the composition installs the service (SetService) before the framework's start-up
// runs Startup; the game calls ShowInterstitial, ShowRewardedAd and listens to the events.
// Every failure is logged on the ADS channel; nothing is thrown. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ads/AdTypes.h"
#include "framework/ads/IAdService.h"
#include "framework/ads/PauseSceneLoadingToConsent.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Math.h"

namespace Kelda::ADS {

class BaseBannerLifecycle;

class AdsManager {
public:
    static constexpr const char* kLastActiveNetworkKey = "LastActiveNetwork";
    static constexpr float kCreateDelaySeconds = 5.0f;

    // --- Service ---
    static void SetService(std::unique_ptr<IAdService> service);
    static IAdService* service();
    static IAdManager* current();
    static IAdBannerView* bannerView();
    static AdSize bannerSize();

    // --- Start-up and creation ---
    // The start-up hook: the consent step, then the manager's creation (at once in the editor,
    // after 5 s of real time on a device, at once when the consent dialog is answered).
    static void Startup();
    static void CreateManager();
    static PauseSceneLoadingToConsent* consentWaiter();
    // Opens the consent dialog again (the settings' privacy choice).
    static void ReopenConsent(std::function<void(ConsentStatus)> answered = nullptr);
    static ConsentStatus consentStatus();

    // --- Queries ---
    static bool IsAdsEnabled();
    static bool IsAdsEnabled(AdTypeFlags types);
    static bool IsAdsProcessing(AdType type);
    static bool IsAdReady(AdType type);
    [[deprecated]] static bool IsInterstitialReady() { return IsAdReady(AdType::Interstitial); }
    [[deprecated]] static bool IsRewardedReady() { return IsAdReady(AdType::Rewarded); }
    static bool IsDisplayedInterstitial();
    static bool IsDisplayedRewardedVideo();
    // True from a rewarded request's acceptance until its ad closes or fails.
    static bool IsRewardedRequestPending();
    static std::string GetInfoLastActiveAd(AdType type);
    static bool GetBannerVisible();
    static AdSize GetAdSize();
    static AdPosition GetAdPos();
    static Platform::Vector2 GetBannerSizeInPX();
    static BaseBannerLifecycle* bannerLifecycle();
    [[deprecated]] static BaseBannerLifecycle* smallBannerLifecycle() { return bannerLifecycle(); }
    [[deprecated]] static bool IsInterDelayPassed() { return true; }
    [[deprecated]] static float GetInterDelayLeft() { return 0; }
    [[deprecated]] static void SetInterDelayDone() {}

    // --- Commands ---
    static void ShowInterstitial();
    [[deprecated]] static bool ShowInterstitial(bool ignore_delay);
    static bool ShowRewardedAd(Action success, Action fail);
    [[deprecated]] static bool ShowRewardedElseInterAd(Action success, Action fail, bool flag);
    [[deprecated]] static bool TryShowRewardedVideoAd(Action successful, Action fail, bool a,
                                                      bool b);
    static void ShowRewardedVideoAd();
    [[deprecated]] static bool ShowRewardedVideoAd(bool ignore_delay);
    [[deprecated]] static bool Show(AdType type);
    static void ShowSmallBanner();
    static void ShowSmallBanner(AdPosition position);
    static void HideSmallBanner();
    static void SetBannerPosition(AdPosition position);
    [[deprecated]] static void RefreshSmallBanner(AdPosition position, AdSize size);
    static void RefreshSmallBannerForCurrentScene();
    static void SetBannerActiveInternal(bool active);
    static void ResetLastInterstitialTime();
    // Makes `lifecycle` the manager's banner lifecycle (it takes over the previous one's state).
    static void InstallBannerLifecycle(std::unique_ptr<BaseBannerLifecycle> lifecycle);

    // --- Events ---
    static SafeEvent<void(bool)>& OnAdsEnabled();
    static SafeEvent<void()>& OnBannerShown();
    static SafeEvent<void()>& OnBannerHidden();
    static SafeEvent<void()>& OnInterstitialShown();
    static SafeEvent<void()>& OnInterstitialClosed();
    static SafeEvent<void()>& OnRewardedShown();
    static SafeEvent<void()>& OnRewardedComplete();
    static SafeEvent<void()>& OnRewardedClosed();
    static SafeEvent<void(AdTypeFlags)>& OnEnabledAdsChanged();
    // The one-shot actions of the rewarded request being shown.
    static SafeEvent<void()>& rewardedSuccessfulOnceEvent();
    static SafeEvent<void()>& rewardedFailOnceEvent();

    // --- Service callbacks (public for the service and tests) ---
    static void CallbackInterstitialClosed();
    static void CallbackInterstitialFail(const std::string& error);
    static void CallbackRewardCompleted();
    static void CallbackRewardClosed();
    static void CallbackRewardFail(const std::string& error);
    static void CallbackSaveImpression(const AdMetaData& meta);
    static void CallbackBannerImpression(const AdMetaData& meta);
    static void CallbackBannerFail(const std::string& error);
    static void CallEnabledAdsChanged(AdTypeFlags flags);
    static void CallMuteSoundsChanged(bool mute);

    // Drops the manager, the service, the lifecycle and every listener (tests).
    static void ResetForTests();

private:
    friend class InterstitialAdsBaseOffer;
    static bool ShowInternal(AdType type, IAdManager* manager);
};

}  // namespace Kelda::ADS
