// DoSmoothInstruction.cpp: the smooth-move routine and the endless rotation.
#include "framework/core/DoSmoothInstruction.h"

#include <cmath>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"

namespace Kelda {
namespace {

// Moves a number or vector at constant speed, one step per MoveNext call, and turns objects
// endlessly in EndlessRotation, which is independent of it. The constructors fix the speed, and
// the chained setters adjust the move before it runs. Each MoveNext advances, reports the
// position, and on arrival either starts another round or runs the completion actions. A single
// number uses only x, with y and z left at 0.
float Distance(Platform::Vector3 a, Platform::Vector3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

DoSmoothInstruction::DoSmoothInstruction(float current, float target, float duration,
                                         Delegate<void(float)> changeFloat)
    : startValue_(current, 0, 0),
      current_(current, 0, 0),
      target_(target, 0, 0),
      changeFloat_(std::move(changeFloat)) {
    // From 0 to 10 in 2 s gives a speed of 5. Without a duration the speed stays 0 and the value
    // already sits on the target, so the first MoveNext only reports it.
    if (duration > 0)
        multiplier_ = std::fabs(target - current) / duration;
    else
        current_ = target_;
}

DoSmoothInstruction::DoSmoothInstruction(Platform::Vector3 current, Platform::Vector3 target,
                                         float duration,
                                         Delegate<void(Platform::Vector3)> changeVector)
    : startValue_(current),
      current_(current),
      target_(target),
      likeVector_(true),
      changeVector_(std::move(changeVector)) {
    if (duration > 0)
        multiplier_ = Distance(current, target) / duration;
    else
        current_ = target_;
}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(Action action) {
    if (action) complete_.push_back(std::move(action));
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscaled) {
    unscaledTime_ = unscaled;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int loopCount, bool likeYoyo) {
    // Stores the rounds left after the current one: 3 becomes 2. A negative count is kept and
    // never runs out.
    loopCount_ = loopCount > 0 ? loopCount - 1 : loopCount;
    likeYoyo_ = likeYoyo;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
    std::swap(current_, target_);
    // Later rounds restart from startValue_, so it must follow the swap; the distance, and so the
    // speed, is unchanged.
    startValue_ = current_;
    return *this;
}

bool DoSmoothInstruction::AtTarget() const {
    // Exact comparison works because MoveNext assigns the target itself on the last step.
    if (likeVector_)
        return current_.x == target_.x && current_.y == target_.y && current_.z == target_.z;
    return current_.x == target_.x;
}

void DoSmoothInstruction::Report() {
    // A throwing callback is logged and the move goes on.
    try {
        if (likeVector_) {
            if (changeVector_) changeVector_(current_);
        } else if (changeFloat_) {
            changeFloat_(current_.x);
        }
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "DoSmoothInstruction");
    }
}

bool DoSmoothInstruction::MoveNext() {
    if (finished_) return false;
    if (multiplier_ != 0) {
        const float dt =
            unscaledTime_ ? Platform::Time::unscaledDeltaTime() : Platform::Time::deltaTime();
        const float step = multiplier_ * dt;
        if (likeVector_) {
            const float left = Distance(current_, target_);
            // Landing here prevents overshoot and also catches a distance of 0, which would divide
            // by zero below. With 2 left and a step of 0.5, k is 0.25.
            if (left <= step) {
                current_ = target_;
            } else {
                const float k = step / left;
                current_ = Platform::Vector3(current_.x + (target_.x - current_.x) * k,
                                             current_.y + (target_.y - current_.y) * k,
                                             current_.z + (target_.z - current_.z) * k);
            }
        } else {
            const float left = target_.x - current_.x;
            // copysign gives the step its direction: from 10 towards 4 with a step of 1, the next
            // value is 9.
            current_.x =
                std::fabs(left) <= step ? target_.x : current_.x + std::copysign(step, left);
        }
    }
    Report();
    if (!AtTarget()) {
        yield_ = nullptr;
        return true;
    }
    if (loopCount_ == 0) {
        // Set before the actions run, so a further MoveNext cannot run them again. Each action has
        // its own try, so one failure does not skip the rest.
        finished_ = true;
        for (auto& action : complete_) {
            try {
                action();
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "DoSmoothInstruction");
            }
        }
        return false;
    }
    if (likeYoyo_) {
        // Each swing counts as a round: SetLoop(2, true) goes there and back once.
        target_ = startValue_;
        startValue_ = current_;
    } else {
        current_ = startValue_;
    }
    if (loopCount_ > 0) --loopCount_;
    yield_ = nullptr;
    return true;
}

void EndlessRotation::Update() {
    Platform::RectTransform* t = gameObject()->transform();
    const float turn = current_speed.z * Platform::Time::unscaledDeltaTime();
    // fmod keeps the angle from growing without limit: 350 plus 20 gives 10. A negative speed
    // gives negative angles.
    t->set_localRotationZ(std::fmod(t->localRotationZ() + turn, 360.0f));
}

}  // namespace Kelda
