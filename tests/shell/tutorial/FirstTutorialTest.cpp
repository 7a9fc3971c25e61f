// FirstTutorialTest.cpp: the first-play tutorial against a real game controller and letter
// wheel: the drag path of the first word, letters matched as a reader would, a missing letter,
// popups hiding the hand, and a returning player who sees nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/ui/EventSystemFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/ModelFixtures.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerManager.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/TutorialPrimitives.h"
#include "shell/tutorial/FirstTutorial.h"

using namespace Platform;
using namespace Tessary;

namespace {

// Runs the first-play tips on a small stage: a letter wheel, a hint and a play rectangle, and a
// controller holding one level. StartLevel must come first in a test, because it makes the
// controller, connects it to the tutorial and lays out the letters through a hook. A Show call
// then builds a FingerTutorial, which the tests read back through fingerTutorial(). Expected
// places are taken from the wheel or the rectangles and not written as numbers. Saved data goes to
// a temporary folder that lasts one test.
Prefab LetterTemplate() {
    return Prefab("letter", [](GameObject* parent) {
        GameObject* go = GameObject::Create("letter", parent);
        go->transform()->set_sizeDelta({120, 120});
        auto* letter = go->AddComponent<LetterUI>();
        letter->letterText = GameObject::Create("text", go)->AddComponent<Text>();
        return go;
    });
}

class FirstTutorialTest : public TestSupport::EventSystemFixture {
protected:
    FirstTutorialTest() {
        // The process id and test name keep runs side by side from sharing saved progress, which
        // decides whether the tips appear at all; leftovers are removed before the folder is made.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("ww-tutorial-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Application::SetPersistentDataPath(dataDir_.string());
        Orlune::FingerManager::Init(root()->transform());

        Image* wheelImage = MakeImage(root(), "wheel", {600, 600}, {0, -300});
        wheel_ = wheelImage->gameObject()->AddComponent<LetterWheel>();
        wheel_->letterUITemplate = LetterTemplate();
        wheel_->Initialize();
        hint_ = MakeRect(root(), "hint", {120, 120}, {400, -300});
        play_ = MakeRect(root(), "play", {300, 120}, {0, 200});

        GameObject* go = GameObject::Create("tutorial", root());
        tutorial_ = go->AddComponent<Orlune::FirstTutorial>();
        tutorial_->_letterWheel = wheel_;
        tutorial_->_buttonHintPos = hint_;
        tutorial_->_buttonPos = play_;
    }
    ~FirstTutorialTest() override {
        Orlune::FingerManager::Init(nullptr, nullptr);
        Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dataDir_);
    }

    // A controller whose only level has these letters and words, started and laid out.
    void StartLevel(const std::string& letters, const std::vector<std::string>& words) {
        PackInfo pack = ModelFixtures::Pack("pack", {});
        CategoryInfo category;
        category.displayName = "first";
        category.levelFiles.emplace_back(ModelFixtures::ListLevel("t1", letters, words));
        pack.categoryInfos.push_back(std::move(category));
        WordDataPack data;
        data.packInfos.push_back(std::move(pack));
        {
            // The block bounds the life of this scope object: the controller is created and given
            // its words inside it, and is connected and started after it has ended.
            Engine::ActivationScope hold;
            controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
            controller_->wordPackData = std::move(data);
        }
        tutorial_->_controller = controller_;
        // The hook keeps a Ref by value and tests it, so a controller that outlives the wheel does
        // not call into a destroyed one. It has to be set before the controller's StartLevel,
        // which lays out the letters through it.
        Ref<LetterWheel> w(wheel_);
        controller_->hooks.setUpLetterWheel = [w](const ActiveLevel& l) {
            if (w) w->Setup(l);
        };
        controller_->StartLevel(1, "main");
    }
    Vector3 PlaceOf(const std::string& character) {
        // Compares the text as the wheel writes it and returns the first match, so the caller
        // passes C for a wheel with capitals.
        for (const auto& ref : wheel_->letterUIs())
            if (ref->Character() == character) return ref->rectTransform()->position();
        ADD_FAILURE() << "no letter " << character;
        return {};
    }
    Orlune::Drag* DragOfTip() {
        const auto& t = tutorial_->fingerTutorial();
        // The letter tip is a chain of exactly two, the hold and then the drag; the size is
        // checked before index 1 is used, and another kind of tip gives null.
        if (!t || t->Primitives().size() != 2) return nullptr;
        return dynamic_cast<Orlune::Drag*>(t->Primitives()[1].get());
    }

    std::filesystem::path dataDir_;
    LetterWheel* wheel_ = nullptr;
    RectTransform* hint_ = nullptr;
    RectTransform* play_ = nullptr;
    Orlune::FirstTutorial* tutorial_ = nullptr;
    GameController* controller_ = nullptr;
};

}  // namespace

// The wheel's letters are given as t, a, c and the word is cat, so matching points show that the
// drag follows the word's order. It begins on the letter held before it, so the hand does not jump
// between the two.
TEST_F(FirstTutorialTest, TheDragGoesThroughTheFirstWordsLettersAfterADelayAndAHold) {
    StartLevel("tac", {"cat"});
    tutorial_->ShowLetterButtonsTip();
    const auto& chain = tutorial_->fingerTutorial();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->IsPlaying());
    EXPECT_EQ(chain->loops, 999);
    auto* hold = dynamic_cast<Orlune::TapNHold*>(chain->Primitives()[0].get());
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->position, PlaceOf("c"));
    EXPECT_FLOAT_EQ(hold->delay, 2);
    EXPECT_FLOAT_EQ(hold->duration, 0.3f);
    Orlune::Drag* drag = DragOfTip();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->positions, (std::vector<Vector3>{PlaceOf("c"), PlaceOf("a"), PlaceOf("t")}));
    EXPECT_FLOAT_EQ(drag->duration, 1);
    EXPECT_EQ(drag->pathType, PathType::Linear);
    EXPECT_EQ(drag->pathMode, Orlune::PathMode::Full3D);
}

// The letters the wheel shows and the letters of the word may be written differently; the hand
// still goes through the right buttons, and a letter truly missing skips the tip with a warning.
TEST_F(FirstTutorialTest, LettersAreMatchedAsAReaderWouldAndAMissingLetterSkipsTheTip) {
    // The rows cover capitals against small letters, ё on the wheel for е in the word, a repeated
    // letter, and a wheel with both ё and е, where the exact е must win.
    struct Case {
        const char* letters;
        const char* word;
        std::vector<const char*> through;  // the wheel letters the drag goes through
    } cases[] = {
        {"TAC", "cat", {"C", "A", "T"}},
        {"лкаё", "елка", {"ё", "л", "к", "а"}},
        {"sas", "ass", {"a", "s", "s"}},
        {"ёле", "ел", {"е", "л"}},
    };
    for (const Case& c : cases) {
        StartLevel(c.letters, {c.word});
        tutorial_->ShowLetterButtonsTip();
        Orlune::Drag* drag = DragOfTip();
        ASSERT_NE(drag, nullptr) << c.word;
        std::vector<Vector3> expected;
        for (const char* l : c.through) expected.push_back(PlaceOf(l));
        EXPECT_EQ(drag->positions, expected) << c.word;
        Object::DestroyImmediate(controller_->gameObject());
    }

    log().Clear();
    StartLevel("ca", {"cat"});
    tutorial_->ShowLetterButtonsTip();
    EXPECT_EQ(tutorial_->fingerTutorial(), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[FirstTutorial] The letter t of the word cat is not on the letter "
                               "wheel; the drag tip is skipped."));
    engine().RunFor(3);  // nothing plays a drag without its points
}

TEST_F(FirstTutorialTest, PopupsHideTheHandAndBringItBack) {
    StartLevel("tac", {"cat"});
    tutorial_->ShowPlayButtonTip();
    // A copy of the pointer, not a reference, because the hint tip below replaces the tutorial and
    // the old one is still asked whether it plays.
    const std::shared_ptr<Orlune::FingerTutorial> tap = tutorial_->fingerTutorial();
    ASSERT_NE(tap, nullptr);
    Orlune::Finger* hand = tap->GetFinger();
    EXPECT_EQ(hand->transform()->position(), play_->position());
    tutorial_->SetActiveTutorial(false);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_FALSE(tap->IsPlaying());
    tutorial_->SetActiveTutorial(true);
    EXPECT_TRUE(tap->IsPlaying());
    // The hand is asked for again because a resumed tutorial may have taken another one from the
    // pool.
    EXPECT_TRUE(tap->GetFinger()->gameObject()->activeSelf());

    tutorial_->ShowHintButtonTip();
    EXPECT_EQ(tutorial_->fingerTutorial()->GetFinger()->transform()->position(), hint_->position());
    EXPECT_FALSE(tap->IsPlaying()) << "a new tip stops the one before";

    // The home screen's tip follows the banner only while the home screen is in front.
    std::string screen = "game";
    tutorial_->currentScreenId = [&] { return screen; };
    // Comparing addresses shows whether the tip was rebuilt: on the game screen it is left alone,
    // and on main the hand moves to the play button.
    const auto* before = tutorial_->fingerTutorial().get();
    tutorial_->UpdatePlayButtonTip();
    EXPECT_EQ(tutorial_->fingerTutorial().get(), before);
    screen = "main";
    tutorial_->UpdatePlayButtonTip();
    EXPECT_EQ(tutorial_->fingerTutorial()->GetFinger()->transform()->position(), play_->position());
}

TEST_F(FirstTutorialTest, AReturningPlayerSeesNoHand) {
    StartLevel("tac", {"cat"});
    // This tip starts while no level is completed yet. Once level 1 counts as completed, the Show
    // calls change nothing; hiding still stops the running tip, but showing does not start it
    // again.
    tutorial_->ShowLetterButtonsTip();
    const std::shared_ptr<Orlune::FingerTutorial> running = tutorial_->fingerTutorial();
    controller_->SetLastCompletedLevelNumber(1);
    tutorial_->ShowHintButtonTip();
    tutorial_->ShowPlayButtonTip();
    EXPECT_EQ(tutorial_->fingerTutorial(), running) << "every tip returns at once";
    tutorial_->SetActiveTutorial(false);
    EXPECT_FALSE(running->IsPlaying());
    tutorial_->SetActiveTutorial(true);
    EXPECT_FALSE(running->IsPlaying()) << "it no longer resumes";
}
