// GameAdsTest.cpp: advertising in the running game scene: rewarded coins from the game screen
// (paid once per watched ad, the button off while the ad runs), the interstitial on play-next
// from level 4 with the countdown reset, and the banner at the top of "Main_Grid" with the
// screens making room for it.
#include <gtest/gtest.h>

#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/HouseAdViews.h"
#include "framework/ads/HouseAdsService.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/StaticStartup.h"
#include "game/scenes/GameAds.h"
#include "game/scenes/GameRewards.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/SmallBannerLifecycle.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PopupManager.h"
#include "shell/RewardAdButton.h"
#include "support/FrameworkFixture.h"

namespace GameSceneTests {
namespace {

using Kelda::ADS::AdsManager;

// Runs the game scene with house ads whose latency and countdowns are cut to a second or two, so a
// test can step through an ad's whole life in a few dozen frames. The constructor fills the
// settings, a test may alter them or the platform, and Start() then hands them to the ads and
// loads the scene, so such changes belong before Start(). After that the tests tap or call the
// game, advance time with Seconds() and look up the ad through ShownAd(). The ad manager and
// platform are static state, so they are reset on both sides of each test.
class GameAdsTest : public GameSceneFixture {
protected:
    GameAdsTest() {
        TestSupport::ResetFrameworkState();
        AdsManager::ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        settings.consent_required = false;
        settings.load_latency = 0.2f;
        settings.interstitial_countdown = 1;
        settings.rewarded_countdown = 2;
        settings.interstitial_interval = 0;
        Platform::PlayerPrefs::Reload();  // this test's own data folder
    }
    // This body runs before the base destructor, so the ad manager is reset while the engine and
    // its scene still exist.
    ~GameAdsTest() override {
        AdsManager::ResetForTests();
        Platform::Application::ResetForTests();
    }
    // The game on its game screen with the ads created and loaded.
    void Start() {
        Wordwheel::Scenes::InstallAds(settings);
        Load();
        AdsManager::InstallBannerLifecycle(std::make_unique<SmallBannerLifecycle>());
        AdsManager::CreateManager();
        // Waits past the load latency: 0.2 + 0.2 seconds is 24 frames. A tap before the ads have
        // loaded would test something else.
        Seconds(settings.load_latency + 0.2f);
    }
    // Adding 0.5 rounds to the nearest frame at 60 a second, so a product just under a whole
    // number does not lose one: 2.2 seconds gives 132 frames.
    void Seconds(float s) { engine().RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Null when no ad is up, which tests use as the check for "no ad". It searches again on each
    // call, so no pointer is held across a close.
    static Kelda::ADS::HouseFullScreenAd* ShownAd() {
        Platform::GameObject* go = Platform::GameObject::Find("HouseFullScreenAd");
        return go ? go->GetComponent<Kelda::ADS::HouseFullScreenAd>() : nullptr;
    }
    Orlune::RewardAdButton* RewardButton() { return Find<Orlune::RewardAdButton>(); }
    // The last entry of the open popups counts as the top one; "none" stands for an empty list, so
    // callers can compare strings in either case.
    std::string TopPopup() {
        auto* popups = Find<Orlune::PopupManager>();
        auto open = popups->ActivePopups();
        return open.empty() ? "none" : popups->IdOf(open.back());
    }

    // The tests also compute their waits from these values, so changing a countdown moves the
    // waits with it.
    Kelda::ADS::HouseAdsSettings settings;
};

TEST_F(GameAdsTest, WatchedRewardedAdPaysOnceEvenWhenTappedAgain) {
    Start();
    const int32_t before = gc().Coins();
    Tap("RewardedCoins");
    ASSERT_NE(ShownAd(), nullptr);
    EXPECT_FALSE(RewardButton()->GetComponent<Platform::Button>()->interactable());
    // The ad covers the screen; a second request from the button is refused while it runs.
    RewardButton()->OnClick();
    Seconds(settings.rewarded_countdown + 0.2f);
    // The coins arrive when the countdown ends, with the ad still open. The same check after
    // Close() shows that closing adds no second payment.
    EXPECT_EQ(gc().Coins(), before + Wordwheel::Scenes::RewardLayout::kCoinsToReward);
    ShownAd()->Close();
    Seconds(0.5f);
    EXPECT_EQ(gc().Coins(), before + Wordwheel::Scenes::RewardLayout::kCoinsToReward);
    EXPECT_EQ(TopPopup(), Orlune::RewardAdButton::kGrantedPopupId);
    auto* amount = Platform::GameObject::Find("/GameCanvas/Popups/reward_ad_granted/panel/amount");
    ASSERT_NE(amount, nullptr);
    // A literal, unlike the coin checks above, which follow kCoinsToReward.
    EXPECT_EQ(amount->GetComponent<Platform::Text>()->text(), "x 25");
    EXPECT_TRUE(RewardButton()->GetComponent<Platform::Button>()->interactable());
}

TEST_F(GameAdsTest, RewardedAdClosedEarlyPaysNothing) {
    settings.rewarded_countdown = 5;
    Start();
    const int32_t before = gc().Coins();
    Tap("RewardedCoins");
    // 1.2 seconds is past the interstitial countdown of 1 but well short of the rewarded countdown
    // of 5, so the ad closes with the reward unearned.
    Seconds(settings.interstitial_countdown + 0.2f);
    ShownAd()->Close();
    Seconds(0.5f);
    EXPECT_EQ(gc().Coins(), before);
    EXPECT_EQ(TopPopup(), "none");
    EXPECT_TRUE(RewardButton()->GetComponent<Platform::Button>()->interactable());
}

TEST_F(GameAdsTest, PlayNextIntoLevelFourShowsAnInterstitialAndResetsTheCountdown) {
    Start();
    gc().StartLevel(3, "");
    EXPECT_EQ(ShownAd(), nullptr);
    gc().StartLevel(4, "");
    // No frame runs between StartLevel and this check: the ad must be up as soon as the call
    // returns.
    ASSERT_NE(ShownAd(), nullptr);
    EXPECT_TRUE(Kelda::ADS::AdsInterop::isFullscreenAdVisible());
    // The count is back at its full value while the ad is still showing, not only once it closes.
    EXPECT_EQ(gc().NumLevelsTillAdShows(), gc().numLevelsTillAd);
    Seconds(settings.interstitial_countdown + 0.2f);
    ShownAd()->Close();
    Seconds(0.2f);
    EXPECT_FALSE(Kelda::ADS::AdsInterop::isFullscreenAdVisible());
    EXPECT_EQ(level().levelData->GameLevelNumber, 4);
}

TEST_F(GameAdsTest, BannerSitsAtTheTopAndTheScreensMakeRoom) {
    Start();
    Platform::GameObject* game = Platform::GameObject::Find("/GameCanvas/game");
    ASSERT_TRUE(Wordwheel::Scenes::BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), Kelda::ADS::AdPosition::TopCenter);
    // Kept for comparison, so the test depends on the direction of the move and not on an exact
    // banner height.
    const float withBanner = game->transform()->offsetMax().y;
    EXPECT_LT(withBanner, 0);  // the top edge moved down
    AdsManager::HideSmallBanner();
    Seconds(0.1f);
    EXPECT_FALSE(Wordwheel::Scenes::BannerOnScreen());
    EXPECT_GT(game->transform()->offsetMax().y, withBanner);
}

TEST_F(GameAdsTest, TheDiagnosticsMenuMovesTheBannerOffItsControlsAndTheGameGetsItBack) {
    Start();
    ASSERT_EQ(AdsManager::GetAdPos(), Kelda::ADS::AdPosition::TopCenter);
    Kelda::HiddenInformation::ShowAccessWindow();
    engine().RunFrames(3);
    ASSERT_EQ(Platform::SceneManager::GetActiveScene().name(),
              Kelda::HiddenInformation::kSceneName);
    EXPECT_TRUE(Wordwheel::Scenes::BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), Kelda::ADS::AdPosition::BottomCenter);
    // Closing the menu loads the game scene again, without a transition.
    Platform::SceneManager::LoadSceneAsync(Wordwheel::Scenes::kGameSceneName);
    // The load is asynchronous, so frames must pass before the active scene and the banner
    // position are read.
    engine().RunFrames(3);
    ASSERT_EQ(Platform::SceneManager::GetActiveScene().name(), Wordwheel::Scenes::kGameSceneName);
    EXPECT_TRUE(Wordwheel::Scenes::BannerOnScreen());
    EXPECT_EQ(AdsManager::GetAdPos(), Kelda::ADS::AdPosition::TopCenter);
}

TEST_F(GameAdsTest, DesktopRulesKeepAdsOff) {
    // Replaces the constructor's Android before Start(), which still performs the whole ad setup;
    // the platform alone makes the difference here.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Desktop);
    Start();
    EXPECT_FALSE(Wordwheel::Scenes::BannerOnScreen());
    EXPECT_FALSE(RewardButton()->GetComponent<Platform::Button>()->interactable());
}

}  // namespace
}  // namespace GameSceneTests

namespace GameSceneTests {
namespace {

TEST_F(GameAdsTest, PrivacyChoicesReopenTheConsentDialogAndKeepTheNewAnswer) {
    // Stored before Start() so that an earlier answer already exists when the ad manager is
    // created.
    Platform::PlayerPrefs::SetInt(Kelda::ADS::HouseAdsService::kConsentKey, 1);
    Start();
    TapAt("/GameCanvas/game/Settings");
    Settle();
    Platform::GameObject* link =
        Platform::GameObject::Find("/GameCanvas/Popups/settings/panel/privacy_choices");
    ASSERT_NE(link, nullptr);
    // Tapped by position because Tap with a name searches only under the game screen, and this
    // link sits under Popups.
    Tap(ScreenOf(link->transform()));
    Platform::GameObject* dialog = Platform::GameObject::Find("HouseConsentDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->GetComponent<Kelda::ADS::HouseConsentDialog>()->Decline();
    EXPECT_EQ(AdsManager::consentStatus(), Kelda::ADS::ConsentStatus::Denied);
}

}  // namespace
}  // namespace GameSceneTests
