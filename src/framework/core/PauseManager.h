// PauseManager.h: the game pause: time scale 0 and the audio listener paused while paused, with
// a pause event. The player's pause (SetPause) wins over the application's: while the player has
// paused, application pause notifications are ignored; a pause that came from the application
// ends with the application's resume. Application pauses are also ignored while a full-screen
// advertisement is visible.
//
// While paused a persistent routine sets the time scale back to 0 after every fixed step, so
// other code cannot unpause time by accident. Connection: StaticStartup (the framework's table)
// subscribes it to ApplicationEventAgent::applicationPause. Main thread only.
#pragma once

#include "framework/core/SafeEvent.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace Kelda {

class PauseManager {
public:
    using Listener = SafeEvent<void(bool)>::Listener;

    // Listeners receive the new pause state.
    static void AddOnPause(Listener listener);
    static void RemoveOnPause(const Listener& listener);
    static SafeEvent<void(bool)>& pauseEvent();

    static bool IsPaused();
    // The player's pause: allowAppPause <- not pause, then apply.
    static void SetPause(bool pause);
    static void TogglePause();
    static bool allowAppPause();

    // The start-up method: subscribes to the application's pause notifications.
    static void Startup();
    // An application pause notification.
    static void OnApplicationPause(bool paused);

    // Unpaused, time scale and audio restored, listeners dropped (tests).
    static void ResetForTests();

private:
    static void ApplyPauseState(bool paused);
};

// A button that calls PauseManager::SetPause(pause) when clicked.
class PauseButton : public Platform::Behaviour {
public:
    bool pause = true;  // authored
    void Awake() override;
    void OnDestroy() override;

private:
    int listenerId_ = 0;
};

// A button that calls PauseManager::TogglePause() when clicked.
class PauseToggleButton : public Platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    int listenerId_ = 0;
};

}  // namespace Kelda
