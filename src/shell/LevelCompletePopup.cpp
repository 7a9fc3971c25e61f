// LevelCompletePopup.cpp: filling the level-complete popup and its count.
#include "shell/LevelCompletePopup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/CoinController.h"

namespace Orlune {

using Kelda::Localization::LocalizationManager;

namespace {

// Reads one popup value by position. The pointer form of any_cast gives null when the stored type
// is not exactly T, so a short list or a mismatched type yields the fallback instead of throwing.
// A 64-bit integer stored where int32_t is asked for therefore reads as the fallback.
template <class T>
T ValueAt(const PopupValues& values, size_t i, T fallback) {
    if (i >= values.size()) return fallback;
    if (const T* v = std::any_cast<T>(&values[i])) return *v;
    return fallback;
}

// A reference that resolves to null is skipped, here and in SetActive.
void SetText(const Platform::Ref<Platform::Text>& ref, const std::string& text) {
    if (Platform::Text* t = ref.get()) t->set_text(text);
}

template <class R>
void SetActive(const R& ref, bool active) {
    if (auto* c = ref.get()) c->gameObject()->SetActive(active);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Maps completed levels to a bar fill between 0.095 and 1. With 5 of 10 done the result is 0.095 +
// 0.905 * 0.5 = 0.5475. Lerp clamps the ratio, so a negative done gives 0.095 and one above count
// gives 1. The early return keeps a zero count out of the division and shows a full bar.
float LevelCompletePopup::CategoryProgress(int32_t done, int32_t count) {
    if (count <= 0) return 1;
    return Lerp(0.095f, 1, static_cast<float>(done) / static_cast<float>(count));
}

// With before 100 and awarded 20, p = 0.5 gives Lerp 10.5, truncated to 10, so 110 is shown. From
// p = 1 on, the sum is taken in integers, so the final total carries no float rounding.
int32_t LevelCompletePopup::PointsAt(int32_t before, int32_t awarded, float p) {
    if (p >= 1) return before + awarded;
    return before + static_cast<int32_t>(std::trunc(Lerp(1, static_cast<float>(awarded), p)));
}

// A positive count always gives at least one coin, even when maxFlying is zero or negative: count
// 12 with maxFlying 5 gives 5, count 3 with maxFlying 0 gives 1.
int LevelCompletePopup::FlyingCoins(int32_t count, int32_t maxFlying) {
    if (count <= 0) return 0;
    return std::min(count, std::max(1, maxFlying));
}

// The values are positional, so the caller must keep the order and exact types read below. A run
// left from an earlier showing is stopped first, since it would go on writing to the same texts
// and slider.
void LevelCompletePopup::OnShowing(const std::optional<PopupValues>& inData) {
    StopCounting();
    const PopupValues values = inData.value_or(PopupValues{});
    auto level = ValueAt<std::shared_ptr<Tessary::ActiveLevel>>(values, 0, nullptr);
    // Everything below dereferences levelData, so without it the popup keeps its previous contents
    // and no count starts.
    if (!level || !level->levelData) {
        Platform::Debug::LogError("[LevelCompletePopup] Shown without the completed level");
        return;
    }
    const bool replay = ValueAt(values, 1, false);
    const int32_t pointsBefore = ValueAt(values, 2, 0);
    const int32_t pointsAwarded = ValueAt(values, 3, 0);
    const int32_t categoryPrize = ValueAt(values, 4, 0);
    const int32_t coinsBeforeCategory = ValueAt(values, 5, 0);
    const int32_t coinsAfterCategory = ValueAt(values, 6, 0);
    const int32_t bonusWords = ValueAt(values, 7, 0);
    const int32_t coinsBeforeBonus = ValueAt(values, 8, 0);
    const int32_t coinsAfterBonus = ValueAt(values, 9, 0);
    const bool lastLevel = ValueAt(values, 10, false);

    const Tessary::LevelData& data = *level->levelData;
    if (Platform::Image* bg = backgroundImage.get(); bg && level->packInfo && hooks.loadBackground)
        if (auto sprite = hooks.loadBackground(level->packInfo->background)) bg->set_sprite(sprite);
    if (level->packInfo)
        SetText(packNameText, LocalizationManager::GetString("pack/" + level->packInfo->packName));
    SetText(levelText, LocalizationManager::GetString("menu/level") + " " +
                           std::to_string(data.GameLevelNumber) + " " +
                           LocalizationManager::GetString("menu/finished"));
    SetText(gamePointsText, std::to_string(pointsBefore));
    SetText(nextLevelButtonText, lastLevel ? LocalizationManager::GetString("menu/to_home")
                                           : LocalizationManager::GetString("menu/level") + " " +
                                                 std::to_string(data.GameLevelNumber + 1));
    // Animate hides the extra words marker once its coins have left, so each showing has to turn
    // it on again.
    SetActive(categoryCoinPrizeIcon, true);
    SetActive(extraWordsCoinMarker, true);

    // A replay leaves the points at pointsBefore and starts no coroutine, so nothing counts up and
    // no coins fly.
    if (replay) {
        SetActive(categoryText, false);
        SetActive(extraWordsText, false);
        SetActive(categoryProgressSlider, false);
        if (hooks.playSound) hooks.playSound("win");
        return;
    }
    // These undo the hiding done by an earlier replay showing.
    SetActive(categoryText, true);
    SetActive(extraWordsText, bonusWords > 0);
    SetActive(categoryProgressSlider, true);
    const int32_t count =
        level->categoryInfo ? static_cast<int32_t>(level->categoryInfo->LevelDatas.size()) : 0;
    const int32_t c = data.CategoryLevelNumber;
    if (level->categoryInfo)
        SetText(categoryText,
                LocalizationManager::GetString("category/" + level->categoryInfo->displayName) +
                    " " + std::to_string(c) + " / " + std::to_string(count));
    // The noun follows the number's plural form in languages that have them.
    SetText(extraWordsText, "+ " + std::to_string(bonusWords) + " " +
                                LocalizationManager::GetPlural("menu/bonus_words", bonusWords));
    // The bar moves by one level's share: for level 3 of 10 it runs from 0.276 to 0.3665. Without
    // category info count is 0 and both ends are 1, so the bar stands full.
    const float from = CategoryProgress(c - 1, count);
    const float to = CategoryProgress(c, count);
    if (Platform::Slider* slider = categoryProgressSlider.get())
        slider->SetValueWithoutNotify(from);
    if (Platform::Image* bar = categoryProgressBar.get(); bar && level->packInfo)
        bar->set_color(level->packInfo->color);

    // The handle is kept so that StopCounting can end the run early.
    animationEnumerator_ = StartCoroutine(
        Animate(level, pointsBefore, pointsAwarded, from, to, categoryPrize, coinsBeforeCategory,
                coinsAfterCategory, bonusWords, coinsBeforeBonus, coinsAfterBonus));
    if (hooks.playSound) hooks.playSound("win");
}

// Parameters are taken by value because the coroutine outlives the OnShowing call that starts it;
// its frame holds its own copies, including a share in the level.
Platform::Routine LevelCompletePopup::Animate(
    std::shared_ptr<Tessary::ActiveLevel> level, int32_t currentGamePoints,
    int32_t awardedGamePoints, float categoryProgressFromValue, float categoryProgressToValue,
    int32_t categoryCoinsAwarded, int32_t categoryCoinsAmountFrom, int32_t categoryCoinsAmountTo,
    int32_t extraWordsCoinsAwarded, int32_t extraWordsCoinsAmountFrom,
    int32_t extraWordsCoinsAmountTo) {
    (void)level;
    co_yield Platform::WaitForSeconds{animDuration + kGap};

    // Each step measures its progress on the game clock and writes its final value last.
    float start = Platform::Time::time();
    // p needs no cap here, as PointsAt returns the full total for anything from 1 up.
    for (;;) {
        const float p = (Platform::Time::time() - start) / kStepDuration;
        SetText(gamePointsText, std::to_string(PointsAt(currentGamePoints, awardedGamePoints, p)));
        if (p >= 1) break;
        co_yield nullptr;
    }
    start = Platform::Time::time();
    for (;;) {
        // The slider formula does not clamp, so a late frame with p = 1.2 would push the bar past
        // its target without this cap.
        const float p = std::min(1.0f, (Platform::Time::time() - start) / kStepDuration);
        if (Platform::Slider* slider = categoryProgressSlider.get())
            slider->SetValueWithoutNotify(categoryProgressFromValue +
                                          (categoryProgressToValue - categoryProgressFromValue) *
                                              p);
        if (p >= 1) break;
        co_yield nullptr;
    }
    if (categoryCoinsAwarded >= 1)
        FlyCoins(categoryCoinPrizeIcon.get(), categoryCoinsAwarded, categoryCoinsAmountFrom,
                 categoryCoinsAmountTo);
    // This pause also runs when no category coins were awarded.
    co_yield Platform::WaitForSeconds{2 * kGap};
    if (extraWordsCoinsAwarded >= 1) {
        FlyCoins(extraWordsCoinMarker.get(), extraWordsCoinsAwarded, extraWordsCoinsAmountFrom,
                 extraWordsCoinsAmountTo);
        SetActive(extraWordsCoinMarker, false);
    }
    animationEnumerator_ = Platform::Coroutine();
}

// Only the number of flying coins is capped; the amounts are passed on unchanged. An award of 12
// with maxFlyingCoins at 5 sends five entries, all the same start transform, with the full
// amountFrom and amountTo.
void LevelCompletePopup::FlyCoins(Platform::RectTransform* from, int32_t count, int32_t amountFrom,
                                  int32_t amountTo) {
    Tessary::CoinController* coins = Tessary::CoinController::Instance();
    if (!coins || !from) return;
    const std::vector<Platform::RectTransform*> rects(FlyingCoins(count, maxFlyingCoins), from);
    coins->AnimateCoins(amountFrom, amountTo, rects);
}

// Can be called whether or not a run is active; the handle is empty afterwards.
void LevelCompletePopup::StopCounting() {
    if (animationEnumerator_.IsRunning()) StopCoroutine(animationEnumerator_);
    animationEnumerator_ = Platform::Coroutine();
}

// The count is stopped before the coin text is set, so the coroutine cannot start another coin
// flight afterwards. Interrupting it may skip a flight, so the text is taken from the game
// controller's current total.
void LevelCompletePopup::OnPlayNextClicked() {
    StopCounting();
    if (Tessary::CoinController* coins = Tessary::CoinController::Instance())
        if (Tessary::GameController* gc = Tessary::GameController::Instance())
            coins->SetCoinsText(gc->Coins());
    if (hooks.setActiveTutorial) hooks.setActiveTutorial(false);
    // The action is wrapped in std::string so that the receiver finds exactly that type in the
    // value list.
    Hide(false, PopupValues{std::string(PlayNextAction)});
}

// Settles the count and coin text like OnPlayNextClicked, but leaves the tutorial hook alone and
// reports BackAction.
void LevelCompletePopup::OnBackClicked() {
    StopCounting();
    if (Tessary::CoinController* coins = Tessary::CoinController::Instance())
        if (Tessary::GameController* gc = Tessary::GameController::Instance())
            coins->SetCoinsText(gc->Coins());
    Hide(false, PopupValues{std::string(BackAction)});
}

}  // namespace Orlune
