// LayoutRebuilder.h: the layout pass. Marking an element queues the root of the layout it
// belongs to; the queue is rebuilt once per frame in the layout phase (before drawing), or at
// once on request.
//
// The root of a mark is the element itself, or the highest ancestor reached by climbing while
// the parent has an enabled layout group. Marks while that same root is being rebuilt are
// dropped (the rebuild is setting those sizes itself); marks for other roots are rebuilt in the
// same pass.
#pragma once

#include "platform/core/Math.h"

namespace Platform {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out `rect`'s subtree now, as a root, whatever its parents are.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

// Reading an object's combined layout sizes (over its enabled ILayoutElement components).
class LayoutUtility {
public:
    // All three at once (one pass over the object's elements); preferred is at least min.
    static void GetSizes(const GameObject* go, int axis, float& min, float& preferred,
                         float& flexible);
    static float GetMinSize(const GameObject* go, int axis);
    static float GetPreferredSize(const GameObject* go, int axis);  // at least the minimum
    static float GetFlexibleSize(const GameObject* go, int axis);
    static float GetMinWidth(const GameObject* go) { return GetMinSize(go, 0); }
    static float GetMinHeight(const GameObject* go) { return GetMinSize(go, 1); }
    static float GetPreferredWidth(const GameObject* go) { return GetPreferredSize(go, 0); }
    static float GetPreferredHeight(const GameObject* go) { return GetPreferredSize(go, 1); }
    static float GetFlexibleWidth(const GameObject* go) { return GetFlexibleSize(go, 0); }
    static float GetFlexibleHeight(const GameObject* go) { return GetFlexibleSize(go, 1); }
    // True when a parent group should leave `go` out.
    static bool IgnoresLayout(const GameObject* go);
};

}  // namespace Platform
