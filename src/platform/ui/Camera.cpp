// Camera.cpp: the orthographic mapping between world units and screen pixels.
#include "platform/ui/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Screen.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

Vector2 ScreenSize() {
    return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

float Camera::pixelsPerUnit() const {
    return ScreenSize().y / (2 * orthographicSize_);
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 eye = transform()->position().xy();
    return (world.xy() - eye) * pixelsPerUnit() + ScreenSize() * 0.5f;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 eye = transform()->position().xy();
    return Vector3((screen - ScreenSize() * 0.5f) / pixelsPerUnit() + eye);
}

}  // namespace Platform
