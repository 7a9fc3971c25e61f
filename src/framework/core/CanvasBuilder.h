// CanvasBuilder.h: the framework's canvas builder: overlay canvases, texts, buttons, toggles,
// input fields and scroll views made in code, for the framework's own screens (the diagnostics
// menu, its access gate and the test helper) that ship without authored assets.
//
// Rectangles are given in the canvas's reference units (1080 × 1920), from the parent's top-left
// corner with y running down, the way the menus are drawn on paper. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
}  // namespace Platform

namespace Kelda {

class CanvasBuilder {
public:
    static constexpr Platform::Vector2 kReference{1080, 1920};

    // A screen-space overlay canvas scaled from the reference size, in `scene` (or persistent
    // under the service container when `scene` is invalid).
    static Platform::GameObject* Canvas(const std::string& name, int sortingOrder,
                                        Platform::Scene scene = {});
    // An empty element at `rect` (x, y, width, height) of the parent, from its top-left.
    static Platform::GameObject* Element(const std::string& name, Platform::GameObject* parent,
                                         Platform::Rect rect);
    // An element stretched over its parent between the normalised anchors (y up).
    static Platform::GameObject* Stretched(const std::string& name, Platform::GameObject* parent,
                                           Platform::Vector2 anchorMin,
                                           Platform::Vector2 anchorMax);
    static Platform::Image* Panel(Platform::GameObject* go, Platform::Color color,
                                  bool blocksInput = true);
    static Platform::Text* Label(
        Platform::GameObject* go, const std::string& text, int size,
        Platform::Color color = {1, 1, 1, 1},
        Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    static Platform::Button* Button(Platform::GameObject* parent, const std::string& label,
                                    Platform::Rect rect, std::function<void()> onClick);
    static Platform::Toggle* Toggle(Platform::GameObject* parent, const std::string& label,
                                    Platform::Rect rect, bool on,
                                    std::function<void(bool)> onChanged);
    // A digits-only field shown masked.
    static Platform::InputField* CodeField(Platform::GameObject* parent, Platform::Rect rect,
                                           int characterLimit);

    static constexpr Platform::Color kControl{0.22f, 0.29f, 0.33f, 1};
    static constexpr Platform::Color kControlOn{0.2f, 0.55f, 0.3f, 1};
};

}  // namespace Kelda
