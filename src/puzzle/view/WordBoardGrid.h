// WordBoardGrid.h: the crossword board: the level's words on a rows × columns grid of square
// cells, crossing words sharing the cell where they cross.
//
// Tree: board → "board_container" (a grid layout sized to its content) → one placement per grid
// position, "cell_{row}_{col}", in row-major order → the cell, where a word has a letter.
// Positions no word uses keep their empty placement, so they show as gaps. Placements and cells
// come from two pools under "pool_container" and go back there at every Setup and Clear.
//
// The cell template's rectangle should be square (it is scaled by its larger side to the cell
// size of the level).
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "puzzle/view/WordBoard.h"
#include "shell/ObjectPool.h"

namespace Tessary {

class WordBoardGrid : public WordBoard {
public:
    static constexpr int kInitialPoolSize = 9;
    static constexpr float kTopPadding = 40.0f;  // above the first row of the grid

    // --- Authored ---
    float maxCellSize = 200.0f;  // upper bound of the cell side
    float cellSpacing = 10.0f;   // gap between cells, both directions
    Platform::Prefab wordBoardCellTemplate;

    // --- Run-time state ---
    ObjectPool cellPlacementPool;
    ObjectPool wordBoardCellPool;
    Platform::Ref<Platform::RectTransform> boardContainer;
    float gridCellSize = 0;  // cell side of the current level
    // [row][col]: every grid position has a placement; a cell exists only where a word has a
    // letter, and crossing words share it.
    std::vector<std::vector<Platform::Ref<Platform::RectTransform>>> cellPlacements;
    std::vector<std::vector<Platform::Ref<WordBoardCell>>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;

    int rows() const { return static_cast<int>(cellPlacements.size()); }
    int cols() const {
        return cellPlacements.empty() ? 0 : static_cast<int>(cellPlacements[0].size());
    }
    // Null outside the grid (and, for cells, where no word has a letter).
    WordBoardCell* CellAt(int row, int col) const;
    Platform::RectTransform* PlacementAt(int row, int col) const;

    // min(maxCellSize, (height − spacing × (rows − 1)) / rows, (width − spacing × (cols − 1)) /
    // cols), never below 0; 0 for a grid without rows or columns.
    static float CellSize(float maxCellSize, float spacing, float width, float height, int rows,
                          int cols);

private:
    WordBoardCell* CreateCell(int row, int col);

    bool initialized_ = false;
};

}  // namespace Tessary
