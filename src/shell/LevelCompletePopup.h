// LevelCompletePopup.h: the popup "level_complete" that opens when a level is completed: the
// pack, the level, the points, the progress through the category and the bonus-word reward,
// then a short count that adds the new points, moves the category bar and flies the prize
// coins to the coin counter. Its two buttons close it with "play_next" or "back".
//
// Input (by position, as the game controller sends it; Tessary::LevelCompleteData):
//   0 ActiveLevel (shared), 1 replay, 2 points before, 3 points awarded, 4 category prize,
//   5/6 coins before/after the category prize, 7 bonus words, 8/9 coins before/after the
//   bonus-word prize, 10 the game's last level.
//
// The count runs on the game's clock (scaled time, frame by frame), so a change of the wall
// clock neither stalls nor skips it, and each step ends on exactly its final value. At most
// maxFlyingCoins coins fly per prize; the counter still counts to the prize's final balance.
//
// Connections the composition makes (src/game/scenes/ShellScreens.cpp):
//   hooks.setActiveTutorial   the first-play tutorial (switched off on "play_next")
//   hooks.playSound           the sound manager ("win")
//   hooks.loadBackground      the pack's picture by content path
// The coin counter is Tessary::CoinController::Instance(); the controller's coins come from
// Tessary::GameController::Instance().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"
#include "shell/Popup.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace Platform

namespace Tessary {
struct ActiveLevel;
}

namespace Orlune {

struct LevelCompletePopupHooks {
    std::function<void(bool active)> setActiveTutorial;
    std::function<void(const std::string& soundId)> playSound;
    std::function<std::shared_ptr<const Platform::Sprite>(const std::string& contentPath)>
        loadBackground;
};

class LevelCompletePopup : public Popup {
public:
    static constexpr const char* PlayNextAction = "play_next";
    static constexpr const char* BackAction = "back";
    static constexpr float kStepDuration = 0.5f;  // seconds of the points and of the bar
    static constexpr float kGap = 0.25f;          // seconds between the steps

    // --- Scene references ---
    Platform::Ref<Platform::Image> backgroundImage;
    Platform::Ref<Platform::Text> packNameText;
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Platform::Text> categoryText;
    Platform::Ref<Platform::Text> extraWordsText;
    Platform::Ref<Platform::RectTransform> extraWordsCoinMarker;
    Platform::Ref<Platform::Text> nextLevelButtonText;
    Platform::Ref<Platform::Text> gamePointsText;
    Platform::Ref<Platform::Slider> categoryProgressSlider;
    Platform::Ref<Platform::Image> categoryProgressBar;
    Platform::Ref<Platform::RectTransform> categoryCoinPrizeIcon;
    int32_t maxFlyingCoins = 10;  // coins in the air per prize, whatever the prize

    LevelCompletePopupHooks hooks;

    void OnShowing(const std::optional<PopupValues>& inData) override;
    void OnPlayNextClicked();
    void OnBackClicked();

    Platform::Routine Animate(std::shared_ptr<Tessary::ActiveLevel> level,
                              int32_t currentGamePoints, int32_t awardedGamePoints,
                              float categoryProgressFromValue, float categoryProgressToValue,
                              int32_t categoryCoinsAwarded, int32_t categoryCoinsAmountFrom,
                              int32_t categoryCoinsAmountTo, int32_t extraWordsCoinsAwarded,
                              int32_t extraWordsCoinsAmountFrom, int32_t extraWordsCoinsAmountTo);

    bool IsCounting() const { return animationEnumerator_.IsRunning(); }

    // Lerp(0.095, 1, t) with t clamped to 0..1: where the bar stands after `done` of `count`
    // levels (a sliver shows even before the first).
    static float CategoryProgress(int32_t done, int32_t count);
    // The points shown at step progress p (0..1): before + the truncated Lerp(1, awarded, p);
    // exactly before + awarded once p reaches 1.
    static int32_t PointsAt(int32_t before, int32_t awarded, float p);
    // How many coins fly for a prize of `count` coins.
    static int FlyingCoins(int32_t count, int32_t maxFlying);

private:
    void StopCounting();
    void FlyCoins(Platform::RectTransform* from, int32_t count, int32_t amountFrom,
                  int32_t amountTo);

    Platform::Coroutine animationEnumerator_;
};

}  // namespace Orlune
