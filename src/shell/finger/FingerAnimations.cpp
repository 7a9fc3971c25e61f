// FingerAnimations.cpp: the clip and direction names.
#include "shell/finger/FingerAnimations.h"

namespace Orlune {

std::string_view FingerAnimationName(FingerAnimations animation) {
    // Names are found by position, so their order must match the enum values: Tap_Up is 2 and
    // reads the third entry. A new clip needs its value, its name at the same index and a higher
    // kFingerAnimationCount.
    static constexpr std::string_view names[kFingerAnimationCount] = {
        "Tap_Down",
        "Tap",
        "Tap_Up",
        "Tap_Down_Idle",
        "Idle",
        "Zoom_In",
        "Zoom_Out",
        "Double_Tap",
        "Tap_Scaling",
        "Point_Up",
        "Point_Down",
        "Point_Left",
        "Point_Right",
        "Swipe_Up",
        "Swipe_Down",
        "Swipe_Left",
        "Swipe_Right",
        "Swipe_Up_Stationary",
        "Swipe_Down_Stationary",
        "Swipe_Left_Stationary",
        "Swipe_Right_Stationary",
        "Twist_ClockWise",
        "Twist_AntiClockWise",
        "Shake",
        "Clean",
        "Wipe",
        "None",
    };
    // An enum can hold a cast number outside its set; -1 or 27 gives an empty name instead of a
    // read past the table.
    const int i = static_cast<int>(animation);
    return i >= 0 && i < kFingerAnimationCount ? names[i] : std::string_view();
}

std::string_view DirectionName(Directions direction) {
    switch (direction) {
        case Directions::Up:
            return "Up";
        case Directions::Down:
            return "Down";
        case Directions::Left:
            return "Left";
        case Directions::Right:
            return "Right";
    }
    // Reached only by a value that is none of the four directions.
    return "";
}

}  // namespace Orlune
