// Screen.cpp: the display's state as the backend reports it.
#include "platform/services/Screen.h"

namespace Platform {
namespace {

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 420;
    Rect safeArea{};
    bool hasSafeArea = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = S();
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

ScreenOrientation Screen::orientation() {
    return S().orientation;
}
void Screen::set_orientation(ScreenOrientation orientation) {
    S().orientation = orientation;
}
int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::set_sleepTimeout(int timeout) {
    S().sleepTimeout = timeout;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = S();
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    s.hasSafeArea = false;
}

void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
    S().hasSafeArea = true;
}

void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
void Screen::Reset() {
    S() = ScreenState{};
}

}  // namespace Platform
