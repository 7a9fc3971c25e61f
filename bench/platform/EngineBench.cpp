// EngineBench.cpp: the frame loop's own cost with 2,000 updating objects and 200 routines, and
// the heap allocations it makes per frame once running.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace Platform;

class Empty : public Behaviour {
public:
    // The barrier makes the compiler assume memory was touched, so the otherwise empty update
    // keeps a body.
    void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Behaviour {
public:
    // Reads index when Start runs, not when the component is added, so the creator can still set
    // it after AddComponent returns.
    void Start() override { StartCoroutine(Loop(index)); }
    int index = 0;

private:
    // Static, with i passed by value, so the coroutine keeps its own copy and doesn't use the
    // component. Even indices yield nullptr, odd ones wait 0.05 s: 100 routines of each kind.
    static Routine Loop(int i) {
        for (;;) {
            if (i % 2 == 0) co_yield nullptr;
            else co_yield WaitForSeconds{0.05f};
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    for (int i = 0; i < 2000; ++i) GameObject::Create("o")->AddComponent<Empty>();
    for (int i = 0; i < 200; ++i) GameObject::Create("r")->AddComponent<Waiter>()->index = i;
    engine.RunFrames(10);  // Start and routine set-up
    long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    // The loops never return, so a figure below 200 means that routines were lost.
    state.counters["routines"] = static_cast<double>(engine.runningRoutineCount());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
