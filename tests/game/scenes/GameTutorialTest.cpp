// GameTutorialTest.cpp: the first-play tutorial in the game scene on level 1 of the shipped
// pack: the hand holds on the first word's first letter and drags through its letters, moves
// to the hint button once the word is found, goes away with the completed level and never
// comes back in a later run; the hint buttons pulse after ten seconds without a word.
#include <gtest/gtest.h>

#include <memory>

#include "game/scenes/GameSceneFixture.h"
#include "platform/animation/SkeletonAnimation.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/TutorialPrimitives.h"
#include "shell/tutorial/FirstTutorial.h"
#include "shell/tutorial/UseHintButtonsTip.h"

namespace GameSceneTests {

using Platform::Vector2;

class GameTutorialTest : public GameSceneFixture {
protected:
    Orlune::FirstTutorial& tutorial() { return *Find<Orlune::FirstTutorial>(); }
    // The hand shown now, or null.
    Orlune::Finger* ShownHand() {
        for (Orlune::Finger* f : Platform::Object::FindObjectsOfType<Orlune::Finger>())
            if (f->gameObject()->activeInHierarchy()) return f;
        return nullptr;
    }
    static float Distance(Vector2 a, Vector2 b) {
        const Vector2 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    Vector2 HandPoint() { return ScreenOf(ShownHand()); }
    // Plays from the home screen: the level starts at the tap and the game screen swipes in.
    void Play() {
        LoadOnHome();
        TapAt("/GameCanvas/main/Play");
    }
    // Plays, then runs frames until the drag tip has started (once the swipe is over).
    void PlayUntilDragTip() {
        Play();
        for (int i = 0; i < kSettleFrames; ++i, engine().Step()) {
            const std::shared_ptr<Orlune::FingerTutorial>& chain = tutorial().fingerTutorial();
            if (chain && chain->Primitives().size() == 2) return;
        }
        FAIL() << "the drag tip did not start";
    }
};

TEST_F(GameTutorialTest, TheHandShowsTheFirstWordThenTheHintButtonAndEndsWithTheLevel) {
    PlayUntilDragTip();
    ASSERT_EQ(level().levelData->GameLevelNumber, 1);
    const std::shared_ptr<Orlune::FingerTutorial>& chain = tutorial().fingerTutorial();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->loops, 999);
    ASSERT_EQ(chain->Primitives().size(), 2u);
    auto* hold = dynamic_cast<Orlune::TapNHold*>(chain->Primitives()[0].get());
    auto* drag = dynamic_cast<Orlune::Drag*>(chain->Primitives()[1].get());
    ASSERT_NE(hold, nullptr);
    ASSERT_NE(drag, nullptr);
    EXPECT_FLOAT_EQ(hold->delay, 2);
    EXPECT_FLOAT_EQ(hold->duration, 0.3f);
    EXPECT_FLOAT_EQ(drag->duration, 1);
    // The first word is "saw": the drag goes through s, a and w where the wheel put them.
    ASSERT_EQ(drag->positions.size(), 3u);
    const char* letters[] = {"s", "a", "w"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(drag->positions[i], Letter(letters[i])->rectTransform()->position()) << i;

    // On the first letter while waiting and holding, between the letters while dragging, at the
    // last letter as the drag ends.
    ASSERT_NE(ShownHand(), nullptr);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Letter("s"))), 1);
    engine().RunFor(2.2f);
    EXPECT_EQ(ShownHand()->skeleton->currentClip(), "Tap_Down_Idle");
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Letter("s"))), 1);
    engine().RunFor(0.6f);
    EXPECT_GT(Distance(HandPoint(), ScreenOf(Letter("s"))), 20);
    EXPECT_GT(Distance(HandPoint(), ScreenOf(Letter("w"))), 20);
    engine().RunFor(0.45f);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Letter("w"))), 30);
    // The next round starts on the first letter again.
    engine().RunFor(0.2f);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Letter("s"))), 1);

    // A found word sends the hand to the hint button.
    DragWord("saw");
    ASSERT_NE(ShownHand(), nullptr);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Object("Hint")->transform())), 1);
    EXPECT_EQ(ShownHand()->skeleton->currentClip(), "Tap");
    engine().RunFor(3);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Object("Hint")->transform())), 1);

    // The completed level ends the tutorial: the hand goes when the completion shows.
    DragWord("was");
    engine().RunFor(0.6f);
    EXPECT_EQ(ShownHand(), nullptr);
    EXPECT_FALSE(tutorial().IsTutorialActive());
    tutorial().SetActiveTutorial(true);
    tutorial().ShowLetterButtonsTip();
    tutorial().ShowHintButtonTip();
    engine().Step();
    EXPECT_EQ(ShownHand(), nullptr);

    // The next run (level 2, from the saved progress) shows no tutorial.
    engine().RunFor(1);
    NewEngine();
    Load();
    EXPECT_EQ(level().levelData->GameLevelNumber, 2);
    engine().RunFor(3);
    EXPECT_EQ(ShownHand(), nullptr);
    EXPECT_EQ(tutorial().fingerTutorial(), nullptr);
}

TEST_F(GameTutorialTest, AResumedLevelWithItsFirstWordFoundShowsTheHintButton) {
    Load();
    DragWord("saw");
    engine().RunFor(0.5f);
    NewEngine();
    Load();
    ASSERT_EQ(found(), (std::vector<std::string>{"saw"}));
    ASSERT_NE(ShownHand(), nullptr);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(Object("Hint")->transform())), 1);
}

TEST_F(GameTutorialTest, TheHintButtonsPulseAfterTenSecondsWithoutAWord) {
    Play();  // the wait starts with the level
    Platform::RectTransform* hint = Object("Hint")->transform();
    Platform::RectTransform* target = Object("TargetHint")->transform();
    engine().RunFor(9.8f);
    EXPECT_EQ(hint->localScale().x, 1);
    engine().RunFor(0.4f);
    EXPECT_GT(hint->localScale().x, 1.01f);
    EXPECT_EQ(target->localScale().x, 1) << "the next button waits 0.35 s";
    engine().RunFor(0.3f);
    EXPECT_GT(target->localScale().x, 1.01f);
    // A found word restarts the wait; the pulses already running finish.
    DragWord("saw");
    engine().RunFor(1.5f);
    EXPECT_EQ(hint->localScale().x, 1);
    EXPECT_EQ(Object("MultiHint")->transform()->localScale().x, 1);
    engine().RunFor(7.5f);
    EXPECT_EQ(hint->localScale().x, 1);
}

}  // namespace GameSceneTests
