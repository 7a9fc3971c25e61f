// ShellScreens.h: building the shell around the game screen in "Main_Grid": the home screen
// "main" (title, play and levels buttons, settings), the pack and level screens with their plain
// lists, the top bar's back arrow, the popups ("settings", "not_enough_coins", "quit"), the
// screen and popup managers, and the back key; then connecting them to the game controller.
//
// The tree it adds under the canvas (after the "game" screen, which GameScene.cpp builds):
//   "main", "pack", "level"   full-screen Screens (the game screen is "game")
//   "TopBar" > "Back"         the back arrow, over every screen
//   "Popups" > "settings", "not_enough_coins", "quit"   dimmed full-screen popups
// and the scene object "Shell" with the ScreenManager, PopupManager, MenuLists and the back key.
// Every number comes from MenuLayout.h.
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
}  // namespace Orlune

namespace Wordwheel::Scenes {

struct GameSprites;
class GameScreen;

struct ShellParts {
    Platform::Ref<Orlune::ScreenManager> screens;
    Platform::Ref<Orlune::PopupManager> popups;
    Platform::Ref<Platform::Button> playButton;    // the home screen's play button
    Platform::Ref<Platform::Button> levelsButton;  // the home screen's way to the pack list
};

// Makes `go` (a full-screen element under the canvas) the screen `id`, swiping in and out.
Orlune::Screen* MakeScreen(Platform::GameObject* go, const char* id);

// Builds the shell; `gameScreen` is the game's Screen (its settings button is added to it).
ShellParts BuildShell(Platform::Scene scene, Platform::GameObject* canvas,
                      const GameSprites& sprites, Orlune::Screen* gameScreen, GameScreen* game,
                      Tessary::GameController* controller);

}  // namespace Wordwheel::Scenes
