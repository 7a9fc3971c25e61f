// InterstitialAdsOffer.cpp: an interstitial started at a transition.
#include "framework/ads/InterstitialAdsOffer.h"

#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Kelda::ADS {

using SceneManagement::OfferReply;

// The transition's target scene plays no part: only the scene being left is checked, so an ad may
// still start on the way into a scene named in ScenesList.
bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == SceneManagement::SceneLoaderBase::zero_scene) return false;
    return ScenesList().count(current_scene) == 0;
}

void InterstitialAdsBaseOffer::OnShow(const std::string&) {}

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    if (!CanBeShown(current_scene)) return OfferReply::Skipped;
    if (!AdsManager::ShowInternal(AdType::Interstitial, AdsManager::current()))
        return OfferReply::Skipped;
    // Runs only once ShowInternal has answered true, so an override of OnShow is not called for a
    // refused ad.
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

}  // namespace Kelda::ADS
