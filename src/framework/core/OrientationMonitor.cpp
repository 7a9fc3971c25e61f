// OrientationMonitor.cpp: landscape/portrait tracking per frame while someone listens.
#include "framework/core/OrientationMonitor.h"

#include "platform/core/Engine.h"
#include "platform/services/Screen.h"

namespace Kelda {
namespace {

// Compares the screen's orientation with a recorded value each frame and raises a shared event
// when it flips between landscape and portrait. The listener list outlives any one agent, and its
// count decides whether the agent is enabled.
SafeEvent<void()>& Changed() {
    static SafeEvent<void()> changed;
    return changed;
}

// Both groups are needed: allowing only landscape-left and landscape-right gives false, as such a
// turn never changes the result.
bool RotationCanTurn() {
    using Platform::Screen;
    const bool landscape =
        Screen::autorotateToLandscapeLeft() || Screen::autorotateToLandscapeRight();
    const bool portrait =
        Screen::autorotateToPortrait() || Screen::autorotateToPortraitUpsideDown();
    return landscape && portrait;
}

}  // namespace

bool OrientationMonitor::CheckLandscapeOrientation() {
    const Platform::ScreenOrientation o = Platform::Screen::orientation();
    return o == Platform::ScreenOrientation::LandscapeLeft ||
           o == Platform::ScreenOrientation::LandscapeRight;
}

void OrientationMonitor::OnAgentAwake() {
    landscape_ = CheckLandscapeOrientation();
    set_enabled(Changed().Count() > 0);
}

void OrientationMonitor::AddOnOrientationChanged(Listener listener) {
    // A listener refused here is not stored, so it will not start working if rotation is allowed
    // later.
    if (!RotationCanTurn() || !Platform::Engine::Current()) return;
    OrientationMonitor* agent = CheckAgent();
    Changed().Add(std::move(listener));
    // Set again after the add, because an agent created just above woke before this listener was
    // counted.
    if (agent) agent->set_enabled(Changed().Count() > 0);
}

void OrientationMonitor::RemoveOnOrientationChanged(const Listener& listener) {
    Changed().Remove(listener);
    // Uses Instance rather than CheckAgent, so removing a listener does not create an agent.
    if (Changed().Count() == 0)
        if (OrientationMonitor* agent = Instance()) agent->set_enabled(false);
}

bool OrientationMonitor::IsLandscape() {
    if (!Platform::Engine::Current()) return CheckLandscapeOrientation();
    OrientationMonitor* agent = CheckAgent();
    return agent ? agent->landscape_ : CheckLandscapeOrientation();
}

void OrientationMonitor::Update() {
    if (Instance() != this || Changed().Count() == 0) return;
    const bool now = CheckLandscapeOrientation();
    if (now == landscape_) return;
    // Recorded before the event, so a listener that calls IsLandscape gets the new value.
    landscape_ = now;
    Changed().Invoke();
}

void OrientationMonitor::ResetForTests() {
    Changed().Clear();
    if (OrientationMonitor* agent = Instance()) agent->set_enabled(false);
}

}  // namespace Kelda
