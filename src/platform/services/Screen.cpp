// Screen.cpp: the display's state as the backend reports it.
#include "platform/services/Screen.h"

#include <algorithm>

#include "platform/services/ScreenSaver.h"

namespace Platform {
namespace {

// Keeps the display's state in one record that the setters write and the getters read, without a
// lock. Two answers are worked out on reading: the safe area, which comes from the insets when no
// rectangle is set, and the orientation under automatic rotation, which comes from the width and
// height. The sleep time-out is also passed on to ScreenSaver.
struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 420;
    Rect safeArea{};
    bool hasSafeArea = false;
    float insetTop = 0, insetBottom = 0, insetLeft = 0, insetRight = 0;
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
    // A rectangle set by SetSafeArea wins over the insets, which stay stored and count again once
    // it is dropped.
    if (s.hasSafeArea) return s.safeArea;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Insets wider than the screen meet at its middle instead of crossing over.
    const float left = std::min(s.insetLeft, w), right = std::min(s.insetRight, w - left);
    // Bottom is cut first and top gets what is left: at height 100, bottom 80 and top 50 become 80
    // and 20.
    const float bottom = std::min(s.insetBottom, h), top = std::min(s.insetTop, h - bottom);
    // With 1080 x 1920 and insets of 100 at the top and 50 at the bottom this is {0, 50, 1080,
    // 1770}.
    return {left, bottom, w - left - right, h - bottom - top};
}

ScreenOrientation Screen::orientation() {
    const ScreenState& s = S();
    if (s.orientation != ScreenOrientation::AutoRotation) return s.orientation;
    // A square screen counts as Portrait.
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
    // ScreenSaver reduces the value to yes or no, so the number of seconds is kept only in this
    // record.
    ScreenSaver::ApplySleepTimeout(timeout);
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = S();
    // Reporting the same size again must not drop the safe area set for it.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    // The rectangle is in pixels of the old size, so a backend that sets both calls SetSize first
    // and SetSafeArea after it.
    s.hasSafeArea = false;
}

void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
    S().hasSafeArea = true;
}

// Only the lower bound is applied here. The upper one depends on the size, which may change later,
// so safeArea applies it on each read.
void Screen::SetSafeInsets(float top, float bottom, float left, float right) {
    ScreenState& s = S();
    s.insetTop = std::max(0.0f, top);
    s.insetBottom = std::max(0.0f, bottom);
    s.insetLeft = std::max(0.0f, left);
    s.insetRight = std::max(0.0f, right);
}

void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
void Screen::Reset() {
    // The defaults come from the member initialisers, so a field added there is reset too.
    S() = ScreenState{};
}

}  // namespace Platform
