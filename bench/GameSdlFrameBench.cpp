// GameSdlFrameBench.cpp: the composed game screen drawn offscreen by the SDL backend (SDL's
// software renderer) while the player drags round the wheel, at 540 × 960 and 1080 × 1920: the
// whole frame, with the heap allocations per frame made by our code (operator new) and inside
// SDL (its allocator, counted through SDL_SetMemoryFunctions). Goals: 1.5 ms and 4 ms a frame,
// at most 10 allocations a frame from our code. `still_commands` counts the leading draw
// commands shown from the renderer's still layer (the back of the screen that holds still
// during the drag) instead of drawn.
//
// Run the Release build: build/<dir>-rel/bench/GameSdlFrameBench.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/GameScene.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/ui/RectTransformUtility.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/ScreenManager.h"

using namespace Platform;

namespace {

std::atomic<long> g_sdlAllocations{0};

void* CountedMalloc(size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* CountedCalloc(size_t n, size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* CountedRealloc(void* p, size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}

// SDL's allocator is counted from before its first allocation.
const bool g_sdlCounted = [] {
    SDL_SetMemoryFunctions(&CountedMalloc, &CountedCalloc, &CountedRealloc, &std::free);
    return true;
}();

struct SdlGameScreen {
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    std::vector<Vector2> path;  // screen points: round the wheel through every letter

    SdlGameScreen(int width, int height) {
        Debug::SetEchoToConsole(false);
        folder = std::filesystem::temp_directory_path() /
                 ("ww-sdl-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        Application::SetPersistentDataPath((folder / "data").string());
        Application::SetTemporaryCachePath((folder / "cache").string());
        Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        Random::InitState(9);
        SdlOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.fixedFrameStep = 1.0 / 60.0;
        options.audio = false;
        auto backend = SdlBackend::Create(options);
        if (!backend) return;
        engine = std::make_unique<Engine>(std::move(backend));
        Wordwheel::Scenes::RegisterGameScene();
        SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine->RunFrames(2);
        // The game opens on its home screen: show the game screen with level 1 in play.
        if (auto* screens = Orlune::ScreenManager::Instance()) screens->Show("game", false, true);
        if (auto* gc = Object::FindObjectOfType<Tessary::GameController>())
            gc->StartLevel(1, "main");
        engine->RunFrames(30);  // laid out, textures and glyphs cached
        BuildPath();
    }
    ~SdlGameScreen() {
        engine.reset();
        std::filesystem::remove_all(folder);
        Debug::SetEchoToConsole(true);
    }

    void BuildPath() {
        auto* wheel = Object::FindObjectOfType<Tessary::LetterWheel>();
        if (!wheel) return;
        std::vector<Vector2> letters;
        for (const auto& l : wheel->letterUIs())
            letters.push_back(
                RectTransformUtility::WorldToScreenPoint(nullptr, l->rectTransform()->position()));
        const Vector2 c =
            RectTransformUtility::WorldToScreenPoint(nullptr, wheel->rectTransform()->position());
        std::sort(letters.begin(), letters.end(), [c](Vector2 a, Vector2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        // A finger at 60 frames a second: a few pixels a frame between letters.
        constexpr float step = 12.0f;
        for (size_t i = 0; i + 1 < letters.size(); ++i) {
            const int steps =
                std::max(1, static_cast<int>(Vector2::Distance(letters[i], letters[i + 1]) / step));
            for (int s = 0; s < steps; ++s)
                path.push_back(Vector2::LerpUnclamped(letters[i], letters[i + 1],
                                                      static_cast<float>(s) / steps));
        }
        if (!letters.empty()) path.push_back(letters.back());
    }
};

// The finger goes down on the first letter and stays down, moving back and forth along the
// path round the wheel: every frame is a drag frame (hit test, line and strip rebuilt, the whole
// screen rasterised).
void BM_GameDragFrameSdl(benchmark::State& state) {
    SdlGameScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.engine || screen.path.size() < 2) {
        state.SkipWithError("the offscreen SDL backend or the game screen did not start");
        return;
    }
    Input::InjectPointer(PointerEventKind::Down, screen.path[0]);
    screen.engine->Step();
    const size_t n = screen.path.size();
    size_t k = 0;
    auto next = [&] {
        // 0 1 2 ... n-1 n-2 ... 1 0 1 ...
        const size_t period = 2 * (n - 1);
        const size_t at = k++ % period;
        return screen.path[at < n ? at : period - at];
    };
    for (int i = 0; i < 20; ++i) {  // every size the line and strip take is seen once
        Input::InjectPointer(PointerEventKind::Move, next());
        screen.engine->Step();
    }
    const long ours = BenchSupport::AllocationCount();
    const long sdl = g_sdlAllocations.load();
    for (auto _ : state) {
        Input::InjectPointer(PointerEventKind::Move, next());
        screen.engine->Step();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - ours) / frames;
    state.counters["sdl_allocs_per_frame"] =
        static_cast<double>(g_sdlAllocations.load() - sdl) / frames;
    const SdlRenderer& renderer = static_cast<SdlBackend&>(screen.engine->backend()).renderer();
    state.counters["triangle_batches"] = renderer.lastGeometryCalls();
    state.counters["copies"] = renderer.lastCopyCalls();
    state.counters["still_commands"] = static_cast<double>(renderer.lastStillCommands());
    state.counters["scaled_kept"] = static_cast<double>(renderer.scaledTextures().copyCount());
    state.counters["scaled_made"] = renderer.scaledTextures().copiesMade();
    Input::InjectPointer(PointerEventKind::Up, screen.path[0]);
    screen.engine->Step();
}
BENCHMARK(BM_GameDragFrameSdl)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
