// ToggleButton.h: the framework's two-state switch: SetToggle(on) shows a state without
// reacting; a user's flip reaches the virtual OnValueChanged(on).
//
// The picture is the game's own control: the composition sets `showState` to draw a state on
// it and calls UserChanged(on) from the control's change event.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Kelda {

class ToggleButton : public Platform::Behaviour {
public:
    std::function<void(bool on)> showState;  // draws the state on the control, silently

    bool isOn() const { return on_; }
    void SetToggle(bool on) {
        on_ = on;
        if (showState) showState(on);
    }
    // The control was flipped by the player.
    void UserChanged(bool on) {
        on_ = on;
        OnValueChanged(on);
    }

protected:
    virtual void OnValueChanged(bool) {}

private:
    bool on_ = false;
};

}  // namespace Kelda
