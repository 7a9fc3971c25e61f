// Wait.h: the routine behind every delayed and repeating call: wait for an instruction (game
// seconds, real seconds, the next frame, or another routine), then call the callback, and for a
// repeating wait reset the instruction and wait again.
//
// A callback that throws is logged with the prefix "RoutineRunner" and the wait goes on (a
// repeating one keeps repeating). Waiting itself allocates nothing for time-based instructions,
// so hundreds of running waits cost the engine only their per-frame checks.
#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "framework/core/Delegate.h"
#include "platform/core/Routine.h"

namespace Kelda {

// A real-time wait: keeps waiting while the real-time clock is below waitTime.
class WaitRealtime : public Platform::CustomYieldInstruction {
public:
    explicit WaitRealtime(float delay);
    bool keepWaiting() override;
    // Restarts the wait at now + delay.
    void Reset();
    float delay() const { return delay_; }
    double waitTime() const { return waitTime_; }

private:
    float delay_;
    double waitTime_;
};

// Wait one frame.
struct WaitNextFrame {};
// Wait for a routine made by the factory; a repeating wait makes a fresh one each time (reset).
struct WaitRoutine {
    std::function<std::unique_ptr<Platform::IEnumerator>()> make;
};

// What a Wait waits for: game seconds, a real-time wait, the next frame, or a routine.
using WaitInstruction = std::variant<Platform::WaitForSeconds, std::shared_ptr<WaitRealtime>,
                                     WaitNextFrame, WaitRoutine>;

class Wait : public Platform::IEnumerator {
public:
    Wait(WaitInstruction instruction, Action callback, bool repeating);

    bool MoveNext() override;
    Platform::Yield& Current() override { return current_; }

    bool repeating() const { return repeating_; }
    // False until the first wait has been issued.
    bool callAction() const { return callAction_; }

private:
    void YieldInstruction();
    void ResetInstruction();

    WaitInstruction instruction_;
    Action callback_;
    bool repeating_;
    bool callAction_ = false;
    Platform::Yield current_;
};

}  // namespace Kelda
