// ExtraWords.h: the extra-words indicator: shows how many extra words the level has, is where
// the strip flies a new extra word, and shakes when an extra word is entered again.
//
// It keeps no game state: the game controller tells it the count. Composition connects
//   hooks.setExtraWordCount = [ew](int32_t n) { ew->SetNumExtraWordsFound(n); };
//   hooks.shakeExtraWords   = [ew] { ew->Shake(); };
// and hands rectTransform() to the strip as the extra word's flight target.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {
class Text;
}

namespace Tessary {

class ExtraWords : public Platform::Behaviour {
public:
    static constexpr float kShakeAmount = 10.0f;  // horizontal offset of one shake step
    static constexpr float kShakeStep = 0.05f;    // seconds per move, and the wait after it
    static constexpr int kShakeRounds = 5;

    // --- Authored ---
    Platform::Ref<Platform::Text> extraWordsText;

    // Shows the count as a decimal number.
    void SetNumExtraWordsFound(int32_t value);
    // Starts ShakeContainer on the indicator. A shake still running is stopped first and the
    // new one starts from the x the first one started from, so repeated shakes never drift.
    void Shake();
    // +10, −10, +10, −10, back to the start x: five linear 0.05 s moves, 0.05 s apart. The
    // start x is the indicator's x at the call (the routine is started right after it).
    Platform::Routine ShakeContainer();

    // Offset from the start x reached in round r (0 … 4).
    static float ShakeOffset(int round);

private:
    Platform::Routine ShakeFrom(float origX);

    Platform::Coroutine shakeRoutine_;
    float shakeOrigX_ = 0;
};

}  // namespace Tessary
