// FrameworkCoreBench.cpp: per-frame cost and heap allocations per frame of the framework's core
// services in their steady state: 1,000 safe-event listeners raised each frame, 10,000 next-frame
// actions queued each frame from 4 threads, and 500 delayed calls running.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/DelayedCallHandler.h"
#include "framework/core/KeldaStartup.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/SafeEvent.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Debug.h"

namespace {

using namespace Platform;

// The frame loop with nothing of the framework in it, to read the others against.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    engine.RunFrames(10);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_SafeEvent1000Listeners(benchmark::State& state) {
    Kelda::SafeEvent<void(int)> event;
    std::vector<long> sums(1000, 0);
    for (int i = 0; i < 1000; ++i) event += [&sums, i](int v) { sums[i] += v; };
    event.Invoke(1);  // warm
    const long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SafeEvent1000Listeners)->Unit(benchmark::kMicrosecond);

// Four workers each queue 2,500 actions per frame; the frame then runs the 10,000. The workers
// live across frames, so the measured work is the queuing and the frame's run.
void BM_NextFrame10000From4Threads(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Kelda::NextFrameCall::Clear();
    Kelda::NextFrameCall::SetMainThread();
    Kelda::NextFrameCall::EnsureAgent();
    constexpr int kThreads = 4, kPerThread = 2500;
    std::atomic<long> ran{0};
    std::atomic<int> generation{0}, done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            int seen = 0;
            while (true) {
                while (generation.load(std::memory_order_acquire) == seen && !stop.load())
                    std::this_thread::yield();
                if (stop.load()) return;
                seen = generation.load();
                for (int i = 0; i < kPerThread; ++i)
                    Kelda::NextFrameCall::Add(
                        [&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
                done.fetch_add(1, std::memory_order_release);
            }
        });
    double runSeconds = 0;  // the main thread's frame alone, once the actions are queued
    auto frame = [&] {
        done.store(0);
        generation.fetch_add(1, std::memory_order_release);
        while (done.load(std::memory_order_acquire) < kThreads) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        runSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 5; ++i) frame();  // the queue and buffer reach their working size
    runSeconds = 0;
    const long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["actions_per_frame"] =
        static_cast<double>(ran.load()) / static_cast<double>(frames + 5);
    state.counters["run_us_per_frame"] = runSeconds * 1e6 / static_cast<double>(frames);
    stop = true;
    for (auto& w : workers) w.join();
}
BENCHMARK(BM_NextFrame10000From4Threads)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 500 delayed calls: repeating ones at rates from 50 ms to 0.5 s, half in game time and half in
// real time, half bound to the scene and half persistent. The cost is the whole frame.
void BM_DelayedCalls500(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    SceneManager::RegisterScene("Bench", [](Scene) {});
    SceneManager::LoadScene("Bench");
    engine.Step();
    long calls = 0;
    for (int i = 0; i < 500; ++i)
        Kelda::DelayedCallHandler::InvokeRepeating([&calls] { ++calls; },
                                                   0.05f + 0.001f * static_cast<float>(i % 450),
                                                   i % 2 == 0, i % 4 < 2);
    engine.RunFrames(60);  // every call has fired and re-armed at least once
    const long before = BenchSupport::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["calls_per_frame"] =
        static_cast<double>(calls) / static_cast<double>(frames + 60);
    state.counters["routines"] = static_cast<double>(engine.runningRoutineCount());
}
BENCHMARK(BM_DelayedCalls500)->Unit(benchmark::kMicrosecond);

}  // namespace
