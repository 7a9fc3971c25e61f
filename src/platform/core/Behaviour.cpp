// Behaviour.cpp: starting and stopping a behaviour's routines.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"

namespace Platform {

// Thin front to the engine's routine scheduler: starts pass through the checks in the pointer
// overload, and stops go straight to the running engine, doing nothing when there is none.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    return StartCoroutine(std::make_unique<Routine>(std::move(routine)));
}

Coroutine Behaviour::StartCoroutine(std::unique_ptr<IEnumerator> routine) {
    if (!routine) return {};
    // An inactive host is refused here because the scheduler ends routines whose object is
    // inactive.
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject()->name() +
                        "' is inactive!");
        return {};
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        Debug::LogError("Coroutine couldn't be started: no engine is running.");
        return {};
    }
    // The engine takes ownership and runs the routine to its first wait before this returns, so
    // side effects can happen inside the call.
    return engine->StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (Engine* engine = Engine::Current()) engine->StopRoutine(routine);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::Current()) engine->StopRoutinesOf(this);
}

}  // namespace Platform
