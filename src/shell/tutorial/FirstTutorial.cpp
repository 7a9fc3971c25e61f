// FirstTutorial.cpp: the three tips and when they show.
#include "shell/tutorial/FirstTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Culture.h"
#include "platform/services/Debug.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/LevelData.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/TutorialPrimitives.h"

namespace Orlune {

// Shows a new player one finger tip at a time, for the play button, the hint button or the first
// word's letters. Each Show method checks that the tutorial still applies, finds its target,
// builds gestures and passes them to Replace, which stops the previous tip before playing the new
// one. The running tip is kept in _fingerTutorial, so it can be stopped and played again. An
// assigned _controller takes precedence over the global instance.
Tessary::GameController* FirstTutorial::Controller() {
    if (_controller) return _controller.get();
    return Tessary::GameController::Instance();
}

// Active at level number 0, over once it reaches 1; without a controller there is no tutorial.
bool FirstTutorial::IsTutorialActive() {
    Tessary::GameController* gc = Controller();
    return gc && gc->LastCompletedLevelNumber() <= 0;
}

void FirstTutorial::Start() {
    StartCoroutine(ShowPlayButtonTipAfterFirstFrame());
}

void FirstTutorial::OnDestroy() {
    // Stopped before the pointer is dropped: the tutorial is shared, so releasing this reference
    // need not end it.
    StopCurrent();
    _fingerTutorial.reset();
}

Platform::Routine FirstTutorial::ShowPlayButtonTipAfterFirstFrame() {
    // Tap copies the button's position when made, so a tip built before the first frame is done
    // could keep a place the button has since left.
    co_yield Platform::WaitForEndOfFrame{};
    ShowPlayButtonTip();
}

void FirstTutorial::StopCurrent() {
    if (_fingerTutorial) _fingerTutorial->Stop();
}

void FirstTutorial::Replace(std::shared_ptr<FingerTutorial> tutorial) {
    StopCurrent();
    _fingerTutorial = std::move(tutorial);
    if (_fingerTutorial) _fingerTutorial->Play();
}

void FirstTutorial::ShowPlayButtonTip() {
    if (!IsTutorialActive()) return;
    Platform::RectTransform* button = _buttonPos.get();
    if (!button) return;  // no home screen in this scene: nothing to point at
    auto tap = std::make_shared<Tap>(button, false);
    // Loops without end, until another tip replaces it or it is stopped.
    tap->SetLoops(-1);
    Replace(std::make_shared<FingerTutorial>(std::shared_ptr<TutorialPrimitiveBase>(tap)));
}

void FirstTutorial::ShowHintButtonTip() {
    if (!IsTutorialActive()) return;
    Platform::RectTransform* button = _buttonHintPos.get();
    // Returns before Replace, so a missing button leaves the current tip running.
    if (!button) return;
    auto tap = std::make_shared<Tap>(button, false);
    tap->SetLoops(-1);
    Replace(std::make_shared<FingerTutorial>(std::shared_ptr<TutorialPrimitiveBase>(tap)));
}

void FirstTutorial::ShowLetterButtonsTip() {
    if (!IsTutorialActive()) return;
    // Not tested for null: IsTutorialActive has just returned true, which requires a controller.
    Tessary::GameController* gc = Controller();
    const std::shared_ptr<Tessary::ActiveLevel>& level = gc->CurrentActiveLevel();
    Tessary::LetterWheel* wheel = _letterWheel.get();
    if (!level || !level->levelData || !wheel) return;
    const std::vector<Tessary::WordData>& words = level->levelData->Words();
    if (words.empty()) return;
    const Tessary::WordData& first = words.front();
    // A first word found already (a resumed level) leaves the hint button to show.
    if (level->levelSaveData && level->levelSaveData->IsWordFound(first.Word)) {
        ShowHintButtonTip();
        return;
    }

    // The wheel's letters are matched to the word's the way a reader would, so a letter the
    // level writes in another case or form ("Ё" for "е") still finds its button.
    std::vector<Platform::RectTransform*> buttons;
    for (char32_t c : first.letters) {
        const std::string letter = Platform::Culture::EncodeUtf8(c);
        // The same letter first; only then one the reader takes for it (a wheel with both "е"
        // and "ё" sends "е" to "е").
        const std::string lower = Platform::Culture::ToLower(letter);
        Platform::RectTransform* found = nullptr;
        for (const auto& ref : wheel->letterUIs()) {
            if (ref && Platform::Culture::ToLower(ref->Character()) == lower) {
                found = ref->rectTransform();
                break;
            }
        }
        // Runs as a fallback only: found set by the first pass ends it at once, and its own first
        // match ends it too.
        for (const auto& ref : wheel->letterUIs()) {
            if (found) break;
            if (ref && Platform::Culture::SameLetters(ref->Character(), letter))
                found = ref->rectTransform();
        }
        if (!found) {
            Platform::Debug::LogWarning("[FirstTutorial] The letter " + letter + " of the word " +
                                        first.Word +
                                        " is not on the letter wheel; the drag tip is skipped.");
            // One missing letter drops the whole tip rather than tracing part of the word.
            // Clearing the pointer also keeps SetActiveTutorial from bringing the earlier tip
            // back.
            StopCurrent();
            _fingerTutorial.reset();
            return;
        }
        buttons.push_back(found);
    }

    // The hold presses on the first letter, where the drag also starts, so the hand doesn't jump
    // between them.
    auto hold = std::make_shared<TapNHold>(buttons.front(), kHoldBeforeDrag);
    hold->SetDelay(kDelayBeforeDrag);
    auto drag = std::make_shared<Drag>(buttons, kDragDuration, Platform::PathType::Linear,
                                       PathMode::Full3D);
    auto tutorial = std::make_shared<FingerTutorial>(
        std::vector<std::shared_ptr<TutorialPrimitiveBase>>{hold, drag});
    // Loops are set on the tutorial, not on the gestures, so hold and drag repeat as a pair.
    tutorial->SetLoops(kLetterTipLoops);
    Replace(std::move(tutorial));
}

void FirstTutorial::SetActiveTutorial(bool isActive) {
    if (!_fingerTutorial) return;
    if (!isActive) {
        // Stops without clearing, so a later call with true can replay the same tip.
        _fingerTutorial->Stop();
        return;
    }
    if (IsTutorialActive()) _fingerTutorial->Play();
}

void FirstTutorial::UpdatePlayButtonTip() {
    // Builds a fresh tip, which reads the button's position again. currentScreenId may be unset,
    // hence the test before the call.
    if (currentScreenId && currentScreenId() == MAIN_SCREEN_ID) ShowPlayButtonTip();
}

}  // namespace Orlune
