// Catalogue.cpp: numbering the levels and answering lookups, locking and completion.
#include "puzzle/model/Catalogue.h"

#include "platform/services/Debug.h"

namespace Tessary {

// Numbers the levels in play order across packs and categories, then answers lookups and progress
// questions from those numbers. CreateCategoryLevelDatas has to run first, because the lookups
// read the LevelDatas it fills. Number lookups depend on game numbers rising without gaps along
// the walk, while id lookups scan level by level. Progress is one number, the last completed game
// level, so locking and completion are plain comparisons: a group is judged locked by its first
// member and completed by its last.
void Catalogue::CreateCategoryLevelDatas() {
    int32_t gameCounter = 1;
    levelCount_ = 0;
    for (size_t p = 0; p < packInfos.size(); ++p) {
        PackInfo& pack = packInfos[p];
        int32_t packCounter = 1;
        for (size_t c = 0; c < pack.categoryInfos.size(); ++c) {
            CategoryInfo& category = pack.categoryInfos[c];
            // A repeated build starts over instead of appending, but it destroys the old levels,
            // so LevelData pointers handed out earlier become invalid.
            category.LevelDatas.clear();
            category.LevelDatas.reserve(category.levelFiles.size());
            for (const std::optional<std::string>& file : category.levelFiles) {
                if (!file) {
                    Platform::Debug::LogError("Null level file in category: " +
                                              category.displayName);
                    continue;
                }
                // The index counts levels built so far, not file entries, so a null entry leaves
                // no gap: for files A, null, B, level B gets index 1.
                const auto i = static_cast<int32_t>(category.LevelDatas.size());
                LevelData& level = category.LevelDatas.emplace_back(*file);
                level.PackIndex = static_cast<int32_t>(p);
                level.CategoryIndex = static_cast<int32_t>(c);
                level.LevelIndex = i;
                // The counters move only after the whole category, so i is added here. After a
                // first category of 3 levels, the next one starts at game number 4, pack number 4
                // and category number 1; a new pack restarts only the last two.
                level.GameLevelNumber = gameCounter + i;
                level.PackLevelNumber = packCounter + i;
                level.CategoryLevelNumber = i + 1;
            }
            const auto count = static_cast<int32_t>(category.LevelDatas.size());
            gameCounter += count;
            packCounter += count;
            levelCount_ += count;
        }
    }
}

LevelData* Catalogue::GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex) {
    if (packIndex < 0 || static_cast<size_t>(packIndex) >= packInfos.size()) return nullptr;
    PackInfo& pack = packInfos[packIndex];
    if (categoryIndex < 0 || static_cast<size_t>(categoryIndex) >= pack.categoryInfos.size())
        return nullptr;
    CategoryInfo& category = pack.categoryInfos[categoryIndex];
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= category.LevelDatas.size())
        return nullptr;
    return &category.LevelDatas[levelIndex];
}

// Matches by address, not by content: a copy of a level carries valid indices but still gives an
// empty location.
LevelLocation Catalogue::Locate(const LevelData& level) {
    LevelData* found = GetLevelData(level.PackIndex, level.CategoryIndex, level.LevelIndex);
    if (found != &level) return {};
    PackInfo& pack = packInfos[level.PackIndex];
    return {&pack, &pack.categoryInfos[level.CategoryIndex], found};
}

LevelLocation Catalogue::FindInfos(std::string_view levelId) {
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& category : pack.categoryInfos) {
            for (LevelData& level : category.LevelDatas) {
                if (level.Id() == levelId) return {&pack, &category, &level};
            }
        }
    }
    return {};
}

LevelLocation Catalogue::FindLevelByNumber(int32_t gameLevelNumber) {
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& category : pack.categoryInfos) {
            if (category.LevelDatas.empty()) continue;
            // Numbers rise in walk order, so the first category whose last number reaches the
            // target is the only one that can hold it. With categories numbered 1-3 and 4-8,
            // number 5 skips the first and gives index 5 - 4 = 1 in the second.
            if (category.LevelDatas.back().GameLevelNumber < gameLevelNumber) continue;
            // Widened to 64 bits so that subtracting from a very negative number cannot overflow.
            const int64_t index =
                static_cast<int64_t>(gameLevelNumber) - category.LevelDatas.front().GameLevelNumber;
            // A number below the first level (0 or negative) belongs to no category.
            if (index < 0) return {};
            return {&pack, &category, &category.LevelDatas[static_cast<size_t>(index)]};
        }
    }
    return {};
}

LevelLocation Catalogue::GetNextLevel(const LevelData& level) {
    LevelLocation here = Locate(level);
    if (!here) return {};
    // CategoryLevelNumber is one-based, so it already equals the zero-based index of the following
    // level.
    const size_t next = static_cast<size_t>(level.CategoryLevelNumber);
    if (next < here.category->LevelDatas.size()) {
        return {here.pack, here.category, &here.category->LevelDatas[next]};
    }
    // Index 0 of the following category, across packs. Categories without levels are passed
    // over: stopping at one would leave the player with nothing to start.
    size_t p = static_cast<size_t>(level.PackIndex);
    size_t c = static_cast<size_t>(level.CategoryIndex) + 1;
    // Resetting c in the loop step means only the starting pack is entered partway; later packs
    // begin at their first category.
    for (; p < packInfos.size(); ++p, c = 0) {
        PackInfo& pack = packInfos[p];
        for (; c < pack.categoryInfos.size(); ++c) {
            CategoryInfo& category = pack.categoryInfos[c];
            if (!category.LevelDatas.empty()) return {&pack, &category, &category.LevelDatas[0]};
        }
    }
    return {};
}

int32_t Catalogue::FindLastCompletedLevelNumber(const std::unordered_set<std::string>& ids) {
    const LevelData* last = nullptr;
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& category : pack.categoryInfos) {
            for (LevelData& level : category.LevelDatas) {
                // Later matches overwrite earlier ones, and the last match has the highest number.
                // Gaps do not matter: ids of levels 2 and 5 alone give 5.
                if (ids.count(level.Id()) != 0) last = &level;
            }
        }
    }
    return last ? last->GameLevelNumber : 0;
}

// One level past the last completed is open: with 0 completed, level 1 is playable and level 2 is
// locked. The 64-bit sum keeps the + 1 from overflowing.
bool Catalogue::IsLevelLocked(const LevelData& level, int32_t lastCompleted) {
    return static_cast<int64_t>(level.GameLevelNumber) > static_cast<int64_t>(lastCompleted) + 1;
}

// A category without levels is neither locked nor completed, and the emptiness test also guards
// front().
bool Catalogue::IsCategoryLocked(const CategoryInfo& category, int32_t lastCompleted) {
    return !category.LevelDatas.empty() &&
           IsLevelLocked(category.LevelDatas.front(), lastCompleted);
}

bool Catalogue::IsPackLocked(const PackInfo& pack, int32_t lastCompleted) {
    return !pack.categoryInfos.empty() &&
           IsCategoryLocked(pack.categoryInfos.front(), lastCompleted);
}

bool Catalogue::IsLevelCompleted(const LevelData& level, int32_t lastCompleted) {
    return level.GameLevelNumber <= lastCompleted;
}

bool Catalogue::IsCategoryCompleted(const CategoryInfo& category, int32_t lastCompleted) {
    return !category.LevelDatas.empty() &&
           IsLevelCompleted(category.LevelDatas.back(), lastCompleted);
}

bool Catalogue::IsPackCompleted(const PackInfo& pack, int32_t lastCompleted) {
    return !pack.categoryInfos.empty() &&
           IsCategoryCompleted(pack.categoryInfos.back(), lastCompleted);
}

bool Catalogue::IsLastLevelInGameCompleted(int32_t lastCompleted) const {
    return !packInfos.empty() && IsPackCompleted(packInfos.back(), lastCompleted);
}

// Compares stored indices rather than addresses, so unlike Locate it accepts a copy. A negative
// index becomes a huge size_t and matches nothing.
bool Catalogue::IsLastLevel(const LevelData& level) const {
    if (packInfos.empty()) return false;
    const size_t lastPack = packInfos.size() - 1;
    if (static_cast<size_t>(level.PackIndex) != lastPack) return false;
    const auto& categories = packInfos[lastPack].categoryInfos;
    if (categories.empty() || static_cast<size_t>(level.CategoryIndex) != categories.size() - 1)
        return false;
    const auto& levels = categories.back().LevelDatas;
    return !levels.empty() && static_cast<size_t>(level.LevelIndex) == levels.size() - 1;
}

}  // namespace Tessary
