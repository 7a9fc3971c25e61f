// DelayedCallHandler.h: callbacks run once after a delay or repeatedly at a rate, in game time
// or real time, bound to the current scene (they die with it) or persistent (undestroyable).
//
// Every call answers a handle that StopDelayedCall cancels, even for a delay shorter than one
// frame: such a call runs on the next frame, and can still be cancelled before it does.
// Argument errors (ArgumentError) reach the caller: an empty callback names "callback"; a
// repeat rate of 0 or less is "cannot be zero" naming "repeat_rate". Main thread only.
#pragma once

#include "framework/core/Delegate.h"
#include "platform/core/Routine.h"

namespace Kelda {

class DelayedCallHandler {
public:
    // Once after t seconds of real time.
    static Platform::Coroutine DelayedCall(Action callback, float t, bool undestroyable = false);
    // Once after t seconds of game time.
    static Platform::Coroutine DelayedCallScaled(Action callback, float t,
                                                 bool undestroyable = false);
    // Once after `time` seconds (real or game time); on the next frame when `time` is shorter
    // than the last frame.
    static Platform::Coroutine Invoke(Action callback, float time, bool realtime = false,
                                      bool undestroyable = false);
    // Every repeat_rate seconds until stopped.
    static Platform::Coroutine InvokeRepeating(Action callback, float repeat_rate,
                                               bool realtime = false, bool undestroyable = false);
    static void StopDelayedCall(const Platform::Coroutine& handle);
};

}  // namespace Kelda
