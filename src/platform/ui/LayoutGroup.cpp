// LayoutGroup.cpp: the shared group machinery and the horizontal and vertical groups.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

// Measures a group's children and places them in a row or column, one axis at a time. The
// calculation step collects the children, records their sizes and stores the totals; the set step
// then shares the group's actual size among them using those records. Calculation must therefore
// come before setting on each axis. ChildrenChanged keeps a hash of the child list so that changes
// can be noticed between layouts, and SetDirty queues a new layout.
uint64_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// --- LayoutGroup ---

void LayoutGroup::set_padding(RectOffset p) {
    SetProperty(padding_, p);
}
void LayoutGroup::set_childAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutGroup::OnEnable() {
    if (UIRenderer* r = UIRenderer::Get()) r->RegisterLayoutGroup(this);
    // ChildrenChanged never stores 0, so this reset makes its next call report a change.
    childSignature_ = 0;
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (UIRenderer* r = UIRenderer::Get()) r->UnregisterLayoutGroup(this);
    // The enclosing layout (if any) no longer hears this group's sizes.
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // The children are placed from the group's own size, so a resize means placing them again.
    SetDirty();
}

// Rebuilds the list in sibling order, which is also the order of placement. It holds plain
// pointers, so it has to be collected afresh when children may have come or gone.
void LayoutGroup::CollectChildren() {
    children_.clear();
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->activeSelf() || LayoutUtility::IgnoresLayout(child)) continue;
        children_.push_back(child->transform());
    }
}

// Compares a hash of the children with the one from the previous call and stores the new one, so
// asking twice without a change gives false the second time. The hash depends on order, so moving
// a child among its siblings counts as a change.
bool LayoutGroup::ChildrenChanged() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    GameObject* go = gameObject();
    // Sizes are included just for axes the group does not control, where a child's own size feeds
    // the layout. On a controlled axis the group writes the size itself, and its own writes would
    // look like changes.
    bool keepW = !ControlsChildSize(0), keepH = !ControlsChildSize(1);
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        mix(reinterpret_cast<uintptr_t>(child));
        mix(child->activeSelf() ? 1 : 2);
        if (!child->activeSelf()) continue;
        if (keepW || keepH) {
            Rect r = child->transform()->rect();
            if (keepW) mix(FloatBits(r.width));
            if (keepH) mix(FloatBits(r.height));
        }
    }
    if (h == 0) h = 1;  // 0 means "never checked"
    bool changed = h != childSignature_;
    childSignature_ = h;
    return changed;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Returns the distance from the left or top edge at which content of this size starts. With size
// 200, padding 10 and 10, content 100 and fraction 0.5, the surplus is 80 and the result 10 + 40 =
// 50. Content that is too large gives a negative surplus and can start before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    float padded = requiredSpace + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = transform()->rect().size()[axis];
    float surplus = available - padded;
    float fraction =
        axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * fraction;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos,
                                            float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, child->rect().size()[axis], scaleFactor);
}

// --- HorizontalOrVerticalLayoutGroup ---

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    RectTransform* child, int axis) const {
    ChildSizes s;
    if (controlSize_[axis]) {
        LayoutUtility::GetSizes(child->gameObject(), axis, s.min, s.preferred, s.flexible);
    } else {
        // An uncontrolled child keeps its current size, so minimum and preferred are equal and it
        // cannot shrink in the sharing below.
        s.min = s.preferred = child->rect().size()[axis];
        s.flexible = 0;
    }
    // Forced expansion gives the child a share of at least 1, even if it asked for none or had a
    // negative value.
    if (forceExpand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
    s.scale = useScale_[axis] ? child->localScale()[axis] : 1.0f;
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    // True when this axis runs across the stacking direction: the width of a vertical group or the
    // height of a horizontal one. Across, the largest child decides the totals; along, the
    // children add up.
    bool across = vertical_ != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const auto& children = rectChildren();
    auto& sizes = sizes_[axis];
    sizes.clear();
    for (RectTransform* child : children) {
        ChildSizes s = GetChildSizes(child, axis);
        // Stored unscaled and in child order; SetChildrenAlongAxis pairs sizes_[axis][i] with
        // child i.
        sizes.push_back(s);
        float min = s.min * s.scale, preferred = s.preferred * s.scale,
              flexible = s.flexible * s.scale;
        if (across) {
            totalMin = std::max(totalMin, min + padding);
            totalPreferred = std::max(totalPreferred, preferred + padding);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off. Three children of 50
    // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. Without children the total is just
    // the padding.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps the preferred total from falling below the minimum, so the range used for
    // interpolation when placing is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = transform()->rect().size()[axis];
    bool across = vertical_ != (axis == 1);
    float fraction =
        axis == 0 ? HorizontalFraction(childAlignment()) : VerticalFraction(childAlignment());
    const auto& children = rectChildren();
    // The sizes the calculation step read; read them again if the children changed since.
    auto& sizes = sizes_[axis];
    if (sizes.size() != children.size()) {
        sizes.clear();
        for (RectTransform* child : children) sizes.push_back(GetChildSizes(child, axis));
    }
    bool control = controlSize_[axis];
    if (across) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const ChildSizes& s = sizes[i];
            // A flexible child fills the inner space, others stop at their preferred size, and
            // neither goes below its minimum. With minimum 40, preferred 60 and inner 100 the
            // result is 60, or 100 if flexible; with inner 30 it is 40 and the child overflows.
            float space = std::max(s.min, std::min(inner, s.flexible > 0 ? inner : s.preferred));
            float start = GetStartOffset(axis, space * s.scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, space, s.scale);
            } else {
                // The child keeps its size and is aligned inside the space reserved for it: 40 in
                // a space of 100 at fraction 0.5 and scale 1 moves by 30.
                float own = child->rect().size()[axis];
                SetChildAlongAxisKeepSize(child, axis, start + (space - own) * s.scale * fraction,
                                          s.scale);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexMultiplier = 0;
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With no flexible child the block is aligned as a whole, which also avoids dividing by
        // zero. Padding is subtracted because GetStartOffset adds it again.
        if (totalFlexible == 0) {
            pos = GetStartOffset(
                axis, totalPreferred - (axis == 0 ? padding().horizontal() : padding().vertical()));
        } else {
            // Extra space per unit of flexibility: size 300, preferred 200 and flexible total 2
            // give 50, so a child with flexible 1 grows by 50.
            flexMultiplier = surplus / totalFlexible;
        }
    }
    float minToPreferred = 0;
    // Between minimum and preferred, the children grow by the same fraction. Size 150 with totals
    // 100 and 200 gives 0.5, so a child of 20 to 60 gets 40. Below the minimum the clamp gives 0
    // and the children overflow. Equal totals skip the division.
    if (totalMin != totalPreferred)
        minToPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const ChildSizes& s = sizes[i];
        float childSize =
            Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, s.scale);
        } else {
            float own = child->rect().size()[axis];
            SetChildAlongAxisKeepSize(child, axis, pos + (childSize - own) * fraction, s.scale);
        }
        // Advances by the scaled size, matching the scaled totals from CalcAlongAxis.
        pos += childSize * s.scale + spacing_;
    }
}

// --- HorizontalLayoutGroup / VerticalLayoutGroup ---

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // The list is collected again because children may have changed since the horizontal step;
    // CalcAlongAxis then refills the vertical sizes to match it.
    CollectChildren();
    CalcAlongAxis(1);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call collects the children and must come first, since CalcAlongAxis reads that
    // list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalcAlongAxis(1);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

}  // namespace Platform
