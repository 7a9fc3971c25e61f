// CanvasBuilder.cpp: the elements of the framework's code-built screens.
#include "framework/core/CanvasBuilder.h"

#include "framework/core/ServiceContainer.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace Kelda {
namespace {}  // namespace

// Builds the objects of code-made screens out of a few small steps. Canvas makes the root, Element
// and Stretched place an empty child, and Panel and Label put an image or a text on it. Button,
// Toggle and CodeField combine these: a background image serves as the control's target graphic,
// and a text child is stretched over it.
Platform::GameObject* CanvasBuilder::Canvas(const std::string& name, int sortingOrder,
                                            Platform::Scene scene) {
    Platform::GameObject* go =
        scene.IsValid() ? Platform::GameObject::CreateInScene(name, scene)
                        : Platform::GameObject::Create(name, ServiceContainer::container());
    auto* canvas = go->AddComponent<Platform::Canvas>();
    canvas->set_renderMode(Platform::RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingOrder(sortingOrder);
    // Scaling from the reference size is what lets the rectangles below be written in 1080 × 1920
    // units on any screen.
    go->AddComponent<Platform::CanvasScaler>()->set_referenceResolution(kReference);
    return go;
}

Platform::GameObject* CanvasBuilder::Element(const std::string& name, Platform::GameObject* parent,
                                             Platform::Rect rect) {
    Platform::GameObject* go = Platform::GameObject::Create(name, parent);
    Platform::RectTransform* t = go->transform();
    // Anchors and pivot all sit at the top-left corner, where y runs up, hence the negated y
    // below. A rect of {20, 100, 600, 60} gets position (20, -100), so its top edge lies 100 under
    // the parent's top. As the two anchors coincide, sizeDelta is the plain size.
    t->set_anchorMin({0, 1});
    t->set_anchorMax({0, 1});
    t->set_pivot({0, 1});
    t->set_sizeDelta({rect.width, rect.height});
    t->set_anchoredPosition({rect.x, -rect.y});
    return go;
}

Platform::GameObject* CanvasBuilder::Stretched(const std::string& name,
                                               Platform::GameObject* parent,
                                               Platform::Vector2 anchorMin,
                                               Platform::Vector2 anchorMax) {
    Platform::GameObject* go = Platform::GameObject::Create(name, parent);
    Platform::RectTransform* t = go->transform();
    t->set_anchorMin(anchorMin);
    t->set_anchorMax(anchorMax);
    // Zero offsets lay the edges exactly on the anchors, so the element follows its parent's size.
    // Anchors {0, 0} to {1, 0.12} in a parent 60 high give a strip 7.2 high along the bottom.
    t->set_offsetMin({0, 0});
    t->set_offsetMax({0, 0});
    return go;
}

Platform::Image* CanvasBuilder::Panel(Platform::GameObject* go, Platform::Color color,
                                      bool blocksInput) {
    auto* image = go->AddComponent<Platform::Image>();
    image->set_color(color);
    // When false, presses pass through the image to whatever lies behind it.
    image->set_raycastTarget(blocksInput);
    return image;
}

Platform::Text* CanvasBuilder::Label(Platform::GameObject* go, const std::string& text, int size,
                                     Platform::Color color, Platform::TextAnchor alignment) {
    auto* t = go->AddComponent<Platform::Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_color(color);
    t->set_alignment(alignment);
    t->set_supportRichText(true);
    // A text takes no pointer hits, so a press on a button's caption lands on the background image
    // behind it.
    t->set_raycastTarget(false);
    return t;
}

Platform::Button* CanvasBuilder::Button(Platform::GameObject* parent, const std::string& label,
                                        Platform::Rect rect, std::function<void()> onClick) {
    // The label doubles as the object's name, so changing a caption also changes the name under
    // which the object can be found.
    Platform::GameObject* go = Element(label, parent, rect);
    // The panel keeps the default blocksInput of true, which gives the button a surface that can
    // be pressed.
    Platform::Image* back = Panel(go, kControl);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(back);
    // An empty function is not added, so a button may be built without an action.
    if (onClick) button->onClick().AddListener(std::move(onClick));
    Platform::GameObject* text = Stretched("label", go, {0, 0}, {1, 1});
    Label(text, label, 34);
    return button;
}

Platform::Toggle* CanvasBuilder::Toggle(Platform::GameObject* parent, const std::string& label,
                                        Platform::Rect rect, bool on,
                                        std::function<void(bool)> onChanged) {
    Platform::GameObject* go = Element(label, parent, rect);
    Platform::Image* back = Panel(go, kControl);
    // The mark: a green bar along the bottom while on.
    Platform::GameObject* mark = Stretched("mark", go, {0, 0}, {1, 0.12f});
    // Takes no input, so the strip does not cover part of the toggle's own surface.
    Platform::Image* markImage = Panel(mark, kControlOn, false);
    auto* toggle = go->AddComponent<Platform::Toggle>();
    toggle->set_targetGraphic(back);
    toggle->set_graphic(markImage);
    // The starting value is set without notice and before the listener is attached, so building a
    // screen never reports a change. Otherwise opening the ads section would call SetBannerVisible
    // with the value it had just read.
    toggle->SetIsOnWithoutNotify(on);
    if (onChanged) toggle->onValueChanged().AddListener(std::move(onChanged));
    Platform::GameObject* text = Stretched("label", go, {0, 0}, {1, 1});
    Label(text, label, 30);
    return toggle;
}

Platform::InputField* CanvasBuilder::CodeField(Platform::GameObject* parent, Platform::Rect rect,
                                               int characterLimit) {
    Platform::GameObject* go = Element("Code", parent, rect);
    Platform::Image* back = Panel(go, {0.95f, 0.95f, 0.95f, 1});
    Platform::GameObject* text = Stretched("Text", go, {0, 0}, {1, 1});
    // Starts empty because the field writes what is typed into this text. The dark colour replaces
    // the default white, which would hardly show on the near-white panel.
    Platform::Text* shown = Label(text, "", 60, {0.1f, 0.1f, 0.1f, 1});
    auto* field = go->AddComponent<Platform::InputField>();
    field->set_targetGraphic(back);
    field->set_textComponent(shown);
    // Pin limits the input to digits and masks them on screen.
    field->set_contentType(Platform::InputField::ContentType::Pin);
    field->set_characterLimit(characterLimit);
    return field;
}

}  // namespace Kelda
