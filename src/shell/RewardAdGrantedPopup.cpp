// RewardAdGrantedPopup.cpp: showing a credited amount and flying it into the counter.
#include "shell/RewardAdGrantedPopup.h"

#include <any>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "puzzle/view/CoinController.h"

namespace Orlune {
namespace {

// A missing list, a short one or a value of another type gives 0: with two values, index 2 fails
// the size check. The cast needs an exact int32_t; a long or a float is not converted.
int32_t IntAt(const std::optional<PopupValues>& data, size_t i) {
    if (!data || data->size() <= i) return 0;
    if (const auto* v = std::any_cast<int32_t>(&(*data)[i])) return *v;
    return 0;
}

}  // namespace

void RewardAdGrantedPopup::OnShowing(const std::optional<PopupValues>& inData) {
    coinsRewarded = IntAt(inData, 0);
    animateFromCoins = IntAt(inData, 1);
    animateToCoins = IntAt(inData, 2);
    if (Platform::Text* t = coinsRewardedText.get())
        t->set_text("x " + std::to_string(coinsRewarded));
    // Switched on again because the last closing switched it off.
    if (Platform::RectTransform* m = coinMarker.get()) m->gameObject()->SetActive(true);
}

void RewardAdGrantedPopup::OnHiding() {
    Popup::OnHiding();
    Platform::RectTransform* marker = coinMarker.get();
    // The one marker is repeated kFlyingCoins times, an entry per coin. Without a coin controller
    // the flight is skipped, but the marker is still hidden below.
    if (Tessary::CoinController* coins = Tessary::CoinController::Instance(); coins && marker)
        coins->AnimateCoins(animateFromCoins, animateToCoins,
                            std::vector<Platform::RectTransform*>(kFlyingCoins, marker));
    if (marker) marker->gameObject()->SetActive(false);
}

}  // namespace Orlune
