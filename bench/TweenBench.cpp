// TweenBench.cpp: the frame cost of 500 interface animations and 500 service tweens running
// at once (and of each half alone), with the heap allocations made per frame once running.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "shell/UIAnimation.h"

namespace {

using namespace Platform;

// Endless back-and-forth animations of four kinds, half of each namespace's type, with
// durations spread so loops end on different frames.
void AddAnimations(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("animated");
        RectTransform* rt = go->transform();
        // Durations run from 0.5 s at i % 50 == 0 to 0.99 s at 49, then repeat.
        const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
        Orlune::UIAnimationBase* a = nullptr;
        switch (i % 4) {
            case 0:
                a = Tessary::UIAnimation::PositionX(rt, 0, 300, duration);
                break;
            case 1:
                a = Orlune::UIAnimation::ScaleY(rt, 1, 2, duration);
                break;
            case 2:
                a = Tessary::UIAnimation::RotationZ(rt, 0, 90, duration);
                break;
            default:
                a = Orlune::UIAnimation::Alpha(go, 1, 0, duration);
                break;
        }
        a->loopType = Orlune::UIAnimationBase::LoopType::Reverse;
        // The style goes by i % 3 and the kind by i % 4, so both styles occur with all four kinds:
        // i = 0 is a PositionX with EaseOut, i = 4 a PositionX with Linear.
        a->style = i % 3 == 0 ? Orlune::UIAnimationBase::Style::EaseOut
                              : Orlune::UIAnimationBase::Style::Linear;
        a->Play();
    }
}

// Endless tweens of the service's kinds: rotations, scales, positions and plain values.
void AddTweens(int count, std::unique_ptr<float[]>& values) {
    // Allocated at full size before the loop because the plain-value tweens keep raw pointers into
    // it; the array must neither be replaced nor freed while those tweens still update.
    // make_unique zeroes it, so these values start at 0 and head for 1.
    values = std::make_unique<float[]>(static_cast<size_t>(count));
    Tweens::Reserve(count);
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = GameObject::Create("tweened")->transform();
        const float duration = 0.4f + 0.01f * static_cast<float>(i % 60);
        TweenHandle t;
        switch (i % 4) {
            case 0:
                t = Tweens::Rotate(rt, 1080, duration, RotateMode::Beyond360);
                break;
            case 1:
                t = Tweens::Scale(rt, 1.15f, duration);
                break;
            case 2:
                t = Tweens::AnchorPos(rt, {200, 100}, duration);
                break;
            default: {
                // The lambdas capture this pointer by value, so they don't depend on the loop's i.
                // Only indices with i % 4 == 3 are used: with 500 tweens, 125 slots from 3 to 499.
                float* v = &values[static_cast<size_t>(i)];
                // The accessors only reach a float, so SetTarget names the object the tween
                // belongs to.
                t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
                        .SetTarget(rt);
                break;
            }
        }
        // Parity picks the ease and i % 4 the kind, so the two are tied: rotations and positions
        // get OutBack, scales and plain values InOutQuint.
        t.SetEase(i % 2 == 0 ? Ease::OutBack : Ease::InOutQuint).SetLoops(-1, LoopType::Yoyo);
    }
}

// Shared body of the three mixed benchmarks; a count of 0 leaves that half out, as its loop then
// creates nothing. The engine is built first, before any object or tween is created.
void Run(benchmark::State& state, int animations, int tweens) {
    Engine engine(std::make_unique<HeadlessBackend>());
    std::unique_ptr<float[]> values;
    AddAnimations(animations);
    AddTweens(tweens, values);
    engine.RunFrames(120);  // every loop has turned at least once
    // Read after set-up and warm-up, so the allocations made there stay out of the per-frame
    // figure.
    long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    // An average over the timed frames: 30 allocations in 60 frames would show as 0.5, so a
    // fraction means that only some frames allocate.
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["tweens"] = Tweens::ActiveCount();
}

void BM_AnimationsAndTweens(benchmark::State& state) {
    Run(state, 500, 500);
}
void BM_AnimationsOnly(benchmark::State& state) {
    Run(state, 500, 0);
}
void BM_TweensOnly(benchmark::State& state) {
    Run(state, 0, 500);
}

// The same 500 tweens arranged as 100 five-step sequences (pulse-like: up, down, wait, ...).
void BM_Sequences(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    // Room for 100 sequences and the five tweens in each: 100 + 500 = 600.
    Tweens::Reserve(600);
    for (int i = 0; i < 100; ++i) {
        RectTransform* rt = GameObject::Create("pulsing")->transform();
        Sequence s = Tweens::NewSequence();
        // One pass lasts 1.1 s: scale up until 0.3, scale down with the joined rotation until 0.6,
        // a pause until 0.7, then out until 0.9 and back until 1.1. Join adds no time of its own.
        // Scale ends at 1 and position at 0, ready for Restart to begin again.
        s.Append(Tweens::Scale(rt, 1.15f, 0.3f))
            .Append(Tweens::Scale(rt, 1.0f, 0.3f))
            .Join(Tweens::Rotate(rt, 10, 0.3f))
            .AppendInterval(0.1f)
            .Append(Tweens::AnchorPos(rt, {20, 0}, 0.2f))
            .Append(Tweens::AnchorPos(rt, {0, 0}, 0.2f))
            .SetLoops(-1, LoopType::Restart);
    }
    engine.RunFrames(120);
    // The baseline follows the same 120 warm-up frames as in Run, which keeps the two allocation
    // figures comparable.
    long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["tweens"] = Tweens::ActiveCount();
}

BENCHMARK(BM_AnimationsAndTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
