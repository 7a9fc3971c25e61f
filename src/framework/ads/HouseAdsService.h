// HouseAdsService.h: the local ad service of the game: it serves our own creatives as
// interstitial, rewarded and banner ads and behaves like a network: a load takes time and may
// not fill, a show may fail, the player may close early, and every callback arrives on the
// main thread through the next-frame queue, once, in the order a network gives them.
//
// Everything random is drawn from a generator seeded by the settings, and every wait counts
// real time, so a run with the same settings and frames takes the same path. The consent answer
// is kept in the preference store under kConsentKey.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/HouseAdViews.h"
#include "framework/ads/HouseAdsSettings.h"
#include "framework/ads/IAdService.h"
#include "platform/core/Object.h"
#include "platform/services/Random.h"

namespace Kelda::ADS {

class HouseAdsManager;

class HouseAdsService : public IAdService {
public:
    static constexpr const char* kConsentKey = "HouseAdsConsent";
    static constexpr const char* kNetworkName = "HouseAds";

    explicit HouseAdsService(HouseAdsSettings settings);
    ~HouseAdsService() override;

    const HouseAdsSettings& settings() const { return settings_; }
    // The adverts the service picks from in turn; a built-in card when empty.
    void SetCreatives(std::vector<HouseCreative> creatives);
    const HouseCreative& NextCreative();

    // --- IAdService ---
    bool DebugMode() const override { return settings_.debug_mode; }
    void RestartInterstitialInterval() override;
    float InterstitialInterval() const override { return settings_.interstitial_interval; }
    void SetInterstitialInterval(float seconds) override {
        settings_.interstitial_interval = seconds < 0 ? 0 : seconds;
    }
    void SetCallbacksOnMainThread(bool on) override { callbacksOnMainThread_ = on; }
    void SetAnalyticsCollection(bool on) override { analyticsCollection_ = on; }
    void SetInterstitialWhenVideoCostLower(bool on) override { interWhenVideoCheaper_ = on; }
    void SetMutedAdSounds(bool muted) override { muted_ = muted; }
    bool MutedAdSounds() const override { return muted_; }
    AdTypeFlags DefaultFormats() const override { return settings_.formats; }
    AdSize ConfiguredBannerSize() const override {
        return {settings_.banner_width, settings_.banner_height};
    }
    ConsentStatus GetConsentStatus() const override;
    std::unique_ptr<IConsentRequest> BuildConsentRequest() override;
    void ReopenConsentDialog(std::function<void(ConsentStatus)> answered) override;
    std::unique_ptr<IAdManager> BuildManager(
        AdTypeFlags enabled, const std::map<std::string, std::string>& extras) override;

    // Seconds of real time since the interstitial interval was last restarted.
    double SinceIntervalRestart() const;
    // True for one draw in fill_rate of the seeded generator (never with the no-fill fault).
    bool DrawFill();
    // The consent dialog on screen, if any.
    HouseConsentDialog* consentDialog() const { return consentDialog_.get(); }
    void ShowConsentDialog(std::function<void(ConsentStatus)> answered);

private:
    HouseAdsSettings settings_;
    Platform::RandomGenerator random_;
    std::vector<HouseCreative> creatives_;
    size_t nextCreative_ = 0;
    double intervalStart_ = 0;
    bool muted_ = false;
    bool callbacksOnMainThread_ = false, analyticsCollection_ = false,
         interWhenVideoCheaper_ = false;
    Platform::Ref<HouseConsentDialog> consentDialog_;
};

}  // namespace Kelda::ADS
