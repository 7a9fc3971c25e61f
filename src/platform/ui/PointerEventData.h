// PointerEventData.h: what the event system tells a handler about a pointer: where it is and
// was pressed, what it pressed, drags and is over, and the raycast hits behind those answers.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {

class Camera;
class Canvas;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;                   // the root canvas drawing it
    const Camera* eventCamera = nullptr;  // null for overlay canvases
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw position; higher is on top
    int index = 0;  // place in the hit list, 0 = top-most
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // -1 left mouse button, -2 right, -3 middle, 0.. touches
    InputButton button = InputButton::Left;
    Vector2 position;       // now, screen pixels (bottom-left origin)
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the press handler of the current press
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> lastPress;        // the press handler of the previous press
    Ref<GameObject> pointerDrag;      // the drag handler of the current press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // a release over pointerPress still clicks
    bool dragging = false;
    bool useDragThreshold = true;  // false: the drag starts with the first move
    int clickCount = 0;            // 2 for a double click
    float clickTime = 0;           // unscaled time of the last press

    const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }

    // A handler may mark the event used; the event system does not read it.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace Platform
