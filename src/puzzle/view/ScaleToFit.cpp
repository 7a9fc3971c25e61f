// ScaleToFit.cpp: the uniform shrink of an element to its parent's rectangle.
#include "puzzle/view/ScaleToFit.h"

#include <algorithm>

#include "platform/core/RectTransform.h"

namespace Tessary {

float ScaleToFit::ScaleFor(float width, float height, float parentWidth, float parentHeight) {
    if (width <= 0 || height <= 0 || parentWidth <= 0 || parentHeight <= 0) return 1.0f;
    return std::min({1.0f, parentWidth / width, parentHeight / height});
}

void ScaleToFit::Fit() {
    Platform::RectTransform* own = rectTransform();
    Platform::RectTransform* parent = own ? own->parentRect() : nullptr;
    if (!parent) return;
    const Platform::Rect r = own->rect();
    const Platform::Rect p = parent->rect();
    // A collapsed rectangle (an empty board, a parent not laid out yet) says nothing about fit.
    if (r.width <= 0 || r.height <= 0 || p.width <= 0 || p.height <= 0) return;
    const float s = ScaleFor(r.width, r.height, p.width, p.height);
    own->set_localScale({s, s, 1});
}

void ScaleToFit::OnRectTransformDimensionsChange() {
    Fit();
}

}  // namespace Tessary
