// RoutineRunner.h: starts stepwise routines on one of two hosts: the persistent agent (under the
// service container, survives scene changes) or a scene-bound host created in the active scene
// on first need (its routines end silently when that scene is unloaded; the next scene gets a
// new host). Main thread only.
#pragma once

#include <memory>

#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"
#include "framework/core/Wait.h"
#include "platform/core/Routine.h"

namespace Kelda {

class RoutineRunner {
public:
    // Starts the routine on the scene-bound host (bindOnScene) or on the persistent agent.
    // Answers the routine's handle (empty when it could not start).
    static Platform::Coroutine Start(std::unique_ptr<Platform::IEnumerator> routine,
                                     bool bindOnScene);
    static Platform::Coroutine Start(Platform::Routine routine, bool bindOnScene);
    // Starts a Wait made from the instruction and the callback.
    static Platform::Coroutine Start(WaitInstruction instruction, Action callback, bool bindOnScene,
                                     bool repeating);
    static Platform::Coroutine StartOnScene(Platform::Routine routine) {
        return Start(std::move(routine), true);
    }
    static Platform::Coroutine StartOnScene(std::unique_ptr<Platform::IEnumerator> routine) {
        return Start(std::move(routine), true);
    }

    // Stops the routine on whichever host runs it; an empty handle does nothing.
    static void Stop(const Platform::Coroutine& handle);
    // Stops every routine of the scene-bound host.
    static void StopAllOnScene();

    // The Wait routine for the instruction and callback, not started.
    static std::unique_ptr<Wait> InstructionCallback(WaitInstruction instruction, Action callback,
                                                     bool repeating);

    // The hosts (created on demand).
    static Platform::Behaviour* PersistentHost();
    static Platform::Behaviour* SceneHost();
    // The scene host if one exists now, without creating it.
    static Platform::Behaviour* ExistingSceneHost();
};

// The persistent host.
class RoutineRunnerAgent : public AgentObject<RoutineRunnerAgent> {};

// The scene-bound host, one per scene that needed it.
class SceneRoutineHost : public Platform::Behaviour {};

}  // namespace Kelda
