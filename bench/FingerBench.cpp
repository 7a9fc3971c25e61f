// FingerBench.cpp: the frame cost of the tutorial hand: two tutorials running at once (the
// first-play drag chain through three letters and an endless tap), each with its own hand
// posed and drawn every frame, against the same frame with no tutorial; and the heap
// allocations a frame makes once they run.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <memory>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRenderer.h"
#include "shell/finger/FingerManager.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/TutorialPrimitives.h"

namespace {

using namespace Platform;
using namespace Orlune;

void Run(benchmark::State& state, bool withTutorials) {
    Resources::SetContentRoot(WW_SOURCE_DIR "/content");
    Engine engine(std::make_unique<HeadlessBackend>());
    UIRenderer::Get()->SetScreenSize({1080, 1920});
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->set_referenceResolution({1080, 1920});
    FingerManager::Init(canvas->transform());

    std::vector<std::shared_ptr<FingerTutorial>> tutorials;
    if (withTutorials) {
        const Vector3 s{540, 672, 0}, a{365, 369, 0}, w{715, 369, 0};
        auto hold = std::make_shared<TapNHold>(s, 0.3f);
        hold->SetDelay(0.5f);
        auto drag = std::make_shared<Drag>(std::vector<Vector3>{s, a, w}, 1.0f);
        auto chain = std::make_shared<FingerTutorial>(
            std::vector<std::shared_ptr<TutorialPrimitiveBase>>{hold, drag});
        chain->SetLoops(999);
        auto tap = std::make_shared<Tap>(Vector3{962, 686, 0}, false);
        tap->SetLoops(-1);
        tutorials = {chain, std::make_shared<FingerTutorial>(tap)};
        for (auto& t : tutorials) t->Play();
    }
    engine.RunFrames(120);
    const long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    tutorials.clear();
    FingerManager::Init(nullptr, nullptr);
}

void BM_TwoTutorialsPlaying(benchmark::State& state) {
    Run(state, true);
}
void BM_NoTutorial(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(BM_TwoTutorialsPlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoTutorial)->Unit(benchmark::kMicrosecond);

}  // namespace
