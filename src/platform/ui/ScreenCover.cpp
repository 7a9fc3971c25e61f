// ScreenCover.cpp: a background covering the screen, cropped to keep its picture's shape.
#include "platform/ui/ScreenCover.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"

namespace Platform {

// Stretches an element over its parent plus an outset, then enlarges it on one axis to match its
// picture's proportions. Refresh gathers the inputs, has CoverOffsets compute the edges and
// applies them. It also records those inputs, which LateUpdate checks to decide whether to lay out
// again.
void ScreenCover::set_outset(EdgeInsets outset) {
    outset_ = outset;
    Refresh();
}

void ScreenCover::CoverOffsets(Vector2 parentSize, EdgeInsets outset, Vector2 pictureSize,
                               Vector2& offsetMin, Vector2& offsetMax) {
    offsetMin = {-outset.left, -outset.bottom};
    offsetMax = {outset.right, outset.top};
    const float width = parentSize.x + outset.left + outset.right;
    const float height = parentSize.y + outset.bottom + outset.top;
    // Without a usable picture or area the plain outset rectangle stands, and the divisions below
    // are avoided.
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || width <= 0 || height <= 0) return;
    const float aspect = pictureSize.x / pictureSize.y;
    // A 1000 by 2000 area with a square picture has ratio 0.5 against 1, so the width grows by 500
    // on each side to 2000 by 2000.
    if (width / height > aspect) {
        const float grow = (width / aspect - height) / 2;  // taller than the screen
        offsetMin.y -= grow;
        offsetMax.y += grow;
    } else {
        const float grow = (height * aspect - width) / 2;  // wider than the screen
        offsetMin.x -= grow;
        offsetMax.x += grow;
    }
}

Vector2 ScreenCover::PictureSize() const {
    if (auto* image = GetComponent<Image>())
        if (image->sprite()) return image->sprite()->size();
    return {};
}

void ScreenCover::Refresh() {
    RectTransform* t = transform();
    // Leaves laidOutset_ untouched, so LateUpdate can still notice a new outset later.
    if (!t) return;
    parentSize_ = t->parentSize();
    picture_ = PictureSize();
    laidOutset_ = outset_;
    Vector2 min, max;
    CoverOffsets(parentSize_, outset_, picture_, min, max);
    t->set_anchorMin({0, 0});
    t->set_anchorMax({1, 1});
    t->set_offsetMin(min);
    t->set_offsetMax(max);
}

void ScreenCover::OnEnable() {
    Refresh();
}

void ScreenCover::LateUpdate() {
    const RectTransform* t = transform();
    if (t &&
        (t->parentSize() != parentSize_ || PictureSize() != picture_ || !(outset_ == laidOutset_)))
        Refresh();
}

}  // namespace Platform
