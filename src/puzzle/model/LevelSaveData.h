// LevelSaveData.h: the progress of one started, uncompleted level (found words, hint flags, the
// revealed grid, the extra-word count), its fresh form and its save-document form, and the
// insertion-ordered map of records by level id.
//
// Document form, keys in this order: "found_words" (strings), "hint_indices" (objects {"key": word,
// "value": [bools]}), "character_grid" (rows of character codes; [] for list levels),
// "extra_words" (number).
//
// Grid cells: 0 = no word, 32 (space) = a word cell not yet revealed, else the revealed letter.
// Reads and writes outside the grid are harmless (a read gives 0, a write is ignored), since a
// stored record may not match its level file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shell/Json.h"

namespace Tessary {

class LevelData;
struct WordData;

inline constexpr char32_t kNoWordCell = 0;
inline constexpr char32_t kHiddenCell = U' ';

class LevelSaveData {
public:
    using HintFlags = std::vector<bool>;

    std::vector<std::string> foundWords;  // target words (file spelling) and extra words, in order
    std::vector<std::pair<std::string, HintFlags>> hintIndicesUsed;  // word -> one flag per letter
    std::vector<std::vector<char32_t>> characterGrid;                // grid levels only
    int32_t extraWords = 0;

    LevelSaveData() = default;
    // A fresh record for the level (parses it if needed).
    explicit LevelSaveData(LevelData& level) { Initialize(level); }
    // A record read from a "data" object; levelId only names the level in error messages.
    explicit LevelSaveData(const Orlune::JsonValue& data, std::string_view levelId = {}) {
        LoadSave(data, levelId);
    }

    void Initialize(LevelData& level);
    void InitializeHintIndices(LevelData& level);
    void InitializeCharacterGrid(LevelData& level);

    Orlune::SaveMap Save() const;
    Orlune::SaveList SaveHintIndices() const;
    Orlune::SaveList SaveCharacterGrid() const;
    // Replaces the contents. A grid row that is not an array is logged and read as empty.
    void LoadSave(const Orlune::JsonValue& data, std::string_view levelId = {});

    bool HasChanged() const;

    // --- Helpers of level play ---
    bool IsWordFound(std::string_view text) const;
    const HintFlags* FindHintFlags(std::string_view word) const;
    // The word's flags, created or lengthened to one per letter if the record lacks them.
    HintFlags& HintFlagsFor(const WordData& word);
    char32_t Cell(int row, int col) const;
    void SetCell(int row, int col, char32_t value);
    // True when the grid has exactly the level's rows and columns.
    bool GridMatches(LevelData& level) const;
    // For a grid level whose stored grid has the wrong shape: builds the grid anew from the level
    // and reveals the found words and hinted letters again. Returns true if it rebuilt.
    bool RepairCharacterGrid(LevelData& level, std::string_view levelId);
};

// Level id -> record, iterated in insertion order (the order the document lists levels in).
class LevelSaveDataMap {
public:
    using Entry = std::pair<std::string, std::shared_ptr<LevelSaveData>>;

    std::shared_ptr<LevelSaveData> Find(std::string_view id) const;
    // Replaces an existing record in place, or appends.
    void Set(const std::string& id, std::shared_ptr<LevelSaveData> record);
    bool Erase(std::string_view id);
    void Clear();
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Tessary
