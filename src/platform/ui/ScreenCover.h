// ScreenCover.h: lays a background over the whole screen from inside a frame: it stretches over
// its parent pushed out by `outset` (the insets its SafeAreaFrame parent stands in from the
// screen's edges) and, when its Image shows a picture, grows past that on one axis to keep the
// picture's shape, centred: the picture is cropped at the edges, never stretched.
//
// The element moves with its parent (a screen swiping in takes its background along). It
// follows size, outset and picture changes by itself, checked once a frame.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/SafeAreaFrame.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class ScreenCover : public UIBehaviour {
public:
    EdgeInsets outset() const { return outset_; }
    void set_outset(EdgeInsets outset);

    // The offsets from the parent's edges (y up, as RectTransform::offsetMin/offsetMax) that
    // cover the parent pushed out by `outset` with a picture of `pictureSize` (zero: any shape).
    static void CoverOffsets(Vector2 parentSize, EdgeInsets outset, Vector2 pictureSize,
                             Vector2& offsetMin, Vector2& offsetMax);

    // Lays the element out now.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    Vector2 PictureSize() const;

    EdgeInsets outset_;
    // What the element was last laid out from.
    Vector2 parentSize_{-1, -1};
    Vector2 picture_{};
    EdgeInsets laidOutset_;
};

}  // namespace Platform
