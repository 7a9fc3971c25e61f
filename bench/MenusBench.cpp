// MenusBench.cpp: the level-selection menus of the composed game scene "Main_Grid" with the
// shipped packs, headless: one refresh of every list (15 categories, a category's 20 levels
// with their previews), and one switch of the interface language with every screen built
// (the table read, then every menu text, entry and popup label rewritten). The goals are a
// refresh well inside a frame and a language switch under 5 ms.
//
// Run the Release build: build/<dir>-rel/bench/MenusBench.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/KeldaSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "game/scenes/GameScene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/GameController.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"

using namespace Platform;
using Kelda::Localization::Language;
using Kelda::Localization::LocalizationManager;

namespace {

struct MenuScene {
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    Orlune::UIController* menus = nullptr;

    MenuScene() {
        Debug::SetEchoToConsole(false);
        folder = std::filesystem::temp_directory_path() /
                 ("ww-menus-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        Application::SetPersistentDataPath((folder / "data").string());
        Application::SetTemporaryCachePath((folder / "cache").string());
        Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        PlayerPrefs::Reload();
        Random::InitState(9);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        UIRenderer::Get()->SetScreenSize({540, 960});
        LocalizationManager::Initialize(
            std::make_shared<Kelda::Localization::LocalizationResources>(), Language::English);
        Wordwheel::Scenes::RegisterGameScene();
        SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine->RunFrames(3);
        menus = Object::FindObjectOfType<Orlune::UIController>();
        auto* gc = Object::FindObjectOfType<Tessary::GameController>();
        menus->OnCategorySelected(&gc->PackInfos()[0], 0);
        engine->RunFrames(40);
    }
    ~MenuScene() {
        engine.reset();
        LocalizationManager::ResetForTests();
        std::filesystem::remove_all(folder);
    }
};

MenuScene& Scene() {
    static MenuScene scene;
    return scene;
}

void BM_RefreshEveryList(benchmark::State& state) {
    MenuScene& s = Scene();
    for (auto _ : state) s.menus->UpdateUI();
}
BENCHMARK(BM_RefreshEveryList)->Unit(benchmark::kMicrosecond);

void BM_SwitchLanguageWithEveryScreenBuilt(benchmark::State& state) {
    MenuScene& s = Scene();
    bool russian = false;
    for (auto _ : state) {
        russian = !russian;
        LocalizationManager::SetLanguage(russian ? Language::Russian : Language::English);
    }
}
BENCHMARK(BM_SwitchLanguageWithEveryScreenBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace
