// GameTutorial.h: the first-play tutorial and the hint-button tips in the game scene: the hand
// pool on a canvas above the interface, FirstTutorial and UseHintButtonsTip, and their
// connection to the game controller's hooks (added to whatever the hooks already do).
//
// The tree it adds:
//   "TutorialCanvas"   overlay canvas above "GameCanvas", scaled the same; the hands live here
//   "Tutorial"         FirstTutorial and UseHintButtonsTip
#pragma once

#include <vector>

#include "game/scenes/ShellScreens.h"
#include "platform/core/Scene.h"

namespace Platform {
class RectTransform;
}

namespace Tessary {
class GameController;
class LetterWheel;
}  // namespace Tessary

namespace Wordwheel::Scenes {

struct TutorialTargets {
    Tessary::LetterWheel* wheel = nullptr;
    Platform::RectTransform* playButton = nullptr;  // on the home screen; null while there is none
    Platform::RectTransform* hintButton = nullptr;  // the single hint, where the hand points
    std::vector<Platform::RectTransform*> hintButtons;  // pulsed by the tips, in order
};

// Builds the tutorial's objects and hooks them to the controller and the shell (the screen
// manager's Back moves, every popup's show and hide, the menus' tips and levels button). Call
// after the controller's other hooks are set (Wire, BuildShell), so the tutorial's calls come
// after theirs.
void BuildTutorial(Platform::Scene scene, Tessary::GameController* controller,
                   const TutorialTargets& targets, const ShellParts& shell);

}  // namespace Wordwheel::Scenes
