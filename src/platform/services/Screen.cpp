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
    bool rotatePortrait = true, rotatePortraitUpsideDown = true;
    bool rotateLandscapeLeft = true, rotateLandscapeRight = true;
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
    const ScreenState& s = S();
    if (s.orientation != ScreenOrientation::AutoRotation) return s.orientation;
    return s.width > s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::set_orientation(ScreenOrientation orientation) {
    S().orientation = orientation;
}
bool Screen::autorotateToPortrait() {
    return S().rotatePortrait;
}
void Screen::set_autorotateToPortrait(bool allowed) {
    S().rotatePortrait = allowed;
}
bool Screen::autorotateToPortraitUpsideDown() {
    return S().rotatePortraitUpsideDown;
}
void Screen::set_autorotateToPortraitUpsideDown(bool allowed) {
    S().rotatePortraitUpsideDown = allowed;
}
bool Screen::autorotateToLandscapeLeft() {
    return S().rotateLandscapeLeft;
}
void Screen::set_autorotateToLandscapeLeft(bool allowed) {
    S().rotateLandscapeLeft = allowed;
}
bool Screen::autorotateToLandscapeRight() {
    return S().rotateLandscapeRight;
}
void Screen::set_autorotateToLandscapeRight(bool allowed) {
    S().rotateLandscapeRight = allowed;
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
