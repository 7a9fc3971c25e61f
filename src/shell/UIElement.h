// UIElement.h: the base of the shell's interface components: the element's rectangle, its
// group-opacity control, and the shake, pulse and twist effects.
//
// Each effect runs as a routine on this component, drives Orlune::UIAnimation (linear) and
// stops its own earlier run first; routines end with the element's deactivation.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"

namespace Platform {
class CanvasGroup;
}

namespace Orlune {

class UIElement : public Platform::Behaviour {
public:
    Platform::RectTransform* RectT();
    // The cached group, else the element's own, else a new one.
    Platform::CanvasGroup* CG();

    // Anchored x swings shakeAmount times to origX − shakeForce and origX + shakeForce in turn,
    // shakeAnimDuration each, then goes back to origX.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // One swing to the left (or right) and back.
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);
    // Scale goes to origScale × pulseForce and back, pulseAmount times.
    void Pulse(float origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // Rotation swings between −twistForce and +twistForce, then returns to 0.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);
    // Stops the routine if one is running and forgets it.
    void StopRoutine(Platform::Coroutine& routine);

protected:
    Platform::Ref<Platform::RectTransform> rectT_;
    Platform::Ref<Platform::CanvasGroup> cg_;
    Platform::Coroutine shakeRoutine_;
    Platform::Coroutine pulseRoutine_;
    Platform::Coroutine twistRoutine_;

private:
    Platform::Routine ShakeRun(float origX, int amount, float force, float step);
    Platform::Routine SwingRun(float origX, float offset, float step);
    Platform::Routine PulseRun(float origScale, int amount, float force, float step);
    Platform::Routine TwistRun(int amount, float force, float step);
};

}  // namespace Orlune
