// JsonBench.cpp: keeping a document the save file holds for an identity that never handed one in
// (read value -> save value -> written text), with 40,000 and 200,000 keys.
//
// Run the Release build: build/rel/bench/JsonBench.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/Json.h"

using namespace Orlune;

namespace {

// One object of `keys` members, like a foreign saveable's table of per-item flags.
std::string ForeignDocument(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        text += "\"item_" + std::to_string(i) + "\":" + std::to_string(i % 97);
    }
    text += '}';
    return text;
}

void BM_KeepForeignDocument(benchmark::State& state) {
    const JsonParseResult read = Json::Parse(ForeignDocument(static_cast<int>(state.range(0))));
    if (!read.ok) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    for (auto _ : state) {
        const SaveValue kept = Json::ToSaveValue(read.value);
        const std::string written = Json::Write(kept);
        benchmark::DoNotOptimize(written.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeepForeignDocument)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Building a large map key by key, half the adds replacing an earlier key.
void BM_SaveMapAdd(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    names.reserve(keys);
    for (int i = 0; i < keys; ++i) names.push_back("k" + std::to_string(i));
    for (auto _ : state) {
        SaveMap map;
        for (int i = 0; i < keys; ++i) map.Add(names[i], int32_t{i});
        for (int i = 0; i < keys; i += 2) map.Add(names[i], true);
        benchmark::DoNotOptimize(map.Find(names[keys / 2]));
    }
    state.SetItemsProcessed(state.iterations() * (keys + keys / 2));
}
BENCHMARK(BM_SaveMapAdd)->Arg(16)->Arg(64)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
