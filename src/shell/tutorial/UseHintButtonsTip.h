// UseHintButtonsTip.h: reminds the player of the hint buttons: after a while without a newly
// found word they pulse one after another, over and over, until the next word is found.
//
// The game controller restarts the timer at each level start and each found target word
// (StartTimer) and stops it when the player leaves for the home screen (StopTimer). A pulse
// that is cut short (the next cycle reaching a button still pulsing) puts the button back at
// the scale it had before the first pulse, so the buttons never creep bigger or smaller.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shell/SingletonComponent.h"

namespace Platform {
class RectTransform;
}

namespace Orlune {

class UseHintButtonsTip : public SingletonComponent<UseHintButtonsTip> {
public:
    static constexpr float kPulseScale = 1.15f;    // times the button's own scale
    static constexpr float kPulseDuration = 0.3f;  // seconds up (and as many back)

    // --- Set in the scene ---
    float _timeOfSleep = 10;
    float _timeBetweenAnimationCycles = 3;
    float _timeBetweenAnimations = 0.35f;
    std::vector<Platform::Ref<Platform::RectTransform>> _hintButtons;

    void StartTimer();
    void StopTimer();
    bool IsRunning() const { return _routine.IsRunning(); }

    void OnDestroy() override;

private:
    Platform::Routine Pulses();
    void Pulse(Platform::RectTransform* button);

    Platform::Coroutine _routine;
    struct StartScale {
        Platform::Ref<Platform::RectTransform> button;
        Platform::Vector3 scale;
    };
    std::vector<StartScale> _startScales;
};

}  // namespace Orlune
