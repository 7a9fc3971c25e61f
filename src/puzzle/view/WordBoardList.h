// WordBoardList.h: the word-list board: each target word is a row of letter cells, the rows
// spread over up to a few side-by-side columns, the whole list shrunk to fit the board.
//
// Tree: board → "board_container" (a row of columns, sized to its content, then scaled down by
// ScaleToFit to the board's rectangle) → column containers → row containers (one per word) →
// cell containers (the cell template's size) → cells. Everything comes from four pools under
// "pool_container" and goes back there at every Setup and Clear.
//
// A list cell reports its taps as (row = the word's index in the level's word list, col = the
// letter's index in the word), which is what the game controller's targeted hint expects.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "puzzle/view/WordBoard.h"
#include "shell/ObjectPool.h"

namespace Tessary {

class WordBoardList : public WordBoard {
public:
    static constexpr int kInitialPoolSize = 10;

    // --- Authored ---
    int maxNumberOfColumns = 3;       // upper bound on the number of columns
    int preferredWordsPerColumn = 5;  // words per column the layout aims for
    int spaceBetweenLetters = 5;      // horizontal gap between the cells of one word
    int spaceBetweenRows = 10;        // vertical gap between the words of one column
    int spaceBetweenColumns = 20;     // horizontal gap between columns
    Platform::Prefab wordBoardCellTemplate;

    // --- Run-time state ---
    ObjectPool wordBoardCellPool;
    ObjectPool columnContainerPool;
    ObjectPool rowContainerPool;
    ObjectPool cellContainerPool;
    Platform::Ref<Platform::RectTransform> boardContainer;
    // A word's text → its cells in letter order.
    std::unordered_map<std::string, std::vector<Platform::Ref<WordBoardCell>>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;

    // Lays out the level's words in columns (their cells start Blank).
    void CreateWordList(const ActiveLevel& level);

    // How many words each column holds, in column order: min(maxNumberOfColumns, ⌈n /
    // preferredWordsPerColumn⌉) columns of ⌊n / columns⌋, the first n mod columns with one
    // more. Empty for no words. Counts below 1 in the settings are read as 1.
    static std::vector<int> ColumnSizes(int wordCount, int maxNumberOfColumns,
                                        int preferredWordsPerColumn);

private:
    void CreateWordCells(const WordData& word, int wordIndex, Platform::GameObject* row,
                         const Platform::Color& packColor);

    bool initialized_ = false;
};

}  // namespace Tessary
