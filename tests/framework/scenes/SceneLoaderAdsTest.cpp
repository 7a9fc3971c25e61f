// SceneLoaderAdsTest.cpp: the game's scene loader with the ads manager and the house-ads
// service: a simulated transition whose dark phase shows the interstitial, the banner settings
// the game overrides for a scene, and the start-up's consent dialog, which never holds the
// first transition.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/ads/AdsInterop.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/core/ServiceContainer.h"
#include "framework/scenes/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "support/AdsFixture.h"

namespace {

using namespace Kelda;
using namespace Kelda::ADS;
using Kelda::SceneManagement::SceneLoader;
using Kelda::SceneManagement::SceneLoaderBase;
using Kelda::SceneManagement::TransitionHandler;

class SceneLoaderAdsTest : public TestSupport::AdsSceneFlowFixture {
protected:
    static bool BannerOnScreen() {
        return AdsManager::bannerView() && AdsManager::bannerView()->IsActive();
    }
};

// --- A simulated transition with the interstitial ---

struct SimulateCase {
    const char* name;
    bool manager;   // the ads manager exists (with its ads loaded)
    bool show_ads;  // the transition is asked to show the interstitial
    bool adShown;
};

class SimulateWithAds : public SceneLoaderAdsTest,
                        public ::testing::WithParamInterface<SimulateCase> {};

TEST_P(SimulateWithAds, TheDarkPhaseHoldsForTheAdOnlyWhileOneIsUp) {
    const SimulateCase& c = GetParam();
    if (c.manager)
        Ready();
    else
        Install();
    // Long enough that only the ad's close (or its failure) can end the wait in this test.
    TransitionHandler::set_ads_wait_timeout(60.0f);
    int changed = 0;
    float alphaWhenChanged = -1;
    auto handler = SceneLoader::SimulateTransition(Action([&] {
                                                       ++changed;
                                                       alphaWhenChanged = ServiceFade::alpha();
                                                   }),
                                                   c.show_ads, 0.2f);
    ASSERT_TRUE(handler);
    Seconds(0.5f);  // dark by now
    if (c.adShown) {
        HouseFullScreenAd* ad = ShownAd();
        ASSERT_NE(ad, nullptr);
        // The ad is drawn over the dark fade panel, where the player can see and close it.
        EXPECT_GT(ad->gameObject()->GetComponent<Platform::Canvas>()->sortingOrder(),
                  ServiceContainer::kCanvasSortingOrder);
        EXPECT_TRUE(handler->waiting_for_ads());
        Seconds(settings.interstitial_countdown + 1.0f);
        EXPECT_FALSE(handler->completed());
        EXPECT_EQ(changed, 0);
        ad->Close();
    } else {
        EXPECT_EQ(ShownAd(), nullptr);
    }
    ASSERT_TRUE(RunToVisible(120));  // two seconds: no waiting out the timeout
    EXPECT_TRUE(handler->completed());
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(alphaWhenChanged, 1.0f);  // the change happened behind the dark screen
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(SceneLoader, SimulateWithAds,
                         ::testing::Values(SimulateCase{"AdReady", true, true, true},
                                           SimulateCase{"NoManagerYet", false, true, false},
                                           SimulateCase{"AdsNotAsked", true, false, false}),
                         [](const ::testing::TestParamInfo<SimulateCase>& info) {
                             return info.param.name;
                         });

// --- Banner settings for the rest of the scene ---

TEST_F(SceneLoaderAdsTest, BannerOverridesMoveShowAndHideItUntilTheNextTransition) {
    Ready();
    AdsManager::bannerLifecycle()->RestoreImpression();
    Seconds(0.1f);
    ASSERT_TRUE(BannerOnScreen());

    SceneLoader::OverrideBannerSettings(std::nullopt, AdPosition::TopLeft);
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopLeft);

    SceneLoader::OverrideBannerSettings(false, AdPosition::BottomRight);
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomRight);

    SceneLoader::OverrideBannerSettings(true, AdPosition::TopRight);
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopRight);

    SceneLoader::OverrideBannerSettings(false, AdPosition::TopRight);
    ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Main_Grid", 0.2f));
    ASSERT_TRUE(RunToVisible());
    // The new scene's rules again: shown, at the default position.
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter);
}

// --- The consent dialog at start-up ---

struct ConsentCase {
    const char* name;
    bool required;  // the service asks for consent
    int stored;     // the answer kept from an earlier run: 0 none, 1 accepted
    bool dialog;    // the dialog opens
};

class ConsentAtStartUp : public SceneLoaderAdsTest,
                         public ::testing::WithParamInterface<ConsentCase> {
protected:
    ConsentAtStartUp() {
        Platform::SceneManager::RegisterScene("InitScene", [](Platform::Scene) {});
    }
    // The framework's start-up as the game runs it: the loader, the ads, then the first scene.
    void StartUp() {
        SceneLoaderBase::Startup();
        AdsManager::Startup();
        Platform::SceneManager::LoadScene("InitScene");
        engine().Step();
    }
};

TEST_P(ConsentAtStartUp, TheFirstTransitionGoesOnWhileTheDialogWaitsForItsAnswer) {
    const ConsentCase& c = GetParam();
    settings.consent_required = c.required;
    Platform::PlayerPrefs::SetInt(HouseAdsService::kConsentKey, c.stored);
    Install();
    StartUp();
    ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(ConsentDialog() != nullptr, c.dialog);
    EXPECT_EQ(AdsManager::consentWaiter() != nullptr, c.dialog);
    // The home screen arrives with the dialog, if any, still over it.
    ASSERT_TRUE(RunToVisible(180));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_EQ(AdsManager::current(), nullptr);
    if (c.dialog) {
        ASSERT_NE(ConsentDialog(), nullptr);
        EXPECT_FALSE(AdsManager::consentWaiter()->isDone());
        Seconds(AdsManager::kCreateDelaySeconds + 1.0f);
        EXPECT_EQ(AdsManager::current(), nullptr);  // only the answer creates the manager
        ConsentDialog()->Accept();
        EXPECT_TRUE(AdsManager::consentWaiter()->isDone());
        EXPECT_NE(AdsManager::current(), nullptr);
    } else {
        // Without a dialog the manager comes 5 s after the start.
        Seconds(AdsManager::kCreateDelaySeconds);
        EXPECT_NE(AdsManager::current(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(SceneLoader, ConsentAtStartUp,
                         ::testing::Values(ConsentCase{"NeededAndAnswered", true, 0, true},
                                           ConsentCase{"NotNeeded", false, 0, false},
                                           ConsentCase{"AlreadyGiven", true, 1, false}),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) {
                             return info.param.name;
                         });

}  // namespace
