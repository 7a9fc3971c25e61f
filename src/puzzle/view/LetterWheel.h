// LetterWheel.h: the circle of letters the player presses and drags across to spell a word,
// with the selection line through the chosen letters and the shuffle of the letters' places.
//
// Geometry is in the wheel rectangle's local units with the origin at its centre: keep the
// wheel's pivot centred, the letters' anchors at its centre, and the line's rectangle on the
// wheel's centre. The wheel needs a graphic that takes raycasts over its rectangle (a plain
// image, transparent if it should not show) so the event system finds it; presses on letters
// reach it through their parent.
//
// Ownership: letter elements live in the scene tree, under the wheel while in use and under its
// "pool_container" while idle; the pool made by Initialize and the letter lists hold Refs.
// Letters are recycled between levels, never destroyed by the wheel.
//
// Connecting it (the game screen's composition), each one line capturing Refs:
//   wheel->Initialize()                 once, where the game controller is made
//   hooks.setUpLetterWheel              -> wheel->Setup(level)
//   wheel->OnWordSelected               -> controller->OnWordSelected(word)
//   wheel->OnSelectedLettersUpdated     -> controller->OnSelectedLettersUpdated(text)
//   wheel->playSound                    -> the sound manager's Play(id)
//   the shuffle control's click         -> wheel->Scramble()
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventSystemHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Platform {
class Camera;
}

namespace Tessary {

class LetterUI;
class ObjectPool;
class UILine;
struct ActiveLevel;

// Sizing of the wheel for one letter count.
struct ScaleInfo {
    int letterCount = 0;
    float letterScale = 1;        // uniform x and y scale of every letter element
    float rectTransformSize = 0;  // width and height of the wheel's rectangle
};

class LetterWheel : public Platform::Behaviour,
                    public Platform::IPointerDownHandler,
                    public Platform::IInitializePotentialDragHandler,
                    public Platform::IDragHandler,
                    public Platform::IPointerUpHandler {
public:
    enum class State { Idle = 0, Selecting = 1 };

    static constexpr float LetterAnimDuration = 0.35f;  // seconds a shuffle moves the letters
    static constexpr int InitialPoolSize = 3;

    LetterWheel();
    ~LetterWheel() override;

    // --- Authored ---
    Platform::Ref<UILine> uiLine;
    Platform::Prefab letterUITemplate;  // builds one letter element carrying a LetterUI
    float selectThreshold = 0;  // hit radius of a letter, wheel-local units; also how far the
                                // finger must be from the last letter before the line follows it
    bool lineFollowsFinger = false;
    Platform::Color normalTextColor = Platform::Color::black();
    Platform::Color selectedTextColor = Platform::Color::white();
    std::vector<ScaleInfo> scaleInfos;  // ordered; the last entry serves counts without their own

    // --- Connected by the composition ---
    // Plays a sound effect by id ("letter-selected" after each added letter); unset is silent.
    std::function<void(const std::string& soundId)> playSound;

    // --- Events ---
    // The finished word on release (only when it is not empty), before the selection clears.
    Platform::UIEvent<const std::string&> OnWordSelected;
    // The partial word after every letter added to the selection.
    Platform::UIEvent<const std::string&> OnSelectedLettersUpdated;

    // --- Called by the game controller ---
    // Makes the letter pool under a "pool_container" child and finds the camera of an enclosing
    // camera-drawn canvas. Once; later calls do nothing.
    void Initialize();
    // Lays out the level's letters on a random permutation of the slots.
    void Setup(const ActiveLevel& level);

    // --- Called by the shuffle control ---
    void Scramble() { Scramble(true); }
    // Refused while a word is being drawn or a shuffle is still moving the letters.
    void Scramble(bool animate);

    // --- Pointer input ---
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    // Drags start with the first move, so the line follows the finger from the start.
    void OnInitializePotentialDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;

    // --- Steps (public for tests and tools) ---
    void ResetLetterWheel();
    // The entry for that count, else the last entry; none for an empty table.
    std::optional<ScaleInfo> GetScaleInfo(int letterCount) const;
    void CreateLetters(const std::string& characters, Platform::Color packColor,
                       const std::optional<ScaleInfo>& scaleInfo);
    // Slot i of n: straight up for i = 0, then counter-clockwise, at half the smaller side.
    std::vector<Platform::Vector2> GetLetterPositions(int letterCount) const;
    void UpdateDrag(Platform::Vector2 screenPoint);
    void UpdateSelectedLetters(Platform::Vector2 localPoint);
    void AddSelectedLetter(LetterUI* letter);
    void UpdateLine();
    void UpdateLine(Platform::Vector2 localPoint);
    std::vector<Platform::Vector2> GetSelectedLetterUIPositions() const;
    std::string GetSelectedWord() const;
    void ClearSelectedLetters();
    std::vector<Platform::Vector2> PickRandomPositionsForLetters() const;
    static void Swap(std::vector<Platform::Vector2>& list, int a, int b);
    Platform::Routine AnimateLettersToPositions(std::vector<Platform::Vector2> positions);

    // --- State ---
    State state() const { return state_; }
    bool isAnimatingLetters() const { return isAnimatingLetters_; }
    const std::vector<Platform::Ref<LetterUI>>& letterUIs() const { return letterUIs_; }
    const std::vector<Platform::Ref<LetterUI>>& selectedLetterUIs() const {
        return selectedLetterUIs_;
    }
    ObjectPool* letterUIPool() const { return letterUIPool_.get(); }
    Platform::Camera* screenspaceCamera() const { return screenspaceCamera_.get(); }

    // A shuffle cut short by the wheel going away puts the letters on their new places at once.
    void OnDisable() override;

private:
    bool IsSelected(const LetterUI* letter) const;
    void PlaceLetters(const std::vector<Platform::Vector2>& positions);
    // Stops a running shuffle: its routine and the letters' position animations. With
    // `finishMoves` the letters jump to where the shuffle was taking them.
    void StopLetterAnimation(bool finishMoves);

    std::unique_ptr<ObjectPool> letterUIPool_;
    Platform::Ref<Platform::GameObject> poolContainer_;
    std::vector<Platform::Ref<LetterUI>> letterUIs_;
    std::vector<Platform::Ref<LetterUI>> selectedLetterUIs_;
    State state_ = State::Idle;
    bool isAnimatingLetters_ = false;
    Platform::Ref<Platform::Camera> screenspaceCamera_;

    Platform::Coroutine shuffleRoutine_;
    std::vector<Platform::Vector2> shuffleTargets_;  // where the running shuffle takes letter i
};

}  // namespace Tessary
