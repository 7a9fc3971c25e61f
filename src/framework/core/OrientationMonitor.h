// OrientationMonitor.h: raises `changed` when the screen turns between landscape and portrait
// (landscape being landscape-left or landscape-right).
//
// Subscribing does nothing unless the engine's automatic rotation allows at least one landscape
// and at least one portrait orientation; then the agent is created, enabled and the listener
// added. The agent is disabled once the last listener goes. Main thread only.
#pragma once

#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace Kelda {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
public:
    using Listener = SafeEvent<void()>::Listener;

    static void AddOnOrientationChanged(Listener listener);
    static void RemoveOnOrientationChanged(const Listener& listener);
    // The agent's recorded orientation (creating the agent if needed).
    static bool IsLandscape();
    // Straight from the screen's current orientation.
    static bool CheckLandscapeOrientation();

    void Update() override;
    static void ResetForTests();

protected:
    void OnAgentAwake() override;

private:
    bool landscape_ = false;
};

}  // namespace Kelda
