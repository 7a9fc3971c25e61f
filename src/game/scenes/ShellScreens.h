// ShellScreens.h: building the shell around the game screen in "Main_Grid": the menus (the
// home, pack and level screens, MenuScreens.h), the top bar's back arrow and names, the popups
// ("settings" with the language row, "not_enough_coins", "quit", "level_complete"), the
// screen and popup managers, the menu controller and the back key; then connecting them to the
// game controller (level starts, menu refreshes, the level-complete popup and its answer).
//
// The tree it adds under the canvas (the "game" screen, which GameScene.cpp builds, moves in
// front of the menus):
//   "MenuBackground", "main", "pack", "level"   the menus' picture and full-screen Screens
//   "game"                                      the game screen
//   "TopBar" > "Back", "pack_name", "category_name"   over every screen
//   "Popups" > "settings", "not_enough_coins", "quit", "level_complete"   dimmed popups
// and the scene object "Shell" with the ScreenManager, PopupManager, UIController and the back
// key. Every text follows the interface language; every number comes from MenuLayout.h.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Tessary {
class GameController;
}

namespace Orlune {
class PopupManager;
class Screen;
class ScreenManager;
class UIController;
}  // namespace Orlune

namespace Wordwheel::Scenes {

struct GameSprites;
class GameScreen;

struct ShellParts {
    Platform::Ref<Orlune::ScreenManager> screens;
    Platform::Ref<Orlune::PopupManager> popups;
    Platform::Ref<Platform::Button> playButton;  // the home screen's play button
    Platform::Ref<Orlune::UIController> menus;
};

// Makes `go` (a full-screen element under the canvas) the screen `id`, swiping in and out.
Orlune::Screen* MakeScreen(Platform::GameObject* go, const char* id);

// Builds the shell; `gameScreen` is the game's Screen (its settings button is added to it).
ShellParts BuildShell(Platform::Scene scene, Platform::GameObject* canvas,
                      const GameSprites& sprites, Orlune::Screen* gameScreen, GameScreen* game,
                      Tessary::GameController* controller);

}  // namespace Wordwheel::Scenes
