// SceneTransitionEvents.cpp: the transition signals' static state.
#include "framework/core/SceneTransitionEvents.h"

namespace Kelda {
namespace {

// Keeps one process-wide loading flag and two events that listeners and the scene loader share
// through the accessors.
bool g_loading = false;

}  // namespace

SafeEvent<void()>& SceneTransitionEvents::OnScreenObscured() {
    // Built on the first call, so callers need not care about static initialization order.
    static SafeEvent<void()> event;
    return event;
}

SafeEvent<void(float)>& SceneTransitionEvents::OnLoadProgressChange() {
    static SafeEvent<void(float)> event;
    return event;
}

bool SceneTransitionEvents::IsLoadingLevel() {
    return g_loading;
}

void SceneTransitionEvents::SetLoadingLevel(bool loading) {
    g_loading = loading;
}

void SceneTransitionEvents::ResetForTests() {
    OnScreenObscured().Clear();
    OnLoadProgressChange().Clear();
    g_loading = false;
}

}  // namespace Kelda
