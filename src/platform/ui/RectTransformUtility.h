// RectTransformUtility.h: conversions between screen points and rectangles.
//
// Screen points are pixels with the origin at the bottom-left. `camera` is the canvas's event
// camera: null for an overlay canvas (world units are screen pixels there).
#pragma once

#include "platform/core/Math.h"

namespace Platform {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of `rect`'s local frame (origin at its pivot) under the screen point. False when
    // the rectangle is degenerate (a zero scale), with `local` set to zero.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    // The world point in `rect`'s plane under the screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& world);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // Inside the rectangle's (possibly rotated) area; the left and bottom edges count as inside,
    // the right and top edges do not.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace Platform
