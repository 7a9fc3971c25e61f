// UIElement.cpp: rectangle and group look-ups, and the shake, pulse and twist routines.
#include "shell/UIElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/UIAnimation.h"

namespace Orlune {

using Platform::Routine;
using Platform::WaitForSeconds;

namespace {

// A null animation is skipped, so a builder's result can be passed straight in. The style is set
// before Play so that the run is linear from its start.
void PlayLinear(UIAnimation* animation) {
    if (!animation) return;
    animation->style = UIAnimation::Style::Linear;
    animation->Play();
}

}  // namespace

// The transform is looked up on first use and kept; while the reference is empty, the next call
// looks it up again.
Platform::RectTransform* UIElement::RectT() {
    if (!rectT_) rectT_ = transform();
    return rectT_.get();
}

Platform::CanvasGroup* UIElement::CG() {
    if (cg_) return cg_.get();
    Platform::CanvasGroup* group = GetComponent<Platform::CanvasGroup>();
    // Asking for the group can change the object: one without a CanvasGroup gains it here.
    if (!group) group = gameObject()->AddComponent<Platform::CanvasGroup>();
    cg_ = group;
    return group;
}

// The handle is taken by reference so that it can be emptied here, which makes a second call with
// the same handle do nothing.
void UIElement::StopRoutine(Platform::Coroutine& routine) {
    if (routine) StopCoroutine(routine);
    routine = {};
}

// --- Shake ---

void UIElement::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    // Shake, ShakeLeft and ShakeRight share this one handle, because two runs at once would both
    // drive x. A run stopped midway never reaches its own move back, so the new call's origX
    // decides where the element comes to rest.
    StopRoutine(shakeRoutine_);
    shakeRoutine_ = StartCoroutine(ShakeRun(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

// The duration comes before the force here, unlike in Shake. With origX 100 and force 20 the
// element goes to 80 and back.
void UIElement::ShakeLeft(float origX, float animDuration, float shakeForce) {
    StopRoutine(shakeRoutine_);
    shakeRoutine_ = StartCoroutine(SwingRun(origX, -shakeForce, animDuration));
}

void UIElement::ShakeRight(float origX, float animDuration, float shakeForce) {
    StopRoutine(shakeRoutine_);
    shakeRoutine_ = StartCoroutine(SwingRun(origX, shakeForce, animDuration));
}

Routine UIElement::ShakeRun(float origX, int amount, float force, float step) {
    for (int i = 0; i < amount; ++i) {
        // Even steps go left and odd ones right: origX 100, force 10 and amount 3 give 90, 110,
        // 90, and the move after the loop returns to 100.
        PlayLinear(
            UIAnimation::PositionX(RectT(), i % 2 == 0 ? origX - force : origX + force, step));
        co_yield WaitForSeconds{step};
    }
    // With an amount of 0 or less this is the only move. The routine ends as the move starts,
    // without waiting for it.
    PlayLinear(UIAnimation::PositionX(RectT(), origX, step));
}

Routine UIElement::SwingRun(float origX, float offset, float step) {
    PlayLinear(UIAnimation::PositionX(RectT(), origX + offset, step));
    co_yield WaitForSeconds{step};
    PlayLinear(UIAnimation::PositionX(RectT(), origX, step));
}

// --- Pulse ---

void UIElement::Pulse(float origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    StopRoutine(pulseRoutine_);
    pulseRoutine_ = StartCoroutine(PulseRun(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

Routine UIElement::PulseRun(float origScale, int amount, float force, float duration) {
    // The duration covers one whole pulse, out and back. With origScale 1, force 1.2 and duration
    // 0.4, the scale takes 0.2 s to reach 1.2 and 0.2 s to return.
    const float half = duration / 2;
    for (int i = 0; i < amount; ++i) {
        PlayLinear(UIAnimation::ScaleX(RectT(), origScale * force, half));
        PlayLinear(UIAnimation::ScaleY(RectT(), origScale * force, half));
        co_yield WaitForSeconds{half};
        // Each pass ends at origScale, so no closing move is needed after the loop.
        PlayLinear(UIAnimation::ScaleX(RectT(), origScale, half));
        PlayLinear(UIAnimation::ScaleY(RectT(), origScale, half));
        co_yield WaitForSeconds{half};
    }
}

// --- Twist ---

void UIElement::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(twistRoutine_);
    twistRoutine_ = StartCoroutine(TwistRun(twistAmount, twistForce, twistAnimDuration));
}

Routine UIElement::TwistRun(int amount, float force, float step) {
    // The first swing leaves from 0 rather than from a side, so it stands outside the loop. Amount
    // 2 with force 15 gives 0, -15, 15, -15, 0, which is amount + 2 moves in all.
    PlayLinear(UIAnimation::RotationZ(RectT(), 0, -force, step));
    co_yield WaitForSeconds{step};
    // RotationZ is given both a start and an end angle, so the end of the last swing is kept to
    // start the next one without a jump.
    float angle = -force;
    for (int i = 0; i < amount; ++i) {
        const float next = i % 2 == 0 ? force : -force;
        PlayLinear(UIAnimation::RotationZ(RectT(), angle, next, step));
        angle = next;
        co_yield WaitForSeconds{step};
    }
    PlayLinear(UIAnimation::RotationZ(RectT(), angle, 0, step));
}

}  // namespace Orlune
