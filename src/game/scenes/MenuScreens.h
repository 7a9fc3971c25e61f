// MenuScreens.h: building the level-selection menus: the home screen "main" (title, points,
// play button with the player's level, levels button, settings), the pack screen "pack" (every
// pack with its categories), the level screen "level" (the chosen category's levels), the
// menus' shared background, the top bar's pack and category names, and the menu controller
// with its entry templates.
//
// The tree it adds under the canvas, before the game screen:
//   "MenuBackground" > "background_copy"   the picture behind every menu screen
//   "main", "pack" > "list", "level" > "grid"
// and under the top bar: "pack_name", "category_name". Every number comes from MenuLayout.h.
#pragma once

#include "platform/core/Object.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Orlune {
class Screen;
class UIController;
}  // namespace Orlune

namespace Wordwheel::Scenes {

struct GameSprites;

struct MenuScreens {
    Orlune::Screen* main = nullptr;
    Orlune::Screen* pack = nullptr;
    Orlune::Screen* level = nullptr;
    Platform::Button* play = nullptr;
    Platform::Button* levels = nullptr;
    Platform::Button* settings = nullptr;
};

// Builds the three menu screens and the background under `canvas` and sets the controller's
// references to them; the game screen `game` is kept in front of them.
MenuScreens BuildMenuScreens(Platform::GameObject* canvas, const GameSprites& sprites,
                             Orlune::UIController* menus);
// The level screen's names, fading in over the top bar while "level" is shown.
void BuildTopBarNames(Platform::GameObject* topBar, Orlune::UIController* menus);

}  // namespace Wordwheel::Scenes
