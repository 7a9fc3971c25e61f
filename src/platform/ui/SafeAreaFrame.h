// SafeAreaFrame.h: keeps an element stretched over its parent (a full-screen canvas) to the
// part of the screen a phone layout may use: inside the safe area (notch, rounded corners) and,
// with `maxAspect` set, no wider than that shape of the area's height, centred, so a wide
// window shows a phone-shaped column.
//
// Left and right insets are made equal (the larger of the two): a frame whose sideways place is
// animated about its rest (a screen swiping in) comes back exactly where it stood. The frame
// follows screen and safe-area changes by itself (checked once a frame), and hands its insets
// to the ScreenCover components among its children, so their backgrounds still cover the whole
// screen.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class RectTransform;

// Distances from the edges of a rectangle, inward.
struct EdgeInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const EdgeInsets&) const = default;
};

class SafeAreaFrame : public UIBehaviour {
public:
    // The usable area in screen pixels (y up) of a screen with this safe area; `maxAspect`
    // (width / height) limits its width, 0 leaves it the safe area's width.
    static Rect AreaPixels(Vector2 screen, Rect safeArea, float maxAspect);
    // That area's insets from the screen's edges, in canvas units of `scaleFactor`.
    static EdgeInsets InsetsFor(Vector2 screen, Rect safeArea, float maxAspect, float scaleFactor);
    // Stretches `rect` over its parent inset by `insets`, and tells the ScreenCover components
    // of its children.
    static void Apply(RectTransform* rect, EdgeInsets insets);

    float maxAspect() const { return maxAspect_; }
    void set_maxAspect(float aspect);  // width / height; 0 (or less) for no limit
    // As last applied.
    EdgeInsets insets() const { return insets_; }
    // Applies the insets of the current screen now.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    float maxAspect_ = 0;
    EdgeInsets insets_;
    // What the insets were worked out from; a change re-applies them.
    Vector2 screen_{};
    Rect safe_{};
    float scale_ = 0;
};

}  // namespace Platform
