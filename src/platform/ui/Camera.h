// Camera.h: an orthographic view onto the world, for canvases drawn through a camera and for
// turning screen points into world points with one.
//
// The camera looks at its object's world position; `orthographicSize` is half the height of
// the view in world units, and the view fills the whole screen. Overlay canvases need no camera
// (their world units are screen pixels), which is how every screen of the game is built.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class Camera : public Behaviour {
public:
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }

    // World units → screen pixels (bottom-left origin) and back.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    float pixelsPerUnit() const;  // screen pixels per world unit

private:
    float orthographicSize_ = 5;
};

}  // namespace Platform
