// SceneBuilding.h: the small helpers the scene builders place and dress their elements with,
// in the layout's reference units (1080 × 1920, from the top-left corner, y down).
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Wordwheel::Scenes::Build {

// Points of the parent's rectangle an element hangs from (normalised, y up).
namespace Anchor {
inline constexpr Platform::Vector2 kTopLeft{0, 1};
inline constexpr Platform::Vector2 kTopRight{1, 1};
inline constexpr Platform::Vector2 kBottomLeft{0, 0};
inline constexpr Platform::Vector2 kBottom{0.5f, 0};
inline constexpr Platform::Vector2 kBottomRight{1, 0};
inline constexpr Platform::Vector2 kCenter{0.5f, 0.5f};
}  // namespace Anchor

Platform::GameObject* Node(const std::string& name, Platform::GameObject* parent);

// Centres the element on `center` of the full-screen layout with `size`, hanging from `anchor`
// of its (full-screen) parent, so the distance to that point of the screen stays as laid out.
void Place(Platform::GameObject* go, Platform::Vector2 center, Platform::Vector2 size,
           Platform::Vector2 anchor);
// Centres the element `offset` from its parent's centre (y up) with `size`.
void PlaceInParent(Platform::GameObject* go, Platform::Vector2 offset, Platform::Vector2 size);
// The canvas scaler of every screen-filling canvas: the 1080 × 1920 layout always fits the
// screen's safe area (Expand), so a taller screen gives it more height and a wider one more
// width, never less of either.
void AddPhoneScaler(Platform::GameObject* canvas);
// Keeps a full-screen element (a screen, the top bar) to the phone-shaped play area: inside the
// safe area, no wider than the layout's 9:16, centred.
void AddPlayArea(Platform::GameObject* go);
// Stretches the element over its parent, inset by `inset` on every side.
void Fill(Platform::GameObject* go, float inset = 0);

// An image showing `sprite` (plain `color` without one), not a raycast target unless asked.
Platform::Image* AddImage(Platform::GameObject* go,
                          const std::shared_ptr<const Platform::Sprite>& sprite,
                          Platform::Color color, bool sliced = false, bool raycast = false);
Platform::Text* AddText(Platform::GameObject* go, const std::string& text, int size,
                        Platform::Color color, bool bold = true,
                        Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);

}  // namespace Wordwheel::Scenes::Build
