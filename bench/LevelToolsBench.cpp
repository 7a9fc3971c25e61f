// LevelToolsBench.cpp: speed of the level tools: laying out a crossword of ten words that share
// one letter set, generating a whole seven-letter level (word choice included), and validating
// the whole shipped pack.
//
// Goals (medians): layout under 2 ms with every word placed and the grid connected; one level
// under 20 ms; the shipped pack validated under 1 s. Run with --benchmark_repetitions to see the
// medians, e.g. build/levels-rel/bench/LevelToolsBench --benchmark_repetitions=10.
#include <benchmark/benchmark.h>

#include <fstream>
#include <set>

#include "ContentGenerator.h"
#include "CrosswordLayout.h"
#include "DifficultyCurve.h"
#include "LevelGenerator.h"
#include "LevelValidator.h"
#include "WordLists.h"
#include "platform/services/Debug.h"

namespace {

using namespace LevelTools;

// Ten words of one seven-letter wheel each, as the late levels have them.
const std::vector<std::vector<std::string>> kTenWordSets = {
    {"one", "son", "been", "bone", "once", "ones", "seen", "bones", "scene", "obscene"},
    {"she", "sale", "seal", "cases", "leach", "scale", "seals", "slash", "scales", "clashes"},
    {"ago", "gay", "lay", "log", "nay", "goal", "loan", "long", "along", "analogy"},
    {"sat", "rate", "real", "seat", "alert", "eater", "erase", "stale", "tears", "relates"},
    {"gin", "nor", "son", "iron", "ring", "sign", "sing", "origin", "rising", "origins"},
    {"all", "how", "was", "who", "also", "hall", "wash", "halls", "allows", "shallow"},
};

// Connected means every word shares a cell with the rest; the placer promises it, the
// benchmark checks it rather than trusting it.
bool Connected(const CrosswordGrid& g) {
    const size_t n = g.words.size();
    std::vector<std::set<std::pair<int, int>>> cells(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& w = g.words[i];
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            cells[i].insert({w.vertical ? w.row + k : w.row, w.vertical ? w.col : w.col + k});
        }
    }
    std::vector<bool> seen(n, false);
    std::vector<size_t> stack{0};
    seen[0] = true;
    size_t reached = 1;
    while (!stack.empty()) {
        const size_t a = stack.back();
        stack.pop_back();
        for (size_t b = 0; b < n; ++b) {
            if (seen[b]) continue;
            for (const auto& c : cells[a]) {
                if (cells[b].count(c)) {
                    seen[b] = true;
                    ++reached;
                    stack.push_back(b);
                    break;
                }
            }
        }
    }
    return reached == n;
}

void BM_LayOutTenWords(benchmark::State& state) {
    const auto& words = kTenWordSets[static_cast<size_t>(state.range(0))];
    std::optional<CrosswordGrid> grid;
    for (auto _ : state) {
        grid = LayOutCrossword(words, PackLayoutLimits());
        benchmark::DoNotOptimize(grid);
    }
    if (!grid || grid->words.size() != words.size() || !Connected(*grid)) {
        state.SkipWithError("not every word placed in one connected grid");
        return;
    }
    state.counters["rows"] = grid->rows;
    state.counters["cols"] = grid->cols;
    state.counters["crossings"] = grid->crossings;
}
BENCHMARK(BM_LayOutTenWords)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The real target lists when the word list package is installed, else the shipped dictionary's
// short words (more of them, so a little slower to choose from).
const WordSource& Words(bool& real) {
    static bool fromLists = false;
    static const WordSource source = [] {
        const auto blocked = ReadWordFile(WW_SOURCE_DIR "/tools/blocklist.txt");
        const auto notTargets = ReadWordFile(WW_SOURCE_DIR "/tools/levels/not-targets.txt");
        auto lists = LoadWordLists({}, blocked.words, notTargets.words);
        if (lists.ok) {
            fromLists = true;
            return lists.words;
        }
        std::vector<std::string> shortWords;
        std::ifstream in(WW_SOURCE_DIR "/content/english/dictionary.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() >= 3 && line.size() <= 7) shortWords.push_back(line);
        }
        return MakeWordSource(shortWords, shortWords);
    }();
    real = fromLists;
    return source;
}

void BM_GenerateSevenLetterLevel(benchmark::State& state) {
    bool real = false;
    const WordIndex index(Words(real).targets);
    const LevelGenerator generator(index);
    const LevelShape shape = ShapeForLevel(299, 300);  // the last level: 7 letters, 8-12 words
    SeededRandom random(1);
    size_t words = 0, levels = 0;
    for (auto _ : state) {
        std::set<std::string> used;
        auto level = generator.Generate(shape, random, used);
        if (!level) {
            state.SkipWithError("no level");
            return;
        }
        words += level->words.size();
        ++levels;
    }
    state.counters["words_per_level"] = static_cast<double>(words) / static_cast<double>(levels);
    state.SetLabel(real ? "word lists" : "shipped dictionary");
}
BENCHMARK(BM_GenerateSevenLetterLevel)->Unit(benchmark::kMillisecond);

void BM_ValidateShippedPack(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    int files = 0;
    for (auto _ : state) {
        const ValidationReport report = ValidatePack(WW_SOURCE_DIR "/content/english.json");
        if (!report.Clean()) {
            state.SkipWithError(report.Summary().c_str());
            return;
        }
        files = report.levelFiles;
    }
    state.counters["level_files"] = files;
}
BENCHMARK(BM_ValidateShippedPack)->Unit(benchmark::kMillisecond);

}  // namespace
