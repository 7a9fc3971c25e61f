// Vibration.h: the framework's vibration service: the player's switch (stored "vibroEnabled",
// int, default 1) and short buzzes through the engine's vibrator (SDL's haptic or rumble device
// on this platform).
//
// States: unknown (-1) until first needed, then disabled (0) or enabled (1) from the store; any
// state becomes invalid (-5) when the platform has no vibrator or a call fails, and stays so
// until the application restarts (SetEnabled no longer changes it). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/SafeEvent.h"
#include "platform/services/Application.h"

namespace Kelda::Audio {

class Vibration {
public:
    static constexpr int code_unknown = -1;
    static constexpr int code_disabled = 0;
    static constexpr int code_enabled = 1;
    static constexpr int code_invalid = -5;
    static constexpr const char* kPrefsKey = "vibroEnabled";

    // True where the platform offers vibration: a vibrator device exists.
    static bool IsAllowPlatform(Platform::RuntimePlatform platform);
    static bool IsEnabled();
    static void SetEnabled(bool enabled, bool save_settings);
    static void Vibrate(int64_t milliseconds);
    static void VibratePattern(const std::vector<int64_t>& pattern);
    static void Cancel();

    static SafeEvent<void(bool)>& OnVibroEnabled();
    static int valid_state();
    static void ResetForTests();
};

}  // namespace Kelda::Audio
