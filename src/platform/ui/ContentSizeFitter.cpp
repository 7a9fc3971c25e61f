// ContentSizeFitter.cpp: sizing a rectangle to its own content.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform {

void ContentSizeFitter::set_horizontalFit(FitMode mode) {
    if (fit_[0] == mode) return;
    fit_[0] = mode;
    SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode mode) {
    if (fit_[1] == mode) return;
    fit_[1] = mode;
    SetDirty();
}

void ContentSizeFitter::HandleAxis(int axis) {
    FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                          : LayoutUtility::GetPreferredSize(gameObject(), axis);
    transform()->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}
void ContentSizeFitter::OnRectTransformDimensionsChange() {
    SetDirty();
}

}  // namespace Platform
