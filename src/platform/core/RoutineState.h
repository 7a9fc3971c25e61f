// RoutineState.h: the engine's record of one running routine (engine-internal).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {

class Behaviour;

struct RoutineState {
    enum class Wait { None, Frame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While, Custom,
                      Async, Other };

    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;  // for StopRoutinesOf without touching a dead host
    std::vector<std::unique_ptr<IEnumerator>> stack;  // [0] is the started routine
    Wait wait = Wait::None;
    int waitFrame = 0;
    int waitFixedStep = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<CustomYieldInstruction> custom;
    std::shared_ptr<AsyncOperation> async;
    std::shared_ptr<RoutineState> other;
    bool finished = false;
    bool running = false;  // inside MoveNext; stopping then only marks it finished
};

}  // namespace Platform
