// RectTransform.h: the rectangle every game object has: anchors, pivot and offsets relative
// to the parent's rectangle, plus local scale and a rotation about z.
//
// Units are canvas units (the reference resolution once scaled). The local frame's origin is
// the pivot; `rect()` is the rectangle in that frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// 2D affine transform: [a c tx; b d ty].
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;  // this after o
    Affine2D Inverse() const;
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

class RectTransform : public Component {
public:
    RectTransform() = default;

    // --- Authored values ---
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    float localRotationZ() const { return rotationZ_; }  // degrees, counter-clockwise
    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_pivot(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_sizeDelta(Vector2 v);
    void set_localScale(Vector3 v);
    void set_localRotationZ(float degrees);
    // Anchors at one point and a fixed size.
    void SetAnchorsAndSize(Vector2 anchor, Vector2 size);
    // Stretches to fill the parent (anchors 0..1, zero offsets).
    void StretchToParent();

    // Offsets of the rectangle's corners from the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 = horizontal, 1 = vertical

    // --- Computed ---
    Rect rect() const;                 // in the local frame (origin at the pivot)
    Vector3 localPosition() const;     // pivot position in the parent's local frame
    void set_localPosition(Vector3 p);
    Affine2D localToParent() const;
    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 position() const;          // pivot in world (canvas root) units
    void set_position(Vector3 p);
    Vector3 lossyScale() const;
    // Corners in world units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;

    RectTransform* parentRect() const;
    // Size of the parent's rectangle; a root without a sizing canvas uses its own size delta.
    Vector2 parentSize() const;

    // Root rectangles (canvases) have their size set by the screen.
    void SetRootSize(Vector2 size);
    bool hasRootSize() const { return hasRootSize_; }

    // Bumps whenever anything that moves or resizes the rectangle changes (here or above).
    unsigned version() const { return version_; }
    // For the tree: keep the world placement across a parent change.
    void CaptureWorld();
    void RestoreWorld();

private:
    void Changed(bool sizeChanged);
    void NotifySizeChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    float rotationZ_ = 0;
    bool hasRootSize_ = false;
    Vector2 rootSize_{};
    unsigned version_ = 0;
    // Captured by CaptureWorld.
    Vector2 capturedWorldPos_{};
    float capturedWorldRot_ = 0;
    Vector2 capturedWorldScale_{1, 1};
};

}  // namespace Platform
