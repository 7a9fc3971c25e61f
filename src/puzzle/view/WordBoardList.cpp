// WordBoardList.cpp: the list board's containers, column split, rows of cells and coin rule.
#include "puzzle/view/WordBoardList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "puzzle/view/ScaleToFit.h"

namespace Tessary {

namespace {

// Shows a level's words as rows of letter cells split over columns. Initialize builds the pools
// and the board container once; each Setup then clears the board, takes columns and rows from the
// pools, fills the rows with a holder and a cell per letter, and restores progress. Positions come
// from nested layout groups configured by AddLine, which applies each of its two flags to both
// width and height. Cells are found again by the word's text, through wordBoardCells.
template <class Group>
Group* AddLine(Platform::GameObject* go, float spacing, bool controlSize, bool expand) {
    auto* group = go->AddComponent<Group>();
    group->set_spacing(spacing);
    group->set_childControlWidth(controlSize);
    group->set_childControlHeight(controlSize);
    group->set_childForceExpandWidth(expand);
    group->set_childForceExpandHeight(expand);
    return group;
}

}  // namespace

// Splits the words into columns as evenly as possible. The column count is the rounded-up
// quotient, limited by the maximum: 10 words at 4 per column want (10 + 3) / 4 = 3 columns, giving
// 4, 3, 3. With a maximum of 2 the result is 5, 5, so the preferred height gives way to the limit.
// Settings below 1 count as 1, and no words give no columns.
std::vector<int> WordBoardList::ColumnSizes(int wordCount, int maxNumberOfColumns,
                                            int preferredWordsPerColumn) {
    std::vector<int> sizes;
    if (wordCount < 1) return sizes;
    const int perColumnWanted = std::max(1, preferredWordsPerColumn);
    const int wantedColumns = (wordCount + perColumnWanted - 1) / perColumnWanted;
    const int columns = std::min(std::max(1, maxNumberOfColumns), wantedColumns);
    const int perColumn = wordCount / columns;
    int remainder = wordCount - perColumn * columns;
    for (int c = 0; c < columns; ++c) {
        int take = perColumn;
        // The leftover words go one each to the leading columns, so sizes differ by at most one.
        if (remainder > 0) {
            ++take;
            --remainder;
        }
        sizes.push_back(take);
    }
    return sizes;
}

void WordBoardList::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    wordBoardCells.clear();

    // The lambdas below take these gaps by value, so changing the spacing fields after Initialize
    // does not reach the row and column templates.
    const float rowsGap = static_cast<float>(spaceBetweenRows);
    const float lettersGap = static_cast<float>(spaceBetweenLetters);
    Platform::Prefab columnTemplate =
        MakeTemplate("column_container_template", [rowsGap](Platform::GameObject* go) {
            AddLine<Platform::VerticalLayoutGroup>(go, rowsGap, true, false);
        });
    Platform::Prefab rowTemplate =
        MakeTemplate("row_container_template", [lettersGap](Platform::GameObject* go) {
            // Rows leave their children's size alone, so each holder keeps the size
            // CreateWordCells gives it. Columns do control the size of their rows.
            AddLine<Platform::HorizontalLayoutGroup>(go, lettersGap, false, false);
        });
    Platform::Prefab cellTemplate = MakeTemplate("cell_template");

    Platform::GameObject* container =
        ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
    wordBoardCellPool = ObjectPool(wordBoardCellTemplate, kInitialPoolSize, container);
    columnContainerPool = ObjectPool(columnTemplate, kInitialPoolSize, container);
    rowContainerPool = ObjectPool(rowTemplate, kInitialPoolSize, container);
    cellContainerPool = ObjectPool(cellTemplate, kInitialPoolSize, container);

    Platform::GameObject* board = Platform::GameObject::Create("board_container", gameObject());
    board->AddComponent<ScaleToFit>();
    AddLine<Platform::HorizontalLayoutGroup>(board, static_cast<float>(spaceBetweenColumns), true,
                                             true);
    auto* fitter = board->AddComponent<Platform::ContentSizeFitter>();
    fitter->set_horizontalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = board->transform();
}

// Shakes end before their cells are pooled. Objects then go back from the innermost outwards:
// cells, holders, rows, columns, so children leave before their parents.
void WordBoardList::Clear() {
    StopShakes();
    wordBoardCellPool.ReturnAllObjectsToPool();
    cellContainerPool.ReturnAllObjectsToPool();
    rowContainerPool.ReturnAllObjectsToPool();
    columnContainerPool.ReturnAllObjectsToPool();
    wordBoardCells.clear();
}

void WordBoardList::Setup(const ActiveLevel& level) {
    if (!initialized_) Initialize();
    Clear();
    CreateWordList(level);
    // Needs the finished rows, since a word's cells can be looked up only once CreateWordCells has
    // registered them.
    ShowFoundWords(level);
}

void WordBoardList::CreateWordList(const ActiveLevel& level) {
    Platform::RectTransform* containerRect = boardContainer.get();
    if (!level.levelData || !containerRect) return;
    const std::vector<WordData>& words = level.levelData->Words();
    const Platform::Color packColor =
        level.packInfo ? level.packInfo->color : Platform::Color::white();

    // Runs on across columns rather than restarting: with sizes 4, 3, 3 the second column starts
    // at index 4. It becomes the Row of the cells, so a tap identifies the word by its place in
    // the level's list, whatever column it is in.
    size_t wordIndex = 0;
    for (int take :
         ColumnSizes(static_cast<int>(words.size()), maxNumberOfColumns, preferredWordsPerColumn)) {
        Platform::GameObject* column = columnContainerPool.GetObject(containerRect->gameObject());
        if (!column) return;
        for (int i = 0; i < take && wordIndex < words.size(); ++i, ++wordIndex) {
            Platform::GameObject* row = rowContainerPool.GetObject(column);
            if (!row) return;
            CreateWordCells(words[wordIndex], static_cast<int>(wordIndex), row, packColor);
        }
    }
}

// Fills one row with a holder per letter and the cell inside it, then registers the cells under
// the word's text.
void WordBoardList::CreateWordCells(const WordData& word, int wordIndex, Platform::GameObject* row,
                                    const Platform::Color& packColor) {
    std::vector<Platform::Ref<WordBoardCell>> cells;
    for (int k = 0; k < word.Length(); ++k) {
        Platform::GameObject* holder = cellContainerPool.GetObject(row);
        if (!holder) break;
        WordBoardCell* cell = wordBoardCellPool.GetObject<WordBoardCell>(holder);
        if (!cell) {
            Platform::Debug::LogError("[WordBoardList] The cell template has no WordBoardCell.");
            break;
        }
        // The row lays out holders, not cells, so the holder has to take over the cell's size for
        // the letters to be spaced properly.
        holder->transform()->set_sizeDelta(cell->rectTransform()->rect().size());
        cell->SetLetter(LetterOf(word, k));
        if (Platform::Image* background = cell->letterBackground.get()) {
            background->set_color(packColor);
        }
        // The list board's coin rule: every letter of a coin word, whether or not the level
        // was completed before.
        cell->HasCoin = word.AwardCoins;
        cell->SetState(WordBoardCell::State::Blank);
        // Needed after SetState, which can hide the marker but never shows it; a pooled cell may
        // come back with its marker in either condition.
        cell->SetCoinShown(cell->HasCoin);
        ResetCellAnimations(cell);
        cell->Row = wordIndex;
        cell->Col = k;
        ConnectCell(cell);
        cells.emplace_back(cell);
    }
    // emplace leaves an existing entry untouched, so a repeated word's second row stays on the
    // board but lookups do not reach it.
    if (!wordBoardCells.emplace(word.Word, std::move(cells)).second) {
        Platform::Debug::LogWarning("[WordBoardList] The level lists \"" + word.Word +
                                    "\" twice; only its first row is revealed.");
    }
}

// Finds the word by its text and returns its cells in letter order, as they were added. An unknown
// word gives an empty list.
std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& word) {
    std::vector<WordBoardCell*> cells;
    auto it = wordBoardCells.find(word.Word);
    if (it == wordBoardCells.end()) return cells;
    for (const auto& ref : it->second) {
        WordBoardCell* cell = ref.get();
        // One cell that is gone empties the whole result, so an index into a returned list still
        // matches the letter's position.
        if (!cell) return {};
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace Tessary
