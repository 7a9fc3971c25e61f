// ApplicationEventAgent.cpp: the engine's application notifications raised as framework events.
#include "framework/core/ApplicationEventAgent.h"

#include "platform/core/Engine.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda {
namespace {

// Holds the pause, focus and quit events in one static object and lets the agent component raise
// them. The AddOn methods first make sure an agent exists while an engine runs; the engine's
// notifications then reach the OnApplication methods, which invoke the matching event. The
// listeners live in the static and not in the component, so they outlast the agent and are served
// again by the next one created.
struct Events {
    SafeEvent<void(bool)> pause;
    SafeEvent<void(bool)> focus;
    SafeEvent<void()> quit;
};

Events& E() {
    static Events e;
    return e;
}

// With no engine running the listener is still stored but no agent is made. A later AddOn call
// under a running engine creates the agent, which then serves the earlier listeners too.
void CheckRunning() {
    if (Platform::Engine::Current()) ApplicationEventAgent::CheckAgent();
}

}  // namespace

// Adding a listener through this reference skips CheckRunning, so it does not create an agent by
// itself.
SafeEvent<void(bool)>& ApplicationEventAgent::applicationPause() {
    return E().pause;
}
SafeEvent<void(bool)>& ApplicationEventAgent::applicationFocus() {
    return E().focus;
}
SafeEvent<void()>& ApplicationEventAgent::applicationQuit() {
    return E().quit;
}

void ApplicationEventAgent::AddOnPause(PauseListener listener) {
    CheckRunning();
    E().pause.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnPause(const PauseListener& listener) {
    E().pause.Remove(listener);
}
void ApplicationEventAgent::AddOnFocus(PauseListener listener) {
    CheckRunning();
    E().focus.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnFocus(const PauseListener& listener) {
    E().focus.Remove(listener);
}
void ApplicationEventAgent::AddOnQuit(QuitListener listener) {
    CheckRunning();
    E().quit.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnQuit(const QuitListener& listener) {
    E().quit.Remove(listener);
}

void ApplicationEventAgent::OnApplicationPause(bool paused) {
    // A duplicate agent asks for its own destruction in Awake; this check keeps it from raising
    // the event a second time while it still exists.
    if (Instance() != this) return;
    E().pause.Invoke(paused);
}

void ApplicationEventAgent::OnApplicationFocus(bool focus) {
    if (Instance() != this) return;
    E().focus.Invoke(focus);
}

void ApplicationEventAgent::OnApplicationQuit() {
    if (Instance() != this) return;
    E().quit.Invoke();
    // What the quit listeners stored must reach the disk before the process ends.
    Platform::PlayerPrefs::Save();
}

void ApplicationEventAgent::ResetForTests() {
    E().pause.Clear();
    E().focus.Clear();
    E().quit.Clear();
}

}  // namespace Kelda
