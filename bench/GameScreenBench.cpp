// GameScreenBench.cpp: the composed game screen "Main_Grid" with the shipped pack, headless, on
// a seven-letter crossword level: one frame while the player drags round the wheel (hit test,
// line rebuild, strip, the whole screen's layout and draw list), one frame while a found word
// is revealed with its coins flying to the counter, and an idle frame for comparison. The goal
// is under 0.5 ms of logic per frame.
//
// Run the Release build: build/<dir>-rel/bench/GameScreenBench.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/GameScene.h"
#include "platform/backends/headless/HeadlessBackend.h"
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
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/CoinController.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/ScreenManager.h"

using namespace Platform;
using namespace Tessary;

namespace {

struct GameScreen {
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    GameController* gc = nullptr;
    LetterWheel* wheel = nullptr;
    int32_t level = 0;
    std::string word;  // the level's longest word
    int coinsInWord = 0;
    std::vector<Vector2> path;  // screen points: round the wheel through every letter

    GameScreen() {
        Debug::SetEchoToConsole(false);
        folder = std::filesystem::temp_directory_path() /
                 ("ww-game-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        Application::SetPersistentDataPath((folder / "data").string());
        Application::SetTemporaryCachePath((folder / "cache").string());
        Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        Random::InitState(9);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        UIRenderer::Get()->SetScreenSize({540, 960});
        Wordwheel::Scenes::RegisterGameScene();
        SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine->RunFrames(2);
        // The game opens on its home screen; the game screen takes the input only when shown.
        Orlune::ScreenManager::Instance()->Show("game", false, true);
        engine->Step();
        gc = Object::FindObjectOfType<GameController>();
        wheel = Object::FindObjectOfType<LetterWheel>();
        PickLevel();
        StartFresh();
        BuildPath();
    }
    ~GameScreen() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    // The first seven-letter crossword whose longest word carries the most coins.
    void PickLevel() {
        for (PackInfo& pack : gc->PackInfos())
            for (CategoryInfo& category : pack.categoryInfos)
                for (LevelData& l : category.LevelDatas) {
                    if (l.LevelType() != LevelDataType::Grid || l.LetterCount() != 7) continue;
                    const WordData& longest = l.Words().back();
                    const int coins =
                        longest.CoinIndices ? static_cast<int>(longest.CoinIndices->size()) : 0;
                    if (coins > coinsInWord) {
                        coinsInWord = coins;
                        level = l.GameLevelNumber;
                        word = longest.Word;
                    }
                }
    }
    // The level from its start, without progress.
    void StartFresh() {
        gc->levelSaveDatas().Clear();
        gc->StartLevel(level, "main");
        engine->Step();
    }
    void BuildPath() {
        std::vector<Vector2> letters;
        for (const auto& l : wheel->letterUIs())
            letters.push_back(
                RectTransformUtility::WorldToScreenPoint(nullptr, l->rectTransform()->position()));
        const Vector2 c =
            RectTransformUtility::WorldToScreenPoint(nullptr, wheel->rectTransform()->position());
        std::sort(letters.begin(), letters.end(), [c](Vector2 a, Vector2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        // A finger at 60 frames a second: about 12 pixels a frame between letters.
        for (size_t i = 0; i + 1 < letters.size(); ++i) {
            const int steps =
                std::max(1, static_cast<int>(Vector2::Distance(letters[i], letters[i + 1]) / 12));
            for (int s = 0; s < steps; ++s)
                path.push_back(Vector2::LerpUnclamped(letters[i], letters[i + 1],
                                                      static_cast<float>(s) / steps));
        }
        path.push_back(letters.back());
    }
};

// Press, the drag round the wheel, release; over and over.
void BM_GameScreenDragFrame(benchmark::State& state) {
    GameScreen screen;
    size_t step = 0;
    const size_t cycle = screen.path.size() + 1;
    for (auto _ : state) {
        const size_t k = step++ % cycle;
        if (k == 0)
            Input::InjectPointer(PointerEventKind::Down, screen.path[0]);
        else if (k < screen.path.size())
            Input::InjectPointer(PointerEventKind::Move, screen.path[k]);
        else
            Input::InjectPointer(PointerEventKind::Up, screen.path.back());
        screen.engine->Step();
    }
    state.counters["letters"] = static_cast<double>(screen.wheel->letterUIs().size());
    state.counters["frames_per_drag"] = static_cast<double>(cycle);
}

// The longest word judged and revealed (cells popping in one after another, the strip's copy
// floating off) with its coins flying to the counter; the frames until all have settled.
void BM_GameScreenRevealFrame(benchmark::State& state) {
    GameScreen screen;
    constexpr int kFramesPerReveal = 60;  // one second: reveal, flights and counting are done
    int frame = 0;
    int mostInFlight = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerReveal == 0) {
            state.PauseTiming();
            screen.StartFresh();
            state.ResumeTiming();
            screen.gc->OnWordSelected(screen.word);
        }
        screen.engine->Step();
        mostInFlight = std::max(mostInFlight, CoinController::Instance()->CoinsInFlight());
    }
    state.counters["word_letters"] = static_cast<double>(screen.word.size());
    state.counters["coins_flying_max"] = mostInFlight;
}

void BM_GameScreenIdleFrame(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) screen.engine->Step();
}

BENCHMARK(BM_GameScreenDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenRevealFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
