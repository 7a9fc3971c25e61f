// ScreenSaver.h: whether the device may dim and lock its screen while the game runs, as the
// backend can switch it: the screen's sleep time-out (Screen::set_sleepTimeout) is handed here,
// and a backend with a screen saver of its own (the SDL backend) installs the switch.
//
// Without a switch the choice is only remembered; a switch installed later is told the current
// choice at once. Main thread only.
#pragma once

#include <functional>

namespace Platform {

class ScreenSaver {
public:
    // Called with true when the screen may sleep, false when it must stay awake.
    using Switch = std::function<void(bool allowed)>;

    static void SetSwitch(Switch s);
    static void ClearSwitch() { SetSwitch(nullptr); }
    // From a sleep time-out: NeverSleep keeps the screen awake, anything else lets it sleep.
    static void ApplySleepTimeout(int timeout);
    static bool allowed();
};

}  // namespace Platform
