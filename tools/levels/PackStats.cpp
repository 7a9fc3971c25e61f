// PackStats.cpp: reads a pack as the game does and sums up its levels.
#include "PackStats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_set>

#include "platform/services/Debug.h"
#include "puzzle/model/LevelData.h"
#include "puzzle/model/PackDescription.h"
#include "puzzle/model/WordText.h"

namespace LevelTools {

// Reads one pack and reduces its levels to counts, sums and extremes, then renders them as text.
// ComputePackStats builds the Dictionary once if the pack has extra words, runs each parsed level
// through AddLevel into its category's GroupStats, and merges categories into a pack total and
// pack totals into the grand total. Means are worked out at print time from the merged sums and
// counts, so a large category weighs more than a small one. A Figure with count 0 has no valid min
// or max yet, which is why adding and merging test count before they compare.
void Figure::Add(double v) {
    min = count ? std::min(min, v) : v;
    max = count ? std::max(max, v) : v;
    sum += v;
    ++count;
}

void Figure::Merge(const Figure& o) {
    // An empty figure still holds min 0 and max 0; merging it into one whose min is 4 would pull
    // that min down to 0.
    if (!o.count) return;
    min = count ? std::min(min, o.min) : o.min;
    max = count ? std::max(max, o.max) : o.max;
    sum += o.sum;
    count += o.count;
}

// The name is left alone, so a total keeps its own label while categories are folded in.
void GroupStats::Merge(const GroupStats& o) {
    levels += o.levels;
    gridLevels += o.gridLevels;
    listLevels += o.listLevels;
    letters.Merge(o.letters);
    words.Merge(o.words);
    density.Merge(o.density);
    crossingsPerWord.Merge(o.crossingsPerWord);
    extraWords.Merge(o.extraWords);
    coinCells += o.coinCells;
    coinWords += o.coinWords;
}

namespace {

// Dictionary words by length with a cheap letter fingerprint, so counting the words a wheel
// spells skips almost every word without comparing letters.
struct Dictionary {
    struct Word {
        std::u32string letters;
        uint64_t print = 0;
    };
    std::vector<std::vector<Word>> byLength;
    int size = 0;

    // Sets bit c % 64 for each letter, so 'a' (97) sets bit 33. Letters 64 apart share a bit: a
    // print can suggest a letter that is absent, but it cannot hide one that is present.
    static uint64_t Print(const std::u32string& s) {
        uint64_t p = 0;
        for (char32_t c : s) p |= 1ull << (c % 64);
        return p;
    }

    explicit Dictionary(const std::string& text) {
        std::unordered_set<std::string> seen;
        size_t at = 0;
        // With <=, text ending in a newline gives one last empty line, which is skipped as an
        // empty word; at then becomes size + 1 and the loop ends.
        while (at <= text.size()) {
            size_t nl = text.find('\n', at);
            if (nl == std::string::npos) nl = text.size();
            std::string line = text.substr(at, nl - at);
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            const std::string word = Tessary::WordText::ToLower(Tessary::WordText::Trim(line));
            // Moves on before the continue below; otherwise a blank or repeated line would be read
            // forever.
            at = nl + 1;
            if (word.empty() || !seen.insert(word).second) continue;
            Word w{Tessary::WordText::ToCodePoints(word), 0};
            w.print = Print(w.letters);
            // The index is the word length, so a three-letter word needs four slots.
            if (byLength.size() <= w.letters.size()) byLength.resize(w.letters.size() + 1);
            byLength[w.letters.size()].push_back(std::move(w));
            ++size;
        }
    }

    // Each wheel letter can be used as often as it occurs there: "tell" does not fit the wheel
    // "tael", because its second l makes need 2 against have 1. Wheel and targets must be
    // lower-cased like the stored words, or nothing would match.
    int CountOn(const std::u32string& wheel, const std::set<std::u32string>& targets) const {
        std::map<char32_t, int> have;
        for (char32_t c : wheel) ++have[c];
        const uint64_t print = Print(wheel);
        int n = 0;
        for (size_t len = 1; len < byLength.size() && len <= wheel.size(); ++len) {
            for (const Word& w : byLength[len]) {
                // A bit missing from the wheel's print proves a letter is missing. Passing proves
                // nothing about repeats or shared bits, so the letter count still follows.
                if (w.print & ~print) continue;
                std::map<char32_t, int> need;
                bool fits = true;
                for (char32_t c : w.letters) {
                    if (++need[c] > (have.count(c) ? have[c] : 0)) {
                        fits = false;
                        break;
                    }
                }
                if (fits && !targets.count(w.letters)) ++n;
            }
        }
        return n;
    }
};

// A null dictionary leaves extraWords at count 0, and Line then omits that part.
void AddLevel(GroupStats& g, const Tessary::LevelFileContent& level, const Dictionary* dictionary) {
    ++g.levels;
    const std::u32string wheel = Tessary::WordText::ToCodePoints(level.letters);
    g.letters.Add(static_cast<double>(wheel.size()));
    g.words.Add(static_cast<double>(level.words.size()));
    std::set<std::u32string> targets;
    for (const auto& w : level.words)
        targets.insert(Tessary::WordText::ToCodePoints(Tessary::WordText::ToLower(w.Word)));
    if (dictionary) {
        std::u32string lowerWheel =
            Tessary::WordText::ToCodePoints(Tessary::WordText::ToLower(level.letters));
        g.extraWords.Add(dictionary->CountOn(lowerWheel, targets));
    }
    if (level.type == Tessary::LevelDataType::List) {
        ++g.listLevels;
        for (const auto& w : level.words) g.coinWords += w.AwardCoins ? 1 : 0;
        // Lists have no cells, so they must not reach the density and crossing figures.
        return;
    }
    ++g.gridLevels;
    // Counts how many word letters lie on each cell; its size is the number of filled cells. Two
    // three-letter words crossing once on a 3 by 3 board fill 5 cells, a density of 5/9.
    std::map<std::pair<int, int>, int> uses;
    // A set, so a coin on a crossing that both words list counts once.
    std::set<std::pair<int, int>> coins;
    for (const auto& w : level.words) {
        for (int k = 0; k < w.Length(); ++k) ++uses[{w.RowOf(k), w.ColOf(k)}];
        if (w.CoinIndices) {
            for (int k : *w.CoinIndices) coins.insert({w.RowOf(k), w.ColOf(k)});
        }
    }
    g.coinCells += static_cast<int>(coins.size());
    const double area = static_cast<double>(level.boardRows) * level.boardCols;
    if (area > 0) g.density.Add(static_cast<double>(uses.size()) / area);
    for (const auto& w : level.words) {
        int shared = 0;
        // A crossing counts for both of its words, so two words that cross once average 1.00, not
        // 0.50.
        for (int k = 0; k < w.Length(); ++k) shared += uses[{w.RowOf(k), w.ColOf(k)}] > 1 ? 1 : 0;
        g.crossingsPerWord.Add(shared);
    }
}

// The format may take up to three doubles; surplus arguments are ignored, and text beyond 127
// characters is cut off.
std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

std::string Line(const GroupStats& g) {
    std::string s = std::to_string(g.levels) + (g.levels == 1 ? " level" : " levels") + " (grid " +
                    std::to_string(g.gridLevels) + ", list " + std::to_string(g.listLevels) + ")";
    // Without levels the minima and maxima below would be meaningless zeros.
    if (!g.levels) return s;
    s += Fmt(", letters %.0f-%.0f (mean %.2f)", g.letters.min, g.letters.max, g.letters.Mean());
    s += Fmt(", words %.0f-%.0f (mean %.2f)", g.words.min, g.words.max, g.words.Mean());
    if (g.density.count) {
        s += Fmt(", grid density %.3f (%.3f-%.3f)", g.density.Mean(), g.density.min, g.density.max);
    }
    if (g.crossingsPerWord.count) s += Fmt(", crossings per word %.2f", g.crossingsPerWord.Mean());
    s += ", coin cells " + std::to_string(g.coinCells) + ", coin words " +
         std::to_string(g.coinWords);
    if (g.extraWords.count) {
        s += Fmt(", extra words on the wheel %.1f (%.0f-%.0f)", g.extraWords.Mean(),
                 g.extraWords.min, g.extraWords.max);
    }
    return s;
}

}  // namespace

// On a load failure the report comes back with ok false and just the first problem as its error.
PackStatsReport ComputePackStats(const std::filesystem::path& description) {
    PackStatsReport report;
    const Tessary::PackDescriptionResult pack =
        Tessary::LoadPackDescription(description, Tessary::UnplayableLevels::Keep);
    if (!pack.ok) {
        report.error = pack.problems.empty() ? description.string() + ": cannot read"
                                             : pack.problems.front().ToString();
        return report;
    }
    std::optional<Dictionary> dictionary;
    if (pack.pack.extraWords) {
        dictionary.emplace(*pack.pack.extraWords);
        report.dictionaryWords = dictionary->size;
    }
    // Shared by the whole run, so a letter set reused in another category or pack also counts as
    // repeated.
    std::set<std::u32string> sets;
    for (const auto& p : pack.pack.packInfos) {
        PackStatsReport::Pack ps;
        ps.total.name = p.packName;
        for (const auto& c : p.categoryInfos) {
            GroupStats g;
            g.name = c.displayName;
            for (const auto& file : c.levelFiles) {
                if (!file) continue;
                const auto parsed = Tessary::ParseLevelFileText(*file);
                AddLevel(g, parsed.content, dictionary ? &*dictionary : nullptr);
                std::u32string set = Tessary::WordText::ToCodePoints(parsed.content.letters);
                // Sorting makes order irrelevant: "tea" and "eat" become the same key. Three
                // levels with that key add one distinct set and two repeats.
                std::sort(set.begin(), set.end());
                if (!sets.insert(set).second) ++report.repeatedLetterSets;
            }
            // Merge has to come before the move below, which empties g.
            ps.total.Merge(g);
            ps.categories.push_back(std::move(g));
        }
        report.all.Merge(ps.total);
        report.packs.push_back(std::move(ps));
    }
    report.letterSets = static_cast<int>(sets.size());
    report.ok = true;
    return report;
}

// Reads neither ok nor error, so a failed report would print as zero packs and levels.
std::string FormatPackStats(const PackStatsReport& r) {
    std::string out;
    for (const auto& p : r.packs) {
        out += "pack \"" + p.total.name + "\": " + Line(p.total) + "\n";
        for (const auto& c : p.categories)
            out += "  category \"" + c.name + "\": " + Line(c) + "\n";
    }
    out += "all: " + std::to_string(r.packs.size()) + " packs, " + Line(r.all) + "\n";
    out += "letter sets: " + std::to_string(r.letterSets) + " distinct, " +
           std::to_string(r.repeatedLetterSets) + " repeated\n";
    out += "dictionary: " + std::to_string(r.dictionaryWords) + " words\n";
    return out;
}

}  // namespace LevelTools
