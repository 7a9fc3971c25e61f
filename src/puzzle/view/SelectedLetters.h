// SelectedLetters.h: the strip above the wheel that shows the word being drawn, and the short
// animation that answers each judged word: a correct word floats up and fades, an extra word
// flies into the extra-words indicator, an already found word fades, a wrong word shakes and
// fades.
//
// The strip decides nothing: the game controller forwards the wheel's partial words and tells
// it the verdict. Flying copies of the text are children of the strip's own element; each one
// removes itself when its animations end, and a new word never stops them.
//
// Connecting it (the game screen's composition), each hook one line capturing Refs:
//   hooks.setSelectedLettersText  -> strip->SetSelectedLetters(text, packColor)
//   hooks.markSelectedLetters     -> strip->ShowVerdict(verdict, extra-words indicator's rect)
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "puzzle/model/GameControllerHooks.h"

namespace Platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Tessary {

class SelectedLetters : public Platform::Behaviour {
public:
    static constexpr float ShakeAmount = 10.0f;        // horizontal shake offset, container units
    static constexpr float ShakeAnimDuration = 0.05f;  // one shake step
    static constexpr float FadeAnimDuration = 0.25f;   // every fade and fly
    static constexpr float CorrectRise = 100.0f;       // how far a correct word floats up
    static constexpr float ExtraWordEndScale = 0.2f;   // an extra word's size on arrival
    static constexpr const char* FlyingCopyName = "flying_letters";

    // --- Authored ---
    Platform::Ref<Platform::RectTransform> container;  // holds the strip; carries a CanvasGroup
    Platform::Ref<Platform::Image> backgroundImage;    // tinted with the pack colour
    Platform::Ref<Platform::Text> selectedLettersText;

    // Shows the strip at once with this text, cutting any outcome animation short.
    void SetSelectedLetters(const std::string& selectedLetters, Platform::Color packColor);
    // A target word found: the background fades, the text floats up and fades.
    void SetCorrect();
    // An extra word found: the background fades, the text flies to `animateTo`, shrinking.
    void SetExtraWord(Platform::RectTransform* animateTo);
    // Found before: the whole strip fades.
    void SetAlreadyFound();
    // Not a word: the strip shakes, then fades.
    void SetWrong();
    // The one entry the game controller's verdict goes through; `extraWordsTarget` is used for
    // Extra only.
    void ShowVerdict(SelectionVerdict verdict, Platform::RectTransform* extraWordsTarget);

    // The container's opacity control (added if the authored element lacks one).
    Platform::CanvasGroup* ContainerGroup();

private:
    void FadeBackground();
    // A copy of the text where it is on screen, anchored on the strip's pivot so its anchored
    // position is a point of the strip's frame; the strip's own text goes transparent.
    Platform::Text* MakeFlyingCopy();
    Platform::Routine Shake();

    Platform::Coroutine shakeRoutine_;
};

}  // namespace Tessary
