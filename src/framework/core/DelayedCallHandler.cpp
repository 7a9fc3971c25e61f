// DelayedCallHandler.cpp: delayed and repeating calls as Wait routines on the routine runner.
#include "framework/core/DelayedCallHandler.h"

#include "framework/core/ArgumentError.h"
#include "framework/core/RoutineRunner.h"
#include "platform/core/Time.h"

namespace Kelda {
namespace {

WaitInstruction Delay(float seconds, bool realtime) {
    if (realtime) return std::make_shared<WaitRealtime>(seconds);
    return Platform::WaitForSeconds{seconds};
}

void RequireCallback(const Action& callback) {
    if (!callback) throw ArgumentError("Value cannot be null.", "callback");
}

}  // namespace

Platform::Coroutine DelayedCallHandler::DelayedCall(Action callback, float t, bool undestroyable) {
    return RoutineRunner::Start(Delay(t, true), std::move(callback), !undestroyable, false);
}

Platform::Coroutine DelayedCallHandler::DelayedCallScaled(Action callback, float t,
                                                          bool undestroyable) {
    return RoutineRunner::Start(Delay(t, false), std::move(callback), !undestroyable, false);
}

Platform::Coroutine DelayedCallHandler::Invoke(Action callback, float time, bool realtime,
                                               bool undestroyable) {
    RequireCallback(callback);
    // Shorter than a frame: it runs on the next frame, still as a routine, so the caller gets a
    // handle that can cancel it like any other delayed call.
    const float lastFrame =
        realtime ? Platform::Time::unscaledDeltaTime() : Platform::Time::deltaTime();
    if (time <= 0 || time < lastFrame)
        return RoutineRunner::Start(WaitNextFrame{}, std::move(callback), !undestroyable, false);
    return RoutineRunner::Start(Delay(time, realtime), std::move(callback), !undestroyable, false);
}

Platform::Coroutine DelayedCallHandler::InvokeRepeating(Action callback, float repeat_rate,
                                                        bool realtime, bool undestroyable) {
    RequireCallback(callback);
    if (repeat_rate <= 0) throw ArgumentError("cannot be zero", "repeat_rate");
    return RoutineRunner::Start(Delay(repeat_rate, realtime), std::move(callback), !undestroyable,
                                true);
}

void DelayedCallHandler::StopDelayedCall(const Platform::Coroutine& handle) {
    RoutineRunner::Stop(handle);
}

}  // namespace Kelda
