// ContentPlan.h: what the generator is asked to make: the word data pack's name and language,
// its packs with their names and colours, their categories with names and coin rewards, how many
// levels each category gets, and the seed.
//
// A plan is a small JSON file (see content/README.md); without one the generator makes a
// generic plan of numbered packs and categories.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LevelTools {

struct PlanColor {
    double r = 1, g = 1, b = 1, a = 1;
};

struct CategoryPlan {
    std::string displayName;
    int coinsAwarded = 0;
};

struct PackPlan {
    std::string packName;
    PlanColor color;
    std::vector<CategoryPlan> categories;
};

struct ContentPlan {
    std::string name = "words";  // file stem of the description and folder of its files
    std::string language = "English";
    std::string idPrefix = "lvl";  // level ids are <prefix>-<pack>-<category>-<level>
    uint64_t seed = 1;
    int levelsPerCategory = 20;
    std::vector<PackPlan> packs;

    int TotalLevels() const;
};

// Numbered packs and categories with colours spread around the colour wheel; categories pay
// 20 coins, 5 more for each category further into the game.
ContentPlan GenericPlan(int packs, int categoriesPerPack, int levelsPerCategory);

struct PlanResult {
    bool ok = false;
    std::string error;  // one line naming the file and the entry
    ContentPlan plan;
};
PlanResult ReadPlanFile(const std::filesystem::path& file);

// Lower-case letters and digits, anything else becomes '-': a safe file name for a pack.
std::string Slug(const std::string& name);

}  // namespace LevelTools
