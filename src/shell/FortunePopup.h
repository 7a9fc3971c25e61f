// FortunePopup.h: the fortune wheel: a batch of free spins (three by default), each turning the
// pointer to a prize picked at random and paying its coins through the reward popup; when the
// batch is used up the wheel locks for a day with a countdown here and on the main menu, and a
// new batch comes when the day has passed. The stored state is FortuneLock's.
//
// A spin is refused (logged) when the prize and angle tables are empty or differ in length, and
// when no spin is left, so a table mistake or a double tap never stores a negative count.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "shell/Popup.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Orlune {

class RewardAdGrantedPopup;
class Timer;

class FortunePopup : public Popup {
public:
    Platform::Ref<Platform::RectTransform> _arrowTransform;
    Platform::Ref<Platform::Button> _spinButton, _exitButton;
    Platform::Ref<Timer> _timer;
    Platform::Ref<Platform::GameObject> _timerMenuText;
    Platform::Ref<Timer> _timerMenu;
    std::shared_ptr<const Platform::Sprite> _activeTry, _inactiveTry;
    std::vector<Platform::Ref<Platform::Image>> _tryToogles;
    Platform::Ref<Platform::GameObject> _activeFortuneGroup;
    Platform::Ref<Platform::GameObject> _inactiveFortuneGroup;
    Platform::Ref<RewardAdGrantedPopup> _rewardPopup;
    std::vector<int32_t> coinsReward;
    std::vector<float> coinsRewardRotation;
    int _triesLeft = 3;
    int _triesToAdd = 3;
    static constexpr const char* _TRIES_KEY = "fortune_try";
    static constexpr const char* _TIME_KEY = "time_to_try_end";

    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kSpinTurns = 1800.0f;  // five full turns past the target

    void OnShowing(const std::optional<PopupValues>& inData) override;
    void OnHiding() override;
    void Spin();
    void Init();
    void InitTries(int tries);
    void BlockAndSetTimer();
    void Unblock();
    // True while the pointer turns (from a spin until its prize is paid).
    bool IsSpinning() const { return spinning_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SpinProcess();
    void PayPrize(size_t slot);
    bool PrizeTableUsable() const;
    bool spinning_ = false;
};

}  // namespace Orlune
