// IAdService.h: what the ads manager needs of an ad service, shaped like a mediation service:
// global ad settings, a consent module, and a manager built with the enabled ad types and
// mediation extras that loads and shows ads per kind, owns banner views, and reports openings
// (with impression metadata), failures, completions and closings through its callbacks.
//
// Callbacks are always delivered on the main thread, each exactly once per event, in the order
// a real service gives them (a rewarded ad reports completed before closed).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/ads/AdTypes.h"
#include "platform/core/Math.h"

namespace Kelda::ADS {

// The service refuses to run on this platform.
class AdsNotSupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A banner size in density-independent units.
struct AdSize {
    int width = 0, height = 0;
    static constexpr AdSize Banner() { return {320, 50}; }
    bool IsZero() const { return width == 0 && height == 0; }
    bool operator==(const AdSize&) const = default;
};

class IAdBannerView {
public:
    virtual ~IAdBannerView() = default;
    virtual void SetPosition(AdPosition position) = 0;
    virtual AdPosition GetPosition() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    virtual AdSize GetSize() const = 0;
    // The banner's rectangle on the screen, in pixels.
    virtual Platform::Vector2 GetSizeInPixels() const = 0;

    std::function<void(const AdMetaData&)> OnImpression;
    std::function<void(const std::string& error)> OnFailed;
};

// The callbacks of the full-screen kinds.
struct AdManagerCallbacks {
    std::function<void(const AdMetaData&)> interstitialOpening;
    std::function<void(const std::string& error)> interstitialFailedToShow;
    std::function<void()> interstitialClosed;
    std::function<void(const AdMetaData&)> rewardedOpening;
    std::function<void(const std::string& error)> rewardedFailedToShow;
    std::function<void()> rewardedCompleted;
    std::function<void()> rewardedClosed;
};

class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual void Initialize() = 0;
    virtual bool IsEnabled(AdType type) const = 0;
    virtual void SetEnabled(AdType type, bool enabled) = 0;
    virtual bool IsReady(AdType type) const = 0;
    virtual void Show(AdType type) = 0;
    // The one banner view of the manager for that size (created on first call).
    virtual IAdBannerView* GetBannerView(AdSize size) = 0;
    // Ads when the user comes back to the application.
    virtual void EnableReturnToAppAds() = 0;

    AdManagerCallbacks callbacks;
};

// A consent request of the consent module.
class IConsentRequest {
public:
    virtual ~IConsentRequest() = default;
    // Presents the request; true when a consent dialog is now on screen.
    virtual bool Present() = 0;
    // Called once when the dialog on screen has been answered.
    virtual void SetCompletion(std::function<void()> completion) = 0;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    // --- Global ad settings ---
    virtual bool DebugMode() const = 0;
    virtual void RestartInterstitialInterval() = 0;
    // Seconds from one interstitial to the next; a service whose interval is not ours to set
    // (a network's dashboard owns it) answers 0 and ignores the change.
    virtual float InterstitialInterval() const { return 0.0f; }
    virtual void SetInterstitialInterval(float) {}
    virtual void SetCallbacksOnMainThread(bool on) = 0;
    virtual void SetAnalyticsCollection(bool on) = 0;
    virtual void SetInterstitialWhenVideoCostLower(bool on) = 0;
    virtual void SetMutedAdSounds(bool muted) = 0;
    virtual bool MutedAdSounds() const = 0;
    // The formats the service's preset allows by default.
    virtual AdTypeFlags DefaultFormats() const = 0;
    // The configured banner size (zero when none is configured).
    virtual AdSize ConfiguredBannerSize() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;

    // --- Consent module ---
    virtual std::unique_ptr<IConsentRequest> BuildConsentRequest() = 0;
    // Opens the consent dialog again (from the game's settings) whatever was answered before;
    // `answered` receives the new status.
    virtual void ReopenConsentDialog(std::function<void(ConsentStatus)> answered) = 0;

    // --- Manager ---
    // Throws AdsNotSupportedError when the platform is refused.
    virtual std::unique_ptr<IAdManager> BuildManager(
        AdTypeFlags enabled, const std::map<std::string, std::string>& extras) = 0;
};

}  // namespace Kelda::ADS
