// RewardAdGrantedPopup.h: the popup "reward_ad_granted" that shows coins already credited (a
// watched rewarded ad, a fortune-wheel prize) and, when it closes by any way, flies five coins
// from its marker into the coin counter while the counter counts from the old balance to the
// new one.
//
// Input by position: 0 coins credited, 1 balance before, 2 balance after (ints).
#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "shell/Popup.h"

namespace Platform {
class Text;
}

namespace Orlune {

class RewardAdGrantedPopup : public Popup {
public:
    static constexpr int kFlyingCoins = 5;

    Platform::Ref<Platform::Text> coinsRewardedText;
    Platform::Ref<Platform::RectTransform> coinMarker;
    int32_t coinsRewarded = 0;
    int32_t animateFromCoins = 0;
    int32_t animateToCoins = 0;

    void OnShowing(const std::optional<PopupValues>& inData) override;
    void OnHiding() override;
    void OnClaimButtonClicked() { Hide(false); }
};

}  // namespace Orlune
