// WordBoardBench.cpp: the board's speed goal: a frame of the game screen while a found word is
// revealed on the grid with its coins flying to the counter stays under 0.5 ms of logic.
//
// Run the Release build: build/<dir>-rel/bench/WordBoardBench. Headless: a frame runs the
// behaviours, the reveal and coin animations, layout and the draw list; no pixels are drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/CoinController.h"
#include "puzzle/view/WordBoardGrid.h"

using namespace Platform;
using namespace Tessary;

namespace {

// 7 × 7: "reading" along the top row, "ring", "dine" and "grand" down from its r, d and g;
// eight coin cells in all.
const char* kLevel = R"({"id":"bench","type":0,"letters":"reading","rowCount":7,"colCount":7,
"words":[{"word":"reading","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[1,3,5]},
{"word":"ring","vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[2]},
{"word":"dine","vertical":true,"rowIndex":0,"colIndex":3,"coinIndices":[1,3]},
{"word":"grand","vertical":true,"rowIndex":0,"colIndex":6,"coinIndices":[2,4]}]})";

Prefab CellTemplate() {
    return Prefab("cell", [](GameObject* parent) {
        GameObject* go = GameObject::Create("cell", parent);
        go->transform()->set_sizeDelta({200, 200});
        go->AddComponent<Image>()->set_color({1, 1, 1, 0.3f});
        GameObject* bg = GameObject::Create("background", go);
        bg->transform()->StretchToParent();
        auto* background = bg->AddComponent<Image>();
        GameObject* letterObject = GameObject::Create("letter", go);
        letterObject->transform()->StretchToParent();
        auto* letter = letterObject->AddComponent<Text>();
        letter->set_fontSize(120);
        GameObject* coin = GameObject::Create("coin", go);
        coin->transform()->set_sizeDelta({60, 60});
        coin->transform()->set_anchoredPosition({70, 70});
        coin->AddComponent<Image>();
        auto* cell = go->AddComponent<WordBoardCell>();
        cell->letterText = letter;
        cell->letterBackground = background;
        cell->coinObject = coin;
        return go;
    });
}

struct RevealScene {
    std::unique_ptr<Engine> engine;
    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    CoinController* counter = nullptr;

    RevealScene() {
        Debug::SetEchoToConsole(false);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        Application::SetPersistentDataPath("/tmp/ww-word-board-bench");
        UIRenderer::Get()->SetScreenSize({1080, 1920});
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();

        GameObject* boardObject = GameObject::Create("grid_board", root);
        boardObject->transform()->set_sizeDelta({1000, 900});
        boardObject->transform()->set_anchoredPosition({0, 350});
        grid = boardObject->AddComponent<WordBoardGrid>();
        grid->wordBoardCellTemplate = CellTemplate();
        grid->animationCurve =
            AnimationCurve({Keyframe(0, 0, 0, 3), Keyframe(0.6f, 1.1f), Keyframe(1, 1)});
        grid->Initialize();

        GameObject* layer = GameObject::Create("coin_layer", root);
        layer->transform()->StretchToParent();
        GameObject* counterObject = GameObject::Create("coin_counter", root);
        counterObject->transform()->set_sizeDelta({220, 90});
        counterObject->transform()->set_anchoredPosition({400, 880});
        GameObject* icon = GameObject::Create("coin_icon", counterObject);
        icon->transform()->set_sizeDelta({64, 64});
        icon->transform()->set_anchoredPosition({-70, 0});
        icon->AddComponent<Image>();
        GameObject* textObject = GameObject::Create("coins_text", counterObject);
        textObject->transform()->StretchToParent();
        counter = counterObject->AddComponent<CoinController>();
        counter->coinsText = textObject->AddComponent<Text>();
        counter->animateTo = icon->transform();
        counter->animationContainer = layer->transform();
        counter->coinTemplate = Prefab("coin", [](GameObject* parent) {
            GameObject* go = GameObject::Create("flying_coin", parent);
            go->transform()->set_sizeDelta({64, 64});
            go->AddComponent<Image>();
            return go;
        });
        counter->animationDuration = 0.6f;
        counter->delayBetweenCoins = 0.08f;

        {
            Engine::ActivationScope hold;
            controller = GameObject::Create("game")->AddComponent<GameController>();
            CategoryInfo category;
            category.displayName = "Bench";
            category.levelFiles.emplace_back(kLevel);
            PackInfo pack;
            pack.packName = "Bench";
            pack.color = Color(0.35f, 0.55f, 0.95f, 1);
            pack.categoryInfos.push_back(std::move(category));
            controller->wordPackData.packInfos.push_back(std::move(pack));
            controller->wordPackData.extraWords = std::string();
            WordBoardGrid* g = grid;
            controller->hooks.setUpGridBoard = [g](const ActiveLevel& l) { g->Setup(l); };
            controller->hooks.showWord = [g](LevelDataType, const WordData& w) { g->ShowWord(w); };
        }
        controller->StartLevel(1, "main");
        engine->Step();
    }

    // Found words as the controller reveals them: the board shows each, coins fly.
    void RevealThree() {
        LevelData& level = *controller->CurrentActiveLevel()->levelData;
        for (const char* w : {"reading", "grand", "dine"})
            grid->ShowWord(*level.GetLevelWordData(w));
    }
    void Reset() { grid->Setup(*controller->CurrentActiveLevel()); }
};

// One frame per iteration; every 75 frames (1.25 s) three words are revealed at once, seven
// coins start flying, and the reveal and flights play out over the following frames.
void BM_RevealFrameWithCoinFlights(benchmark::State& state) {
    RevealScene scene;
    constexpr int kCycle = 75;
    int frame = 0;
    int maxFlying = 0;
    for (auto _ : state) {
        if (frame % kCycle == 0) {
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
            scene.RevealThree();
        }
        ++frame;
        scene.engine->Step();
        maxFlying = std::max(maxFlying, scene.counter->CoinsInFlight());
    }
    state.counters["coins_in_flight_max"] = maxFlying;
}

// The frame in which the words are found: three reveals (cell states, 28 animations started,
// seven coins laid over their cells) and the frame's update.
void BM_RevealStartFrame(benchmark::State& state) {
    RevealScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        scene.engine->RunFrames(80);  // every coin home
        state.ResumeTiming();
        scene.RevealThree();
        scene.engine->Step();
    }
}

// A level start on the board: 49 placements and 16 cells back from the pools and set up, then
// the frame that lays them out.
void BM_GridSetupFrame(benchmark::State& state) {
    RevealScene scene;
    for (auto _ : state) {
        scene.Reset();
        scene.engine->Step();
    }
}

BENCHMARK(BM_RevealFrameWithCoinFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RevealStartFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSetupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
