// LevelSaveData.cpp: building, writing and reading the progress record of one level.
#include "puzzle/model/LevelSaveData.h"

#include <algorithm>

#include "platform/services/Debug.h"
#include "puzzle/model/LevelData.h"

namespace Tessary {

using Orlune::JsonValue;
using Orlune::SaveList;
using Orlune::SaveMap;

// --- Fresh record ---

void LevelSaveData::Initialize(LevelData& level) {
    // The containers must be emptied first because InitializeHintIndices only appends; without
    // this, initializing a used record would leave the old flags ahead of the new ones.
    foundWords.clear();
    hintIndicesUsed.clear();
    characterGrid.clear();
    extraWords = 0;
    InitializeHintIndices(level);
    // For any other level type the grid stays empty, so SaveCharacterGrid writes an empty list and
    // Cell answers kNoWordCell for every position.
    if (level.LevelType() == LevelData::Type::Grid) InitializeCharacterGrid(level);
}

// Appends one entry per level word, in the level's order and with all flags false, without looking
// for an entry that is already there. The caller clears the list first.
void LevelSaveData::InitializeHintIndices(LevelData& level) {
    for (const WordData& word : level.Words()) {
        hintIndicesUsed.emplace_back(word.Word, HintFlags(word.letters.size(), false));
    }
}

// Marks the whole board as wordless, then hides each cell that a word covers. A cell shared by two
// crossing words is simply hidden twice. Positions off the board are dropped by SetCell.
void LevelSaveData::InitializeCharacterGrid(LevelData& level) {
    const GridSize size = level.BoardSize();
    characterGrid.assign(size.rows, std::vector<char32_t>(size.cols, kNoWordCell));
    for (const WordData& word : level.Words()) {
        for (int k = 0; k < word.Length(); ++k) SetCell(word.RowOf(k), word.ColOf(k), kHiddenCell);
    }
}

// --- Document form ---

SaveMap LevelSaveData::Save() const {
    SaveList found;
    found.reserve(foundWords.size());
    for (const std::string& w : foundWords) found.emplace_back(w);
    SaveMap map;
    map.Add("found_words", std::move(found));
    map.Add("hint_indices", SaveHintIndices());
    map.Add("character_grid", SaveCharacterGrid());
    map.Add("extra_words", extraWords);
    return map;
}

SaveList LevelSaveData::SaveHintIndices() const {
    SaveList list;
    list.reserve(hintIndicesUsed.size());
    // Words go out as a list of key/value objects, which keeps the order of hintIndicesUsed.
    for (const auto& [word, flags] : hintIndicesUsed) {
        SaveList values;
        values.reserve(flags.size());
        // A vector<bool> hands out proxy objects, so the loop variable is declared bool to pass on
        // a plain value.
        for (bool f : flags) values.emplace_back(f);
        SaveMap entry;
        entry.Add("key", word);
        entry.Add("value", std::move(values));
        list.emplace_back(std::move(entry));
    }
    return list;
}

SaveList LevelSaveData::SaveCharacterGrid() const {
    SaveList rows;
    rows.reserve(characterGrid.size());
    for (const auto& row : characterGrid) {
        SaveList cells;
        cells.reserve(row.size());
        // Code points end at 0x10FFFF and so fit in int32_t. A revealed 'A' is written as 65, a
        // hidden cell as 32; LoadSave casts the numbers back.
        for (char32_t c : row) cells.emplace_back(static_cast<int32_t>(c));
        rows.emplace_back(std::move(cells));
    }
    return rows;
}

// Takes the stored shape as it is, without comparing it to the level. Short flag lists are made
// good later by HintFlagsFor, and a wrong grid by RepairCharacterGrid.
void LevelSaveData::LoadSave(const JsonValue& data, std::string_view levelId) {
    foundWords.clear();
    for (const JsonValue& w : data["found_words"].Elements()) foundWords.push_back(w.AsString());

    hintIndicesUsed.clear();
    for (const JsonValue& entry : data["hint_indices"].Elements()) {
        std::string key = entry["key"].AsString();
        HintFlags flags;
        flags.reserve(entry["value"].Count());
        for (const JsonValue& f : entry["value"].Elements()) flags.push_back(f.AsBool());
        // A repeated key keeps its last flags rather than failing the whole record.
        auto it = std::find_if(hintIndicesUsed.begin(), hintIndicesUsed.end(),
                               [&](const auto& e) { return e.first == key; });
        // The entry keeps the position of the key's first appearance; only its flags are replaced.
        // The key is moved from only in the other branch, after the search that compares against
        // it is over.
        if (it != hintIndicesUsed.end()) {
            it->second = std::move(flags);
        } else {
            hintIndicesUsed.emplace_back(std::move(key), std::move(flags));
        }
    }

    characterGrid.clear();
    size_t rowIndex = 0;
    for (const JsonValue& row : data["character_grid"].Elements()) {
        // The row is added before it is checked, so a broken row still takes its place and the
        // rows after it keep their numbers.
        std::vector<char32_t>& cells = characterGrid.emplace_back();
        if (!row.IsArray()) {
            Platform::Debug::LogError("[LevelSaveData] Row " + std::to_string(rowIndex) +
                                      " of the saved grid of level \"" + std::string(levelId) +
                                      "\" is not an array; it is read as empty");
        }
        cells.reserve(row.Count());
        for (const JsonValue& c : row.Elements()) cells.push_back(static_cast<char32_t>(c.AsInt()));
        ++rowIndex;
    }

    extraWords = data["extra_words"].AsInt();
}

// Judges by found words, extra words and hint flags alone; the grid is not consulted. A freshly
// initialized record has only false flags and gives false.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty() || extraWords > 0) return true;
    for (const auto& entry : hintIndicesUsed) {
        if (std::find(entry.second.begin(), entry.second.end(), true) != entry.second.end())
            return true;
    }
    return false;
}

// --- Helpers ---

bool LevelSaveData::IsWordFound(std::string_view text) const {
    // The comparison is exact, so the text must have the same spelling and case as the stored
    // word.
    return std::find(foundWords.begin(), foundWords.end(), text) != foundWords.end();
}

// The pointer leads into hintIndicesUsed, so it must not be kept across anything that adds to or
// clears that list.
const LevelSaveData::HintFlags* LevelSaveData::FindHintFlags(std::string_view word) const {
    for (const auto& entry : hintIndicesUsed) {
        if (entry.first == word) return &entry.second;
    }
    return nullptr;
}

// The reference is good only until the list next grows: a later call for a word without an entry
// may move every element.
LevelSaveData::HintFlags& LevelSaveData::HintFlagsFor(const WordData& word) {
    auto it = std::find_if(hintIndicesUsed.begin(), hintIndicesUsed.end(),
                           [&](const auto& e) { return e.first == word.Word; });
    if (it == hintIndicesUsed.end()) {
        hintIndicesUsed.emplace_back(word.Word, HintFlags());
        // Appending may reallocate the vector and invalidate `it`, so it is taken again.
        it = std::prev(hintIndicesUsed.end());
    }
    // Flags are only ever lengthened: three stored flags for a five-letter word become five, the
    // last two false.
    if (it->second.size() < word.letters.size()) it->second.resize(word.letters.size(), false);
    return it->second;
}

char32_t LevelSaveData::Cell(int row, int col) const {
    // The row is checked before it is indexed, and the column against that row's own length, since
    // loaded rows may differ in length.
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= characterGrid.size()) return kNoWordCell;
    const auto& cells = characterGrid[row];
    return static_cast<size_t>(col) < cells.size() ? cells[col] : kNoWordCell;
}

void LevelSaveData::SetCell(int row, int col, char32_t value) {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= characterGrid.size()) return;
    auto& cells = characterGrid[row];
    if (static_cast<size_t>(col) < cells.size()) cells[col] = value;
}

// Compares shape only, not cell contents. For a level of 3 rows and 4 columns, stored rows of 4, 4
// and 3 cells do not match.
bool LevelSaveData::GridMatches(LevelData& level) const {
    const GridSize size = level.BoardSize();
    const size_t rows = static_cast<size_t>(size.rows), cols = static_cast<size_t>(size.cols);
    if (characterGrid.size() != rows) return false;
    return std::all_of(characterGrid.begin(), characterGrid.end(),
                       [&](const auto& row) { return row.size() == cols; });
}

bool LevelSaveData::RepairCharacterGrid(LevelData& level, std::string_view levelId) {
    if (level.LevelType() != LevelData::Type::Grid || GridMatches(level)) return false;
    Platform::Debug::LogWarning("[LevelSaveData] The saved grid of level \"" +
                                std::string(levelId) +
                                "\" does not match its level file; it is rebuilt from the found "
                                "words and hints");
    characterGrid.clear();
    // The hidden cells must be laid down before the letters, or they would blank them again.
    InitializeCharacterGrid(level);
    for (const WordData& word : level.Words()) {
        const bool found = IsWordFound(word.Word);
        const HintFlags* flags = FindHintFlags(word.Word);
        for (int k = 0; k < word.Length(); ++k) {
            // The null test comes first, then the length test, because loaded flags may be fewer
            // than the word's letters.
            const bool hinted = flags && static_cast<size_t>(k) < flags->size() && (*flags)[k];
            // Letters are written but never hidden again, so a cell revealed by a found word stays
            // revealed when an unfound word crosses it.
            if (found || hinted) SetCell(word.RowOf(k), word.ColOf(k), word.letters[k]);
        }
    }
    return true;
}

// --- LevelSaveDataMap ---

std::shared_ptr<LevelSaveData> LevelSaveDataMap::Find(std::string_view id) const {
    // The caller shares ownership, so a record it holds outlives a later Erase or Clear.
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void LevelSaveDataMap::Set(const std::string& id, std::shared_ptr<LevelSaveData> record) {
    auto it = index_.find(id);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(record);
        return;
    }
    // The size before the append is the position the new entry will take: with three entries
    // present, the new one is indexed as 3.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(id, std::move(record));
}

bool LevelSaveDataMap::Erase(std::string_view id) {
    auto it = index_.find(std::string(id));
    if (it == index_.end()) return false;
    // The position is copied out because erasing from the index invalidates `it`.
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap have moved down by one. Erasing B from A, B, C, D turns C from 2 to 1
    // and D from 3 to 2, while A stays at 0.
    for (auto& [key, pos] : index_) {
        if (pos > at) --pos;
    }
    return true;
}

void LevelSaveDataMap::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Tessary
