// WheelAndStripWiringTest.cpp: the wheel and the strip connected to a real game controller the
// way the game screen connects them (one line per hook or event), played by pointer drags: the
// partial word reaches the strip, each verdict reaches it, and the sounds come in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystemFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/ModelFixtures.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/SelectedLetters.h"
#include "puzzle/view/UILine.h"

using namespace Platform;
using namespace Tessary;

namespace {

// Plays a one-level game by pointer drags and checks what the strip shows and which sounds are
// heard. The fixture's constructor builds strip, wheel and controller, then joins them: the
// wheel's listeners pass partial and finished words to the controller, and the controller's hooks
// pass text and verdicts on to the strip. Wheel and controller append to the same sounds_ list, so
// its order is the order across both. StartLevel has to come before a drag, because drags aim at
// the wheel's letters, and the dictionary has to be loaded before a word outside the level can
// count as an extra word.
Prefab LetterTemplate() {
    return Prefab("letter", [](GameObject* parent) {
        GameObject* go = GameObject::Create("letter", parent);
        go->transform()->set_sizeDelta({120, 120});
        GameObject* indicatorObject = GameObject::Create("indicator", go);
        auto* indicator = indicatorObject->AddComponent<Image>();
        indicatorObject->SetActive(false);
        auto* letter = go->AddComponent<LetterUI>();
        letter->letterText = GameObject::Create("text", go)->AddComponent<Text>();
        letter->selectedIndicator = indicator;
        return go;
    });
}

class WheelAndStripWiringTest : public TestSupport::EventSystemFixture {
protected:
    WheelAndStripWiringTest() {
        // The process id and the test name together keep saved progress apart between tests and
        // between test programs running at the same time.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("ww-view-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would bring its saved progress
        // into this test, so it goes before a new one is made.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        // Set before the controller is created further down, so that nothing it reads or writes on
        // the way up can land in another directory.
        Application::SetPersistentDataPath(dataDir_.string());

        // Strip, extra-words indicator and wheel with its line.
        RectTransform* stripRect = MakeRect(root(), "strip", {600, 120}, {0, 300});
        strip_ = stripRect->gameObject()->AddComponent<SelectedLetters>();
        RectTransform* container = MakeRect(stripRect->gameObject(), "container", {600, 120});
        container->gameObject()->AddComponent<CanvasGroup>();
        strip_->container = container;
        strip_->backgroundImage = MakeImage(container->gameObject(), "background", {500, 100});
        strip_->selectedLettersText = MakeRect(container->gameObject(), "text", {480, 90})
                                          ->gameObject()
                                          ->AddComponent<Text>();
        indicator_ = MakeRect(root(), "extra_words", {90, 90}, {-420, 800});

        Image* wheelImage = MakeImage(root(), "wheel", {600, 600}, {0, -300});
        wheelImage->set_color(Color::clear());
        wheel_ = wheelImage->gameObject()->AddComponent<LetterWheel>();
        wheel_->uiLine = MakeRect(wheelImage->gameObject(), "line", {600, 600})
                             ->gameObject()
                             ->AddComponent<UILine>();
        wheel_->letterUITemplate = LetterTemplate();
        wheel_->selectThreshold = 70;
        // The level below has three letters, so the first entry applies: the test expects the
        // wheel to be 560 wide after the level starts, not the 600 it is built with.
        wheel_->scaleInfos = {{3, 1.2f, 560}, {7, 0.85f, 640}};
        wheel_->playSound = [this](const std::string& id) { sounds_.push_back(id); };
        // Called only once the line, the letter template, the threshold and the scale table are
        // assigned.
        wheel_->Initialize();

        // The controller, connected as the game screen does it.
        PackInfo pack = ModelFixtures::Pack("pack", {});
        pack.color = Color(0.3f, 0.5f, 0.9f, 1);
        CategoryInfo category;
        category.displayName = "first";
        category.levelFiles.emplace_back(ModelFixtures::ListLevel("w1", "cat", {"cat", "at"}));
        pack.categoryInfos.push_back(std::move(category));
        WordDataPack data;
        // The level asks for "cat" and "at", so "act" is the one entry here that is a dictionary
        // word without being a target.
        data.extraWords = "act\nat\ncat\n";
        data.packInfos.push_back(std::move(pack));
        {
            // The scope covers both the creation and the assignment of the word data, so that the
            // controller does not become active while its pack is still empty.
            Engine::ActivationScope hold;
            controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
            controller_->wordPackData = std::move(data);
        }
        // Refs, as the composition holds them: a hook that outlives its part does nothing.
        GameController* gc = controller_;
        Ref<GameController> c(controller_);
        Ref<LetterWheel> w(wheel_);
        Ref<SelectedLetters> s(strip_);
        Ref<RectTransform> to(indicator_);
        gc->hooks.setUpLetterWheel = [w](const ActiveLevel& l) {
            if (w) w->Setup(l);
        };
        gc->hooks.setSelectedLettersText = [s](const std::string& t, const Color& col) {
            if (s) s->SetSelectedLetters(t, col);
        };
        // The verdict travels with the extra-words indicator as a target, because the strip itself
        // holds no reference to it.
        gc->hooks.markSelectedLetters = [s, to](SelectionVerdict v) {
            if (s) s->ShowVerdict(v, to.get());
        };
        gc->hooks.playSound = [this](const std::string& id) { sounds_.push_back(id); };
        wheel_->OnWordSelected.AddListener([c](const std::string& word) {
            if (c) c->OnWordSelected(word);
        });
        wheel_->OnSelectedLettersUpdated.AddListener([c](const std::string& t) {
            if (c) c->OnSelectedLettersUpdated(t);
        });
        strip_->selectedLettersText->set_text("");
    }
    ~WheelAndStripWiringTest() override { std::filesystem::remove_all(dataDir_); }

    // Polls in real time, since the dictionary is not there when the level starts. With a sleep of
    // 1 ms after each unsuccessful step, the 2000 rounds allow at least about two seconds before
    // the assertion fails.
    void WaitForDictionary() {
        for (int i = 0; i < 2000 && controller_->allWords() == nullptr; ++i) {
            engine().Step();
            if (controller_->allWords() == nullptr)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(controller_->allWords(), nullptr);
    }
    // Reads the letter's current position, so it needs a started level and an index below the
    // number of letters on the wheel.
    Vector2 ScreenOfLetter(int i) {
        return RectTransformUtility::WorldToScreenPoint(
            nullptr, wheel_->letterUIs()[i]->rectTransform()->position());
    }
    // Draws the word through the letters at those indices of the level's letters, then lets every
    // outcome animation run out.
    std::vector<std::string> Draw(std::vector<int> letters) {
        // Holds one entry per letter touched, read straight after the pointer event: indices 0, 1,
        // 2 of "cat" give "C", "CA", "CAT". The list of indices must not be empty, as the first
        // one is pressed unconditionally.
        std::vector<std::string> strip;
        Press(ScreenOfLetter(letters[0]));
        strip.push_back(strip_->selectedLettersText->text());
        for (size_t i = 1; i < letters.size(); ++i) {
            MoveTo(ScreenOfLetter(letters[i]));
            strip.push_back(strip_->selectedLettersText->text());
        }
        // The release is what submits the word. No further time is run here, so callers can look
        // at the effects in progress and then advance the engine themselves.
        Release(ScreenOfLetter(letters.back()));
        return strip;
    }
    // Copies are direct children of the strip, known by name. One already marked for destruction
    // can still be in the child list, so it is left out of the count.
    int FlyingCopies() {
        int n = 0;
        GameObject* go = strip_->gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            if (go->GetChild(i)->name() == SelectedLetters::FlyingCopyName &&
                !go->GetChild(i)->IsDestroyPending())
                ++n;
        return n;
    }
    float ContainerAlpha() { return strip_->container->GetComponent<CanvasGroup>()->alpha(); }

    std::filesystem::path dataDir_;
    SelectedLetters* strip_ = nullptr;
    RectTransform* indicator_ = nullptr;
    LetterWheel* wheel_ = nullptr;
    GameController* controller_ = nullptr;
    std::vector<std::string> sounds_;
};

// The four drags share one level and build on each other: the first has to find "cat" for the
// third to be a repeat. Sounds are cleared in between, so that each check sees only its own drag.
TEST_F(WheelAndStripWiringTest, EachVerdictReachesTheStrip) {
    controller_->StartLevel(1, "main");
    ASSERT_EQ(wheel_->letterUIs().size(), 3u);
    EXPECT_EQ(wheel_->rectTransform()->rect().width, 560);
    EXPECT_EQ(wheel_->uiLine->color(), controller_->CurrentActiveLevel()->packInfo->color);
    WaitForDictionary();
    engine().Step();

    // "cat": a target word (the strip shows the partial words in capitals).
    EXPECT_EQ(Draw({0, 1, 2}), (std::vector<std::string>{"C", "CA", "CAT"}));
    // One sound for each letter, then the verdict: a verdict sent before the last letter was
    // picked up would change this order.
    EXPECT_EQ(sounds_, (std::vector<std::string>{"letter-selected", "letter-selected",
                                                 "letter-selected", "word-correct"}));
    EXPECT_EQ(FlyingCopies(), 1);
    engine().RunFor(0.6f);
    EXPECT_EQ(FlyingCopies(), 0);
    EXPECT_EQ(strip_->backgroundImage->color().a, 0);

    // "act": in the dictionary only.
    sounds_.clear();
    // Indices 1, 0, 2 of "cat" spell "act".
    Draw({1, 0, 2});
    EXPECT_EQ(sounds_.back(), "word-extra");
    EXPECT_EQ(FlyingCopies(), 1);
    engine().RunFor(0.6f);
    EXPECT_EQ(FlyingCopies(), 0);
    // The extra word also has to reach the saved progress, not just the strip and the sounds.
    EXPECT_EQ(controller_->CurrentActiveLevel()->levelSaveData->extraWords, 1);

    // "cat" again: found before.
    sounds_.clear();
    Draw({0, 1, 2});
    EXPECT_EQ(sounds_.back(), "word-already-found");
    engine().RunFor(0.6f);
    EXPECT_EQ(ContainerAlpha(), 0);
    EXPECT_EQ(FlyingCopies(), 0);

    // "ta": not a word.
    sounds_.clear();
    EXPECT_EQ(Draw({2, 1}), (std::vector<std::string>{"T", "TA"}));
    // The strip is still fully visible right after the release; the fade to 0 is checked only
    // after 0.6 s have run.
    EXPECT_EQ(ContainerAlpha(), 1);
    EXPECT_EQ(sounds_.back(), "word-invalid");
    engine().RunFor(0.6f);
    EXPECT_EQ(ContainerAlpha(), 0);
    // Whatever sideways movement the verdict causes has to end at the resting position, or the
    // next word would be shown off centre.
    EXPECT_EQ(strip_->container->anchoredPosition().x, 0);
}

}  // namespace
