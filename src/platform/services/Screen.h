// Screen.h: the display the game draws on: size and density, the safe area, orientation and
// the sleep time-out.
//
// The backend sets the size (and the safe area on devices with notches); the game reads them.
// Main thread only.
#pragma once

#include "platform/core/Math.h"

namespace Platform {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Values of Screen::sleepTimeout other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int NeverSleep = SleepTimeout::NeverSleep;
    static constexpr int SystemSetting = SleepTimeout::SystemSetting;

    // Pixels; 1080 x 1920 until a backend says otherwise.
    static int width();
    static int height();
    // Dots per inch; a typical phone's 420 until a backend says otherwise.
    static float dpi();
    // The part of the screen not covered by notches or rounded corners, in pixels with the
    // origin at the bottom left: the area a backend set for this size, else the screen less
    // the device's safe insets (the whole screen when it has none).
    static Rect safeArea();
    // The current orientation. When AutoRotation was asked for, the device turns the picture
    // itself and this answers how it stands now: LandscapeLeft when the screen is wider than
    // tall, Portrait otherwise (the backends report turns as size changes).
    static ScreenOrientation orientation();
    static void set_orientation(ScreenOrientation orientation);
    // Which orientations automatic rotation may turn to (all allowed by default).
    static bool autorotateToPortrait();
    static void set_autorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown();
    static void set_autorotateToPortraitUpsideDown(bool allowed);
    static bool autorotateToLandscapeLeft();
    static void set_autorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight();
    static void set_autorotateToLandscapeRight(bool allowed);
    // Seconds of inactivity before the device dims, or NeverSleep / SystemSetting (default);
    // handed to the backend's screen-saver switch (ScreenSaver.h).
    static int sleepTimeout();
    static void set_sleepTimeout(int timeout);

    // --- For backends and tests ---
    // A new size drops a safe area set for the old one.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    // The device's edges hidden by a notch or rounded corners, in pixels; unlike SetSafeArea
    // they outlive size changes (a resized window or a turned phone keeps its notch). Negative
    // values count as 0, and insets larger than the screen leave an empty area at its middle.
    static void SetSafeInsets(float top, float bottom, float left, float right);
    static void SetDpi(float dpi);
    static void Reset();
};

}  // namespace Platform
