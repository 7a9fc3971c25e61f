// Wait.cpp: the wait-then-call routine and the real-time wait.
#include "framework/core/Wait.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/core/Time.h"

namespace Kelda {

// The deadline is kept as a double because a float loses fine steps of time once the clock has run
// for hours.
WaitRealtime::WaitRealtime(float delay)
    : delay_(delay), waitTime_(Platform::Time::realtimeSinceStartupAsDouble() + delay) {}

bool WaitRealtime::keepWaiting() {
    return Platform::Time::realtimeSinceStartupAsDouble() < waitTime_;
}

// Counts from the moment of the call, not from the old deadline, so lateness adds up: with a delay
// of 1, a wait noticed at 1.02 is next due at 2.02.
void WaitRealtime::Reset() {
    waitTime_ = Platform::Time::realtimeSinceStartupAsDouble() + delay_;
}

Wait::Wait(WaitInstruction instruction, Action callback, bool repeating)
    : instruction_(std::move(instruction)), callback_(std::move(callback)), repeating_(repeating) {}

// The first call only issues the wait; each later call means that a wait has ended, so it runs the
// callback. A single wait thus returns true, then false.
bool Wait::MoveNext() {
    if (!callAction_) {
        callAction_ = true;
        YieldInstruction();
        return true;
    }
    if (callback_) {
        try {
            callback_();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "RoutineRunner");
        }
    }
    if (!repeating_) return false;
    // The reset must come before the yield: a real-time wait whose deadline has passed would
    // otherwise report itself finished at once.
    ResetInstruction();
    YieldInstruction();
    return true;
}

void Wait::YieldInstruction() {
    std::visit(
        [this](auto& i) {
            using I = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<I, Platform::WaitForSeconds>)
                current_ = Platform::Yield(i);
            else if constexpr (std::is_same_v<I, std::shared_ptr<WaitRealtime>>)
                current_ = Platform::Yield(i);
            else if constexpr (std::is_same_v<I, WaitNextFrame>)
                current_ = Platform::Yield(nullptr);
            else
                current_ = i.make ? Platform::Yield(i.make()) : Platform::Yield(nullptr);
        },
        instruction_);
}

void Wait::ResetInstruction() {
    // Game-time waits and next-frame waits restart by being yielded again; a real-time wait
    // restarts its clock; a routine instruction is made afresh when yielded.
    if (auto* realtime = std::get_if<std::shared_ptr<WaitRealtime>>(&instruction_))
        if (*realtime) (*realtime)->Reset();
}

}  // namespace Kelda
