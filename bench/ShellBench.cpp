// ShellBench.cpp: the composed game scene "Main_Grid" with the shipped pack, headless: one frame
// while screens swipe (home to packs and back, a forward and a backward move in turn), one frame
// while the settings popup opens with its zoom or closes with its fade, and an idle frame on
// the home screen for comparison. Each frame is the whole engine step (input, every component,
// animations, layout and the draw list). The goal is at most 1 ms of logic and layout per frame.
//
// Run the Release build: build/<dir>-rel/bench/ShellBench.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayout.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/ui/UIRenderer.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"

using namespace Platform;
namespace MenuFeel = Wordwheel::Scenes::MenuFeel;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

struct Shell {
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    Orlune::ScreenManager* screens = nullptr;
    Orlune::PopupManager* popups = nullptr;

    Shell() {
        Debug::SetEchoToConsole(false);
        folder = std::filesystem::temp_directory_path() /
                 ("ww-shell-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        Application::SetPersistentDataPath((folder / "data").string());
        Application::SetTemporaryCachePath((folder / "cache").string());
        Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        Random::InitState(9);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(kFrameStep));
        UIRenderer::Get()->SetScreenSize({540, 960});
        Wordwheel::Scenes::RegisterGameScene();
        SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine->RunFrames(2);
        screens = Orlune::ScreenManager::Instance();
        popups = Orlune::PopupManager::Instance();
    }
    ~Shell() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    // Frames of an animation of `seconds`, and one more for its end.
    static int FramesOf(float seconds) { return static_cast<int>(seconds / kFrameStep) + 2; }
};

// Every frame is inside a swipe: "main" → "pack", then Back, over and over.
void BM_ScreenTransitionFrame(benchmark::State& state) {
    Shell shell;
    const int cycle = Shell::FramesOf(MenuFeel::kScreenSwipe);
    int frame = 0;
    bool forward = true;
    for (auto _ : state) {
        if (frame++ % cycle == 0) {
            if (forward)
                shell.screens->Show("pack");
            else
                shell.screens->Back();
            forward = !forward;
        }
        shell.engine->Step();
    }
    state.counters["frames_per_swipe"] = cycle;
}

// Every frame is inside the settings popup's opening (fade and zoom) or its closing fade.
void BM_PopupOpenFrame(benchmark::State& state) {
    Shell shell;
    const int cycle = Shell::FramesOf(MenuFeel::kPopupOpen);
    Orlune::Popup* settings = shell.popups->GetPopupById("settings");
    int frame = 0;
    bool open = false;
    for (auto _ : state) {
        if (frame++ % cycle == 0) {
            if (!open)
                shell.popups->Show("settings");
            else
                settings->Hide(true);
            open = !open;
        }
        shell.engine->Step();
    }
    state.counters["frames_per_animation"] = cycle;
}

void BM_HomeScreenIdleFrame(benchmark::State& state) {
    Shell shell;
    for (auto _ : state) shell.engine->Step();
}

BENCHMARK(BM_ScreenTransitionFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupOpenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeScreenIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
