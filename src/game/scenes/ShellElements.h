// ShellElements.h: the building blocks the shell's screens and popups are made of: rounded
// word buttons, round icon buttons, titles, dimmed popups with a panel, texts that take the
// interface language's word for a key, and texts that shrink to fit their box.
//
// Places and sizes are in the layout's reference units (SceneBuilding.h); every number the
// blocks use comes from MenuLayout.h.
#pragma once

#include <string>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/Popup.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Wordwheel::Scenes {

// A rounded button with a word on it (its child "label").
Platform::Button* AddPillButton(Platform::GameObject* parent, const GameSprites& sprites,
                                const char* name, Platform::Vector2 center, Platform::Vector2 size,
                                Platform::Vector2 anchor, const std::string& label, int textSize,
                                Platform::Color face, Platform::Color ink);
// The same inside a panel, centred `offset` from its centre (y up), of the popup button size.
Platform::Button* AddPanelButton(Platform::GameObject* panel, const GameSprites& sprites,
                                 const char* name, Platform::Vector2 offset,
                                 const std::string& label, Platform::Color face,
                                 Platform::Color ink);
// The same with its word from the text table (`label` where the table lacks `key`).
Platform::Button* AddPanelButton(Platform::GameObject* panel, const GameSprites& sprites,
                                 const char* name, Platform::Vector2 offset, const char* key,
                                 const std::string& label, Platform::Color face,
                                 Platform::Color ink);
// A round white button with an icon in ink.
Platform::Button* AddIconButton(Platform::GameObject* parent, const GameSprites& sprites,
                                const char* name, Platform::Vector2 center,
                                Platform::Vector2 anchor, const GameSprites::SpritePtr& icon);
// A title with a soft shadow under it, for the screens over a picture; returns the two texts.
struct TitleTexts {
    Platform::Text* title;
    Platform::Text* shadow;
};
TitleTexts AddTitle(Platform::GameObject* parent, const std::string& text, Platform::Vector2 center,
                    int size);

// The text of the element (or of its child "label") follows the key in the interface language;
// `text`'s authored words stay where the table lacks the key.
void KeyText(Platform::Text* text, const std::string& key);
void KeyLabel(Platform::Button* button, const std::string& key);
// Shrinks the text's size (down to half) when its words do not fit its box (a text that
// wraps, wraps first).
void FitText(Platform::Text* text);

// The zoom's curve: up a little past full size, then settling.
Platform::AnimationCurve ZoomCurve();

// A dimmed full-screen popup with a white panel in the middle; returns the popup and sets
// panelOut (the panel, whose child "title" shows `title`).
template <class T>
T* MakePopup(Platform::GameObject* layer, const GameSprites& sprites, const char* id,
             Platform::Vector2 panelSize, const std::string& title,
             Platform::GameObject*& panelOut) {
    using namespace Build;
    Platform::GameObject* go = Node(id, layer);
    Fill(go);
    // Covers the screen and takes its taps: popups do not block the screen below by themselves.
    Platform::GameObject* dim = Node("dim", go);
    Fill(dim);
    AddImage(dim, nullptr, MenuLook::kDim, false, true);
    Platform::GameObject* panel = Node("panel", go);
    PlaceInParent(panel, {}, panelSize);
    AddImage(panel, sprites.rounded, MenuLook::kPanel, true, true);
    Platform::GameObject* titleGo = Node("title", panel);
    PlaceInParent(titleGo, {0, panelSize.y / 2 - MenuLayout::kPopupTitleFromTop},
                  {panelSize.x, 100});
    AddText(titleGo, title, MenuLayout::kPopupTitleTextSize, Look::kInk);
    T* popup = go->AddComponent<T>();
    popup->animType = Orlune::Popup::AnimType::Zoom;
    popup->animDuration = MenuFeel::kPopupOpen;
    popup->animCurve = ZoomCurve();
    popup->animContainer = panel->transform();
    go->SetActive(false);
    panelOut = panel;
    return popup;
}

// The same with its title from the text table (`title` where the table lacks `titleKey`).
template <class T>
T* MakePopup(Platform::GameObject* layer, const GameSprites& sprites, const char* id,
             Platform::Vector2 panelSize, const char* titleKey, const std::string& title,
             Platform::GameObject*& panelOut) {
    T* popup = MakePopup<T>(layer, sprites, id, panelSize, title, panelOut);
    if (Platform::GameObject* t = panelOut->FindChild("title")) LocalizeText(t, titleKey, true);
    return popup;
}

}  // namespace Wordwheel::Scenes
