// GameScene.h: the game scene "Main_Grid": builds the game screen in the phone layout (board,
// strip, wheel with its line, shuffle, three hint buttons with prices, extra-words indicator,
// coin counter), the save manager and the game controller with the English word pack, the shell
// around it (home, pack and level screens, popups, the back key; ShellScreens.h), and connects
// the controller's hooks to the parts and the parts' events to the controller.
//
// The tree (draw order is tree order):
//   "SaveManager"      the save manager (found by the controller at its creation)
//   "EventSystem"
//   "GameCanvas"       overlay canvas scaled from 1080 × 1920
//     "game"           the game screen (a Screen, like the menus after it)
//       "Background"   the pack's picture
//       "LevelPill", "CoinCounter"             the top bar (CoinController on the counter)
//       "Board" > "WordBoardGrid", "WordBoardList"
//       "LetterWheel" > "plate_shadow", "plate", "line", letters
//       "Shuffle", "ExtraWords", "Hint", "TargetHint", "MultiHint"   round buttons
//       "SelectedLetters" > "container" > "background" > "text"    (its words fly over all)
//       "Settings"     opens the settings popup
//       "CoinFlights"  where flying coins travel, above everything
//     "main", "pack", "level", "TopBar", "Popups"   the shell (ShellScreens.h)
//   "GameController"   the game controller and the GameScreen behaviour
//   "Shell"            the screen and popup managers, the menus' lists, the back key
// Every number comes from GameSceneLayout.h and MenuLayout.h.
#pragma once

#include "platform/core/Scene.h"

namespace Wordwheel::Scenes {

inline constexpr const char* kGameSceneName = "Main_Grid";

// Registers the scene under kGameSceneName with the scene manager.
void RegisterGameScene();
// Builds the scene's objects (the builder RegisterGameScene gives the scene manager). The
// word pack is read from the content folder (Resources::contentRoot()); the pictures are
// drawn in memory (GameSprites).
void BuildGameScene(Platform::Scene scene);

}  // namespace Wordwheel::Scenes
