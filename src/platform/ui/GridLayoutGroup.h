// GridLayoutGroup.h: a layout group that places its children in equal cells, row by row (or
// column by column), with a fixed column count, a fixed row count or as many as fit.
//
// Every child is made exactly cellSize; cells are `spacing` apart; the block of cells is
// placed inside the padded rectangle by childAlignment. startCorner picks the corner the first
// cell sits in, startAxis whether the cells fill a row (Horizontal) or a column first.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 v) { SetProperty(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c) { SetProperty(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a) { SetProperty(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) { SetProperty(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    bool ControlsChildSize(int) const override { return true; }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Platform
