// RectTransformUtility.cpp: screen points into rectangles and back.
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/ui/Camera.h"

namespace Platform {
namespace {

// Converts points between screen pixels, world space and a rectangle's local frame. A screen point
// first becomes a world point, through the camera or unchanged when there is none, and the inverse
// of the rectangle's matrix then takes it into local space. The containment test builds on that
// path, so it fails wherever the conversion fails.
Vector2 ScreenToWorld(const Camera* camera, Vector2 screen) {
    return camera ? camera->ScreenToWorldPoint(screen).xy() : screen;
}

// Tests the determinant, which the inverse divides by. A scale of (0, 1) gives 0 and is refused; a
// uniform scale of 0.001 gives 1e-6 and passes.
bool Invertible(const Affine2D& m) {
    return std::fabs(m.a * m.d - m.b * m.c) >= 1e-12f;
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& local) {
    local = {};
    if (!rect) return false;
    Affine2D toWorld = rect->localToWorld();
    if (!Invertible(toWorld)) return false;
    local = toWorld.Inverse().Apply(ScreenToWorld(camera, screenPoint));
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& world) {
    world = {};
    if (!rect) return false;
    // The rectangle's matrix is not read, so a zero scale succeeds here, unlike in the local
    // version.
    world = Vector3(ScreenToWorld(camera, screenPoint));
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world) : world.xy();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Comparing in local space lets an upright rectangle test serve rotated elements too.
    return rect->rect().Contains(local);
}

}  // namespace Platform
