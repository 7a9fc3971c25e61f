// LevelGenerator.h: builds one level at a time from a word source: picks a letter set not used
// before, the anchor word that uses every letter, the other target words, the board (crossword
// or list) and the coin cells.
//
// Index of this file: WordIndex (letter counts of every target word), GeneratedLevel (what the
// writer turns into a level file), LevelGenerator.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CrosswordLayout.h"
#include "DifficultyCurve.h"
#include "SeededRandom.h"
#include "WordLists.h"

namespace LevelTools {

// --- WordIndex ---

// The target words with their letter counts, grouped by letter set (the sorted letters), so a
// letter set and every word it spells are found without scanning text.
class WordIndex {
public:
    struct Entry {
        std::string text;
        std::array<uint8_t, 26> counts{};
        uint32_t mask = 0;  // bit per letter present
        int size = 10;      // commonness step of the word list
    };

    explicit WordIndex(const std::vector<TargetWord>& targets);

    const std::vector<Entry>& Entries() const { return entries_; }
    // Letter sets of that many letters, sorted, each with the words that use all of it.
    const std::vector<std::string>& LetterSets(int letters) const;
    const std::vector<int>& Anagrams(const std::string& letterSet) const;
    // Every word (by entry index) spelled from the letter set's letters, each letter used at
    // most as often as it appears; shortest first, then alphabetical.
    std::vector<int> WordsWithin(const std::string& letterSet) const;

    static std::string LetterSetOf(const std::string& word);

private:
    std::vector<Entry> entries_;                                  // shortest first, then text
    std::unordered_map<std::string, std::vector<int>> anagrams_;  // letter set -> full words
    std::array<std::vector<std::string>, 33> setsByLength_;
    std::array<size_t, 34> lengthStart_{};  // first entry of each length
};

// --- GeneratedLevel ---

struct GeneratedWord {
    std::string word;
    bool awardCoins = false;  // list levels: every letter of the word pays a coin
    bool vertical = false;    // grid levels only, like the position and coins
    int row = 0;
    int col = 0;
    std::vector<int> coinIndices;
};

struct GeneratedLevel {
    std::string id;
    int type = 0;  // 0 grid, 1 list
    std::string letters;
    int rows = 0;  // grid only
    int cols = 0;
    std::vector<GeneratedWord> words;  // in the game's order: shorter first, then alphabetical
    std::string anchor;                // the word that uses every letter
};

// --- LevelGenerator ---

class LevelGenerator {
public:
    explicit LevelGenerator(const WordIndex& index, LayoutLimits limits = PackLayoutLimits());

    // One level of the given shape whose letter set is not in `used` (and is added to it on
    // success). None when no unused letter set of that size can carry enough words.
    std::optional<GeneratedLevel> Generate(const LevelShape& shape, SeededRandom& random,
                                           std::set<std::string>& used) const;

private:
    std::vector<std::string> ChooseWords(const std::vector<int>& within, const std::string& anchor,
                                         int count, const LevelShape& shape,
                                         SeededRandom& random) const;
    void AddGridCoins(GeneratedLevel& level, SeededRandom& random) const;

    const WordIndex& index_;
    LayoutLimits limits_;
};

}  // namespace LevelTools
