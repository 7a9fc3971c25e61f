// GameSceneFixture.h: the game scene "Main_Grid" loaded on a headless engine with the shipped
// content, a 540 × 960 screen (the window's size), its own data and cache folders, seeded
// randomness, the interface in English from the shipped text table, and helpers that find the parts
// and press, drag and tap them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioControllerBase.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameScreen.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Culture.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/PreferredLocales.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/services/Screen.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/CoinController.h"
#include "puzzle/view/ExtraWords.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/SelectedLetters.h"
#include "puzzle/view/WordBoardGrid.h"
#include "puzzle/view/WordBoardList.h"
#include "shell/SaveManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace GameSceneTests {

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr Platform::Vector2 kScreen{540, 960};

    GameSceneFixture() {
        std::filesystem::create_directories(dataDir());
        Platform::Application::SetPersistentDataPath(dataDir().string());
        Platform::Application::SetTemporaryCachePath((folder_ / "cache").string());
        // The language choice is a preference: each test starts from its own empty store.
        Platform::PlayerPrefs::Reload();
        Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        // The device speaks English, whatever the machine's locale.
        Platform::PreferredLocales::SetOverride(std::vector<std::string>{"en-US"});
        NewEngine();
    }
    ~GameSceneFixture() override {
        engine_.reset();
        Kelda::Localization::LocalizationManager::ResetForTests();
        Platform::Culture::SetCurrent("");
        Platform::PreferredLocales::SetOverride(std::nullopt);
        Platform::Screen::Reset();
        Platform::Application::SetPersistentDataPath("");
        Platform::Application::SetTemporaryCachePath("");
        Platform::PlayerPrefs::Reload();
    }

    // A fresh engine, as a new run of the program gets (the previous one is destroyed first,
    // which unloads its scenes).
    void NewEngine() {
        engine_.reset();
        Kelda::Audio::AudioControllerBase::ResetForTests();
        Platform::Random::InitState(20240601);
        engine_ = std::make_unique<Platform::Engine>(std::make_unique<Platform::HeadlessBackend>());
        Platform::UIRenderer::Get()->SetScreenSize(kScreen);
        // As the program's start-up does before the first scene: the texts of the language.
        Kelda::Localization::LocalizationManager::ResetForTests();
        Kelda::Localization::LocalizationManager::Initialize(
            std::make_shared<Kelda::Localization::LocalizationResources>(),
            Kelda::Localization::Language::None);
    }
    // Loads the game scene and runs its first frames: the game opens on the home screen.
    void LoadOnHome() {
        Wordwheel::Scenes::RegisterGameScene();
        Platform::SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine().Step();
        engine().Step();
    }
    // Loads the game scene and plays: the home screen's play button starts the player's level
    // and the game screen swipes in.
    void Load() {
        LoadOnHome();
        TapAt("/GameCanvas/main/Play");
        Settle();
    }
    // Runs the frames of a screen transition (or a popup's opening) to its end.
    void Settle() { engine().RunFrames(kSettleFrames); }
    static constexpr int kSettleFrames = 40;  // 0.66 s at 60 frames a second

    Platform::Engine& engine() { return *engine_; }
    std::filesystem::path dataDir() const { return folder_ / "data"; }
    std::filesystem::path saveFile() const { return dataDir() / "save.json"; }

    template <class T>
    static T* Find() {
        return Platform::Object::FindObjectOfType<T>();
    }
    Tessary::GameController& gc() { return *Find<Tessary::GameController>(); }
    Tessary::LetterWheel& wheel() { return *Find<Tessary::LetterWheel>(); }
    Tessary::WordBoardGrid& grid() { return *Find<Tessary::WordBoardGrid>(); }
    Tessary::WordBoardList& list() { return *Find<Tessary::WordBoardList>(); }
    Wordwheel::Scenes::GameScreen& screen() { return *Find<Wordwheel::Scenes::GameScreen>(); }
    Tessary::ActiveLevel& level() { return *gc().CurrentActiveLevel(); }
    std::vector<std::string>& found() { return level().levelSaveData->foundWords; }

    // The screen point (pixels, y up) of an element's pivot.
    static Platform::Vector2 ScreenOf(const Platform::Component* c) {
        return Platform::RectTransformUtility::WorldToScreenPoint(
            nullptr, c->gameObject()->transform()->position());
    }
    // The same point in the layout's reference units, from the top-left with y down.
    static Platform::Vector2 ReferenceOf(const Platform::Component* c) {
        const Platform::Vector2 s = ScreenOf(c);
        const float k = Wordwheel::Scenes::Layout::kReference.x / kScreen.x;
        return {s.x * k, (kScreen.y - s.y) * k};
    }
    // A part of the game screen by its name under the screen.
    Platform::GameObject* Object(const std::string& name) {
        return Platform::GameObject::Find("/GameCanvas/game/" + name);
    }

    // --- Pointer, one frame per event ---
    void Press(Platform::Vector2 at) { Inject(Platform::PointerEventKind::Down, at); }
    void MoveTo(Platform::Vector2 at) { Inject(Platform::PointerEventKind::Move, at); }
    void Release(Platform::Vector2 at) { Inject(Platform::PointerEventKind::Up, at); }
    void Tap(Platform::Vector2 at) {
        Press(at);
        Release(at);
    }
    void Tap(const std::string& objectName) {
        Platform::GameObject* go = Object(objectName);
        ASSERT_NE(go, nullptr) << objectName;
        Tap(ScreenOf(go->transform()));
    }
    // Taps the element at that path from the scene's root ("/GameCanvas/main/Play").
    void TapAt(const std::string& path) {
        Platform::GameObject* go = Platform::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        Tap(ScreenOf(go->transform()));
    }
    // The wheel letter showing `character` (the level's letters are distinct).
    Tessary::LetterUI* Letter(const std::string& character) {
        for (const auto& ref : wheel().letterUIs())
            if (ref && ref->Character() == character) return ref.get();
        return nullptr;
    }
    // Drags across the wheel through the word's letters, in short steps as a finger moves.
    void DragWord(const std::string& word) {
        std::vector<Platform::Vector2> points;
        for (char c : word) {
            Tessary::LetterUI* letter = Letter(std::string(1, c));
            ASSERT_NE(letter, nullptr) << "no letter " << c << " on the wheel";
            points.push_back(ScreenOf(letter));
        }
        Press(points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            for (int step = 1; step <= 4; ++step)
                MoveTo(points[i - 1] + (points[i] - points[i - 1]) * (step / 4.0f));
        Release(points.back());
    }

    TestSupport::LogCapture log_;

private:
    void Inject(Platform::PointerEventKind kind, Platform::Vector2 at) {
        Platform::Input::InjectPointer(kind, at, Platform::Input::kMouseLeft);
        engine().Step();
    }

    TestSupport::TempFolder scratch_{"ww-game"};
    std::filesystem::path folder_ = scratch_.path();
    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace GameSceneTests
