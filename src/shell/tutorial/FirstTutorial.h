// FirstTutorial.h: the animated hand a new player sees until the first level is complete: it
// taps the play button on the home screen, drags across the letters of the level's first word
// on the wheel, and taps the hint button once a word is found.
//
// Every tip is gated on the player's progress: from the first completed level on (the saved
// progress says so) nothing is shown again. Popups and other screens hide the hand through
// SetActiveTutorial(false) and bring it back with SetActiveTutorial(true).
//
// Connecting it (the game scene's composition):
//   ShowLetterButtonsTip()       when a level starts (after the wheel is laid out)
//   ShowHintButtonTip()          when a target word is found (the controller's hook)
//   SetActiveTutorial(false)     when a popup shows (the level-complete popup included), when the
//                                player leaves for a screen other than the home screen
//   SetActiveTutorial(true)      when a popup hides
//   ShowPlayButtonTip()          when the screens go back to the home screen "main"
//   UpdatePlayButtonTip()        when the advertising banner is shown (the layout moved)
//   currentScreenId              the screen manager's current screen id
// A tip whose target is not in the scene (no play button yet) is not shown, and the hand
// showing before stays.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shell/SingletonComponent.h"

namespace Platform {
class RectTransform;
}

namespace Tessary {
class GameController;
class LetterWheel;
}  // namespace Tessary

namespace Orlune {

class FingerTutorial;

class FirstTutorial : public SingletonComponent<FirstTutorial> {
public:
    static constexpr const char* MAIN_SCREEN_ID = "main";
    static constexpr float kHoldBeforeDrag = 0.3f;   // seconds on the first letter
    static constexpr float kDelayBeforeDrag = 2.0f;  // seconds before the hand presses
    static constexpr float kDragDuration = 1.0f;
    static constexpr int kLetterTipLoops = 999;

    // --- Set in the scene ---
    Platform::Ref<Platform::RectTransform> _buttonPos;      // the play button
    Platform::Ref<Platform::RectTransform> _buttonWinPos;   // kept for the layout; nothing reads it
    Platform::Ref<Platform::RectTransform> _buttonHintPos;  // the hint button
    Platform::Ref<Tessary::LetterWheel> _letterWheel;
    Platform::Ref<Tessary::GameController> _controller;  // unset: the scene's game controller
    std::function<std::string()> currentScreenId;        // unset: no screens in the scene

    void ShowPlayButtonTip();
    void ShowLetterButtonsTip();
    void ShowHintButtonTip();
    void SetActiveTutorial(bool isActive);
    void UpdatePlayButtonTip();

    // True while the player has completed no level yet.
    bool IsTutorialActive();
    const std::shared_ptr<FingerTutorial>& fingerTutorial() const { return _fingerTutorial; }

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Routine ShowPlayButtonTipAfterFirstFrame();
    Tessary::GameController* Controller();
    void Replace(std::shared_ptr<FingerTutorial> tutorial);
    void StopCurrent();

    std::shared_ptr<FingerTutorial> _fingerTutorial;
};

}  // namespace Orlune
