// ApplicationEventAgent.h: turns the engine's application notifications (pause, focus, quit) into
// framework events. The engine sends them from the backend's real events: on SDL the window
// being minimised or hidden and restored (pause), focus gained and lost, and the quit event or
// the window closing (quit).
//
// Subscribing creates the agent (under the service container) while an engine runs. After
// raising applicationQuit the agent saves the preference store. Main thread only.
#pragma once

#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace Kelda {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
public:
    using PauseListener = SafeEvent<void(bool)>::Listener;
    using QuitListener = SafeEvent<void()>::Listener;

    static void AddOnPause(PauseListener listener);
    static void RemoveOnPause(const PauseListener& listener);
    static void AddOnFocus(PauseListener listener);
    static void RemoveOnFocus(const PauseListener& listener);
    static void AddOnQuit(QuitListener listener);
    static void RemoveOnQuit(const QuitListener& listener);

    // The events themselves (static: they outlive the agent object).
    static SafeEvent<void(bool)>& applicationPause();
    static SafeEvent<void(bool)>& applicationFocus();
    static SafeEvent<void()>& applicationQuit();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    // Drops every listener (tests).
    static void ResetForTests();
};

}  // namespace Kelda
