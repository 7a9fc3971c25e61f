// FortunePopup.cpp: the wheel's spins, prizes, lock and countdown.
#include "shell/FortunePopup.h"

#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "puzzle/model/GameController.h"
#include "shell/FortuneLock.h"
#include "shell/PopupManager.h"
#include "shell/RewardAdGrantedPopup.h"
#include "shell/Timer.h"

namespace Orlune {
namespace {

// A reference that is unset or no longer resolves is skipped, so a scene may leave these objects
// out.
void SetActive(const Platform::Ref<Platform::GameObject>& go, bool on) {
    if (Platform::GameObject* g = go.get()) g->SetActive(on);
}
void SetInteractable(const Platform::Ref<Platform::Button>& b, bool on) {
    if (Platform::Button* button = b.get()) button->set_interactable(on);
}

}  // namespace

// The handler holds a Ref and tests it, so a countdown that ends after the popup is gone does
// nothing.
void FortunePopup::OnEnable() {
    Popup::OnEnable();
    if (Timer* t = _timer.get()) {
        const Platform::Ref<FortunePopup> self(this);
        t->OnTimerComplete = [self] {
            if (self) self->Unblock();
        };
    }
}

// Takes back the handler set in OnEnable, so the timer cannot unblock a disabled popup.
void FortunePopup::OnDisable() {
    if (Timer* t = _timer.get()) t->OnTimerComplete = nullptr;
}

void FortunePopup::OnShowing(const std::optional<PopupValues>&) {
    // The greeting turn is left out during a spin, because it would move the same arrow as the
    // prize tween.
    if (Platform::RectTransform* arrow = _arrowTransform.get(); arrow && !spinning_)
        Platform::Tweens::Rotate(arrow, 360, 1.0f, Platform::RotateMode::Beyond360)
            .SetEase(Platform::Ease::OutBack);
    Init();
}

// Only this popup's own timer stops. The lock's end is stored, so Init can start the countdown
// again with the right time.
void FortunePopup::OnHiding() {
    Popup::OnHiding();
    if (Timer* t = _timer.get()) t->StopTimer();
}

void FortunePopup::Init() {
    // The batch size serves as both default and upper limit, so a first run starts with a full
    // batch.
    _triesLeft = FortuneLock::ReadTries(_triesToAdd, _triesToAdd);
    InitTries(_triesLeft);
    if (_triesLeft != 0) {
        SetActive(_activeFortuneGroup, true);
        SetActive(_inactiveFortuneGroup, false);
        // Reopening during a spin must not enable the button again; PayPrize does that.
        SetInteractable(_spinButton, !spinning_);
        return;
    }
    const int64_t remaining = FortuneLock::RemainingSeconds();
    // Covers an ended lock, a missing one and an unreadable one. The stored count stays 0 until
    // the next spin, so a later Init takes this path again.
    if (remaining <= 0) {
        Unblock();
        return;
    }
    SetActive(_activeFortuneGroup, false);
    SetActive(_inactiveFortuneGroup, true);
    if (Timer* t = _timer.get()) t->StartTimer(static_cast<double>(remaining));
}

// With 2 tries and three pictures, indexes 0 and 1 show the active sprite and index 2 the inactive
// one.
void FortunePopup::InitTries(int tries) {
    for (size_t i = 0; i < _tryToogles.size(); ++i) {
        Platform::Image* image = _tryToogles[i].get();
        if (!image) continue;
        const auto& sprite = static_cast<int>(i) < tries ? _activeTry : _inactiveTry;
        image->set_sprite(sprite);
        // The two sprites may differ in size, so the picture takes the size of the one it shows.
        if (sprite) image->gameObject()->transform()->set_sizeDelta(sprite->rect().size());
    }
}

// One slot number indexes both tables, so they must match in length.
bool FortunePopup::PrizeTableUsable() const {
    if (!coinsReward.empty() && coinsReward.size() == coinsRewardRotation.size()) return true;
    Platform::Debug::LogError("[FortunePopup] The wheel has " + std::to_string(coinsReward.size()) +
                              " prizes and " + std::to_string(coinsRewardRotation.size()) +
                              " pointer angles; they must be as many and at least one");
    return false;
}

// All refusals come before the count changes. The new count is stored before the pointer turns, so
// closing the game during a spin does not give the spin back.
void FortunePopup::Spin() {
    if (spinning_) return;
    if (_triesLeft <= 0) {
        Platform::Debug::LogWarning("[FortunePopup] No spin left; the spin is ignored");
        return;
    }
    if (!PrizeTableUsable()) return;
    --_triesLeft;
    FortuneLock::StoreTries(_triesLeft);
    InitTries(_triesLeft);
    SpinProcess();
}

void FortunePopup::SpinProcess() {
    spinning_ = true;
    SetInteractable(_spinButton, false);
    SetInteractable(_exitButton, false);
    // The prize is settled here and the animation only shows it. The slot must stay below the
    // table size, as it indexes both tables.
    const size_t slot =
        static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(coinsReward.size())));
    const Platform::Ref<FortunePopup> self(this);
    Platform::RectTransform* arrow = _arrowTransform.get();
    // Without a pointer there is nothing to wait for, so the prize is paid at once.
    if (!arrow) {
        PayPrize(slot);
        return;
    }
    // Ends the greeting turn from OnShowing if it still runs, so that two tweens do not drive one
    // arrow.
    Platform::Tweens::KillAll(arrow);
    // An angle of 90 becomes 90 - 1800 = -1710, which points the same way as 90 after five full
    // turns.
    Platform::Tweens::Rotate(arrow, coinsRewardRotation[slot] - kSpinTurns, kSpinSeconds,
                             Platform::RotateMode::Beyond360)
        .SetEase(Platform::Ease::InOutQuint)
        .OnComplete([self, slot] {
            if (self) self->PayPrize(slot);
        });
}

void FortunePopup::PayPrize(size_t slot) {
    spinning_ = false;
    if (Tessary::GameController* gc = Tessary::GameController::Instance()) {
        // The balance is read on both sides of GiveCoins, so the reward popup gets the prize, the
        // old balance and the new one.
        const int32_t before = gc->Coins();
        gc->GiveCoins(coinsReward[slot], false);
        const PopupValues values{coinsReward[slot], before, gc->Coins()};
        // Through the manager when it knows the popup, so the back key closes the prize first.
        PopupManager* popups = PopupManager::Instance();
        RewardAdGrantedPopup* reward = _rewardPopup.get();
        if (popups && reward && popups->IdOf(reward) != "")
            popups->Show(popups->IdOf(reward), values);
        else if (reward)
            reward->Show(values, nullptr);
    }
    SetInteractable(_exitButton, true);
    // The last spin of the batch starts the lock only now, after its prize is paid.
    if (_triesLeft <= 0)
        BlockAndSetTimer();
    else
        SetInteractable(_spinButton, true);
}

// Stores the lock first, then starts both countdowns from one value so that they agree.
void FortunePopup::BlockAndSetTimer() {
    SetActive(_activeFortuneGroup, false);
    SetActive(_inactiveFortuneGroup, true);
    const int64_t now = FortuneLock::NowUtcSeconds();
    const int64_t secondsLeft = FortuneLock::LockForOneDay();
    const double left = Timer::GetDurationInSeconds(now, now + secondsLeft);
    if (Timer* t = _timer.get()) t->StartTimer(left);
    if (Timer* t = _timerMenu.get()) t->StartTimer(left);
    SetActive(_timerMenuText, true);
}

// Refills the batch in memory only; the first spin afterwards writes the reduced count to the
// store.
void FortunePopup::Unblock() {
    SetInteractable(_spinButton, true);
    SetActive(_activeFortuneGroup, true);
    SetActive(_inactiveFortuneGroup, false);
    _triesLeft = _triesToAdd;
    InitTries(_triesLeft);
}

}  // namespace Orlune
