// GameFortuneTest.cpp: the fortune wheel in the game scene: spins paid and counted, the lock
// after the batch with both countdowns, the lock kept on reopening and lifted after a day, the
// guards against a bad prize table and a spin with none left, and the countdown's format.
#include <gtest/gtest.h>

#include "game/scenes/GameFortune.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/services/Clock.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/FortuneLock.h"
#include "shell/FortunePopup.h"
#include "shell/PopupManager.h"
#include "shell/Timer.h"

namespace GameSceneTests {
namespace {

using Orlune::FortuneLock;
using Orlune::FortunePopup;
using Platform::PlayerPrefs;

constexpr int64_t kNow = 1'766'620'800'000;

class GameFortuneTest : public GameSceneFixture {
protected:
    GameFortuneTest() {
        Platform::Clock::SetUtcOffsetMinutes(0);
        Platform::Clock::SetNow(kNow);
        PlayerPrefs::Reload();  // this test's own data folder
    }
    ~GameFortuneTest() override {
        Platform::Clock::Reset();
        Platform::Clock::SetUtcOffsetMinutes(std::nullopt);
        PlayerPrefs::Reload();
    }
    FortunePopup& Wheel() { return *Find<FortunePopup>(); }
    void Open() {
        Find<Orlune::PopupManager>()->Show(Wordwheel::Scenes::kFortunePopupId);
        Settle();
    }
    // One spin through the button, turned to its end.
    void SpinOnce() {
        Wheel().Spin();
        engine().RunFrames(static_cast<int>(FortunePopup::kSpinSeconds * 60) + 10);
    }
    int ActiveMarkers() {
        int n = 0;
        for (auto& t : Wheel()._tryToogles)
            if (t && t->sprite() == Wheel()._activeTry) ++n;
        return n;
    }
    std::string TopPopup() {
        auto* popups = Find<Orlune::PopupManager>();
        auto open = popups->ActivePopups();
        return open.empty() ? "none" : popups->IdOf(open.back());
    }
};

TEST_F(GameFortuneTest, ThreeSpinsPayThenTheWheelLocksForADay) {
    LoadOnHome();
    Open();
    EXPECT_EQ(ActiveMarkers(), 3);
    const int32_t before = gc().Coins();
    SpinOnce();
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneLock::kTriesKey), 2);
    EXPECT_EQ(ActiveMarkers(), 2);
    EXPECT_EQ(TopPopup(), "reward_ad_granted");
    const int32_t afterOne = gc().Coins();
    EXPECT_GT(afterOne, before);
    auto* amount = Platform::GameObject::Find("/GameCanvas/Popups/reward_ad_granted/panel/amount");
    EXPECT_EQ(amount->GetComponent<Platform::Text>()->text(),
              "x " + std::to_string(afterOne - before));
    SpinOnce();
    SpinOnce();
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneLock::kTriesKey), 0);
    EXPECT_EQ(PlayerPrefs::GetString(FortuneLock::kTimeKey),
              std::to_string(kNow / 1000 + FortuneLock::kLockSeconds));
    EXPECT_TRUE(Wheel()._inactiveFortuneGroup->activeSelf());
    EXPECT_FALSE(Wheel()._activeFortuneGroup->activeSelf());
    EXPECT_EQ(Wheel()._timer->_textTimer->text(), "23h 59m");
    EXPECT_TRUE(Wheel()._timerMenuText->activeSelf());
    EXPECT_EQ(Wheel()._timerMenu->_textTimer->text(), "23h 59m");
}

TEST_F(GameFortuneTest, ReopeningWhileLockedShowsTheCountdownAndADayLaterANewBatch) {
    PlayerPrefs::SetInt(FortuneLock::kTriesKey, 0);
    FortuneLock::StoreEnd(kNow / 1000 + 5 * 3600);
    LoadOnHome();
    Open();
    EXPECT_TRUE(Wheel()._inactiveFortuneGroup->activeSelf());
    // Five hours less the frames of the opening.
    EXPECT_NEAR(Wheel()._timer->SecondsLeft(), 5 * 3600, 2);
    EXPECT_EQ(Wheel()._timer->_textTimer->text(), "04h 59m");
    Wheel().Hide(true);
    Settle();
    Platform::Clock::Advance(6LL * 3'600'000);
    Open();
    EXPECT_TRUE(Wheel()._activeFortuneGroup->activeSelf());
    EXPECT_EQ(ActiveMarkers(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneLock::kTriesKey), 0);  // stored at the next spin only
}

TEST_F(GameFortuneTest, BadPrizeTablesAndSpinsWithNoneLeftAreRefused) {
    LoadOnHome();
    Open();
    const int32_t coins = gc().Coins();
    for (auto table : {std::vector<int32_t>{}, std::vector<int32_t>{10, 20}}) {
        Wheel().coinsReward = table;
        Wheel().Spin();
        engine().RunFrames(10);
        EXPECT_FALSE(Wheel().IsSpinning());
        EXPECT_EQ(Wheel()._triesLeft, 3);
    }
    EXPECT_TRUE(
        log_.ContainsSubstring("[FortunePopup] The wheel has 2 prizes and 8 pointer angles"));
    Wheel()._triesLeft = 0;
    Wheel().coinsReward = {10, 20, 30, 50, 15, 25, 40, 100};
    Wheel().Spin();
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_FALSE(PlayerPrefs::HasKey(FortuneLock::kTriesKey));
    EXPECT_EQ(gc().Coins(), coins);
}

TEST_F(GameFortuneTest, CountdownShowsHoursAndMinutesWithoutDays) {
    EXPECT_EQ(Orlune::Timer::Format(25 * 3600), "01h 00m");
    EXPECT_EQ(Orlune::Timer::Format(86399), "23h 59m");
    EXPECT_EQ(Orlune::Timer::Format(5 * 60 + 59), "00h 05m");
}

TEST_F(GameFortuneTest, OpensByItselfWhenTheDaysWaitEndsButNotAtStart) {
    Load();
    DragWord("saw");
    DragWord("was");
    ASSERT_EQ(gc().LastCompletedLevelNumber(), 1);  // the completion is saved at once
    // The day's batch is used up and the wait ends three seconds from now.
    PlayerPrefs::SetInt(FortuneLock::kTriesKey, 0);
    FortuneLock::StoreEnd(kNow / 1000 + 3);
    PlayerPrefs::Save();
    NewEngine();
    PlayerPrefs::Reload();
    LoadOnHome();
    EXPECT_EQ(TopPopup(), "none");  // the home screen stays free at start
    Platform::Clock::Advance(4000);
    engine().RunFor(4.0f);
    EXPECT_EQ(TopPopup(), Wordwheel::Scenes::kFortunePopupId);
}

}  // namespace
}  // namespace GameSceneTests
