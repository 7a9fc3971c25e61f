// PuzzleViewBench.cpp: the puzzle view's speed goal: a frame of the game screen during a drag
// across the letter wheel (hit test, line rebuild, strip update) stays under 0.5 ms of logic.
//
// Run the Release build: build/<dir>-rel/bench/PuzzleViewBench. Headless: a frame runs input,
// the behaviours, layout and the draw list; no pixels are drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/SelectedLetters.h"
#include "puzzle/view/UILine.h"

using namespace Platform;
using namespace Tessary;

namespace {

// A seven-letter wheel with its line and the strip, on a 1080 x 1920 overlay canvas; the strip
// hears every partial word as the game controller would pass it on.
struct DragScene {
    std::unique_ptr<Engine> engine;
    LetterWheel* wheel = nullptr;
    UILine* line = nullptr;
    SelectedLetters* strip = nullptr;
    PackInfo pack;
    LevelData level{R"({"id":"b","type":1,"letters":"reading","words":[{"word":"reading"}]})"};
    std::vector<Vector2> path;  // screen points: once round the wheel through every letter

    explicit DragScene(bool smoothLine) {
        Debug::SetEchoToConsole(false);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        Random::InitState(5);
        UIRenderer::Get()->SetScreenSize({1080, 1920});
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        GameObject::Create("events")->AddComponent<EventSystem>();

        GameObject* stripObject = GameObject::Create("strip", root);
        stripObject->transform()->set_sizeDelta({700, 130});
        stripObject->transform()->set_anchoredPosition({0, 250});
        strip = stripObject->AddComponent<SelectedLetters>();
        GameObject* container = GameObject::Create("container", stripObject);
        container->transform()->StretchToParent();
        container->AddComponent<CanvasGroup>();
        strip->container = container->transform();
        strip->backgroundImage = GameObject::Create("background", container)->AddComponent<Image>();
        auto* text = GameObject::Create("text", container)->AddComponent<Text>();
        text->set_fontSize(72);
        strip->selectedLettersText = text;

        GameObject* wheelObject = GameObject::Create("wheel", root);
        wheelObject->transform()->set_anchoredPosition({0, -400});
        wheelObject->AddComponent<Image>()->set_color(Color::clear());
        GameObject* lineObject = GameObject::Create("line", wheelObject);
        lineObject->transform()->StretchToParent();
        line = lineObject->AddComponent<UILine>();
        line->set_raycastTarget(false);
        line->thickness = 18;
        line->lineRoundness = 10;
        line->cubicSpline = smoothLine;
        line->cubicSplinePoints = 40;
        wheel = wheelObject->AddComponent<LetterWheel>();
        wheel->uiLine = line;
        wheel->selectThreshold = 70;
        wheel->lineFollowsFinger = true;
        wheel->scaleInfos = {{7, 0.85f, 640}};
        wheel->letterUITemplate = Prefab("letter", [](GameObject* parent) {
            GameObject* go = GameObject::Create("letter", parent);
            go->transform()->set_sizeDelta({150, 150});
            GameObject* indicatorObject = GameObject::Create("indicator", go);
            indicatorObject->transform()->StretchToParent();
            auto* indicator = indicatorObject->AddComponent<Image>();
            indicatorObject->SetActive(false);
            GameObject* textObject = GameObject::Create("text", go);
            textObject->transform()->StretchToParent();
            auto* letterText = textObject->AddComponent<Text>();
            letterText->set_fontSize(96);
            auto* letter = go->AddComponent<LetterUI>();
            letter->letterText = letterText;
            letter->selectedIndicator = indicator;
            return go;
        });
        wheel->playSound = [](const std::string&) {};
        wheel->Initialize();
        SelectedLetters* s = strip;
        Color color = pack.color = Color(0.35f, 0.55f, 0.95f, 1);
        wheel->OnSelectedLettersUpdated.AddListener(
            [s, color](const std::string& t) { s->SetSelectedLetters(t, color); });

        ActiveLevel active;
        active.packInfo = &pack;
        active.levelData = &level;
        wheel->Setup(active);
        engine->Step();

        // 60 points round the letters' circle, so the finger passes every letter.
        Vector2 centre =
            RectTransformUtility::WorldToScreenPoint(nullptr, wheelObject->transform()->position());
        const float radius = 320;
        for (int i = 0; i < 60; ++i) {
            float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 60;
            path.push_back(centre + Vector2(-std::sin(a), std::cos(a)) * radius);
        }
    }
};

// One frame per iteration: a press, 60 drag moves round the wheel, a release, and again.
void RunDragFrames(benchmark::State& state, bool smoothLine) {
    DragScene scene(smoothLine);
    size_t step = 0;
    const size_t cycle = scene.path.size() + 1;
    for (auto _ : state) {
        size_t k = step++ % cycle;
        if (k == 0)
            Input::InjectPointer(PointerEventKind::Down, scene.path[0]);
        else if (k <= scene.path.size() - 1)
            Input::InjectPointer(PointerEventKind::Move, scene.path[k]);
        else
            Input::InjectPointer(PointerEventKind::Up, scene.path.back());
        scene.engine->Step();
    }
    state.counters["letters"] = static_cast<double>(scene.wheel->letterUIs().size());
}

void BM_DragFrame(benchmark::State& state) {
    RunDragFrames(state, false);
}
void BM_DragFrameSmoothedLine(benchmark::State& state) {
    RunDragFrames(state, true);
}

// The wheel's own work for one drag event with all seven letters selected: hit test, the line's
// points and its mesh rebuild (the strip is not touched once the selection stops growing).
void BM_DragEventWithFullSelection(benchmark::State& state) {
    DragScene scene(false);
    Input::InjectPointer(PointerEventKind::Down, scene.path[0]);
    scene.engine->Step();
    for (size_t k = 1; k < scene.path.size(); ++k) scene.wheel->UpdateDrag(scene.path[k]);
    size_t k = 0;
    for (auto _ : state) {
        scene.wheel->UpdateDrag(scene.path[k++ % scene.path.size()]);
        benchmark::DoNotOptimize(scene.line->GetMesh().data());
    }
    state.counters["selected"] = static_cast<double>(scene.wheel->selectedLetterUIs().size());
}

BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrameSmoothedLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragEventWithFullSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
