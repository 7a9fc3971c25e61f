// WordBoard.h: what the grid board and the list board share: cell states with their reveal
// animations, revealing words and hint letters, coin awards, the word shake, restoring a level's
// progress and the cell-tap callback.
//
// The two boards differ only in how they lay cells out (WordBoardGrid, WordBoardList). A board
// owns its cells through its pools; the lists it hands out are valid until the next Setup or
// Clear. It reaches the game controller (coins, the completed query) and the coin counter
// through their single instances.
//
// Composition (one line each; `board(t)` picks the grid board for Grid and the list board for
// List levels):
//   hooks.setUpGridBoard    = [grid](const ActiveLevel& l) { grid->Setup(l); };
//   hooks.clearGridBoard    = [grid] { grid->Clear(); };            (the same for the list board)
//   hooks.showWord          = [=](LevelDataType t, const WordData& w) { board(t)->ShowWord(w); };
//   hooks.shakeWord         = [=](LevelDataType t, const WordData& w) { board(t)->ShakeWord(w); };
//   hooks.showLetterForHint = [=](LevelDataType t, const WordData& w, int k) {
//                                 board(t)->ShowLetterForHint(w, k); };
//   board->OnWordBoardCellClicked.AddListener(
//       [gc](int r, int c) { gc->OnWordGridCellClicked(r, c); });
// and calls Initialize() on both boards once, before the controller starts its first level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/UIEvent.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/view/WordBoardCell.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Tessary {

class UIAnimation;

class WordBoard : public Platform::Behaviour {
public:
    static constexpr float kShakeAmount = 10.0f;  // offset of a shaken letter
    static constexpr float kShakeStep = 0.05f;    // seconds per move, and the wait after it
    static constexpr int kShakeRounds = 5;

    // --- Authored ---
    bool animateInCells = true;       // state changes are animated at all
    float animationDuration = 0.5f;   // seconds of every cell reveal animation
    float delayBetweenCells = 0.01f;  // extra start delay per letter when a whole word is revealed
    // The easing of every reveal animation. Without keys the reveals run linearly (an empty
    // curve would hold every animation at its start: letters invisible, at scale 0).
    Platform::AnimationCurve animationCurve;

    // Every cell the board creates forwards its taps here as (row, col).
    Platform::UIEvent<int, int> OnWordBoardCellClicked;

    // --- The board's operations ---
    virtual void Initialize() = 0;
    virtual void Setup(const ActiveLevel& level) = 0;
    virtual void Clear() = 0;
    // The word's cells in letter order; empty when the board does not hold the word.
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) = 0;
    // A target word was found: every cell becomes Found; Blank coin cells pay their coin.
    virtual void ShowWord(const WordData& word, bool animate = true, bool awardCoins = true);
    // A hint revealed letter `index` of the word; a Blank coin cell pays when a coin counter
    // exists.
    virtual void ShowLetterForHint(const WordData& word, int index, bool animate = true,
                                   bool awardCoins = true);
    // The refusal shake of a word already on the board (0.25 s; neighbours move oppositely).
    virtual void ShakeWord(const WordData& word);

    // Reveals the level's found words and hinted letters at once, without coins.
    void ShowFoundWords(const ActiveLevel& level);
    // Found is final; otherwise applies the state and animates the change when asked.
    void SetWordBoardState(WordBoardCell* cell, WordBoardCell::State state, bool animate,
                           float startDelay);
    // Gives the game controller one coin per rectangle and flies the coins to the counter.
    void AwardCoins(const std::vector<Platform::RectTransform*>& fromRects);

    // Offset a letter at position `letterIndex` moves to in shake round `round` (0 … 4).
    static float ShakeOffset(int round, int letterIndex);
    // Removes every animation on the cell, its letter and its background, and puts the cell
    // back at its placement's centre with its letter at full size.
    static void ResetCellAnimations(WordBoardCell* cell);

protected:
    // The animated part of a state change.
    void AnimateCell(WordBoardCell* cell, WordBoardCell::State from, WordBoardCell::State to,
                     float startDelay);
    // Tells every cell the board creates where to send its taps.
    void ConnectCell(WordBoardCell* cell);
    // Stops a running shake (its cells are about to go back to a pool).
    void StopShakes();
    // A template element kept (inactive) under the board, and the prefab a pool copies it
    // with: a fresh element of the same name and rectangle, given `extra` (its layout).
    Platform::Prefab MakeTemplate(const std::string& name,
                                  std::function<void(Platform::GameObject*)> extra = {});
    // Letter k of the word as UTF-8.
    static std::string LetterOf(const WordData& word, int k);

private:
    void PlayReveal(UIAnimation* animation, float startDelay);
    Platform::Routine ShakeRoutine(std::vector<Platform::Ref<WordBoardCell>> cells, bool vertical);
};

}  // namespace Tessary
