// RewardAdButton.cpp: the rewarded-coins request and its payment.
#include "shell/RewardAdButton.h"

#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "puzzle/model/GameController.h"
#include "shell/PopupManager.h"

namespace Orlune {

using Kelda::ADS::AdsManager;

void RewardAdButton::Awake() {
    button_ = GetComponent<Platform::Button>();
    if (Platform::Button* b = button_.get()) {
        const Platform::Ref<RewardAdButton> self(this);
        b->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    RefreshInteractable();
}

void RewardAdButton::Update() {
    // The answer alone does not free the button: the reward can arrive while the ad still covers
    // the screen, so the pending request and the full-screen ad must both be gone too.
    if (waiting_ && answered_ && !AdsManager::IsRewardedRequestPending() &&
        !Kelda::ADS::AdsInterop::isFullscreenAdVisible())
        waiting_ = false;
    RefreshInteractable();
}

void RewardAdButton::RefreshInteractable() {
    if (Platform::Button* b = button_.get()) {
        const bool on = !waiting_ && AdsManager::IsAdsEnabled();
        if (b->interactable() != on) b->set_interactable(on);
    }
}

void RewardAdButton::OnClick() {
    if (waiting_) return;
    // Both flags are set before the request, so a callback that runs inside ShowRewardedAd keeps
    // its answer; clearing answered_ afterwards would erase it and leave the button waiting for
    // good.
    waiting_ = true;
    answered_ = false;
    RefreshInteractable();
    const Platform::Ref<RewardAdButton> self(this);
    AdsManager::ShowRewardedAd(Kelda::Action([self] {
                                   if (self) self->OnRewardAdGranted();
                               }),
                               Kelda::Action([self] {
                                   if (self) self->OnRewardAdFailed();
                               }));
}

void RewardAdButton::OnRewardAdGranted() {
    // Set before the early return, so a missing game controller cannot keep the button disabled.
    answered_ = true;
    Tessary::GameController* gc = Tessary::GameController::Instance();
    if (!gc) return;
    // The balance is read on both sides of the credit: from 100 coins, a credit of 25 sends 25,
    // 100, 125. All three stay int32_t, the one type the popup reads back.
    const int32_t before = gc->Coins();
    gc->GiveCoins(coinsToReward, false);
    const int32_t after = gc->Coins();
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show(kGrantedPopupId, PopupValues{coinsToReward, before, after});
}

void RewardAdButton::OnRewardAdFailed() {
    answered_ = true;
}

void RewardAdButton::OnRewardAdLoaded() {
    gameObject()->SetActive(true);
}

void RewardAdButton::OnRewardAdClosed() {
    gameObject()->SetActive(false);
}

}  // namespace Orlune
