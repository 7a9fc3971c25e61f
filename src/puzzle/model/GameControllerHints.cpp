// GameControllerHints.cpp: the coin balance and the three hints (single, multi,
// targeted).
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/services/Random.h"
#include "puzzle/model/GameController.h"

namespace Tessary {

namespace {

// Sells letters for coins. Each hint checks that the board is still open, takes its price, and
// reveals letters through ShowLetterForHint, which updates the LevelSaveData of the current level,
// records words that became full and completes the level when none is left. The three differ in
// how they choose the letter: the earliest open one, random ones, or the one the player clicks.
// Payment comes before the reveal, because a reveal can complete the level, and that adds rewards
// to the balance and saves it.
template <class F, class... A>
void Fire(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

int32_t SubtractClamped(int32_t a, int32_t b) {
    // Only the 32-bit range limits the result, and zero is no floor: 5 minus 10 gives -5. Whether
    // the player can pay is for Affordable to decide beforehand.
    const int64_t d = static_cast<int64_t>(a) - b;
    if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

}  // namespace

// The multiplier applies only on request: with coinsMultiplier 2, an amount of 10 adds 20 or 10.
// Product and sum are formed in 64 bits, then clamped.
void GameController::GiveCoins(int32_t amount, bool applyMultiplier) {
    // Changes the balance only: callers that show coins refresh the counter
    // themselves.
    const int64_t sum = static_cast<int64_t>(coins_) +
                        static_cast<int64_t>(amount) * (applyMultiplier ? coinsMultiplier : 1);
    coins_ = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

// A finished level stays current until the next one starts, so the board test is what refuses
// hints in between.
bool GameController::CanUseHints() const {
    return currentActiveLevel_ && !IsBoardComplete(*currentActiveLevel_);
}

// Not a pure test: a refusal may open the popup, but only when the adsEnabled hook is set and
// returns true. Callers therefore ask CanUseHints first, so no popup appears where a hint is
// impossible anyway.
bool GameController::Affordable(int32_t price) {
    if (coins_ >= price) return true;
    if (hooks.adsEnabled && hooks.adsEnabled()) Fire(hooks.showNotEnoughCoinsPopup);
    return false;
}

void GameController::SetPlayerSelectingHint(bool on) {
    playerSelectingHint_ = on;
    Fire(hooks.updatePlayerSelectingHint);
}

// --- Single hint ---

void GameController::ShowHint() {
    if (!CanUseHints() || !Affordable(coinCostPerHint)) return;
    coins_ = SubtractClamped(coins_, coinCostPerHint);
    Fire(hooks.setCoinsText, coins_);

    const WordData* best = nullptr;
    int bestIndex = -1;
    // Picks the word whose next open letter comes earliest. With indexes 2, 0 and 0 the second
    // word wins, and words that return -1 are skipped.
    for (const WordData& word : currentActiveLevel_->levelData->Words()) {
        const int index = GetHintIndex(word);
        if (index == -1) continue;
        // A later word must be strictly smaller to win a tie.
        if (!best || index < bestIndex) {
            best = &word;
            bestIndex = index;
        }
    }
    if (best) ShowLetterForHint(*best, bestIndex);
    Fire(hooks.playSound, std::string("hint-used"));
    // Spent coins and the letters they bought are written together.
    SaveProgressNow();
}

// Returns the position of the next letter to reveal, or -1 when the word is found or has none
// left. A word without hint flags starts at 0. With flags true, true, false, false the search
// gives 2, and on a grid it moves to 3 if cell 2 is already open.
int GameController::GetHintIndex(const WordData& word) const {
    if (!currentActiveLevel_) return -1;
    const LevelSaveData& record = *currentActiveLevel_->levelSaveData;
    if (record.IsWordFound(word.Word)) return -1;

    int i = 0;
    if (const LevelSaveData::HintFlags* flags = record.FindHintFlags(word.Word)) {
        i = -1;
        for (size_t k = 0; k < flags->size(); ++k) {
            if (!(*flags)[k]) {
                i = static_cast<int>(k);
                break;
            }
        }
        // Every letter has been hinted, so there is nothing left to offer.
        if (i == -1) return -1;
    }
    if (currentActiveLevel_->levelData->LevelType() == LevelData::Type::Grid) {
        // Letters already revealed (for instance by a crossing word) are passed
        // over.
        while (i < word.Length() && record.Cell(word.RowOf(i), word.ColOf(i)) != kHiddenCell) ++i;
    }
    return i < word.Length() ? i : -1;
}

void GameController::PlaceLetterOnCharacterGrid(const WordData& word, int letterIndex) {
    // The index is used on letters without a further check, so a position outside the word is
    // dropped here.
    if (!currentActiveLevel_ || letterIndex < 0 || letterIndex >= word.Length()) return;
    currentActiveLevel_->levelSaveData->SetCell(word.RowOf(letterIndex), word.ColOf(letterIndex),
                                                word.letters[letterIndex]);
}

void GameController::ShowLetterForHint(const WordData& word, int letterIndex) {
    if (!currentActiveLevel_ || letterIndex < 0 || letterIndex >= word.Length()) return;
    // Hooks fired below may replace the current level; the copy keeps this one, and the record
    // taken from it, alive until the last line.
    std::shared_ptr<ActiveLevel> active = currentActiveLevel_;
    LevelSaveData& record = *active->levelSaveData;
    const LevelData::Type type = active->levelData->LevelType();

    LevelSaveData::HintFlags& flags = record.HintFlagsFor(word);
    flags[letterIndex] = true;

    if (type == LevelData::Type::Grid) {
        // The letter goes onto the grid first, because both checks below read the cells to see
        // whether a word is full.
        PlaceLetterOnCharacterGrid(word, letterIndex);
        // The word completed by this letter is shown before the letter itself.
        if (!record.IsWordFound(word.Word) && CheckIsFoundWord(word)) ShowOnBoard(word);
        // The new letter may also fill a word that crosses this one. CheckForFoundWords has
        // already recorded those it returns.
        for (const WordData* crossing : CheckForFoundWords(word)) ShowOnBoard(*crossing);
    } else {
        // A list level has no cells to look at, so the word is full once each flag is set: with
        // true, false, true, true, a hint at position 1 finds it.
        const bool all = std::find(flags.begin(), flags.end(), false) == flags.end();
        if (all && !record.IsWordFound(word.Word)) {
            record.foundWords.push_back(word.Word);
            ShowOnBoard(word);
        }
    }
    Fire(hooks.showLetterForHint, type, word, letterIndex);
    // Comes last, so the letter is on the board before the completion starts.
    if (IsBoardComplete(*active)) CompleteLevel(active);
}

// --- Multi-hint ---

void GameController::ShowMultiHint() {
    if (!CanUseHints() || !Affordable(coinCostPerMultiHint)) return;
    // The price is charged once for the whole hint, however many letters it reveals.
    coins_ = SubtractClamped(coins_, coinCostPerMultiHint);
    Fire(hooks.setCoinsText, coins_);
    if (currentActiveLevel_->levelData->LevelType() == LevelData::Type::Grid) {
        ShowMultiHintForGrid(numToShowForMultiHint);
    } else {
        ShowMultiHintForList(numToShowForMultiHint);
    }
    Fire(hooks.playSound, std::string("hint-used"));
    SaveProgressNow();
}

void GameController::ShowMultiHintForGrid(int count) {
    if (!currentActiveLevel_) return;
    std::shared_ptr<ActiveLevel> active = currentActiveLevel_;
    const LevelSaveData& record = *active->levelSaveData;
    // The hidden cells are collected once and each pick is removed, so no cell is drawn twice and
    // the loop ends early when fewer than count remain.
    std::vector<std::pair<int, int>> hidden;
    for (size_t r = 0; r < record.characterGrid.size(); ++r) {
        for (size_t c = 0; c < record.characterGrid[r].size(); ++c) {
            if (record.characterGrid[r][c] == kHiddenCell) hidden.emplace_back(int(r), int(c));
        }
    }
    for (int n = 0; n < count && !hidden.empty(); ++n) {
        // A reveal can complete the level, and a hook can start another. ShowLetterForHint works
        // on the current level, so going on would write this level's letters into another level's
        // record.
        if (IsBoardComplete(*active) || currentActiveLevel_ != active) break;
        const int pick = Platform::Random::Range(0, static_cast<int>(hidden.size()));
        const auto [row, col] = hidden[pick];
        hidden.erase(hidden.begin() + pick);
        int letterIndex = 0;
        if (const WordData* word = active->levelData->GetLevelWordData(row, col, letterIndex)) {
            ShowLetterForHint(*word, letterIndex);
        }
    }
}

void GameController::ShowMultiHintForList(int count) {
    if (!currentActiveLevel_) return;
    std::shared_ptr<ActiveLevel> active = currentActiveLevel_;
    const LevelSaveData& record = *active->levelSaveData;
    // Each entry holds an unfound word and its positions not yet hinted. An entry always has at
    // least one position, which the draw below depends on.
    std::vector<std::pair<const WordData*, std::vector<int>>> open;
    for (const WordData& word : active->levelData->Words()) {
        if (record.IsWordFound(word.Word)) continue;
        const LevelSaveData::HintFlags* flags = record.FindHintFlags(word.Word);
        std::vector<int> positions;
        for (int k = 0; k < word.Length(); ++k) {
            // A position beyond the stored flags counts as not hinted.
            const bool hinted = flags && static_cast<size_t>(k) < flags->size() && (*flags)[k];
            if (!hinted) positions.push_back(k);
        }
        if (!positions.empty()) open.emplace_back(&word, std::move(positions));
    }
    for (int n = 0; n < count && !open.empty(); ++n) {
        if (IsBoardComplete(*active) || currentActiveLevel_ != active) break;
        // The word is drawn first and then the letter, so letters of nearly finished words come up
        // more often. With an even draw between words having 1 and 4 open letters, the single
        // letter has a chance of 1 in 2 and each of the others 1 in 8.
        const int w = Platform::Random::Range(0, static_cast<int>(open.size()));
        std::vector<int>& positions = open[w].second;
        const int p = Platform::Random::Range(0, static_cast<int>(positions.size()));
        // Word and position are copied out before the erases, since removing the entry invalidates
        // the reference to its positions. The word itself belongs to the level data and stays
        // valid.
        const WordData* word = open[w].first;
        const int letterIndex = positions[p];
        positions.erase(positions.begin() + p);
        if (positions.empty()) open.erase(open.begin() + w);
        ShowLetterForHint(*word, letterIndex);
    }
}

// --- Targeted hint ---

void GameController::TogglePlayerSelectingHint() {
    if (!CanUseHints()) return;
    // Pressing again leaves the mode without any charge.
    if (playerSelectingHint_) {
        EndPlayerSelectingHint();
        return;
    }
    // Only affordability is tested here; the price is charged when a cell is
    // chosen.
    if (Affordable(coinCostPerTargetHint)) SetPlayerSelectingHint(true);
}

void GameController::EndPlayerSelectingHint() {
    // The test keeps the update hook quiet when the mode is already off.
    if (playerSelectingHint_) SetPlayerSelectingHint(false);
}

void GameController::OnWordGridCellClicked(int32_t row, int32_t col) {
    // Clicks count only while a target is being chosen. One on an open cell or an already hinted
    // letter costs nothing and leaves the mode on, so the player can choose again.
    if (!currentActiveLevel_ || !playerSelectingHint_) return;
    LevelData& level = *currentActiveLevel_->levelData;
    const LevelSaveData& record = *currentActiveLevel_->levelSaveData;
    switch (level.LevelType()) {
        case LevelData::Type::Grid: {
            if (record.Cell(row, col) != kHiddenCell) return;
            int letterIndex = 0;
            if (const WordData* word = level.GetLevelWordData(row, col, letterIndex)) {
                ShowLetterForTargetHint(*word, letterIndex);
            }
            break;
        }
        case LevelData::Type::List: {
            // The list board reports the word's index in sorted order and the letter's
            // position.
            const auto& words = level.Words();
            // Row and column are checked before they index the words and letters.
            if (row < 0 || static_cast<size_t>(row) >= words.size()) return;
            const WordData& word = words[row];
            if (col < 0 || col >= word.Length() || record.IsWordFound(word.Word)) return;
            const LevelSaveData::HintFlags* flags = record.FindHintFlags(word.Word);
            const bool hinted = flags && static_cast<size_t>(col) < flags->size() && (*flags)[col];
            if (!hinted) ShowLetterForTargetHint(word, col);
            break;
        }
        default:
            break;
    }
}

void GameController::ShowLetterForTargetHint(const WordData& word, int letterIndex) {
    coins_ = SubtractClamped(coins_, coinCostPerTargetHint);
    Fire(hooks.setCoinsText, coins_);
    // The mode ends before the reveal, so a level completed by this letter does not finish with
    // the selection still on.
    EndPlayerSelectingHint();
    ShowLetterForHint(word, letterIndex);
    Fire(hooks.playSound, std::string("hint-used"));
    SaveProgressNow();
}

}  // namespace Tessary
