// CoinController.cpp: the coin total, the counting sequence and the flying coins.
#include "puzzle/view/CoinController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "shell/ObjectPool.h"
#include "shell/UIAnimation.h"

namespace Tessary {

CoinController::CoinController() = default;
CoinController::~CoinController() = default;

bool CoinController::Exists() {
    return Platform::Object::FindObjectOfType<CoinController>() != nullptr;
}

void CoinController::Start() {
    EnsurePool();
}

void CoinController::EnsurePool() {
    if (coinPool_) return;
    Platform::RectTransform* container = animationContainer.get();
    // Without a container the coins fly under the counter itself.
    Platform::GameObject* parent = container ? container->gameObject() : gameObject();
    coinPool_ = std::make_unique<ObjectPool>(coinTemplate, 1, parent);
}

void CoinController::SetCoinsText(int32_t coins) {
    if (Platform::Text* text = coinsText.get()) text->set_text(std::to_string(coins));
}

std::vector<int32_t> CoinController::CoinAmounts(int32_t fromCoinAmount, int32_t toCoinAmount,
                                                 int count) {
    std::vector<int32_t> amounts;
    if (count < 1) return amounts;
    amounts.reserve(count);
    const float from = static_cast<float>(fromCoinAmount);
    const float span = static_cast<float>(static_cast<int64_t>(toCoinAmount) - fromCoinAmount);
    for (int i = 0; i < count; ++i) {
        const float amount = from + span * static_cast<float>(i + 1) / static_cast<float>(count);
        amounts.push_back(static_cast<int32_t>(amount));
    }
    // Single precision cannot hold every large total; the last coin lands on the real one.
    amounts.back() = toCoinAmount;
    return amounts;
}

void CoinController::AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount,
                                  const std::vector<Platform::RectTransform*>& fromRects) {
    if (playSound) playSound("coins-awarded");
    const std::vector<int32_t> amounts =
        CoinAmounts(fromCoinAmount, toCoinAmount, static_cast<int>(fromRects.size()));
    for (size_t i = 0; i < fromRects.size(); ++i) {
        AnimateCoin(fromRects[i], delayBetweenCoins * static_cast<float>(i), amounts[i]);
    }
}

void CoinController::AnimateCoin(Platform::RectTransform* source, float startDelay,
                                 int32_t setCoinAmountTextTo) {
    // The total is shown when the coin would have landed, whether or not it could fly.
    StartCoroutine(WaitThenSetCoinsText(setCoinAmountTextTo, animationDuration + startDelay));

    EnsurePool();
    Platform::RectTransform* container = animationContainer.get();
    Platform::RectTransform* target = animateTo.get();
    if (!source || !container || !target) return;
    Platform::GameObject* coin = coinPool_->GetObject();
    if (!coin) return;
    UIAnimation::DestroyAllAnimations(coin);
    Platform::RectTransform* rt = coin->transform();

    // Laid exactly over the source, then carried to the container keeping its place on screen.
    const Platform::Rect sourceRect = source->rect();
    rt->SetParent(source->parentRect(), false);
    rt->SetSizeWithCurrentAnchors(0, sourceRect.width);
    rt->SetSizeWithCurrentAnchors(1, sourceRect.height);
    rt->set_localScale(source->localScale());
    rt->set_anchoredPosition(source->anchoredPosition());
    rt->SetParent(container, true);

    // The counter's pivot in the container's frame, as an anchored position of the coin (the
    // two differ by the coin's anchor point, which is zero when the coin is anchored at the
    // container's pivot).
    const Platform::Vector2 screen =
        Platform::RectTransformUtility::WorldToScreenPoint(nullptr, target->position());
    Platform::Vector2 local;
    Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(container, screen, nullptr,
                                                                       local);
    const Platform::Vector2 anchorPoint = rt->localPosition().xy() - rt->anchoredPosition();
    const Platform::Vector2 to = local - anchorPoint;
    const Platform::Rect targetRect = target->rect();

    PlayAnimation(UIAnimation::PositionX(rt, to.x, animationDuration), startDelay);
    PlayAnimation(UIAnimation::PositionY(rt, to.y, animationDuration), startDelay);
    PlayAnimation(UIAnimation::ScaleX(rt, 1, animationDuration), startDelay);
    PlayAnimation(UIAnimation::ScaleY(rt, 1, animationDuration), startDelay);
    PlayAnimation(UIAnimation::Width(rt, targetRect.width, animationDuration), startDelay);
    PlayAnimation(UIAnimation::Height(rt, targetRect.height, animationDuration), startDelay);
}

void CoinController::PlayAnimation(UIAnimation* animation, float startDelay) {
    if (!animation) return;
    animation->style = UIAnimation::Style::EaseOut;
    animation->startDelay = startDelay;
    animation->startOnFirstFrame = true;
    Platform::Ref<CoinController> self(this);
    animation->OnAnimationFinished = [self](Platform::GameObject* coin) {
        if (CoinController* counter = self.get()) counter->ReturnCoin(coin);
    };
    animation->Play();
}

void CoinController::ReturnCoin(Platform::GameObject* coin) {
    // The first of the coin's six animations to finish sends it home; the rest find it there.
    if (!coin || !coin->activeSelf() || !coinPool_) return;
    coinPool_->ReturnObjectToPool(coin);
}

Platform::Routine CoinController::WaitThenSetCoinsText(int32_t coinAmount, float waitTime) {
    co_yield Platform::WaitForSeconds{waitTime};
    SetCoinsText(coinAmount);
}

int CoinController::CoinsInFlight() const {
    if (!coinPool_) return 0;
    int flying = 0;
    for (const auto& coin : coinPool_->objects()) {
        if (coin && coin->activeSelf()) ++flying;
    }
    return flying;
}

}  // namespace Tessary
