// SafeAreaFrame.cpp: the usable area of the screen, and an element kept over it.
#include "platform/ui/SafeAreaFrame.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenCover.h"

namespace Platform {

// Works out the usable screen area, converts it to insets in canvas units and stretches an element
// to them. Refresh records the screen size, safe area and canvas scale it used; LateUpdate
// compares these with the current values and refreshes again on a difference. The calculation is
// kept in static functions that depend on their arguments alone.
Rect SafeAreaFrame::AreaPixels(Vector2 screen, Rect safe, float maxAspect) {
    // Clamp the safe area into the screen first: a stale or odd one must not reach outside.
    const float xMin = std::clamp(safe.xMin(), 0.0f, screen.x);
    // The lower bound is xMin, not 0, so the edges cannot cross and the clamp's bounds stay in
    // order.
    const float xMax = std::clamp(safe.xMax(), xMin, screen.x);
    const float yMin = std::clamp(safe.yMin(), 0.0f, screen.y);
    const float yMax = std::clamp(safe.yMax(), yMin, screen.y);
    // On a 1000 pixel wide screen with a safe area from 40 to 980, the insets are 40 and 20; both
    // become 40, leaving a width of 920.
    const float side = std::max(xMin, screen.x - xMax);
    // An inset of more than half the screen would make the width negative, so it stops at 0.
    float width = std::max(0.0f, screen.x - 2 * side);
    const float height = yMax - yMin;
    if (maxAspect > 0) width = std::min(width, height * maxAspect);
    // Centred sideways only; vertically the area keeps the safe area's own bottom and height.
    return {(screen.x - width) / 2, yMin, width, height};
}

EdgeInsets SafeAreaFrame::InsetsFor(Vector2 screen, Rect safe, float maxAspect, float scaleFactor) {
    const Rect area = AreaPixels(screen, safe, maxAspect);
    // A scale of zero or less counts as 1, which avoids dividing by zero.
    const float s = scaleFactor > 0 ? scaleFactor : 1;
    return {area.xMin() / s, area.yMin() / s, (screen.x - area.xMax()) / s,
            (screen.y - area.yMax()) / s};
}

void SafeAreaFrame::Apply(RectTransform* rect, EdgeInsets insets) {
    if (!rect) return;
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_offsetMin({insets.left, insets.bottom});
    // Offsets point right and up from the anchors, so insets from the right and top are negated.
    rect->set_offsetMax({-insets.right, -insets.top});
    // Only direct children are told; a ScreenCover nested deeper gets no outset from here.
    for (int i = 0; i < rect->childCount(); ++i)
        if (auto* cover = rect->GetChild(i)->GetComponent<ScreenCover>()) cover->set_outset(insets);
}

void SafeAreaFrame::set_maxAspect(float aspect) {
    maxAspect_ = aspect > 0 ? aspect : 0;
    Refresh();
}

void SafeAreaFrame::Refresh() {
    screen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    safe_ = Screen::safeArea();
    scale_ = 1;
    if (auto* canvas = GetComponentInParent<Canvas>())
        if (Canvas* root = canvas->rootCanvas()) scale_ = root->scaleFactor();
    insets_ = InsetsFor(screen_, safe_, maxAspect_, scale_);
    Apply(transform(), insets_);
}

void SafeAreaFrame::OnEnable() {
    Refresh();
}

void SafeAreaFrame::LateUpdate() {
    float scale = 1;
    if (auto* canvas = GetComponentInParent<Canvas>())
        if (Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Must compare the same three inputs that Refresh stores, or a change would go unnoticed.
    if (screen != screen_ || !(Screen::safeArea() == safe_) || scale != scale_) Refresh();
}

}  // namespace Platform
