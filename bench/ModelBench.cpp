// ModelBench.cpp: the puzzle model's speed goals: building a catalogue of 10,000 levels without
// parsing, loading a 170,000-word dictionary, and writing a save with 200 levels in progress.
//
// Run the Release build: build/model-rel/bench/ModelBench (the dictionary case needs Debian's
// wamerican-large list at /usr/share/dict/american-english-large and is skipped without it).
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Debug.h"
#include "puzzle/model/Catalogue.h"
#include "puzzle/model/LevelSaveData.h"
#include "puzzle/model/LoadExtraWordsWorker.h"
#include "puzzle/model/PackDescription.h"
#include "puzzle/model/WordSet.h"
#include "shell/Json.h"

using namespace Tessary;

namespace {

std::string LevelText(int n) {
    const std::string id = "level_" + std::to_string(n);
    return "{\"id\":\"" + id +
           "\",\"type\":0,\"letters\":\"tcaps\",\"rowCount\":5,\"colCount\":5,\"words\":["
           "{\"word\":\"cat\",\"awardCoins\":false,\"vertical\":false,\"rowIndex\":2,\"colIndex\":"
           "1,"
           "\"coinIndices\":[1]},{\"word\":\"taps\",\"awardCoins\":false,\"vertical\":true,"
           "\"rowIndex\":1,\"colIndex\":3,\"coinIndices\":[]},{\"word\":\"pats\",\"awardCoins\":"
           "true,"
           "\"vertical\":false,\"rowIndex\":4,\"colIndex\":0,\"coinIndices\":[0,3]}]}";
}

// 10 packs x 20 categories x 50 levels.
std::vector<PackInfo> TenThousandLevels() {
    std::vector<PackInfo> packs(10);
    int n = 0;
    for (PackInfo& pack : packs) {
        pack.categoryInfos.resize(20);
        for (CategoryInfo& category : pack.categoryInfos) {
            for (int i = 0; i < 50; ++i) category.levelFiles.emplace_back(LevelText(++n));
        }
    }
    return packs;
}

void BM_CatalogueOf10000Levels(benchmark::State& state) {
    const std::vector<PackInfo> source = TenThousandLevels();
    for (auto _ : state) {
        state.PauseTiming();
        Catalogue catalogue(source);
        state.ResumeTiming();
        catalogue.CreateCategoryLevelDatas();
        benchmark::DoNotOptimize(catalogue.LevelCount());
        state.PauseTiming();
        catalogue = Catalogue();  // freeing is not part of building
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueOf10000Levels)->Unit(benchmark::kMillisecond);

std::string ReadDictionary() {
    std::ifstream in("/usr/share/dict/american-english-large", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The worker's whole job, on the calling thread: split, trim, lower-case, insert.
void BM_Dictionary170000Words(benchmark::State& state) {
    const std::string text = ReadDictionary();
    if (text.empty()) {
        state.SkipWithError("no /usr/share/dict/american-english-large (package wamerican-large)");
        return;
    }
    size_t words = 0;
    for (auto _ : state) {
        WordSet set = WordSet::FromText(text);
        words = set.size();
        benchmark::DoNotOptimize(set.Contains("zebra"));
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_Dictionary170000Words)->Unit(benchmark::kMillisecond);

// The same through the worker on its own thread, start to hand-over.
void BM_DictionaryOnTheWorkerThread(benchmark::State& state) {
    const std::string text = ReadDictionary();
    if (text.empty()) {
        state.SkipWithError("no /usr/share/dict/american-english-large (package wamerican-large)");
        return;
    }
    for (auto _ : state) {
        auto worker = std::make_shared<LoadExtraWordsWorker>();
        worker->wordFileContents = text;
        std::thread thread = Worker::StartThread(worker);
        thread.join();
        benchmark::DoNotOptimize(worker->allWords.size());
    }
}
BENCHMARK(BM_DictionaryOnTheWorkerThread)->Unit(benchmark::kMillisecond);

void BM_DictionaryLookup(benchmark::State& state) {
    const std::string text = ReadDictionary();
    if (text.empty()) {
        state.SkipWithError("no /usr/share/dict/american-english-large (package wamerican-large)");
        return;
    }
    const WordSet set = WordSet::FromText(text);
    const std::string probes[] = {"zebra", "notaword", "cat", "antidisestablishmentarianism"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(set.Contains(probes[i++ & 3]));
}
BENCHMARK(BM_DictionaryLookup);

// The per-frame question the controller asks while the load runs: has the worker stopped?
void BM_PerFrameStoppedCheck(benchmark::State& state) {
    LoadExtraWordsWorker worker;
    for (auto _ : state) benchmark::DoNotOptimize(worker.Stopped());
}
BENCHMARK(BM_PerFrameStoppedCheck);

// The hand-over frame: the set moves to the controller's side.
void BM_HandOverMove(benchmark::State& state) {
    const std::string text = ReadDictionary();
    WordSet source = WordSet::FromText(text.empty() ? std::string("a\nb\n") : text);
    std::optional<WordSet> taken;
    for (auto _ : state) {
        taken = std::move(source);
        source = std::move(*taken);
    }
}
BENCHMARK(BM_HandOverMove);

// 200 started grid levels of 5 x 5 with a few words found and hints used.
void BM_WriteSaveWith200Levels(benchmark::State& state) {
    LevelSaveDataMap records;
    for (int n = 1; n <= 200; ++n) {
        LevelData level(LevelText(n));
        auto record = std::make_shared<LevelSaveData>(level);
        record->foundWords = {"cat", "extra"};
        record->hintIndicesUsed[1].second[0] = true;
        record->extraWords = 1;
        records.Set(level.Id(), record);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        Orlune::SaveList levels;
        levels.reserve(records.size());
        for (const auto& [id, record] : records) {
            Orlune::SaveMap entry;
            entry.Add("id", id);
            entry.Add("data", record->Save());
            levels.emplace_back(std::move(entry));
        }
        Orlune::SaveMap document;
        document.Add("version", 2);
        document.Add("levels", std::move(levels));
        document.Add("coins", 500);
        document.Add("game_points", 1234);
        document.Add("num_levels_till_ad_shown", 3);
        document.Add("last_completed_level_number", 250);
        const std::string text = Orlune::Json::Write(document);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveWith200Levels)->Unit(benchmark::kMillisecond);

// The shipped pack as the game loads it at start: every file read and (argument 1, as the game
// does) every level checked once for being playable; argument 0 keeps them unchecked.
void BM_LoadShippedPack(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    const auto mode =
        state.range(0) ? Tessary::UnplayableLevels::Skip : Tessary::UnplayableLevels::Keep;
    size_t levels = 0;
    for (auto _ : state) {
        const auto pack = Tessary::LoadPackDescription(WW_SOURCE_DIR "/content/english.json", mode);
        levels = pack.levelFiles.size();
        benchmark::DoNotOptimize(levels);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_LoadShippedPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
