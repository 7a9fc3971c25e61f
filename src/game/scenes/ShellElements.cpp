// ShellElements.cpp: the buttons, titles and texts of the shell's screens and popups.
#include "game/scenes/ShellElements.h"

#include "framework/localization/LanguageTextKey.h"
#include "game/scenes/GameSounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

// Builds the shell's buttons, titles and labels out of the Build helpers. A button is a node with
// an image that takes raycasts, a Button using that image as its target graphic, and a click
// sound. The pill and panel kinds also get a child named "label", which KeyLabel and the keyed
// AddPanelButton look up by that name, so it must not change. KeyText and FitText work on a
// finished text: they take its present wording as the default and its present font size as the
// maximum, so both come after those are set.
Platform::Button* AddPillButton(GameObject* parent, const GameSprites& sprites, const char* name,
                                Vector2 center, Vector2 size, Vector2 anchor,
                                const std::string& label, int textSize, Color face, Color ink) {
    GameObject* go = Node(name, parent);
    Place(go, center, size, anchor);
    Platform::Image* image = AddImage(go, sprites.rounded, face, true, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, textSize, ink);
    return button;
}

Platform::Button* AddPanelButton(GameObject* panel, const GameSprites& sprites, const char* name,
                                 Vector2 offset, const std::string& label, Color face, Color ink) {
    GameObject* go = Node(name, panel);
    // Placed from the panel's centre and not by screen position, so the button keeps its place in
    // the panel wherever the panel is.
    PlaceInParent(go, offset, L::kPopupButtonSize);
    Platform::Image* image = AddImage(go, sprites.rounded, face, true, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, L::kButtonTextSize, ink);
    return button;
}

Platform::Button* AddPanelButton(GameObject* panel, const GameSprites& sprites, const char* name,
                                 Vector2 offset, const char* key, const std::string& label,
                                 Color face, Color ink) {
    // The plain overload creates the "label" child, so it has to run before the lookup by name
    // below.
    Platform::Button* button = AddPanelButton(panel, sprites, name, offset, label, face, ink);
    LocalizeText(button->gameObject()->FindChild("label"), key, true);
    return button;
}

Platform::Button* AddIconButton(GameObject* parent, const GameSprites& sprites, const char* name,
                                Vector2 center, Vector2 anchor,
                                const GameSprites::SpritePtr& icon) {
    GameObject* go = Node(name, parent);
    Place(go, center, {L::kTopButtonDiameter, L::kTopButtonDiameter}, anchor);
    Platform::Image* face = AddImage(go, sprites.circle, Look::kSurface, false, true);
    GameObject* iconGo = Node("icon", go);
    PlaceInParent(iconGo, {}, {L::kTopButtonIconSize, L::kTopButtonIconSize});
    // The icon keeps AddImage's default of no raycasts, so a press on it goes to the round face
    // underneath, which is the button's graphic.
    AddImage(iconGo, icon, Look::kInk);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(face);
    AddClickSound(button);
    return button;
}

TitleTexts AddTitle(GameObject* parent, const std::string& text, Vector2 center, int size) {
    GameObject* shadow = Node("title_shadow", parent);
    // Layout y runs down, so adding to it puts the shadow below the title: at size 120 it lies 6
    // units lower, in a box 168 high.
    Place(shadow, {center.x, center.y + size * 0.05f}, {1000, size * 1.4f}, Anchor::kTopLeft);
    Platform::Text* shadowText = AddText(shadow, text, size, MenuLook::kTitleShadow);
    FitText(shadowText);
    GameObject* title = Node("title", parent);
    Place(title, center, {1000, size * 1.4f}, Anchor::kTopLeft);
    Platform::Text* titleText = AddText(title, text, size, MenuLook::kTitle);
    FitText(titleText);
    return {titleText, shadowText};
}

void KeyText(Platform::Text* text, const std::string& key) {
    if (!text) return;
    auto* k = text->gameObject()->AddComponent<Kelda::Localization::LanguageTextKey>();
    // The present wording is stored as the default before SetKey, so the key is not set while the
    // default is still missing.
    k->defaultValue = text->text();
    k->SetKey(key);
}

void KeyLabel(Platform::Button* button, const std::string& key) {
    if (!button) return;
    GameObject* label = button->gameObject()->FindChild("label");
    // A button without a "label" child, such as one from AddIconButton, passes null on, and
    // KeyText then returns without adding anything.
    KeyText(label ? label->GetComponent<Platform::Text>() : nullptr, key);
}

void FitText(Platform::Text* text) {
    if (!text) return;
    // A one-line text stays one line and shrinks; a wrapping one wraps first.
    text->set_resizeTextMaxSize(text->fontSize());
    // Integer division: a text of size 45 may shrink to 22.
    text->set_resizeTextMinSize(text->fontSize() / 2);
    text->set_resizeTextForBestFit(true);
}

Platform::AnimationCurve ZoomCurve() {
    // Climbs from 0 to kZoomOvershoot at kZoomPeakTime and ends on exactly 1, so a scale driven by
    // the curve comes to rest at full size.
    return Platform::AnimationCurve{
        {0, 0, 0, 2.2f}, {MenuFeel::kZoomPeakTime, MenuFeel::kZoomOvershoot, 0, 0}, {1, 1, 0, 0}};
}

}  // namespace Wordwheel::Scenes
