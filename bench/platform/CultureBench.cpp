// CultureBench.cpp: lower-casing a dictionary-sized word list (170,000 words) by the current
// culture, ASCII and Cyrillic, and sorting words by collation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/Culture.h"
#include "platform/services/Random.h"

namespace {

using namespace Platform;

// The number of words lowered in each iteration of LowerDictionary, and so also the factor that
// turns iterations into words for the reported rate.
constexpr int kWords = 170'000;

// Deterministic words of 3 to 10 letters from an alphabet, one in eight capitalised.
std::vector<std::string> MakeWords(const std::u32string& lower, const std::u32string& upper,
                                   int count) {
    // The generator is built anew with the same argument on each call, so the en-US and tr-TR
    // benchmarks lower the same words and differ only in culture.
    RandomGenerator random(170);
    std::vector<std::string> words;
    words.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The upper bound of Range is exclusive: 11 gives at most 10 letters, and lower.size()
        // below stays a valid index.
        const int length = random.Range(3, 11);
        const bool capital = random.Range(0, 8) == 0;
        std::u32string word;
        for (int k = 0; k < length; ++k) {
            const int letter = random.Range(0, static_cast<int>(lower.size()));
            // One index serves both alphabets, so upper must be at least as long as lower and in
            // the same letter order. UTF-32 keeps one letter per element; the word becomes UTF-8
            // only once it is complete.
            word.push_back(k == 0 && capital ? upper[static_cast<size_t>(letter)]
                                             : lower[static_cast<size_t>(letter)]);
        }
        words.push_back(Culture::EncodeUtf8(word));
    }
    return words;
}

const std::u32string kLatinLower = U"abcdefghijklmnopqrstuvwxyz";
const std::u32string kLatinUpper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::u32string kCyrillicLower = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
const std::u32string kCyrillicUpper = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

void LowerDictionary(benchmark::State& state, const char* culture, const std::u32string& lower,
                     const std::u32string& upper) {
    Culture::SetCurrent(culture);
    const std::vector<std::string> words = MakeWords(lower, upper, kWords);
    for (auto _ : state) {
        size_t bytes = 0;
        // Adding up the sizes makes the total depend on each result, so the compiler can't drop
        // the calls.
        for (const std::string& w : words) bytes += Culture::ToLower(w).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
    // The current culture is shared state that outlives this function, so it is put back before
    // another benchmark runs.
    Culture::SetCurrent("en-US");
}

void BM_LowerAsciiDictionary_enUS(benchmark::State& state) {
    LowerDictionary(state, "en-US", kLatinLower, kLatinUpper);
}
void BM_LowerAsciiDictionary_trTR(benchmark::State& state) {
    LowerDictionary(state, "tr-TR", kLatinLower, kLatinUpper);
}
void BM_LowerCyrillicDictionary_ruRU(benchmark::State& state) {
    LowerDictionary(state, "ru-RU", kCyrillicLower, kCyrillicUpper);
}

void BM_SortByCollation_ruRU(benchmark::State& state) {
    Culture::SetCurrent("ru-RU");
    const std::vector<std::string> words = MakeWords(kCyrillicLower, kCyrillicUpper, 10'000);
    for (auto _ : state) {
        // Each iteration sorts a fresh copy, since sorting an already sorted list would measure a
        // different case. The copy is part of the measured time.
        std::vector<std::string> sorted = words;
        // The comparison must be strict: with <= 0, equal words would each come before the other,
        // which std::sort does not allow.
        std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return Culture::Compare(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
    Culture::SetCurrent("en-US");
}

BENCHMARK(BM_LowerAsciiDictionary_enUS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerAsciiDictionary_trTR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerCyrillicDictionary_ruRU)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCollation_ruRU)->Unit(benchmark::kMillisecond);

}  // namespace
