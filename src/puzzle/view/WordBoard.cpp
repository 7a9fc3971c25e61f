// WordBoard.cpp: cell states and reveal animations, word and hint reveals, coin awards, the word
// shake and the restore of a level's progress, shared by both boards.
#include "puzzle/view/WordBoard.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/WordText.h"
#include "puzzle/view/CoinController.h"
#include "shell/UIAnimation.h"

namespace Tessary {

using State = WordBoardCell::State;

// --- Revealing ---

void WordBoard::ShowWord(const WordData& word, bool animate, bool awardCoins) {
    // The order of the cells matters: a cell's index is its place in the reveal sequence.
    const std::vector<WordBoardCell*> cells = GetWordGridCells(word);
    std::vector<Platform::RectTransform*> coinRects;
    for (size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell* cell = cells[i];
        // The coin test must come before the state change below. A cell that a hint or a crossing
        // word has already opened is no longer Blank, so its coin is not paid twice.
        if (awardCoins && cell->HasCoin && cell->CurrentState == State::Blank) {
            if (Platform::RectTransform* coin = cell->CoinRect()) coinRects.push_back(coin);
        }
        // Letters open one after another: the third cell waits two delays. A cell that is already
        // Found keeps its slot in the sequence, so the later ones do not move up.
        SetWordBoardState(cell, State::Found, animate, delayBetweenCells * static_cast<float>(i));
    }
    // All coins of the word go out in one call, so the counter makes a single run from the old
    // total to the new one.
    if (!coinRects.empty()) AwardCoins(coinRects);
}

void WordBoard::ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(word);
    // The sign is tested before the cast, because a negative index cast to size_t would turn into
    // a huge number.
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) {
        Platform::Debug::LogWarning("[WordBoard] No cell for letter " + std::to_string(index) +
                                    " of \"" + word.Word + "\".");
        return;
    }
    WordBoardCell* cell = cells[index];
    // Unlike in ShowWord, a hinted coin is awarded only while a CoinController exists. As there,
    // the test has to precede the state change.
    if (awardCoins && cell->HasCoin && cell->CurrentState == State::Blank &&
        CoinController::Exists()) {
        if (Platform::RectTransform* coin = cell->CoinRect()) AwardCoins({coin});
    }
    SetWordBoardState(cell, State::Hint, animate, 0);
}

// Restoring passes false for both flags, so cells appear at once and no coins are given for
// progress already made.
void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    if (!level.levelData || !level.levelSaveData) return;
    const LevelSaveData& progress = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        // A found word opens all its cells, so its hint flags need no look.
        if (progress.IsWordFound(word.Word)) {
            ShowWord(word, false, false);
            continue;
        }
        const LevelSaveData::HintFlags* flags = progress.FindHintFlags(word.Word);
        if (!flags) continue;
        for (size_t j = 0; j < flags->size(); ++j) {
            if ((*flags)[j]) ShowLetterForHint(word, static_cast<int>(j), false, false);
        }
    }
}

// --- Cell states ---

void WordBoard::SetWordBoardState(WordBoardCell* cell, State state, bool animate,
                                  float startDelay) {
    // Found is final: a hint on a letter shared with a found word cannot turn it back, and finding
    // a crossing word does not replay its reveal.
    if (!cell || cell->CurrentState == State::Found) return;
    const State old = cell->CurrentState;
    // The state changes at once, even when the animation is delayed, so later calls already see
    // the new state. The old one is saved first because AnimateCell chooses its effects from the
    // pair.
    cell->SetState(state);
    if (animateInCells && animate) AnimateCell(cell, old, state, startDelay);
}

// Blank to Hint brings in the letter only, Blank to Found the letter and the background, and Hint
// to Found the background plus a change of text colour. Other pairs play nothing. It runs after
// SetState, so the colours read here are those the cell has in its new state.
void WordBoard::AnimateCell(WordBoardCell* cell, State from, State to, float startDelay) {
    Platform::Text* letter = cell->letterText.get();
    Platform::Image* background = cell->letterBackground.get();
    const bool fadeInLetter = from == State::Blank && (to == State::Found || to == State::Hint);
    const bool fadeInBackground =
        to == State::Found && (from == State::Blank || from == State::Hint);

    if (letter && fadeInLetter) {
        const Platform::Color c = letter->color();
        PlayReveal(UIAnimation::Color(letter, c.WithAlpha(0), c.WithAlpha(1), animationDuration),
                   startDelay);
        Platform::RectTransform* rect = letter->rectTransform();
        PlayReveal(UIAnimation::ScaleX(rect, 0, 1, animationDuration), startDelay);
        PlayReveal(UIAnimation::ScaleY(rect, 0, 1, animationDuration), startDelay);
    }
    if (background && fadeInBackground) {
        const Platform::Color c = background->color();
        PlayReveal(
            UIAnimation::Color(background, c.WithAlpha(0), c.WithAlpha(1), animationDuration),
            startDelay);
    }
    // The letter is already visible after a hint, so only its colour moves. This case and the
    // fade-in above exclude each other, so the letter never gets two colour animations from one
    // call.
    if (letter && from == State::Hint && to == State::Found) {
        PlayReveal(UIAnimation::Color(letter, cell->normalTextColor.WithAlpha(1),
                                      cell->foundTextColor.WithAlpha(1), animationDuration),
                   startDelay);
    }
}

void WordBoard::PlayReveal(UIAnimation* animation, float startDelay) {
    if (!animation) return;
    // A curve without keys cannot shape the motion, so the reveal falls back to linear. Everything
    // is set before Play.
    if (animationCurve.length() > 0) {
        animation->style = UIAnimation::Style::Custom;
        animation->animationCurve = animationCurve;
    } else {
        animation->style = UIAnimation::Style::Linear;
    }
    animation->startDelay = startDelay;
    animation->startOnFirstFrame = true;
    animation->OnAnimationFinished = nullptr;
    animation->Play();
}

// Animations sit on the cell, its letter and its background, and each object is cleared
// separately. They go before the values are reset, so that none can write over them. The position
// undoes a shake and the scale undoes a reveal cut short; colours are not restored here. A running
// shake routine would start new moves, so call StopShakes first.
void WordBoard::ResetCellAnimations(WordBoardCell* cell) {
    if (!cell) return;
    UIAnimation::DestroyAllAnimations(cell->gameObject());
    cell->rectTransform()->set_anchoredPosition({0, 0});
    if (Platform::Text* letter = cell->letterText.get()) {
        UIAnimation::DestroyAllAnimations(letter->gameObject());
        letter->rectTransform()->set_localScale({1, 1, 1});
    }
    if (Platform::Image* background = cell->letterBackground.get()) {
        UIAnimation::DestroyAllAnimations(background->gameObject());
    }
}

void WordBoard::ConnectCell(WordBoardCell* cell) {
    // The handler holds a Ref instead of `this`, so a click arriving after the board is gone does
    // nothing.
    Platform::Ref<WordBoard> board(this);
    cell->OnCellClicked = [board](int row, int col) {
        if (WordBoard* b = board.get()) b->OnWordBoardCellClicked.Invoke(row, col);
    };
}

// --- Coins ---

void WordBoard::AwardCoins(const std::vector<Platform::RectTransform*>& fromRects) {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    // The total is read on both sides of the gift, so the counter shows what the controller really
    // holds: three rects on a total of 10 would normally run from 10 to 13. The coins are given
    // even if there is no counter to animate.
    const int32_t before = controller->Coins();
    controller->GiveCoins(static_cast<int32_t>(fromRects.size()), true);
    const int32_t after = controller->Coins();
    if (CoinController* counter = CoinController::Instance()) {
        counter->AnimateCoins(before, after, fromRects);
    }
}

// --- Shake ---

float WordBoard::ShakeOffset(int round, int letterIndex) {
    // The last round returns every letter to zero, so the word ends at rest. Before that,
    // neighbours move in opposite directions and swap each round: letter 0 goes +, -, + while
    // letter 1 goes -, +, -.
    if (round >= kShakeRounds - 1) return 0.0f;
    const float direction = round % 2 == 0 ? 1.0f : -1.0f;
    return direction * kShakeAmount * (letterIndex % 2 == 0 ? 1.0f : -1.0f);
}

void WordBoard::ShakeWord(const WordData& word) {
    // The routine outlives this call by several steps, so it gets Refs and can skip cells
    // destroyed in the meantime.
    std::vector<Platform::Ref<WordBoardCell>> cells;
    for (WordBoardCell* cell : GetWordGridCells(word)) cells.emplace_back(cell);
    if (cells.empty()) return;
    StartCoroutine(ShakeRoutine(std::move(cells), word.IsVerticalOnBoard));
}

// The cells are taken by value because the coroutine's frame must own them across its waits.
Platform::Routine WordBoard::ShakeRoutine(std::vector<Platform::Ref<WordBoardCell>> cells,
                                          bool vertical) {
    for (int round = 0; round < kShakeRounds; ++round) {
        for (size_t i = 0; i < cells.size(); ++i) {
            WordBoardCell* cell = cells[i].get();
            if (!cell) continue;
            const float to = ShakeOffset(round, static_cast<int>(i));
            // A vertical word shakes sideways, a horizontal one up and down.
            UIAnimation* move = vertical
                                    ? UIAnimation::PositionX(cell->rectTransform(), to, kShakeStep)
                                    : UIAnimation::PositionY(cell->rectTransform(), to, kShakeStep);
            if (move) {
                move->style = UIAnimation::Style::Linear;
                move->startDelay = 0;
                move->OnAnimationFinished = nullptr;
                move->Play();
            }
        }
        // The wait equals the length of one move, so each round starts when the previous one is
        // due to end.
        co_yield Platform::WaitForSeconds{kShakeStep};
    }
}

void WordBoard::StopShakes() {
    // This stops every coroutine running on the board, not just shakes, and leaves the cells where
    // they stand; ResetCellAnimations brings them back to zero.
    StopAllCoroutines();
}

// --- Templates ---

Platform::Prefab WordBoard::MakeTemplate(const std::string& name,
                                         std::function<void(Platform::GameObject*)> extra) {
    // `extra` runs once on this template and again on each copy, so it must be repeatable and must
    // not assume a single object.
    Platform::GameObject* live = Platform::GameObject::Create(name, gameObject());
    if (extra) extra(live);
    // Kept out of layout and drawing; it only stands for what the pool makes.
    live->SetActive(false);
    Platform::Ref<Platform::GameObject> source(live);
    // Name and callback are captured by value because the prefab is used after this call returns.
    // If the template has been destroyed, a copy is still made, but without its anchors, pivot and
    // size.
    return Platform::Prefab(name, [source, name, extra](Platform::GameObject* parent) {
        Platform::GameObject* copy = Platform::GameObject::Create(name, parent);
        if (Platform::GameObject* from = source.get()) {
            Platform::RectTransform* a = from->transform();
            Platform::RectTransform* b = copy->transform();
            b->set_anchorMin(a->anchorMin());
            b->set_anchorMax(a->anchorMax());
            b->set_pivot(a->pivot());
            b->set_sizeDelta(a->sizeDelta());
        }
        // Components and children are not cloned; `extra` builds them anew. It runs after the
        // rectangle is copied, so it can override the layout.
        if (extra) extra(copy);
        return copy;
    });
}

std::string WordBoard::LetterOf(const WordData& word, int k) {
    // An index outside the word gives an empty string. Otherwise one UTF-32 code point is
    // converted, which may take several bytes: "é" takes two.
    if (k < 0 || k >= word.Length()) return {};
    return WordText::ToUtf8(std::u32string_view(&word.letters[k], 1));
}

}  // namespace Tessary
