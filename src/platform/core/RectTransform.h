// RectTransform.h: the rectangle every game object has: anchors, pivot and offsets relative
// to the parent's rectangle, plus local scale and a rotation about z.
//
// Units are canvas units (the reference resolution once scaled). The local frame's origin is
// the pivot; `rect()` is the rectangle in that frame. Under an overlay canvas, world units are
// screen pixels (origin bottom-left), so `position()` is where the pivot is on screen.
//
// Computed values (rect, world transform) are cached; any change to any rectangle (or to the
// tree's parenting) invalidates every cache at once, so reading them is cheap between changes.
// Size changes reach OnRectTransformDimensionsChange of the rectangle's own components and,
// through stretched children, of every rectangle whose size follows it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class UIBehaviour;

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
    enum class Edge { Left, Right, Top, Bottom };
    // Anchors the rectangle to one edge of its parent along that edge's axis, `inset` away from
    // it and `size` long (what layout groups do to their children). `scale` is the local scale
    // on that axis when the inset should reach the scaled rectangle's edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size, float scale = 1);

    // --- Computed ---
    Rect rect() const;              // in the local frame (origin at the pivot)
    Vector3 localPosition() const;  // pivot position in the parent's local frame
    void set_localPosition(Vector3 p);
    Affine2D localToParent() const;
    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 position() const;  // pivot in world (canvas root) units
    void set_position(Vector3 p);
    Vector3 lossyScale() const;
    // Corners in world units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;

    // --- Tree (forwards to the game object) ---
    RectTransform* parentRect() const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    int childCount() const;
    RectTransform* GetChild(int index) const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    // Size of the parent's rectangle; a root without a sizing canvas uses its own size delta.
    Vector2 parentSize() const;

    // Root rectangles (canvases) have their size set by the screen, and are placed in the world
    // by themselves: the objects above them do not move or scale them.
    void SetRootSize(Vector2 size);
    void ClearRootSize();  // back to anchors and size delta (a canvas that stopped being a root)
    bool hasRootSize() const { return hasRootSize_; }

    // Bumps whenever one of this rectangle's own values changes.
    unsigned version() const { return version_; }
    // Bumps whenever any rectangle anywhere changes, or an object changes parent.
    static uint64_t geometryEpoch() { return s_epoch; }
    // For the tree: keep the world placement across a parent change.
    void CaptureWorld();
    void RestoreWorld();

    void OnTransformParentChanged() override;

    // Interface components on this object, in the order they were added. They register
    // themselves (UIBehaviour), so the interface layer's walks read this instead of testing
    // the type of every component.
    const std::vector<UIBehaviour*>& uiBehaviours() const { return uiBehaviours_; }
    void AddUIBehaviour(UIBehaviour* b) { uiBehaviours_.push_back(b); }
    void RemoveUIBehaviour(UIBehaviour* b) { std::erase(uiBehaviours_, b); }

private:
    void Changed(bool sizeChanged);
    void NotifySizeChanged();
    // The rectangle whose frame this one is placed in: the parent, except for root rectangles.
    RectTransform* frameParent() const { return hasRootSize_ ? nullptr : parentRect(); }

    static inline uint64_t s_epoch = 1;
    mutable uint64_t rectEpoch_ = 0;
    mutable Rect rectCache_;
    mutable uint64_t worldEpoch_ = 0;
    mutable Affine2D worldCache_;
    std::vector<UIBehaviour*> uiBehaviours_;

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
