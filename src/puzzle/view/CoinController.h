// CoinController.h: the coin counter: shows the player's coin total and, when coins are earned,
// flies one coin from each place they were earned to the counter, raising the shown total as
// each one lands.
//
// One per game screen, reached as CoinController::Instance(). It keeps no game state: the game
// controller owns the total. Composition sets the authored parts (coinsText, animateTo,
// animationContainer, coinTemplate, the two timings), connects
//   hooks.setCoinsText = [cc](int32_t coins) { cc->SetCoinsText(coins); };
// and may connect playSound to the sound manager ("coins-awarded").
//
// The flying coins live in coinPool under animationContainer. animationContainer should be a
// stretched rectangle over the whole game screen, drawn above the board, so a coin is never
// clipped or hidden on its way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "shell/SingletonComponent.h"

namespace Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace Tessary {

class ObjectPool;
class UIAnimation;

class CoinController : public Orlune::SingletonComponent<CoinController> {
public:
    CoinController();
    ~CoinController() override;

    // --- Authored ---
    Platform::Ref<Platform::Text> coinsText;
    Platform::Ref<Platform::RectTransform> animateTo;           // flights end here, at its size
    Platform::Ref<Platform::RectTransform> animationContainer;  // holds the coins in flight
    Platform::Prefab coinTemplate;
    float animationDuration = 0;  // seconds of one coin's flight
    float delayBetweenCoins = 0;  // start delay added per coin

    // Plays a sound effect by id ("coins-awarded"); unset until the sound manager exists.
    std::function<void(const std::string& soundId)> playSound;

    // Instance() (inherited) is the scene's counter, or null with the single-instance warning.
    // Whether the scene has a counter; never logs.
    static bool Exists();

    // Shows the total at once.
    void SetCoinsText(int32_t coins);
    // Flies one coin from each rectangle, coin i starting delayBetweenCoins × i later, and
    // shows the i-th amount of CoinAmounts as coin i lands.
    void AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount,
                      const std::vector<Platform::RectTransform*>& fromRects);

    // What the counter shows as each of `count` coins lands: from + (to − from) × (i + 1) /
    // count in single precision, truncated toward zero; the last is exactly `to`.
    static std::vector<int32_t> CoinAmounts(int32_t fromCoinAmount, int32_t toCoinAmount,
                                            int count);

    // Coins currently flying (taken from the pool and not yet back).
    int CoinsInFlight() const;
    ObjectPool* coinPool() { return coinPool_.get(); }

    void Start() override;

protected:
    void AnimateCoin(Platform::RectTransform* source, float startDelay,
                     int32_t setCoinAmountTextTo);
    void PlayAnimation(UIAnimation* animation, float startDelay);
    Platform::Routine WaitThenSetCoinsText(int32_t coinAmount, float waitTime);

private:
    void EnsurePool();
    void ReturnCoin(Platform::GameObject* coin);

    std::unique_ptr<ObjectPool> coinPool_;
};

}  // namespace Tessary
