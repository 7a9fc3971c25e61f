// ControllerHarness.h: a headless engine with a game controller whose hooks record what the
// controller tells the parts around it, as short lines ("showWord cat", "sound word-correct").
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/ModelFixtures.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace ModelFixtures {

// Runs a real game controller with recorders in place of the parts around it. Make builds the
// controller from a pack, usually one from PackOf, and fills its hooks with lambdas that append a
// line to a shared event list. A test then acts through gc() and reads the list with Take or Saw,
// while level-complete and analytics data are also kept whole. Make has to come first, as the
// other accessors go through the controller it stores. This function supplies the word that a
// verdict gets in such a line.
inline const char* VerdictName(Tessary::SelectionVerdict v) {
    switch (v) {
        case Tessary::SelectionVerdict::AlreadyFound:
            return "already-found";
        case Tessary::SelectionVerdict::Correct:
            return "correct";
        case Tessary::SelectionVerdict::Extra:
            return "extra";
        case Tessary::SelectionVerdict::Wrong:
            return "wrong";
    }
    return "?";
}

class ControllerTest : public TestSupport::EngineFixture {
protected:
    // Each test gets an empty data folder, so no file from elsewhere is read as progress.
    ControllerTest() { Platform::Application::SetPersistentDataPath(dataDir_.string()); }
    // The objects write their saves as they go: while the folder still exists.
    ~ControllerTest() override { Platform::SceneManager::DestroyAll(); }
    TestSupport::TempFolder folder_{"ww-model"};
    // Has to stay below folder_: members are initialised in the order they are declared, and this
    // one reads the folder's path.
    std::filesystem::path dataDir_ = folder_.path();

    std::vector<std::string> events;
    // Popup data is kept in full beside the event list, whose line only says that the popup was
    // shown.
    std::vector<Tessary::LevelCompleteData> popups;
    std::vector<std::pair<std::string, Tessary::AnalyticsFields>> analytics;
    // Read each time the controller asks, so a test may change it after Make.
    bool adsEnabled = true;

    // Builds the controller (woken once the values are set). Call once per test.
    Tessary::GameController& Make(Tessary::WordDataPack pack,
                                  void (*configure)(Tessary::GameController&) = nullptr) {
        {
            // Holds back waking until the block closes, so the pack, the hooks and the test's own
            // settings are in place by then and calls made on waking are recorded too.
            Platform::Engine::ActivationScope hold;
            Platform::GameObject* go = Platform::GameObject::Create("GameController");
            controller_ = go->AddComponent<Tessary::GameController>();
            controller_->wordPackData = std::move(pack);
            Record(controller_->hooks);
            // Runs after the recorders are set, so a test can replace a single hook and keep the
            // others.
            if (configure) configure(*controller_);
        }
        return *controller_;
    }

    Tessary::GameController& gc() { return *controller_; }

    // Steps frames until the dictionary has been handed over (the worker runs on its own thread).
    void WaitForDictionary() {
        // Gives up after 2000 frames. With a pause of 1 ms after each frame that brought nothing,
        // the worker gets at least two seconds.
        for (int i = 0; i < 2000 && gc().allWords() == nullptr; ++i) {
            engine().Step();
            if (gc().allWords() == nullptr)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Ends only this function when it fails; the calling test goes on unless it checks for the
        // failure itself.
        ASSERT_NE(gc().allWords(), nullptr) << "the dictionary never arrived";
    }

    // Events recorded since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap hands over the lines and leaves the list empty, so the next call returns only
        // what was recorded after this one.
        out.swap(events);
        return out;
    }

    bool Saw(const std::string& line) const {
        // Needs the whole line, as in "sound word-correct", and sees only what was recorded since
        // the last Take. It removes nothing.
        return std::find(events.begin(), events.end(), line) != events.end();
    }

    // Both accessors need an active level and look it up on every call, so take the reference
    // again after a change of level.
    Tessary::LevelSaveData& Record() { return *gc().CurrentActiveLevel()->levelSaveData; }
    Tessary::LevelData& Level() { return *gc().CurrentActiveLevel()->levelData; }
    const Tessary::WordData& Word(const std::string& text) {
        const Tessary::WordData* w = Level().GetLevelWordData(text);
        EXPECT_NE(w, nullptr) << text;
        return *w;
    }

private:
    void Record(Tessary::GameControllerHooks& h) {
        // Each hook gets its own copy of this lambda, and all copies write to this fixture's list.
        // The fixture therefore has to outlive the controller, which holds because the destructor
        // destroys the scene objects before the members go.
        auto add = [this](std::string s) { events.push_back(std::move(s)); };
        h.setUpGridBoard = [add](const Tessary::ActiveLevel&) { add("setUpGridBoard"); };
        h.setUpListBoard = [add](const Tessary::ActiveLevel&) { add("setUpListBoard"); };
        h.clearGridBoard = [add] { add("clearGridBoard"); };
        h.clearListBoard = [add] { add("clearListBoard"); };
        // The board type is left out of the line, so a word shown on the grid and one shown on the
        // list read the same.
        h.showWord = [add](Tessary::LevelDataType, const Tessary::WordData& w) {
            add("showWord " + w.Word);
        };
        h.shakeWord = [add](Tessary::LevelDataType, const Tessary::WordData& w) {
            add("shakeWord " + w.Word);
        };
        h.showLetterForHint = [add](Tessary::LevelDataType, const Tessary::WordData& w, int k) {
            add("showLetterForHint " + w.Word + " " + std::to_string(k));
        };
        h.setUpLetterWheel = [add](const Tessary::ActiveLevel&) { add("setUpLetterWheel"); };
        h.setSelectedLettersText = [add](const std::string& t, const Platform::Color&) {
            add("strip " + t);
        };
        h.markSelectedLetters = [add](Tessary::SelectionVerdict v) {
            add(std::string("mark ") + VerdictName(v));
        };
        h.setExtraWordCount = [add](int32_t n) { add("extraWords " + std::to_string(n)); };
        h.shakeExtraWords = [add] { add("shakeExtraWords"); };
        h.setCoinsText = [add](int32_t n) { add("coins " + std::to_string(n)); };
        h.playSound = [add](const std::string& id) { add("sound " + id); };
        h.showLevelCompletePopup = [this, add](const Tessary::LevelCompleteData& d) {
            popups.push_back(d);
            add("popup level_complete");
        };
        h.showNotEnoughCoinsPopup = [add] { add("popup not_enough_coins"); };
        h.screenBack = [add] { add("screenBack"); };
        h.screenHome = [add] { add("screenHome"); };
        h.newLevelStarted = [add] { add("newLevelStarted"); };
        h.updateMenus = [add] { add("updateMenus"); };
        h.updatePlayerSelectingHint = [add] { add("updatePlayerSelectingHint"); };
        h.showHintButtonTip = [add] { add("hintButtonTip"); };
        h.startHintTipTimer = [add] { add("startHintTipTimer"); };
        h.stopHintTipTimer = [add] { add("stopHintTipTimer"); };
        h.showInterstitial = [add] { add("interstitial"); };
        h.adsEnabled = [this] { return adsEnabled; };
        // The line carries only the event's name; its fields go to analytics, where a test can
        // look at their values.
        h.logEvent = [this, add](const std::string& name, const Tessary::AnalyticsFields& f) {
            analytics.emplace_back(name, f);
            add("event " + name);
        };
        h.logScreen = [add](const std::string& s) { add("screen " + s); };
        h.setLanguage = [add](int32_t l) { add("language " + std::to_string(l)); };
    }

    Tessary::GameController* controller_ = nullptr;
};

// A pack of one category per entry of `categories`, each holding the given level files.
inline Tessary::WordDataPack PackOf(std::vector<std::vector<std::string>> categories,
                                    int coinsAwarded = 0, std::string dictionary = "") {
    Tessary::WordDataPack pack;
    pack.language = 10;
    pack.extraWords = std::move(dictionary);
    Tessary::PackInfo info;
    info.packName = "Starter";
    int n = 0;
    for (auto& files : categories) {
        Tessary::CategoryInfo category;
        // The categories are named Cat1, Cat2 and so on in the order given; an empty entry still
        // gets its name and number but has no levels.
        category.displayName = "Cat" + std::to_string(++n);
        category.coinsAwarded = coinsAwarded;
        // The lists were passed by value, so their strings can be moved out without touching the
        // caller's. Each becomes a filled entry, never an empty one.
        for (auto& f : files) category.levelFiles.emplace_back(std::move(f));
        info.categoryInfos.push_back(std::move(category));
    }
    pack.packInfos.push_back(std::move(info));
    return pack;
}

}  // namespace ModelFixtures
