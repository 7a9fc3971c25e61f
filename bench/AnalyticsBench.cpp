// AnalyticsBench.cpp: what one analytics event costs the main thread: a level event through the
// manager, the forwarder and the game's service into the event log file (one flushed line), the
// same with the collector's queue taking the line too (its worker posts to an address where
// nothing answers and keeps the lines in its outbox), and the JSON line alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "framework/engagement/AnalyticsCollector.h"
#include "framework/engagement/AnalyticsEventLog.h"
#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/AnalyticsManager.h"
#include "platform/services/Application.h"

namespace {

using namespace Kelda;

std::filesystem::path Folder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("ww-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

const AnalyticsFields kFields{{"pack", std::string("Meadow")},
                              {"category", std::string("Seed")},
                              {"level_index", int32_t{1}},
                              {"level_number", int32_t{1}}};

void Run(benchmark::State& state, bool collector) {
    const auto folder = Folder(collector ? "collector" : "log");
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    {
        std::unique_ptr<AnalyticsCollector> c;
        if (collector) {
            AnalyticsCollector::Options o;
            o.url = "https://127.0.0.1:9/collect";  // the discard port: nothing answers
            o.outboxPath = (folder / "outbox.ndjson").string();
            o.https.timeoutMs = 200;
            c = std::make_unique<AnalyticsCollector>(std::move(o));
        }
        AnalyticsForwarder::SetService(std::make_unique<AnalyticsService>(
            std::make_unique<AnalyticsEventLog>((folder / "events.ndjson").string(), 64 << 20),
            std::move(c)));
        AnalyticsManager::OnLogEvent().Add(&AnalyticsForwarder::Log);
        for (auto _ : state) AnalyticsManager::Log("LevelStarted", kFields);
        state.SetItemsProcessed(state.iterations());
        AnalyticsManager::ResetForTests();
        AnalyticsForwarder::ResetForTests();
    }
    Platform::Application::ResetForTests();
    std::filesystem::remove_all(folder);
}

void BM_LevelEventToTheLog(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_LevelEventToTheLog);

void BM_LevelEventToTheLogAndCollector(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_LevelEventToTheLogAndCollector);

void BM_EventLine(benchmark::State& state) {
    const AnalyticsParameters p{{"pack", std::string("Meadow")}, {"level_number", int64_t{1}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyticsService::EventLine(0, "LevelStarted", p));
}
BENCHMARK(BM_EventLine);

}  // namespace
