// SceneBuilding.cpp: placing elements by the layout's reference units, and dressing them.
#include "game/scenes/SceneBuilding.h"

#include "game/scenes/GameSceneLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeAreaFrame.h"
#include "platform/ui/Text.h"

namespace Wordwheel::Scenes::Build {

using Platform::Vector2;

// Turns positions and sizes in the layout's reference units into rect transforms, and adds the
// components that dress an element. A builder makes an element with Node, positions it with Place,
// PlaceInParent or Fill, then gives it an image or a text; no state is kept between calls, so all
// results live on the object passed in. Place, AddPhoneScaler and AddPlayArea all work from
// Layout::kReference, which keeps placement, scaling and the play area's proportions in agreement.
Platform::GameObject* Node(const std::string& name, Platform::GameObject* parent) {
    return Platform::GameObject::Create(name, parent);
}

void Place(Platform::GameObject* go, Vector2 center, Vector2 size, Vector2 anchor) {
    Platform::RectTransform* t = go->transform();
    t->set_anchorMin(anchor);
    t->set_anchorMax(anchor);
    t->set_pivot({0.5f, 0.5f});
    // Both anchors are the same point, so sizeDelta is the element's full size and not a margin
    // added to the parent's.
    t->set_sizeDelta(size);
    // The layout's y runs down from the top; rectangles measure y up from the bottom.
    const Vector2 fromBottomLeft{center.x, Layout::kReference.y - center.y};
    // Subtracting the anchor's own point leaves the offset from it: with the 1080 × 1920
    // reference, a centre of (980, 1820) hung from the bottom right (1, 0) becomes (980, 100),
    // then (-100, 100).
    t->set_anchoredPosition({fromBottomLeft.x - anchor.x * Layout::kReference.x,
                             fromBottomLeft.y - anchor.y * Layout::kReference.y});
}

void PlaceInParent(Platform::GameObject* go, Vector2 offset, Vector2 size) {
    Platform::RectTransform* t = go->transform();
    t->set_anchorMin({0.5f, 0.5f});
    t->set_anchorMax({0.5f, 0.5f});
    t->set_pivot({0.5f, 0.5f});
    t->set_sizeDelta(size);
    t->set_anchoredPosition(offset);
}

void AddPhoneScaler(Platform::GameObject* canvas) {
    auto* scaler = canvas->AddComponent<Platform::CanvasScaler>();
    scaler->set_referenceResolution(Layout::kReference);
    scaler->set_screenMatchMode(Platform::CanvasScaler::ScreenMatchMode::Expand);
    scaler->set_fitSafeArea(true);
}

void AddPlayArea(Platform::GameObject* go) {
    go->AddComponent<Platform::SafeAreaFrame>()->set_maxAspect(Layout::kReference.x /
                                                               Layout::kReference.y);
}

void Fill(Platform::GameObject* go, float inset) {
    Platform::RectTransform* t = go->transform();
    t->StretchToParent();
    t->set_offsetMin({inset, inset});
    // The offsets run from the parent's corners, so the top-right one has to be negative to move
    // inwards.
    t->set_offsetMax({-inset, -inset});
}

Platform::Image* AddImage(Platform::GameObject* go,
                          const std::shared_ptr<const Platform::Sprite>& sprite,
                          Platform::Color color, bool sliced, bool raycast) {
    auto* image = go->AddComponent<Platform::Image>();
    image->set_sprite(sprite);
    if (sliced) image->set_type(Platform::Image::Type::Sliced);
    image->set_color(color);
    image->set_raycastTarget(raycast);
    return image;
}

Platform::Text* AddText(Platform::GameObject* go, const std::string& text, int size,
                        Platform::Color color, bool bold, Platform::TextAnchor alignment) {
    auto* t = go->AddComponent<Platform::Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_fontStyle(bold ? Platform::FontStyle::Bold : Platform::FontStyle::Normal);
    t->set_color(color);
    t->set_alignment(alignment);
    t->set_horizontalOverflow(Platform::HorizontalWrapMode::Overflow);
    t->set_verticalOverflow(Platform::VerticalWrapMode::Overflow);
    // Text takes no raycasts, so a label that fills a button leaves the press to the button's
    // image.
    t->set_raycastTarget(false);
    return t;
}

}  // namespace Wordwheel::Scenes::Build
