// PauseManager.cpp: applying the game pause, the application's pause, and the pause buttons.
#include "framework/core/PauseManager.h"

#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/StaticStartup.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Kelda {
namespace {

// Holds one pause state that the player and the application can both change. SetPause, TogglePause
// and OnApplicationPause all end in ApplyPauseState, which updates time, audio and the holding
// routine before raising the event. The allowAppPause flag decides whether application
// notifications get that far.
struct State {
    SafeEvent<void(bool)> pauseEvent;
    bool pauseState = false;
    bool allowAppPause = true;
    Platform::Coroutine holdRoutine;  // keeps the time scale at 0 while paused
};

State& S() {
    static State s;
    return s;
}

// Fixed steps may be taken by code that sets the time scale; put it back to 0 after each one.
Platform::Routine HoldTimeScale() {
    while (true) {
        co_yield Platform::WaitForFixedUpdate{};
        // Checked after the wait, so a routine that wakes after a resume ends without setting time
        // back to 0.
        if (!S().pauseState) co_return;
        Platform::Time::set_timeScale(0);
    }
}

}  // namespace

void PauseManager::AddOnPause(Listener listener) {
    S().pauseEvent.Add(std::move(listener));
}

void PauseManager::RemoveOnPause(const Listener& listener) {
    S().pauseEvent.Remove(listener);
}

SafeEvent<void(bool)>& PauseManager::pauseEvent() {
    return S().pauseEvent;
}

bool PauseManager::IsPaused() {
    return S().pauseState;
}

bool PauseManager::allowAppPause() {
    return S().allowAppPause;
}

void PauseManager::ApplyPauseState(bool paused) {
    State& s = S();
    // A repeated state raises no event and does not restart the routine.
    if (paused == s.pauseState) return;
    s.pauseState = paused;
    Platform::Time::set_timeScale(paused ? 0.0f : 1.0f);
    Platform::AudioListener::set_pause(paused);
    // The previous routine is stopped first, so at most one is held at a time.
    RoutineRunner::Stop(s.holdRoutine);
    s.holdRoutine = {};
    if (paused && Platform::Engine::Current())
        s.holdRoutine = RoutineRunner::Start(HoldTimeScale(), false);
    // Raised last, so listeners see the new state already in force.
    s.pauseEvent.Invoke(paused);
}

void PauseManager::SetPause(bool pause) {
    // Set even when the state stays the same: if the application has paused and the player then
    // pauses too, no event is raised, but the application's resume no longer ends the pause.
    S().allowAppPause = !pause;
    ApplyPauseState(pause);
}

void PauseManager::TogglePause() {
    SetPause(!S().pauseState);
}

void PauseManager::OnApplicationPause(bool paused) {
    if (!S().allowAppPause || FullScreenAdVisibility::IsVisible()) return;
    ApplyPauseState(paused);
}

void PauseManager::Startup() {
    Kelda::StaticStartup::Done("PauseManager");
    ApplicationEventAgent::AddOnPause(&PauseManager::OnApplicationPause);
}

void PauseManager::ResetForTests() {
    State& s = S();
    // Stopped while the handle is still held; clearing it first would leave the routine out of
    // reach.
    RoutineRunner::Stop(s.holdRoutine);
    s.pauseEvent.Clear();
    s.pauseState = false;
    s.allowAppPause = true;
    s.holdRoutine = {};
    Platform::Time::set_timeScale(1);
    Platform::AudioListener::set_pause(false);
}

// --- Buttons ---

void PauseButton::Awake() {
    if (auto* button = GetComponent<Platform::Button>())
        listenerId_ = button->onClick().AddListener([this] { PauseManager::SetPause(pause); });
}

void PauseButton::OnDestroy() {
    if (auto* button = GetComponent<Platform::Button>())
        button->onClick().RemoveListener(listenerId_);
}

void PauseToggleButton::Awake() {
    if (auto* button = GetComponent<Platform::Button>())
        listenerId_ = button->onClick().AddListener([] { PauseManager::TogglePause(); });
}

void PauseToggleButton::OnDestroy() {
    if (auto* button = GetComponent<Platform::Button>())
        button->onClick().RemoveListener(listenerId_);
}

}  // namespace Kelda
