// LevelGenerator.cpp: letter sets, word choice, board and coins for one level.
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace LevelTools {

// --- WordIndex ---

WordIndex::WordIndex(const std::vector<TargetWord>& targets) {
    for (const TargetWord& t : targets) {
        // The code below indexes by ch - 'a' and by word length, so unsuitable words must be
        // dropped before they reach it.
        if (t.text.empty() || t.text.size() > 32 || !IsPlainWord(t.text)) continue;
        Entry e;
        e.text = t.text;
        e.size = t.size;
        for (char ch : t.text) {
            ++e.counts[static_cast<size_t>(ch - 'a')];
            // One bit per letter present: "cab" gives 7, and so would "abacab". Repeats are lost
            // here, which is why counts is kept as well.
            e.mask |= 1u << (ch - 'a');
        }
        entries_.push_back(std::move(e));
    }
    // Sorting by length, then alphabet, puts duplicates side by side for unique and makes each
    // length one contiguous run for lengthStart_.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.text.size() != b.text.size() ? a.text.size() < b.text.size() : a.text < b.text;
    });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.text == b.text; }),
                   entries_.end());
    // Positions in entries_ serve as word ids from here on, so the entries must not be reordered
    // or erased after this loop.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string key = LetterSetOf(entries_[i].text);
        // Anagrams share a key: "eat" and "tea" both file under "aet". Only the first of them is
        // fresh, so a set is listed once in setsByLength_.
        auto [it, fresh] = anagrams_.try_emplace(key);
        it->second.push_back(static_cast<int>(i));
        if (fresh) setsByLength_[key.size()].push_back(key);
    }
    for (auto& sets : setsByLength_) std::sort(sets.begin(), sets.end());
    size_t at = 0;
    for (size_t len = 0; len < lengthStart_.size(); ++len) {
        while (at < entries_.size() && entries_[at].text.size() < len) ++at;
        // Holds the index of the first entry with at least len letters. With word lengths 3, 3, 4,
        // slot 3 holds 0, slot 4 holds 2 and slot 5 holds 3, the end.
        lengthStart_[len] = at;
    }
}

const std::vector<std::string>& WordIndex::LetterSets(int letters) const {
    static const std::vector<std::string> none;
    // An unsupported length gives a shared static empty list, so the returned reference stays
    // valid.
    if (letters < 0 || static_cast<size_t>(letters) >= setsByLength_.size()) return none;
    return setsByLength_[static_cast<size_t>(letters)];
}

// The key must have its letters sorted, as LetterSetOf returns them; an unsorted one finds
// nothing.
const std::vector<int>& WordIndex::Anagrams(const std::string& letterSet) const {
    static const std::vector<int> none;
    auto it = anagrams_.find(letterSet);
    return it == anagrams_.end() ? none : it->second;
}

// Finds the words that can be spelled using each letter no more often than the set holds it. The
// set's own full-length anagrams are included, and the ids come out shortest word first.
std::vector<int> WordIndex::WordsWithin(const std::string& letterSet) const {
    std::array<uint8_t, 26> have{};
    uint32_t mask = 0;
    for (char ch : letterSet) {
        if (ch < 'a' || ch > 'z') return {};
        ++have[static_cast<size_t>(ch - 'a')];
        mask |= 1u << (ch - 'a');
    }
    std::vector<int> out;
    // The scan stops before words longer than the set: five letters end it at lengthStart_[6].
    const size_t end = lengthStart_[std::min(letterSet.size() + 1, lengthStart_.size() - 1)];
    for (size_t i = 0; i < end; ++i) {
        const Entry& e = entries_[i];
        // A cheap test that rejects words using a letter the set lacks. It cannot see repeats:
        // "too" passes it against "eot", then fails the count check for its second o.
        if (e.mask & ~mask) continue;
        bool fits = true;
        for (size_t l = 0; l < 26 && fits; ++l) fits = e.counts[l] <= have[l];
        if (fits) out.push_back(static_cast<int>(i));
    }
    return out;
}

std::string WordIndex::LetterSetOf(const std::string& word) {
    std::string key = word;
    std::sort(key.begin(), key.end());
    return key;
}

// --- LevelGenerator ---

LevelGenerator::LevelGenerator(const WordIndex& index, LayoutLimits limits)
    : index_(index), limits_(limits) {}

// Draws words without replacement, with the anchor always first. The result is shorter than count
// when the pool runs dry.
std::vector<std::string> LevelGenerator::ChooseWords(const std::vector<int>& within,
                                                     const std::string& anchor, int count,
                                                     const LevelShape& shape,
                                                     SeededRandom& random) const {
    const auto& entries = index_.Entries();
    std::vector<int> pool;
    std::vector<double> weight;
    for (int i : within) {
        const auto& e = entries[static_cast<size_t>(i)];
        if (e.text == anchor) continue;
        pool.push_back(i);
        // The most common words make the friendliest targets.
        const double common = e.size <= 10 ? 1.6 : 1.0;
        // Length 3 is the neutral point. With a bias of 0.5, a five-letter word weighs exp(1),
        // about 2.7 times a three-letter one; a negative bias reverses the preference.
        weight.push_back(common *
                         std::exp(shape.lengthBias * (static_cast<double>(e.text.size()) - 3)));
    }
    std::vector<std::string> chosen{anchor};
    while (static_cast<int>(chosen.size()) < count && !pool.empty()) {
        double total = 0;
        for (double w : weight) total += w;
        double x = random.Unit() * total;
        size_t pick = 0;
        // Walks the weights until x falls inside one. For weights 1 and 1.6 with x = 1.5, the
        // first leaves 0.5, which lands in the second. The bound on pick keeps rounding from
        // running past the last word.
        while (pick + 1 < pool.size() && x >= weight[pick]) {
            x -= weight[pick];
            ++pick;
        }
        chosen.push_back(entries[static_cast<size_t>(pool[pick])].text);
        // pool and weight are parallel, so both lose the same position.
        pool.erase(pool.begin() + static_cast<long>(pick));
        weight.erase(weight.begin() + static_cast<long>(pick));
    }
    return chosen;
}

void LevelGenerator::AddGridCoins(GeneratedLevel& level, SeededRandom& random) const {
    // Coins sit on cells of one word only: a crossing cell's coin would belong to whichever
    // word the board reaches first, which makes the files harder to read.
    std::map<std::pair<int, int>, int> uses;
    // Counts how many words cover each (row, column) cell; a crossing ends up with 2.
    for (const auto& w : level.words) {
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            ++uses[{w.vertical ? w.row + k : w.row, w.vertical ? w.col : w.col + k}];
        }
    }
    std::vector<std::pair<int, int>> spots;  // (word, letter)
    for (int i = 0; i < static_cast<int>(level.words.size()); ++i) {
        const auto& w = level.words[static_cast<size_t>(i)];
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            if (uses[{w.vertical ? w.row + k : w.row, w.vertical ? w.col : w.col + k}] == 1) {
                spots.push_back({i, k});
            }
        }
    }
    random.Shuffle(spots);
    // Fewer than five words always get one coin, while twelve get one to three. The loop places
    // fewer if the spots run out.
    const int count = 1 + static_cast<int>(random.Below(1 + level.words.size() / 5));
    for (int n = 0; n < count && n < static_cast<int>(spots.size()); ++n) {
        auto& w = level.words[static_cast<size_t>(spots[static_cast<size_t>(n)].first)];
        w.coinIndices.push_back(spots[static_cast<size_t>(n)].second);
        std::sort(w.coinIndices.begin(), w.coinIndices.end());
    }
}

// Tries the unused letter sets in random order until one yields a level, and returns nothing once
// all have failed. The random draws happen in a fixed sequence, so adding or moving one changes
// the levels a seed produces.
std::optional<GeneratedLevel> LevelGenerator::Generate(const LevelShape& shape,
                                                       SeededRandom& random,
                                                       std::set<std::string>& used) const {
    const auto& entries = index_.Entries();
    std::vector<std::string> sets;
    for (const auto& s : index_.LetterSets(shape.letters)) {
        if (!used.count(s)) sets.push_back(s);
    }
    random.Shuffle(sets);

    for (const std::string& set : sets) {
        const auto& anagrams = index_.Anagrams(set);
        // Finds the lowest size among the anagrams. With commonAnchor, a set is skipped unless at
        // least one anagram has size 10 or less.
        int best = 1000;
        for (int a : anagrams) best = std::min(best, entries[static_cast<size_t>(a)].size);
        if (shape.commonAnchor && best > 10) continue;
        const std::vector<int> within = index_.WordsWithin(set);
        // within includes the anchor itself, so its size can be compared directly with the word
        // count.
        if (static_cast<int>(within.size()) < shape.minWords) continue;

        std::vector<int> anchors;
        for (int a : anagrams) {
            if (entries[static_cast<size_t>(a)].size == best) anchors.push_back(a);
        }
        const std::string anchor =
            entries[static_cast<size_t>(anchors[random.Below(anchors.size())])].text;
        int want = std::clamp(shape.words + random.Range(-1, 1), shape.minWords, shape.maxWords);
        // The check on within above guarantees that this cap never takes want below minWords.
        want = std::min(want, static_cast<int>(within.size()));
        // The smallest wheels always get the crossword, where their few words still cross.
        const bool list = shape.letters > 3 && random.Chance(shape.listChance);

        // All attempts share the anchor and redraw the other words. A list succeeds on the first;
        // a crossword that fails all six moves on to the next set.
        for (int attempt = 0; attempt < 6; ++attempt) {
            std::vector<std::string> words = ChooseWords(within, anchor, want, shape, random);
            // The grid keeps the order of the words given, so this is also the order stored in the
            // level.
            std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
            });
            GeneratedLevel level;
            level.anchor = anchor;
            level.type = list ? 1 : 0;
            if (list) {
                for (auto& w : words) level.words.push_back({w, false, false, 0, 0, {}});
            } else {
                const auto grid = LayOutCrossword(words, limits_);
                // want shrinks after every second failure: starting from 8 with a minimum of 5,
                // the attempts use 8, 8, 7, 7, 6 and 6 words.
                if (!grid) {
                    // A set that will not lay out usually has one awkward word too many.
                    if (attempt % 2 == 1 && want > shape.minWords) --want;
                    continue;
                }
                level.rows = grid->rows;
                level.cols = grid->cols;
                for (const auto& p : grid->words) {
                    level.words.push_back({p.word, false, p.vertical, p.row, p.col, {}});
                }
            }
            // The wheel's order is a shuffle of the anchor that spells none of the targets.
            level.letters = anchor;
            // If all 20 shuffles spell a target, the last one is kept, so the loop always ends.
            for (int tries = 0; tries < 20; ++tries) {
                random.Shuffle(level.letters);
                if (std::find(words.begin(), words.end(), level.letters) == words.end()) break;
            }
            if (random.Chance(shape.coinChance)) {
                if (list) {
                    // A list level marks one whole word, whereas a grid level records letter
                    // positions and leaves awardCoins false.
                    level.words[random.Below(level.words.size())].awardCoins = true;
                } else {
                    AddGridCoins(level, random);
                }
            }
            // Only a successful set is marked, so sets that failed here remain open to later
            // calls.
            used.insert(set);
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace LevelTools
