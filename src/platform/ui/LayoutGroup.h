// LayoutGroup.h: layout groups that place their children's rectangles: the shared base, and the
// horizontal and vertical groups (children in one row or one column).
//
// A group takes its active children that do not ignore layout, in sibling order. Along its
// axis a horizontal or vertical group gives each child its minimum size, then shares the room
// up to the preferred sizes in proportion, then hands what is left to the flexible sizes; if
// nothing is flexible and room is left, the whole row is placed by childAlignment. Across the
// axis each child gets the inner size (clamped between its minimum and, unless flexible, its
// preferred size) and is aligned by childAlignment.
//   childControlWidth/Height   the group sets the child's size; otherwise the child keeps its
//                              current size (and that size is what the group asks for itself)
//   childForceExpandWidth/Height  every child counts as flexible (at least 1)
//   childScaleWidth/Height     the child's local scale counts in its size
// Children are re-anchored to the group's top-left corner; the group drives their position
// (and size when it controls it), so set those through the group, not on the children.
// The group's own min/preferred/flexible sizes (for a ContentSizeFitter or an enclosing group)
// are its children's, plus padding and spacing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void set_padding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a);

    // ILayoutElement: the sizes computed by the last CalculateLayoutInput* call.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Queues this group's layout for the next layout pass.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    // For the layout pass: true when the set of laid-out children (or, for children whose size
    // the group does not control, their sizes) changed since the last check.
    bool ChildrenChanged();

protected:
    LayoutGroup() = default;
    // Fills rectChildren() with the children that take part, in order.
    void CollectChildren();
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where a block of `requiredSpace` starts along `axis` inside the padded rectangle.
    float GetStartOffset(int axis, float requiredSpace) const;
    // Places a child along one axis: inset from the top/left edge, with a size (the group's
    // size control decides whether `size` is applied or the current one kept).
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                           float scaleFactor);
    void SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scaleFactor);
    // Whether the group sets children's sizes along an axis (grids always do).
    virtual bool ControlsChildSize(int axis) const = 0;
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;  // valid during one layout pass only
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
    uint64_t childSignature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float v) { SetProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
    void set_childForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void set_childControlWidth(bool v) { SetProperty(controlSize_[0], v); }
    void set_childControlHeight(bool v) { SetProperty(controlSize_[1], v); }
    bool childScaleWidth() const { return useScale_[0]; }
    bool childScaleHeight() const { return useScale_[1]; }
    void set_childScaleWidth(bool v) { SetProperty(useScale_[0], v); }
    void set_childScaleHeight(bool v) { SetProperty(useScale_[1], v); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    bool ControlsChildSize(int axis) const override { return controlSize_[axis]; }
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    struct ChildSizes {
        float min, preferred, flexible, scale;
    };
    ChildSizes GetChildSizes(RectTransform* child, int axis) const;

    bool vertical_;
    std::vector<ChildSizes>
        sizes_[2];  // per axis, from the last CalcAlongAxis, for SetChildrenAlongAxis
    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool useScale_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace Platform
