// FingerAnimations.h: the names of the tutorial hand's clips and the directions and kinds the
// gesture primitives are made with. A clip is played by its value's name as text.
#pragma once

#include <string>
#include <string_view>

namespace Orlune {

enum class FingerAnimations {
    Tap_Down = 0,
    Tap = 1,
    Tap_Up = 2,
    Tap_Down_Idle = 3,
    Idle = 4,
    Zoom_In = 5,
    Zoom_Out = 6,
    Double_Tap = 7,
    Tap_Scaling = 8,
    Point_Up = 9,
    Point_Down = 10,
    Point_Left = 11,
    Point_Right = 12,
    Swipe_Up = 13,
    Swipe_Down = 14,
    Swipe_Left = 15,
    Swipe_Right = 16,
    Swipe_Up_Stationary = 17,
    Swipe_Down_Stationary = 18,
    Swipe_Left_Stationary = 19,
    Swipe_Right_Stationary = 20,
    Twist_ClockWise = 21,
    Twist_AntiClockWise = 22,
    Shake = 23,
    Clean = 24,
    Wipe = 25,
    None = 26,  // no clip
};
inline constexpr int kFingerAnimationCount = 27;

enum class Directions { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class RotationType { ClockWise = 0, CounterClockWise = 1 };
enum class ZoomType { In = 0, Out = 1 };
// How a drag's path is read: kept in full 3D, or flattened onto the screen plane (the
// interface is flat, so the two give the same path here).
enum class PathMode { Full3D = 0, TopDown2D = 1, Sidescroller2D = 2 };

// "Tap_Down" for Tap_Down; "None" for None; "" for a value outside the set.
std::string_view FingerAnimationName(FingerAnimations animation);
std::string_view DirectionName(Directions direction);  // "Up", "Down", "Left", "Right"

}  // namespace Orlune
