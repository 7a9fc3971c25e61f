// CrosswordLayoutBench.cpp: the crossword placer on large word sets: sets of 10, 15, 20 and 30
// words spelled from one seven-letter set each, drawn with a fixed seed from the shipped
// dictionary, laid out on grids of up to 21 x 21.
//
// Goal: every set is laid out (laid_out_pct 100, none given up on), every grid connected, the
// median under 2 ms and the slowest under 20 ms per set. Each iteration lays out every set of
// one size once, timing each set on its own. Measure a Release build, e.g.
//   build/release/bench/CrosswordLayoutBench --benchmark_filter=Sets
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <set>

#include "CrosswordLayout.h"
#include "SeededRandom.h"

namespace {

using namespace LevelTools;

constexpr int kLetterSets = 100;  // seven-letter sets per size
constexpr uint64_t kSeed = 7;

using Counts = std::array<int, 26>;

Counts LetterCounts(const std::string& w) {
    Counts c{};
    for (char ch : w) ++c[static_cast<size_t>(ch - 'a')];
    return c;
}

bool Within(const Counts& word, const Counts& set) {
    for (size_t i = 0; i < 26; ++i) {
        if (word[i] > set[i]) return false;
    }
    return true;
}

// Word sets of `size` words, each from the letters of one seven-letter dictionary word that
// spells at least 30 words of three letters or more.
std::vector<std::vector<std::string>> WordSets(size_t size) {
    static const std::vector<std::string> dictionary = [] {
        std::vector<std::string> words;
        std::ifstream in(WW_SOURCE_DIR "/content/english/dictionary.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() >= 3 && line.size() <= 7 &&
                std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                words.push_back(line);
        }
        return words;
    }();
    std::vector<const std::string*> sevens;
    for (const auto& w : dictionary) {
        if (w.size() == 7) sevens.push_back(&w);
    }
    SeededRandom random(kSeed + size);
    std::vector<std::vector<std::string>> sets;
    std::set<std::string> usedLetters;
    while (sets.size() < kLetterSets) {
        const std::string& anchor = *sevens[random.Below(sevens.size())];
        std::string letters = anchor;
        std::sort(letters.begin(), letters.end());
        if (!usedLetters.insert(letters).second) continue;
        const Counts set = LetterCounts(anchor);
        std::vector<std::string> within;
        for (const auto& w : dictionary) {
            if (Within(LetterCounts(w), set)) within.push_back(w);
        }
        if (within.size() < 30) continue;
        random.Shuffle(within);
        within.resize(size);
        sets.push_back(within);
    }
    return sets;
}

// Connected means every word shares a cell with the rest; the placer promises it, the
// benchmark checks it rather than trusting it.
bool Connected(const CrosswordGrid& g) {
    const size_t n = g.words.size();
    std::map<std::pair<int, int>, std::vector<size_t>> byCell;
    for (size_t i = 0; i < n; ++i) {
        const auto& w = g.words[i];
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            byCell[{w.vertical ? w.row + k : w.row, w.vertical ? w.col : w.col + k}].push_back(i);
        }
    }
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i) parent[i] = i;
    auto find = [&](size_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    size_t groups = n;
    for (const auto& [cell, words] : byCell) {
        for (size_t k = 1; k < words.size(); ++k) {
            const size_t a = find(words[0]), b = find(words[k]);
            if (a != b) {
                parent[a] = b;
                --groups;
            }
        }
    }
    return groups <= 1;
}

void BM_LayOutSets(benchmark::State& state) {
    const auto sets = WordSets(static_cast<size_t>(state.range(0)));
    std::vector<double> millis;
    int laidOut = 0, noLayout = 0, gaveUp = 0, disconnected = 0, tries = 0;
    double rows = 0, cols = 0, steps = 0;
    for (auto _ : state) {
        for (const auto& words : sets) {
            const auto start = std::chrono::steady_clock::now();
            LayoutAttempt attempt = TryLayOutCrossword(words);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(attempt);
            millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            ++tries;
            steps += attempt.steps;
            switch (attempt.outcome) {
                case LayoutOutcome::LaidOut:
                    ++laidOut;
                    rows += attempt.grid->rows;
                    cols += attempt.grid->cols;
                    if (!Connected(*attempt.grid)) ++disconnected;
                    break;
                case LayoutOutcome::GaveUp:
                    ++gaveUp;
                    break;
                default:
                    ++noLayout;
                    break;
            }
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["sets"] = static_cast<double>(sets.size());
    state.counters["laid_out_pct"] = 100.0 * laidOut / tries;
    state.counters["no_layout"] = noLayout;
    state.counters["gave_up"] = gaveUp;
    state.counters["disconnected"] = disconnected;
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
    state.counters["mean_rows"] = laidOut ? rows / laidOut : 0;
    state.counters["mean_cols"] = laidOut ? cols / laidOut : 0;
    state.counters["mean_steps"] = steps / tries;
    if (gaveUp > 0 || disconnected > 0) state.SkipWithError("a set was not laid out connected");
}
BENCHMARK(BM_LayOutSets)
    ->Name("Sets")
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace
