// DoSmoothInstruction.h: the framework's smooth-move routine: moves a number or a 3-D value
// towards a target at a constant speed (distance per second), optionally in real time, looping
// or swinging back and forth, reporting each step to a callback; and EndlessRotation, a component
// that turns its object at a fixed angular speed.
//
// The speed is fixed at creation: |target - start| / duration (the straight-line distance for a
// 3-D move); a duration <= 0 lands on the target at the first step. Run it as a routine
// (RoutineRunner::Start or a behaviour's StartCoroutine). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Delegate.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Kelda {

class DoSmoothInstruction : public Platform::IEnumerator {
public:
    // A single number (carried in the first coordinate).
    DoSmoothInstruction(float current, float target, float duration,
                        Delegate<void(float)> changeFloat);
    DoSmoothInstruction(Platform::Vector3 current, Platform::Vector3 target, float duration,
                        Delegate<void(Platform::Vector3)> changeVector);

    DoSmoothInstruction& OnComplete(Action action);
    DoSmoothInstruction& SetUnscaleTime(bool unscaled);
    // count rounds in all (a count <= 0 runs for ever); yoyo swings back instead of jumping.
    DoSmoothInstruction& SetLoop(int loopCount, bool likeYoyo);
    // Swaps the current value and the target (move from the target to the value).
    DoSmoothInstruction& From();

    bool MoveNext() override;
    Platform::Yield& Current() override { return yield_; }

    Platform::Vector3 current() const { return current_; }
    Platform::Vector3 target() const { return target_; }
    float multiplier() const { return multiplier_; }
    int loopCount() const { return loopCount_; }

private:
    void Report();
    bool AtTarget() const;

    Platform::Vector3 startValue_, current_, target_;
    float multiplier_ = 0;  // distance per second
    bool likeVector_ = false;
    bool unscaledTime_ = false;
    int loopCount_ = 0;  // rounds still to run after this one; negative: endless
    bool likeYoyo_ = false;
    bool finished_ = false;
    std::vector<Action> complete_;
    Delegate<void(float)> changeFloat_;
    Delegate<void(Platform::Vector3)> changeVector_;
    Platform::Yield yield_;
};

// Turns the object about the screen axis by current_speed degrees per second (its z part; the
// interface is flat), scaled by the real frame time so the turn is the same on every screen.
class EndlessRotation : public Platform::Behaviour {
public:
    Platform::Vector3 current_speed{0, 0, 180};  // degrees per second
    void Update() override;
};

}  // namespace Kelda
