// WordBoardGrid.cpp: the crossword board's containers, cell size, placements, shared crossing
// cells and coin markers.
#include "puzzle/view/WordBoardGrid.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "puzzle/model/GameController.h"

namespace Tessary {

// Lays a level's words on a grid of square cells, with crossing words sharing a cell. Setup
// empties the board, derives one cell side from the board's rectangle, takes placements for the
// grid positions and then creates cells only where words have letters. CreateCell reads both the
// placements and gridCellSize, so that order must hold. The side is the smallest of the cap, the
// height fit and the width fit: 5 rows in a height of 540 with spacing 10 allow (540 - 40) / 5 =
// 100.
float WordBoardGrid::CellSize(float maxCellSize, float spacing, float width, float height, int rows,
                              int cols) {
    if (rows < 1 || cols < 1) return 0.0f;
    const float byHeight =
        (height - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const float byWidth =
        (width - spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    // A board too small for its spacing would give a negative side (mirrored cells).
    return std::max(0.0f, std::min({maxCellSize, byHeight, byWidth}));
}

void WordBoardGrid::Initialize() {
    // A second run would add another pool container and board container under this object, so
    // later calls return here. Setup relies on this when it initializes on demand.
    if (initialized_) return;
    initialized_ = true;
    cellPlacements.clear();
    wordBoardCells.clear();

    Platform::Prefab placementTemplate = MakeTemplate("cell_template");
    Platform::GameObject* container =
        ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
    cellPlacementPool = ObjectPool(placementTemplate, kInitialPoolSize, container);
    wordBoardCellPool = ObjectPool(wordBoardCellTemplate, kInitialPoolSize, container);

    Platform::GameObject* board = Platform::GameObject::Create("board_container", gameObject());
    auto* grid = board->AddComponent<Platform::GridLayoutGroup>();
    grid->set_padding({0, 0, kTopPadding, 0});
    auto* fitter = board->AddComponent<Platform::ContentSizeFitter>();
    fitter->set_horizontalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = board->transform();
}

// Shakes stop first because they work on cells that are about to be pooled. Cells are children of
// placements, so they go back before their parents do. Clearing both tables makes CellAt and
// PlacementAt return null until the next Setup.
void WordBoardGrid::Clear() {
    StopShakes();
    wordBoardCellPool.ReturnAllObjectsToPool();
    cellPlacementPool.ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
}

void WordBoardGrid::Setup(const ActiveLevel& level) {
    if (!initialized_) Initialize();
    Clear();
    // Clear has already run, so a level without data leaves the board empty rather than showing
    // the previous one.
    if (!level.levelData) return;
    LevelData& data = *level.levelData;
    const GridSize size = data.BoardSize();
    const int rowCount = size.rows, colCount = size.cols;

    const Platform::Rect area = rectTransform()->rect();
    gridCellSize = CellSize(maxCellSize, cellSpacing, area.width, area.height, rowCount, colCount);
    Platform::RectTransform* containerRect = boardContainer.get();
    if (!containerRect) return;
    if (auto* grid = containerRect->GetComponent<Platform::GridLayoutGroup>()) {
        grid->set_constraint(Platform::GridLayoutGroup::Constraint::FixedColumnCount);
        // The layout wraps by child position, so its column count has to match the level's: with 5
        // columns, child 13 lands in row 2, column 3.
        grid->set_constraintCount(colCount);
        grid->set_spacing({cellSpacing, cellSpacing});
        grid->set_cellSize({gridCellSize, gridCellSize});
    }

    // Appended in row-major order, so the grid layout fills row by row.
    cellPlacements.assign(rowCount, std::vector<Platform::Ref<Platform::RectTransform>>(colCount));
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < colCount; ++c) {
            Platform::GameObject* placement =
                cellPlacementPool.GetObject(containerRect->gameObject());
            if (!placement) continue;
            placement->set_name("cell_" + std::to_string(r) + "_" + std::to_string(c));
            cellPlacements[r][c] = placement->transform();
        }
    }

    wordBoardCells.assign(rowCount, std::vector<Platform::Ref<WordBoardCell>>(colCount));
    GameController* controller = GameController::Instance();
    // Asked once for the whole level: a level completed earlier shows no coins. Without a
    // controller the level counts as not completed, so its coins do appear.
    const bool completedBefore = controller && controller->IsLevelCompleted(data);
    const Platform::Color packColor =
        level.packInfo ? level.packInfo->color : Platform::Color::white();
    for (const WordData& word : data.Words()) {
        // k is the letter index within the word. It advances in the inner loop's header, so a
        // position skipped by the bounds check still uses up its letter and the rest stay aligned.
        // For a word in row 2, columns 1 to 4, column 3 gets k = 2; for a vertical word the column
        // range is a single value and k grows once per row.
        int k = 0;
        for (int r = word.BoardRowStartIndex; r <= word.BoardRowEndIndex; ++r) {
            for (int c = word.BoardColStartIndex; c <= word.BoardColEndIndex; ++c, ++k) {
                if (r < 0 || r >= rowCount || c < 0 || c >= colCount) continue;
                // At a crossing the earlier word has already made the cell, and it is reused. The
                // later word writes its own letter over it.
                WordBoardCell* cell = CellAt(r, c);
                if (!cell) cell = CreateCell(r, c);
                if (!cell) continue;
                cell->SetLetter(LetterOf(word, k));
                if (Platform::Image* background = cell->letterBackground.get()) {
                    background->set_color(packColor);
                }
                // A coin set by one word survives a crossing word that has none there, while a
                // crossing word may still add one. If the first word lists no coin at the shared
                // cell and the second has index 0 there, the cell ends up with a coin.
                if (!cell->HasCoin) {
                    const bool coinIndex =
                        word.CoinIndices &&
                        std::find(word.CoinIndices->begin(), word.CoinIndices->end(), k) !=
                            word.CoinIndices->end();
                    cell->HasCoin = coinIndex && !completedBefore;
                    cell->SetCoinShown(cell->HasCoin);
                }
            }
        }
    }

    // Runs after all words are placed: SetCoinShown in the loop above could otherwise bring back
    // the marker of a shared cell that was already revealed.
    ShowFoundWords(level);
}

// Makes the cell for one grid position and records it in wordBoardCells. PlacementAt rejects
// positions outside the grid, and Setup gives both tables the same dimensions, so the indexed
// write at the end stays in range.
WordBoardCell* WordBoardGrid::CreateCell(int row, int col) {
    Platform::RectTransform* placement = PlacementAt(row, col);
    if (!placement) return nullptr;
    WordBoardCell* cell = wordBoardCellPool.GetObject<WordBoardCell>(placement->gameObject());
    if (!cell) {
        Platform::Debug::LogError("[WordBoardGrid] The cell template has no WordBoardCell.");
        return nullptr;
    }
    cell->Row = row;
    cell->Col = col;
    // A pooled cell may still carry the flag from its previous use, and Setup decides a coin only
    // while the flag is false.
    cell->HasCoin = false;
    ConnectCell(cell);
    cell->SetState(WordBoardCell::State::Blank);
    const Platform::Rect own = cell->rectTransform()->rect();
    const float side = std::max(own.width, own.height);
    // Scales by the larger side so the cell fits its square: a 160 by 120 template with a cell
    // side of 80 gets 80 / 160 = 0.5. A template without size keeps scale 1 instead of dividing by
    // zero.
    const float s = side > 0 ? gridCellSize / side : 1.0f;
    cell->rectTransform()->set_localScale({s, s, 1});
    ResetCellAnimations(cell);
    wordBoardCells[row][col] = cell;
    return cell;
}

// Walks the word's range in the same order as Setup, so position k in the result is letter k. The
// result is all or nothing: one missing cell empties it, and callers never see shifted indices.
std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& word) {
    std::vector<WordBoardCell*> cells;
    for (int r = word.BoardRowStartIndex; r <= word.BoardRowEndIndex; ++r) {
        for (int c = word.BoardColStartIndex; c <= word.BoardColEndIndex; ++c) {
            WordBoardCell* cell = CellAt(r, c);
            // The board was set up for another level: it does not hold this word.
            if (!cell) return {};
            cells.push_back(cell);
        }
    }
    return cells;
}

// Bounds come from the table itself, so this also answers null before the first Setup and after
// Clear.
WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(wordBoardCells.size())) return nullptr;
    const auto& line = wordBoardCells[row];
    if (col < 0 || col >= static_cast<int>(line.size())) return nullptr;
    return line[col].get();
}

Platform::RectTransform* WordBoardGrid::PlacementAt(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(cellPlacements.size())) return nullptr;
    const auto& line = cellPlacements[row];
    if (col < 0 || col >= static_cast<int>(line.size())) return nullptr;
    return line[col].get();
}

}  // namespace Tessary
