// Screen.h: the display the game draws on: size in pixels, safe area, orientation, sleep.
#pragma once

#include "platform/core/Math.h"

namespace Platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 420;
    Rect safeArea{};
    bool hasSafeArea = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = -2;  // Screen::SystemSetting
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width() { return s_.width; }
    static int height() { return s_.height; }
    static float dpi() { return s_.dpi; }
    // The part of the screen not covered by notches or rounded corners, in pixels.
    static Rect safeArea() { return s_.hasSafeArea ? s_.safeArea : Rect(0, 0, float(s_.width), float(s_.height)); }
    static ScreenOrientation orientation() { return s_.orientation; }
    static int sleepTimeout() { return s_.sleepTimeout; }

    static void set_orientation(ScreenOrientation o) { s_.orientation = o; }
    static void set_sleepTimeout(int timeout) { s_.sleepTimeout = timeout; }

    // For backends and tests.
    static void SetSize(int width, int height) {
        s_.width = width;
        s_.height = height;
    }
    static void SetSafeArea(Rect area) {
        s_.safeArea = area;
        s_.hasSafeArea = true;
    }
    static void SetDpi(float dpi) { s_.dpi = dpi; }
    static void Reset() { s_ = ScreenState{}; }

private:
    static inline ScreenState s_{};
};

}  // namespace Platform
