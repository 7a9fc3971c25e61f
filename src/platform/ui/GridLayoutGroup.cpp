// GridLayoutGroup.cpp: cell counts per constraint and cell placement from the start corner.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RectTransform.h"

namespace Platform {
namespace {

// Division rounded up, for counts that are not negative: 7 children in lines of 3 give (7 + 2) / 3
// = 3 lines, and no children give 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// How many cells of `cell` with `spacing` fit in `space`; at least one.
int Fit(float space, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0) return 1;
    // n cells have n - 1 gaps, so one extra spacing makes the space a whole number of steps: 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from
    // losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step)));
}

// Length of a run of cells without a trailing gap: 3 cells of 100 with spacing 10 take 320. Zero
// cells must give 0, not minus one spacing.
float Span(int count, float cell, float spacing) {
    return count > 0 ? count * cell + (count - 1) * spacing : 0.0f;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(n, constraintCount_);
            break;
        case Constraint::Flexible:
            minColumns = n > 0 ? 1 : 0;
            // Without a constraint the preferred shape is close to a square: 10 children ask for 4
            // columns, while the minimum stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    float pad = padding().horizontal();
    SetLayoutInputForAxis(pad + Span(minColumns, cellSize_.x, spacing_.x),
                          pad + Span(preferredColumns, cellSize_.x, spacing_.x), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    int n = static_cast<int>(rectChildren().size());
    int rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            rows = CeilDiv(n, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            break;
        case Constraint::Flexible: {
            // Reads the rectangle's current width, so the width must be settled before this runs;
            // a stale width would give the wrong row count and height.
            int columns =
                Fit(transform()->rect().width - padding().horizontal(), cellSize_.x, spacing_.x);
            rows = CeilDiv(n, columns);
            break;
        }
    }
    float space = padding().vertical() + Span(rows, cellSize_.y, spacing_.y);
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths only; positions need the height too and are set in the vertical pass.
        for (RectTransform* child : children) SetChildAlongAxis(child, 0, 0, cellSize_.x, 1);
        return;
    }
    Rect r = transform()->rect();
    int countX = 1, countY = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            countX = constraintCount_;
            countY = std::max(1, CeilDiv(n, countX));
            break;
        case Constraint::FixedRowCount:
            countY = constraintCount_;
            countX = std::max(1, CeilDiv(n, countY));
            break;
        case Constraint::Flexible:
            countX = Fit(r.width - padding().horizontal(), cellSize_.x, spacing_.x);
            countY = Fit(r.height - padding().vertical(), cellSize_.y, spacing_.y);
            break;
    }
    bool rowsFirst = startAxis_ == Axis::Horizontal;
    int perLine = rowsFirst ? countX : countY;
    int usedX, usedY;
    if (rowsFirst) {
        // The block shrinks to the cells in use so that alignment places what is really there:
        // room for 5 columns with 3 children gives usedX = 3. The inner max keeps the upper bound
        // at 1 without children, as std::clamp needs low <= high.
        usedX = std::clamp(countX, 1, std::max(1, n));
        usedY = std::clamp(countY, 1, std::max(1, CeilDiv(n, perLine)));
    } else {
        usedY = std::clamp(countY, 1, std::max(1, n));
        usedX = std::clamp(countX, 1, std::max(1, CeilDiv(n, perLine)));
    }
    float startX = GetStartOffset(0, Span(usedX, cellSize_.x, spacing_.x));
    float startY = GetStartOffset(1, Span(usedY, cellSize_.y, spacing_.y));
    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With perLine = 3, child 5 lands at x = 2, y = 1 when rows fill first, and at x = 1, y =
        // 2 when columns do.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        // Mirrors within the used block: of 3 columns, column 0 becomes 2. A partly filled last
        // row then leaves its gap on the left.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        SetChildAlongAxis(children[i], 0, startX + (cellSize_.x + spacing_.x) * x, cellSize_.x, 1);
        SetChildAlongAxis(children[i], 1, startY + (cellSize_.y + spacing_.y) * y, cellSize_.y, 1);
    }
}

}  // namespace Platform
