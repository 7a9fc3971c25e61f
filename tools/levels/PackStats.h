// PackStats.h: figures about a word data pack: levels per pack and category, letters and words
// per level, grid density (filled cells / grid area), crossings per word, coins, letter sets
// and the extra words the dictionary accepts on each wheel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace LevelTools {

// Count, sum, least and most of one figure.
struct Figure {
    int count = 0;
    double sum = 0, min = 0, max = 0;

    void Add(double v);
    double Mean() const { return count ? sum / count : 0; }
    void Merge(const Figure& o);
};

struct GroupStats {
    std::string name;
    int levels = 0;
    int gridLevels = 0;
    int listLevels = 0;
    Figure letters;           // per level
    Figure words;             // per level
    Figure density;           // per grid level
    Figure crossingsPerWord;  // per grid word: its cells shared with another word
    Figure extraWords;        // per level: dictionary words on the wheel that are not targets
    int coinCells = 0;        // grid coin cells
    int coinWords = 0;        // list words paying coins

    void Merge(const GroupStats& o);
};

struct PackStatsReport {
    bool ok = false;
    std::string error;
    struct Pack {
        GroupStats total;
        std::vector<GroupStats> categories;
    };
    std::vector<Pack> packs;
    GroupStats all;
    int letterSets = 0;          // distinct letter sets (sorted letters)
    int repeatedLetterSets = 0;  // levels whose letter set an earlier level already used
    int dictionaryWords = 0;
};

PackStatsReport ComputePackStats(const std::filesystem::path& description);

// The report as the stats command prints it.
std::string FormatPackStats(const PackStatsReport& report);

}  // namespace LevelTools
