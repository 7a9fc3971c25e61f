// Catalogue.h: the game's store of puzzles (packs of categories of levels), their numbering and
// the locked/completed questions the menus ask.
//
// Ownership: the catalogue owns its packs, categories and levels for the program's run and never
// removes any, so pointers to them (ActiveLevel, lookups) stay valid while the catalogue lives.
// Build it once (CreateCategoryLevelDatas) and do not copy it afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/model/LevelData.h"

namespace Tessary {

struct CategoryInfo {
    std::string displayName;   // the interface shows "category/" + it, localized
    int32_t coinsAwarded = 0;  // paid when the category's last level is first completed
    // One level file text per level, in play order; nullopt is an empty entry (logged and skipped).
    std::vector<std::optional<std::string>> levelFiles;
    std::vector<LevelData> LevelDatas;  // built by the catalogue
};

struct PackInfo {
    std::string packName;  // the interface shows "pack/" + it, localized
    Platform::Color color;
    std::string background;  // image resource path
    std::vector<CategoryInfo> categoryInfos;
};

// The authored input of the game controller.
struct WordDataPack {
    int32_t language = 0;                   // the framework's language number of the puzzles
    std::optional<std::string> extraWords;  // the dictionary text; nullopt when not assigned
    std::vector<PackInfo> packInfos;
};

// Where a level sits. All null when nothing was found.
struct LevelLocation {
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    LevelData* level = nullptr;
    explicit operator bool() const { return level != nullptr; }
};

class Catalogue {
public:
    Catalogue() = default;
    explicit Catalogue(std::vector<PackInfo> packs) : packInfos(std::move(packs)) {}
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;

    std::vector<PackInfo> packInfos;

    // Gives every category its LevelDatas with their numbers; parses no file. An empty entry is
    // logged ("Null level file in category: " + name) and skipped, so numbers stay gapless.
    void CreateCategoryLevelDatas();

    std::vector<PackInfo>& PackInfos() { return packInfos; }

    // Null when any index is past the end of its list (or negative).
    LevelData* GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    LevelLocation Locate(const LevelData& level);
    // First level with that id in catalogue order (parses the files it reaches).
    LevelLocation FindInfos(std::string_view levelId);
    // The category holding that game level number, as the play button finds it; empty if none.
    LevelLocation FindLevelByNumber(int32_t gameLevelNumber);
    // The level after `level` in play order; empty after the game's last level.
    LevelLocation GetNextLevel(const LevelData& level);
    // Highest game level number among levels whose id is in `ids`; 0 if none. Parses every file.
    int32_t FindLastCompletedLevelNumber(const std::unordered_set<std::string>& ids);

    // --- Locking and completion, all from the last completed level number ---
    static bool IsLevelLocked(const LevelData& level, int32_t lastCompleted);
    static bool IsCategoryLocked(const CategoryInfo& category, int32_t lastCompleted);
    static bool IsPackLocked(const PackInfo& pack, int32_t lastCompleted);
    static bool IsLevelCompleted(const LevelData& level, int32_t lastCompleted);
    static bool IsCategoryCompleted(const CategoryInfo& category, int32_t lastCompleted);
    static bool IsPackCompleted(const PackInfo& pack, int32_t lastCompleted);
    bool IsLastLevelInGameCompleted(int32_t lastCompleted) const;
    bool IsLastLevel(const LevelData& level) const;

    int32_t LevelCount() const { return levelCount_; }

private:
    int32_t levelCount_ = 0;
};

}  // namespace Tessary
