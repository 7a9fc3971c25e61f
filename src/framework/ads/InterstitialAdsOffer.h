// InterstitialAdsOffer.h: the interstitial between two scenes, as the lowest-priority scene
// offer: every other offer of the transition is asked first, and when an interstitial starts
// the transition waits, dark, until the full-screen ad has closed. Never after the start-up
// scene; the pause between interstitials is the ad service's own.
//
// Connection: the game registers InterstitialAdsOffer with SceneLoaderBase::RegisterOfferType.
#pragma once

#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace Kelda::ADS {

class InterstitialAdsBaseOffer : public SceneManagement::ISceneOffer {
public:
    int32_t priority() const override { return -300; }
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return true; }
    SceneManagement::OfferReply TryShow(const std::string& current_scene,
                                        const std::string& target_scene) override;
    // The scenes after which no interstitial may be shown.
    std::set<std::string> ScenesList() const override = 0;
    virtual bool CanBeShown(const std::string& current_scene);
    virtual void OnShow(const std::string& current_scene);
};

class InterstitialAdsOffer : public InterstitialAdsBaseOffer {
public:
    std::set<std::string> not_allowed_interstitial;
    std::set<std::string> ScenesList() const override { return not_allowed_interstitial; }
};

}  // namespace Kelda::ADS
