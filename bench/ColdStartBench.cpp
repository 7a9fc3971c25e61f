// ColdStartBench.cpp: the game's start, headless, from an empty engine to the first interactive
// frame of the home screen: the framework's start-up methods, the start-up scene "InitScene",
// the transition with its loadables (the text table), the build of "Main_Grid" and its first
// frames. Headless frames never wait, so the two fades cost only the work of their 60 frames;
// the goal is 150 ms. The pictures the game draws at start-up are drawn once
// per process, so the iterations after the first show the start without that cost; the
// program's own `wordwheel --offscreen --timings` gives the cold figure with it.
//
// Run the Release build: build/<dir>-rel/bench/ColdStartBench.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/FrameworkTexts.h"
#include "framework/core/ILoadable.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/KeldaStartup.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/StaticStartup.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/scenes/FrameworkTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartupScene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"

namespace {

using Kelda::SceneManagement::SceneLoaderBase;

// One start: true when the home screen became usable within the frame budget.
bool StartOnce(int& frames) {
    Platform::Engine engine(std::make_unique<Platform::HeadlessBackend>());
    Kelda::StaticStartup::ResetForTests();
    Kelda::KeldaSettings::ResetForTests();
    SceneLoaderBase::ResetForTests();
    Kelda::ServiceFade::ResetForTests();
    Kelda::Localization::LocalizationManager::ResetForTests();
    Kelda::NextFrameCall::Clear();
    Wordwheel::Scenes::RegisterStartupScene();
    Wordwheel::Scenes::RegisterGameScene();
    Wordwheel::Scenes::RegisterFrameworkTemplates();
    Wordwheel::Scenes::RegisterStartupMethods();
    Kelda::KeldaStartup::Run();
    Platform::SceneManager::LoadScene(Wordwheel::Scenes::kStartupSceneName);
    bool seen = false;
    for (frames = 0; frames < 600; ++frames) {
        engine.Step();
        const bool loading = SceneLoaderBase::IsLoadingLevel();
        seen |= loading;
        if (seen && !loading && !Kelda::ServiceFade::IsShown()) return true;
    }
    return false;
}

void BM_ColdStartToHomeScreen(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("ww_coldstart_bench_" + std::to_string(getpid()));
    Platform::Application::SetPersistentDataPath((dir / "data").string());
    Platform::Application::SetTemporaryCachePath((dir / "cache").string());
    Platform::Resources::SetContentRoot(std::string(WW_SOURCE_DIR) + "/content");
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir / "data");
        state.ResumeTiming();
        if (!StartOnce(frames)) state.SkipWithError("the home screen never became usable");
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToHomeScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BuildGameScene(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ww_scenebuild_bench_" + std::to_string(getpid()));
    Platform::Application::SetPersistentDataPath((dir / "data").string());
    Platform::Application::SetTemporaryCachePath((dir / "cache").string());
    Platform::Resources::SetContentRoot(std::string(WW_SOURCE_DIR) + "/content");
    for (auto _ : state) {
        Platform::Engine engine(std::make_unique<Platform::HeadlessBackend>());
        Wordwheel::Scenes::RegisterGameScene();
        Platform::SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine.Step();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
