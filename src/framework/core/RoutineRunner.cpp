// RoutineRunner.cpp: the persistent and scene-bound routine hosts.
#include "framework/core/RoutineRunner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Kelda {
namespace {

// Starts routines on one of two hosts and stops them again. The Start overloads funnel into the
// one taking an IEnumerator, which picks the host by bindOnScene and hands the routine over. The
// reference kept here remembers the scene host between calls; once that host is gone or going, the
// next scene-bound start creates another and stores it.
Platform::Ref<SceneRoutineHost>& SceneHostRef() {
    static Platform::Ref<SceneRoutineHost> ref;
    return ref;
}

}  // namespace

Platform::Behaviour* RoutineRunner::PersistentHost() {
    return RoutineRunnerAgent::CheckAgent();
}

Platform::Behaviour* RoutineRunner::ExistingSceneHost() {
    SceneRoutineHost* host = SceneHostRef().get();
    // A host already marked for destruction counts as absent, so SceneHost builds a fresh one
    // instead of starting a routine on an object about to vanish.
    return host && !host->IsDestroyPending() ? host : nullptr;
}

Platform::Behaviour* RoutineRunner::SceneHost() {
    if (Platform::Behaviour* live = ExistingSceneHost()) return live;
    // A root of the active scene: it, and every routine on it, goes with that scene.
    Platform::GameObject* go = Platform::GameObject::Create("RoutineRunner");
    SceneRoutineHost* host = go->AddComponent<SceneRoutineHost>();
    SceneHostRef() = Platform::Ref<SceneRoutineHost>(host);
    return host;
}

Platform::Coroutine RoutineRunner::Start(std::unique_ptr<Platform::IEnumerator> routine,
                                         bool bindOnScene) {
    if (!routine) return {};
    Platform::Behaviour* host = bindOnScene ? SceneHost() : PersistentHost();
    if (!host) return {};
    return host->StartCoroutine(std::move(routine));
}

Platform::Coroutine RoutineRunner::Start(Platform::Routine routine, bool bindOnScene) {
    if (!routine.valid()) return {};
    // The routine moves to the heap so that it can go through the IEnumerator overload, which
    // chooses the host.
    return Start(std::make_unique<Platform::Routine>(std::move(routine)), bindOnScene);
}

Platform::Coroutine RoutineRunner::Start(WaitInstruction instruction, Action callback,
                                         bool bindOnScene, bool repeating) {
    return Start(InstructionCallback(std::move(instruction), std::move(callback), repeating),
                 bindOnScene);
}

void RoutineRunner::Stop(const Platform::Coroutine& handle) {
    if (!handle) return;
    // Nothing here records which host started a handle, so both are asked to stop it.
    // ExistingSceneHost is used because stopping should not create a host.
    if (Platform::Behaviour* host = ExistingSceneHost()) host->StopCoroutine(handle);
    if (Platform::Behaviour* host = RoutineRunnerAgent::Instance()) host->StopCoroutine(handle);
}

void RoutineRunner::StopAllOnScene() {
    if (Platform::Behaviour* host = ExistingSceneHost()) host->StopAllCoroutines();
}

std::unique_ptr<Wait> RoutineRunner::InstructionCallback(WaitInstruction instruction,
                                                         Action callback, bool repeating) {
    return std::make_unique<Wait>(std::move(instruction), std::move(callback), repeating);
}

}  // namespace Kelda
