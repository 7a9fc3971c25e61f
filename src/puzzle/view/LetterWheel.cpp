// LetterWheel.cpp: the circle of letters the player drags across to spell a word.
//
// Index: set-up, geometry, pointer input and selection, the line, shuffle.
#include "puzzle/view/LetterWheel.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/model/WordText.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/UILine.h"
#include "puzzle/view/Vector2Extension.h"
#include "shell/ObjectPool.h"
#include "shell/UIAnimation.h"

using Platform::GameObject;
using Platform::Vector2;

namespace Tessary {

// Builds a ring of pooled letters for a level, turns presses and drags into a spelled word, and
// shuffles the ring. Setup returns the old letters, sizes the wheel, creates the new letters and
// places them on shuffled slots. Pointer events go through UpdateDrag, which converts the point to
// local units, collects letters within reach and redraws the line; release reports the word and
// clears the selection. Input and shuffling share isAnimatingLetters_, which blocks both while
// letters move. Letter i belongs to slot i of whichever position list is in use.
LetterWheel::LetterWheel() = default;
LetterWheel::~LetterWheel() = default;

// --- Set-up ---

void LetterWheel::Initialize() {
    // The pool doubles as the "already initialised" mark, so Setup can call this late without
    // building a second container.
    if (letterUIPool_) return;
    GameObject* container = ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
    poolContainer_ = container;
    letterUIPool_ = std::make_unique<ObjectPool>(letterUITemplate, InitialPoolSize, container);
    letterUIs_.clear();
    selectedLetterUIs_.clear();

    // Stays null unless the canvas is camera-drawn; UpdateDrag passes it on to the screen-to-local
    // conversion.
    screenspaceCamera_ = nullptr;
    Platform::Canvas* canvas = GetComponentInParent<Platform::Canvas>();
    if (canvas && canvas->renderMode() == Platform::RenderMode::ScreenSpaceCamera)
        screenspaceCamera_ = canvas->worldCamera();
}

void LetterWheel::Setup(const ActiveLevel& level) {
    if (!level.levelData || !level.packInfo) {
        Platform::Debug::LogError(
            "[LetterWheel] Setup needs a level with its level data and pack.");
        return;
    }
    if (!letterUIPool_) Initialize();

    // Loads the level file on first use.
    const std::string& letters = level.levelData->Letters();

    // A shuffle still moving the letters would keep refusing input and drag pooled letters
    // around; the new level places every letter itself.
    StopLetterAnimation(false);
    // Must come before CreateLetters, which appends to letterUIs_; leftovers would take up slots
    // on the new ring.
    ResetLetterWheel();

    const Platform::Color packColor = level.packInfo->color;
    if (UILine* line = uiLine.get()) line->set_color(packColor);

    std::optional<ScaleInfo> scaleInfo =
        GetScaleInfo(static_cast<int>(WordText::CodePointCount(letters)));
    if (scaleInfo) {
        Platform::RectTransform* rt = rectTransform();
        // Axis 0 is the width and axis 1 the height. The size is set before PlaceLetters runs
        // because the ring's radius is taken from this rectangle.
        rt->SetSizeWithCurrentAnchors(0, scaleInfo->rectTransformSize);
        rt->SetSizeWithCurrentAnchors(1, scaleInfo->rectTransformSize);
    }

    CreateLetters(letters, packColor, scaleInfo);
    // Placed even while a press is held: a level must never start with its letters unplaced.
    PlaceLetters(PickRandomPositionsForLetters());
}

void LetterWheel::ResetLetterWheel() {
    // Selected letters go back unselected, so a reused element never shows a stale highlight.
    ClearSelectedLetters();
    if (letterUIPool_) letterUIPool_->ReturnAllObjectsToPool();
    letterUIs_.clear();
    selectedLetterUIs_.clear();
}

std::optional<ScaleInfo> LetterWheel::GetScaleInfo(int letterCount) const {
    if (scaleInfos.empty()) return std::nullopt;
    for (const ScaleInfo& info : scaleInfos)
        if (info.letterCount == letterCount) return info;
    // With entries for 3, 4 and 5 letters, a level with 7 gets the entry for 5.
    return scaleInfos.back();
}

void LetterWheel::CreateLetters(const std::string& characters, Platform::Color packColor,
                                const std::optional<ScaleInfo>& scaleInfo) {
    if (!letterUIPool_) return;
    // Without a scale table the letters keep scale 1 and the wheel keeps its authored size.
    const float scale = scaleInfo ? scaleInfo->letterScale : 1.0f;
    std::string character;
    for (char32_t c : WordText::ToCodePoints(characters)) {
        GameObject* go = letterUIPool_->GetObject(gameObject());
        LetterUI* letter = go ? go->GetComponent<LetterUI>() : nullptr;
        if (!letter || !letter->letterText) {
            Platform::Debug::LogError(
                "[LetterWheel] The letter template made no LetterUI with a text.");
            // The element goes back to the pool and the character is skipped. Slots are counted
            // from letterUIs_, so the ring closes up without a gap.
            if (go) letterUIPool_->ReturnObjectToPool(go);
            continue;
        }
        character.clear();
        WordText::AppendUtf8(character, c);
        letter->SetCharacter(character);
        letter->letterText->set_color(normalTextColor);
        if (Platform::Image* indicator = letter->selectedIndicator.get()) {
            indicator->set_color(packColor);
            // A pooled element carries the look of its last use, so colour, indicator and scale
            // are all set again here.
            indicator->gameObject()->SetActive(false);
        }
        letter->rectTransform()->set_localScale({scale, scale, 1});
        letterUIs_.emplace_back(letter);
    }
}

// --- Geometry ---

std::vector<Vector2> LetterWheel::GetLetterPositions(int letterCount) const {
    std::vector<Vector2> positions;
    if (letterCount < 1) return positions;
    Platform::Rect r = rectTransform()->rect();
    // A 300 by 400 rectangle gives a radius of 150, so the ring fits the shorter side. Letter
    // centres lie on that edge.
    const float radius = 0.5f * std::min(r.width, r.height);
    const float step = 360.0f / static_cast<float>(letterCount);
    positions.reserve(letterCount);
    for (int i = 0; i < letterCount; ++i) {
        // Each slot turns the up vector by its share of the circle: with four letters the step is
        // 90 degrees, giving up, left, down and right.
        Vector2 direction =
            Vector2Extension::Rotate({0, 1}, step * static_cast<float>(i)).normalized();
        positions.push_back(direction * radius);
    }
    return positions;
}

// --- Pointer input and selection ---

void LetterWheel::OnPointerDown(Platform::PointerEventData& eventData) {
    // Set even when UpdateDrag then refuses the point during a shuffle; until release, Scramble is
    // refused as well.
    state_ = State::Selecting;
    UpdateDrag(eventData.position);
}

void LetterWheel::OnInitializePotentialDrag(Platform::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void LetterWheel::OnDrag(Platform::PointerEventData& eventData) {
    UpdateDrag(eventData.position);
}

void LetterWheel::OnPointerUp(Platform::PointerEventData&) {
    // Back to Idle before the listeners run, so one that calls Scramble is not turned away because
    // of this press.
    state_ = State::Idle;
    // The word is copied out first, because a listener may set up a new level and so empty the
    // selection.
    std::string word = GetSelectedWord();
    if (OnWordSelected.listenerCount() > 0 && !word.empty()) OnWordSelected.Invoke(word);
    ClearSelectedLetters();
}

void LetterWheel::UpdateDrag(Vector2 screenPoint) {
    // While a shuffle runs, the letters are between slots and a press could pick one that is only
    // passing by.
    if (isAnimatingLetters_) return;
    Vector2 local;
    if (!Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rectTransform(), screenPoint, screenspaceCamera_.get(), local))
        return;  // a wheel scaled to nothing has no letters to reach
    // Selection goes first, so the line to the finger starts from a letter picked up by this same
    // move.
    UpdateSelectedLetters(local);
    if (lineFollowsFinger) UpdateLine(local);
}

void LetterWheel::UpdateSelectedLetters(Vector2 localPoint) {
    // By index: a listener of the added letter may set up a new level under us.
    for (size_t i = 0; i < letterUIs_.size(); ++i) {
        LetterUI* letter = letterUIs_[i].get();
        // A letter joins the word once at most, and dragging back over it does not take it out
        // again.
        if (!letter || IsSelected(letter)) continue;
        Vector2 at = letter->rectTransform()->anchoredPosition();
        // The distance is inclusive and there is no early exit: where hit circles overlap, one
        // point can add several letters, in list order. Only reported points are tested, not the
        // path between two of them.
        if (Vector2::Distance(at, localPoint) <= selectThreshold) AddSelectedLetter(letter);
    }
}

bool LetterWheel::IsSelected(const LetterUI* letter) const {
    return std::any_of(selectedLetterUIs_.begin(), selectedLetterUIs_.end(),
                       [letter](const Platform::Ref<LetterUI>& s) { return s.get() == letter; });
}

void LetterWheel::AddSelectedLetter(LetterUI* letter) {
    if (!letter) return;
    selectedLetterUIs_.emplace_back(letter);
    letter->SetSelected(true, selectedTextColor);
    // The letter is highlighted and the line redrawn before listeners hear of it, so they see the
    // finished state.
    UpdateLine();
    if (OnSelectedLettersUpdated.listenerCount() > 0)
        OnSelectedLettersUpdated.Invoke(GetSelectedWord());
    if (playSound) playSound("letter-selected");
}

std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    // Follows the order of selection, not the order round the ring.
    for (const auto& ref : selectedLetterUIs_)
        if (LetterUI* letter = ref.get()) word += letter->Character();
    return word;
}

void LetterWheel::ClearSelectedLetters() {
    for (const auto& ref : selectedLetterUIs_)
        if (LetterUI* letter = ref.get()) letter->SetSelected(false, normalTextColor);
    selectedLetterUIs_.clear();
    // With the selection now empty, this hands the line an empty list of points.
    UpdateLine();
}

// --- The line ---

std::vector<Vector2> LetterWheel::GetSelectedLetterUIPositions() const {
    std::vector<Vector2> positions;
    // One place more than the letters, for the finger's point that UpdateLine may append.
    positions.reserve(selectedLetterUIs_.size() + 1);
    for (const auto& ref : selectedLetterUIs_)
        if (LetterUI* letter = ref.get())
            positions.push_back(letter->rectTransform()->localPosition().xy());
    return positions;
}

void LetterWheel::UpdateLine() {
    if (UILine* line = uiLine.get()) line->SetPoints(GetSelectedLetterUIPositions());
}

void LetterWheel::UpdateLine(Vector2 localPoint) {
    UILine* line = uiLine.get();
    if (!line) return;
    std::vector<Vector2> points = GetSelectedLetterUIPositions();
    // With a threshold of 40, a finger 30 units from the last letter leaves the line ending on
    // that letter; at 55 the line runs on to the finger. With nothing selected no point is added,
    // so no line starts from empty space.
    if (!points.empty() && Vector2::Distance(points.back(), localPoint) > selectThreshold)
        points.push_back(localPoint);
    line->SetPoints(points);
}

// --- Shuffle ---

void LetterWheel::Scramble(bool animate) {
    if (state_ != State::Idle || isAnimatingLetters_) return;
    std::vector<Vector2> positions = PickRandomPositionsForLetters();
    if (!animate) {
        PlaceLetters(positions);
        return;
    }
    // The handle is kept so that StopLetterAnimation can stop the routine; the positions are moved
    // into it because it outlives this call.
    shuffleRoutine_ = StartCoroutine(AnimateLettersToPositions(std::move(positions)));
}

std::vector<Vector2> LetterWheel::PickRandomPositionsForLetters() const {
    std::vector<Vector2> positions = GetLetterPositions(static_cast<int>(letterUIs_.size()));
    const int n = static_cast<int>(positions.size());
    // One slot has nothing to trade with, and the second draw below would have an empty range.
    if (n < 2) return positions;
    // Five letters get 50 random swaps. A draw with a equal to b changes nothing, and the result
    // is still a permutation, so no two letters share a slot.
    for (int i = 0; i < 10 * n; ++i) {
        int a = Platform::Random::Range(0, n);
        int b = Platform::Random::Range(0, n);
        Swap(positions, a, b);
    }
    LetterUI* first = letterUIs_[0].get();
    // If the first letter drew the slot it already stands on, within one unit, it trades with one
    // of the others. This ensures that a shuffle of two or more letters moves something; the other
    // letters may stay where they are.
    if (first && Vector2::Distance(positions[0], first->rectTransform()->anchoredPosition()) < 1.0f)
        Swap(positions, 0, Platform::Random::Range(1, n));
    return positions;
}

void LetterWheel::Swap(std::vector<Vector2>& list, int a, int b) {
    std::swap(list[a], list[b]);
}

void LetterWheel::PlaceLetters(const std::vector<Vector2>& positions) {
    // Stops at the shorter list, so a mismatch leaves the extra letters where they are.
    for (size_t i = 0; i < letterUIs_.size() && i < positions.size(); ++i)
        if (LetterUI* letter = letterUIs_[i].get())
            letter->rectTransform()->set_anchoredPosition(positions[i]);
}

Platform::Routine LetterWheel::AnimateLettersToPositions(std::vector<Vector2> positions) {
    isAnimatingLetters_ = true;
    // A copy kept outside the routine, so StopLetterAnimation can still finish the moves once the
    // routine is gone.
    shuffleTargets_ = positions;
    for (size_t i = 0; i < letterUIs_.size() && i < positions.size(); ++i) {
        LetterUI* letter = letterUIs_[i].get();
        if (!letter) continue;
        Platform::RectTransform* rt = letter->rectTransform();
        // x and y are separate animations; giving them the same duration and easing keeps each
        // letter on a straight path.
        for (UIAnimation* move : {UIAnimation::PositionX(rt, positions[i].x, LetterAnimDuration),
                                  UIAnimation::PositionY(rt, positions[i].y, LetterAnimDuration)}) {
            move->style = UIAnimation::Style::EaseOut;
            move->Play();
        }
    }
    // Waits exactly as long as the moves take, then lets input and the next shuffle through.
    co_yield Platform::WaitForSeconds{LetterAnimDuration};
    isAnimatingLetters_ = false;
    shuffleTargets_.clear();
}

void LetterWheel::StopLetterAnimation(bool finishMoves) {
    if (!isAnimatingLetters_) return;
    if (shuffleRoutine_) StopCoroutine(shuffleRoutine_);
    shuffleRoutine_ = {};
    // The moves were started on the letters themselves, so stopping the routine alone would not
    // end them. They must be gone before PlaceLetters, or they could carry the letters off again.
    for (const auto& ref : letterUIs_)
        if (LetterUI* letter = ref.get()) UIAnimation::DestroyAllAnimations(letter->gameObject());
    // Has to come before the targets are cleared. Setup skips it because it places new letters
    // itself.
    if (finishMoves) PlaceLetters(shuffleTargets_);
    shuffleTargets_.clear();
    isAnimatingLetters_ = false;
}

void LetterWheel::OnDisable() {
    // Also lowers isAnimatingLetters_; left up by a routine that never finished, it would keep the
    // wheel refusing input.
    StopLetterAnimation(true);
}

}  // namespace Tessary
