// LevelCompletePopupTest.cpp: the level-complete popup: its lines from the controller's values,
// the count on the game's clock ending on the final values, the capped coin flights, replays,
// the last level, and its two buttons.
#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "platform/services/Clock.h"
#include "platform/ui/Slider.h"
#include "shell/LevelCompletePopup.h"
#include "shell/MenuFixture.h"

using namespace MenuFixtures;
using Orlune::LevelCompletePopup;
using Orlune::PopupValues;

namespace {

// Checks the level-complete popup, first its static arithmetic without a scene, then the whole
// popup inside the menu scene. SetUp() builds that scene and a hidden popup, Values() starts a
// level and derives the coin amounts from the current balance, and Show() opens the popup with a
// callback that records how it closed. A test therefore sets the balance before it calls Values(),
// then shows the popup and steps engine frames to let the count run. Texts, slider value, coins in
// flight and the recorded close result are what the tests read back.
TEST(LevelCompleteCount, StepValues) {
    // The three results fit 0.095 + 0.905 * done / total, capped at 1. One of 10 gives 0.095 +
    // 0.0905 = 0.1855, and 12 of 10 would give 1.181 without the cap.
    EXPECT_FLOAT_EQ(LevelCompletePopup::CategoryProgress(0, 10), 0.095f);
    EXPECT_FLOAT_EQ(LevelCompletePopup::CategoryProgress(1, 10), 0.1855f);
    EXPECT_FLOAT_EQ(LevelCompletePopup::CategoryProgress(12, 10), 1.0f);
    struct Case {
        float p;
        int32_t shown;
    };
    // From the points before + 1 up to exactly before + awarded, never past it.
    for (const Case& c :
         {Case{0, 101}, Case{0.5f, 104}, Case{0.99f, 106}, Case{1, 107}, Case{1.4f, 107}})
        EXPECT_EQ(LevelCompletePopup::PointsAt(100, 7, c.p), c.shown) << c.p;
    // The smaller of prize and cap: 25 coins fly as 10, 3 fly as 3.
    EXPECT_EQ(LevelCompletePopup::FlyingCoins(25, 10), 10);
    EXPECT_EQ(LevelCompletePopup::FlyingCoins(3, 10), 3);
    EXPECT_EQ(LevelCompletePopup::FlyingCoins(0, 10), 0);
}

class LevelCompletePopupTest : public MenuTest {
protected:
    // Build() has to run first, since the popup hangs on its scene and the tests use its coin
    // counter. The object is switched off before the component is added, so the fields are filled
    // while the popup is hidden.
    void SetUp() override {
        Build();
        GameObject* go = GameObject::Create("level_complete", root());
        go->SetActive(false);
        popup = go->AddComponent<LevelCompletePopup>();
        popup->packNameText = AddText(go, "pack");
        popup->levelText = AddText(go, "level");
        popup->categoryText = AddText(go, "category");
        popup->extraWordsText = AddText(go, "bonus");
        popup->gamePointsText = AddText(go, "points");
        popup->nextLevelButtonText = AddText(go, "next");
        popup->backgroundImage = GameObject::Create("picture", go)->AddComponent<Platform::Image>();
        GameObject* bar = GameObject::Create("bar", go);
        bar->transform()->set_sizeDelta({600, 40});
        GameObject* fill = GameObject::Create("fill", bar);
        popup->categoryProgressBar = fill->AddComponent<Platform::Image>();
        auto* slider = bar->AddComponent<Platform::Slider>();
        // The slider moves the same object whose image is categoryProgressBar, so Bar() can read
        // the progress from the slider's value.
        slider->set_fillRect(fill->transform());
        popup->categoryProgressSlider = slider;
        popup->categoryCoinPrizeIcon = AddMark(go, "prize")->transform();
        // AddMark() leaves the mark inactive. A test that later finds it active therefore knows
        // that the popup switched it on.
        popup->extraWordsCoinMarker = AddMark(go, "bonus_coin")->transform();
        // Below the prize of 25 used in the tests, so the cap takes effect.
        popup->maxFlyingCoins = 5;
        popup->hooks.playSound = [this](const std::string& id) { sounds.push_back(id); };
        popup->hooks.loadBackground = [this](const std::string& p) { return Picture(p); };
    }
    // The clock is set through static calls, so a time set by one test would otherwise carry over
    // into the next.
    void TearDown() override { Platform::Clock::Reset(); }

    // The values the controller sends for game level `n` of the packs.
    PopupValues Values(int32_t n, bool replay, int32_t pointsBefore, int32_t points, int32_t prize,
                       int32_t bonus, bool last = false) {
        // The level has to be started before CurrentActiveLevel() is read below, and the amounts
        // assume that the balance already includes both awards. With 526 coins, a prize of 25 and
        // a bonus of 1, the prize runs from 500 to 525 and the bonus from 525 to 526. An award of
        // zero gets zeros for both ends.
        gc().StartLevel(n, "main");
        const int32_t coins = gc().Coins();
        return {gc().CurrentActiveLevel(),
                replay,
                pointsBefore,
                points,
                prize,
                prize ? coins - prize - bonus : 0,
                prize ? coins - bonus : 0,
                bonus,
                bonus ? coins - bonus : 0,
                bonus ? coins : 0,
                last};
    }
    void Show(const PopupValues& values) {
        popup->Show(values, [this](bool cancelled, const std::optional<PopupValues>& out) {
            closedCancelled = cancelled;
            // Anything but exactly one value is recorded as an empty string. A single value must
            // hold a std::string, or any_cast throws.
            closedWith = out && out->size() == 1 ? std::any_cast<std::string>(out->front()) : "";
        });
    }
    float Bar() { return popup->categoryProgressSlider->value(); }

    LevelCompletePopup* popup = nullptr;
    // Empty until the callback runs, so comparing it with false also fails when the popup never
    // closed.
    std::optional<bool> closedCancelled;
    std::string closedWith;
};

TEST_F(LevelCompletePopupTest, TheCountRunsOnTheGameClockAndEndsOnTheFinalValues) {
    // 526 is 500 + 25 + 1: the balance holds both awards while the counter still shows the amount
    // before them.
    gc().SetCoins(526);
    counter->SetCoinsText(500);
    // A category prize of 25 coins and a bonus word, 6 new points after 10.
    Show(Values(1, false, 10, 6, 25, 1));
    EXPECT_EQ(TextOf(popup->packNameText), "Луг");
    EXPECT_EQ(TextOf(popup->levelText), "Уровень 1 пройден");
    EXPECT_EQ(TextOf(popup->categoryText), "Семя 1 / 3");
    EXPECT_EQ(TextOf(popup->extraWordsText), "+ 1 бонусное слово");
    EXPECT_EQ(TextOf(popup->nextLevelButtonText), "Уровень 2");
    // Straight after Show() the old total stands. The count proper begins one higher, as
    // PointsAt(10, 6, 0) is 11, and ends on 16.
    EXPECT_EQ(TextOf(popup->gamePointsText), "10");
    EXPECT_FLOAT_EQ(Bar(), LevelCompletePopup::CategoryProgress(0, 3));
    EXPECT_EQ(sounds.back(), "win");
    ASSERT_TRUE(popup->IsCounting());

    // The wall clock stands still, then jumps back an hour: the count goes on regardless.
    Platform::Clock::SetNow(1'700'000'000'000);
    int maxInFlight = 0;
    // The loop also waits for coins still in the air after the count has ended. The limit of 600
    // frames makes a count that never ends fail the check below instead of hanging the test.
    for (int frame = 0; frame < 600 && (popup->IsCounting() || counter->CoinsInFlight()); ++frame) {
        if (frame == 50) Platform::Clock::Advance(-3'600'000);
        engine().Step();
        maxInFlight = std::max(maxInFlight, counter->CoinsInFlight());
    }
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_EQ(TextOf(popup->gamePointsText), "16");
    EXPECT_FLOAT_EQ(Bar(), LevelCompletePopup::CategoryProgress(1, 3));
    // At most five coins in the air for the prize of 25 (and one for the bonus word); the
    // counter still ends on the balance.
    EXPECT_GT(maxInFlight, 0);
    EXPECT_LE(maxInFlight, 5 + 1);
    EXPECT_EQ(TextOf(counter->coinsText), "526");
    // The marker is off once the bonus word's coin has flown. Compare the last-level test, where
    // no coin flies and it stays on.
    EXPECT_FALSE(popup->extraWordsCoinMarker->gameObject()->activeSelf());
}

TEST_F(LevelCompletePopupTest, AReplayShowsTheLevelAndCountsNothing) {
    Show(Values(2, true, 30, 0, 0, 0));
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_FALSE(popup->categoryText->gameObject()->activeSelf());
    EXPECT_FALSE(popup->extraWordsText->gameObject()->activeSelf());
    EXPECT_FALSE(popup->categoryProgressSlider->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(popup->gamePointsText), "30");
    EXPECT_EQ(TextOf(popup->nextLevelButtonText), "Уровень 3");
    EXPECT_EQ(sounds.back(), "win");
    // Frames in which a count started by mistake would change the points.
    engine().RunFrames(120);
    EXPECT_EQ(TextOf(popup->gamePointsText), "30");
}

TEST_F(LevelCompletePopupTest, TheLastLevelLeadsHomeAndALevelWithoutBonusWordsFliesNone) {
    Show(Values(6, false, 40, 12, 0, 0, true));
    EXPECT_EQ(TextOf(popup->nextLevelButtonText), "На главную");
    EXPECT_EQ(TextOf(popup->categoryText), "Берег 1 / 1");
    EXPECT_FALSE(popup->extraWordsText->gameObject()->activeSelf());
    engine().RunFrames(180);
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_EQ(counter->CoinsInFlight(), 0);
    // With a bonus of 0 no coin leaves the marker, so it is still showing after the count,
    // although the bonus text is hidden.
    EXPECT_TRUE(popup->extraWordsCoinMarker->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(popup->gamePointsText), "52");
}

TEST_F(LevelCompletePopupTest, PlayNextDuringTheCountStopsItAndShowsTheRealBalance) {
    gc().SetCoins(540);
    // Neither 500 nor the prize's start of 540 - 25 - 2 = 513 is the balance, so the 540 expected
    // below has to come from the click.
    counter->SetCoinsText(500);
    Show(Values(3, false, 10, 6, 25, 2));
    engine().RunFrames(40);
    ASSERT_TRUE(popup->IsCounting());
    popup->OnPlayNextClicked();
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_EQ(TextOf(counter->coinsText), "540");
    EXPECT_EQ(closedCancelled, false);
    EXPECT_EQ(closedWith, "play_next");
    // Taken after the click and compared again 120 frames later, which shows that the stopped
    // count does not resume.
    const std::string shown = TextOf(popup->gamePointsText);
    engine().RunFrames(120);
    EXPECT_EQ(TextOf(popup->gamePointsText), shown);

    // The same popup is shown a second time after closing, now as a replay with 10 + 6 = 16
    // points.
    Show(Values(3, true, 16, 0, 0, 0));
    popup->OnBackClicked();
    EXPECT_EQ(closedWith, "back");
}

}  // namespace
