// GameOffersTest.cpp: the game's rating prompt: offered after game levels 4 and 6 only, its
// dialog built from the game's template (the shipped text, five stars, rate and close), a
// positive star followed by the rate button counting once and closing the dialog; and the
// game's offer types registered (the rating offer, with no scenes, left out).
#include <gtest/gtest.h>

#include "framework/ads/InterstitialAdsOffer.h"
#include "framework/engagement/RateMeComponents.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/engagement/RateMeOffer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SleeplessSceneOffer.h"
#include "game/scenes/FrameworkTemplates.h"
#include "game/scenes/GameOffers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/FrameworkFixture.h"

namespace {

using Kelda::RateMeModule;
using Kelda::SceneManagement::SceneLoaderBase;

class GameOffersTest : public TestSupport::FrameworkFixture {
protected:
    GameOffersTest() {
        Platform::PlayerPrefs::DeleteAll();
        RateMeModule::ResetForTests();
        SceneLoaderBase::ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        Wordwheel::Scenes::RegisterFrameworkTemplates();
        RateMeModule::Startup();
    }
    ~GameOffersTest() override {
        RateMeModule::ResetForTests();
        SceneLoaderBase::ResetForTests();
        Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
        Platform::PlayerPrefs::DeleteAll();
    }
};

TEST_F(GameOffersTest, TheRatingDialogComesAfterLevelsFourAndSixAndCountsAPositiveRatingOnce) {
    engine().Step();  // some time into the run
    for (int level : {1, 3, 5, 7}) EXPECT_FALSE(Wordwheel::Scenes::OfferRatingAfterLevel(level));
    ASSERT_TRUE(Wordwheel::Scenes::OfferRatingAfterLevel(4));
    Platform::GameObject* panel = RateMeModule::panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    Platform::GameObject* text = panel->FindChild("Panel/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Platform::Text>()->text(),
              "Do you enjoy the game? Please rate us with five stars!");
    auto* rate = panel->FindChild("Panel/Rate")->GetComponent<Platform::Button>();
    EXPECT_FALSE(rate->interactable());  // not before a star is chosen
    panel->FindChild("Panel/Star5")->GetComponent<Platform::Button>()->onClick().Invoke();
    EXPECT_TRUE(rate->interactable());
    rate->onClick().Invoke();
    EXPECT_FALSE(RateMeModule::IsVisible());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    // Rated: level 6 does not ask again.
    EXPECT_FALSE(Wordwheel::Scenes::OfferRatingAfterLevel(6));
}

TEST_F(GameOffersTest, TheKeepAwakeAndInterstitialOffersAreRegisteredAndTheEmptyRatingOfferIsNot) {
    Wordwheel::Scenes::RegisterGameOffers();
    SceneLoaderBase::InitializeSceneOffers();
    EXPECT_NE(SceneLoaderBase::FindOffer<Kelda::SceneManagement::SleeplessSceneOffer>(), nullptr);
    EXPECT_NE(SceneLoaderBase::FindOffer<Kelda::ADS::InterstitialAdsOffer>(), nullptr);
    EXPECT_EQ(SceneLoaderBase::FindOffer<Kelda::RateMeOffer>(), nullptr);
    // No interstitial after the start-up scene.
    Kelda::ADS::InterstitialAdsOffer interstitial;
    EXPECT_FALSE(interstitial.CanBeShown("InitScene"));
    EXPECT_TRUE(interstitial.CanBeShown("Main_Grid"));
}

}  // namespace
