// Vibrator.h: the device's vibration motor, as the backend offers it: a small table of functions
// filled by a backend that has a vibration or rumble device (the SDL backend's haptic device),
// empty otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class Vibrator {
public:
    struct Driver {
        std::string name;                                   // for log lines
        std::function<bool(int64_t milliseconds)> vibrate;  // false when the call failed
        std::function<bool(const std::vector<int64_t>&)> pattern;
        std::function<void()> stop;
    };

    // Installs the device (a backend at start-up); an empty driver removes it.
    static void SetDriver(Driver driver);
    static void ClearDriver() { SetDriver({}); }
    static bool HasDevice();
    static std::string DeviceName();

    // False when there is no device or the device refused the call.
    static bool Vibrate(int64_t milliseconds);
    // Alternating off and on durations in milliseconds, starting with a pause.
    static bool VibratePattern(const std::vector<int64_t>& pattern);
    static void Stop();
};

}  // namespace Platform
