// ExtraWords.cpp: the extra-word count and the indicator's shake.
#include "puzzle/view/ExtraWords.h"

#include <string>

#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UIAnimation.h"

namespace Tessary {

// Puts the extra-word count on screen and swings the indicator sideways through a coroutine. Shake
// and ShakeContainer both feed a start x to ShakeFrom, which adds ShakeOffset round by round.
void ExtraWords::SetNumExtraWordsFound(int32_t value) {
    if (Platform::Text* text = extraWordsText.get()) text->set_text(std::to_string(value));
}

float ExtraWords::ShakeOffset(int round) {
    // The last round gives 0 to end on the start x; by parity alone, round 4 would give +10.
    if (round >= kShakeRounds - 1) return 0.0f;
    return round % 2 == 0 ? kShakeAmount : -kShakeAmount;
}

void ExtraWords::Shake() {
    if (shakeRoutine_.IsRunning()) {
        StopCoroutine(shakeRoutine_);
    } else {
        // Read only while at rest, since x is off centre mid-shake.
        shakeOrigX_ = rectTransform()->anchoredPosition().x;
    }
    shakeRoutine_ = StartCoroutine(ShakeFrom(shakeOrigX_));
}

Platform::Routine ExtraWords::ShakeContainer() {
    return ShakeFrom(rectTransform()->anchoredPosition().x);
}

Platform::Routine ExtraWords::ShakeFrom(float origX) {
    Platform::RectTransform* rect = rectTransform();
    for (int round = 0; round < kShakeRounds; ++round) {
        if (UIAnimation* move =
                UIAnimation::PositionX(rect, origX + ShakeOffset(round), kShakeStep)) {
            move->Play();
        }
        co_yield Platform::WaitForSeconds{kShakeStep};
    }
}

}  // namespace Tessary
