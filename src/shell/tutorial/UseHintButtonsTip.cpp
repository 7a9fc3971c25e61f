// UseHintButtonsTip.cpp: the pulse routine.
#include "shell/tutorial/UseHintButtonsTip.h"

#include "platform/core/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace Orlune {

void UseHintButtonsTip::StartTimer() {
    StopTimer();
    _routine = StartCoroutine(Pulses());
}

void UseHintButtonsTip::StopTimer() {
    // A button in the middle of a pulse finishes it: only the routine stops.
    if (_routine) StopCoroutine(_routine);
    _routine = {};
}

void UseHintButtonsTip::OnDestroy() {
    StopTimer();
}

Platform::Routine UseHintButtonsTip::Pulses() {
    co_yield Platform::WaitForSeconds{_timeOfSleep};
    for (;;) {
        for (size_t i = 0; i < _hintButtons.size(); ++i) {
            if (Platform::RectTransform* button = _hintButtons[i].get()) Pulse(button);
            if (i + 1 < _hintButtons.size())
                co_yield Platform::WaitForSeconds{_timeBetweenAnimations};
        }
        co_yield Platform::WaitForSeconds{_timeBetweenAnimationCycles};
    }
}

void UseHintButtonsTip::Pulse(Platform::RectTransform* button) {
    StartScale* start = nullptr;
    for (StartScale& s : _startScales)
        if (s.button.get() == button) start = &s;
    if (!start) {
        _startScales.push_back(
            {Platform::Ref<Platform::RectTransform>(button), button->localScale()});
        start = &_startScales.back();
    }
    // A pulse still running is cut: back to the start scale first, so the new pulse goes from
    // there and the button does not keep the size it was cut at.
    if (Platform::Tweens::KillAll(button) > 0) button->set_localScale(start->scale);
    Platform::Tweens::Scale(button, start->scale * kPulseScale, kPulseDuration)
        .SetLoops(2, Platform::LoopType::Yoyo)
        .SetTarget(button);
}

}  // namespace Orlune
