// TutorialPrimitives.h: the gestures a tutorial hand shows. Each takes the world positions of
// its targets when it is made, so a target that moves later does not move the gesture.
//
//   Tap        the hand taps a point ("Tap", or "Tap_Scaling"); one clip length per loop
//   TapNHold   presses and holds ("Tap_Down" then "Tap_Down_Idle") for a duration (< 0: until
//              stopped)
//   Drag       pressed ("Tap_Down_Idle"), moves along a path through the points
//   DoubleTap  two quick taps ("Double_Tap")
//   DragNDrop  presses, moves along the path, releases
//   Point      points toward a direction ("Point_" + direction)
//   Shake      shakes ("Shake")
//   Swipe      swipes toward a direction ("Swipe_" + direction), or from a start to an end
//              point, moved by its tween ("Swipe_" + direction + "_Stationary")
//   Twist      turns ("Twist_ClockWise" or "Twist_AntiClockWise")
//   Wipe       wipes to and fro ("Wipe")
//   Zoom       spreads or closes thumb and finger ("Zoom_In", "Zoom_Out")
#pragma once

#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "shell/finger/FingerAnimations.h"
#include "shell/finger/TutorialPrimitiveBase.h"

namespace Orlune {

// World positions of targets, read now; a missing target is skipped.
std::vector<Platform::Vector3> PositionsOf(const std::vector<Platform::RectTransform*>& targets);

// A gesture at one point, timed by one clip length per loop.
class PointGesture : public TutorialPrimitiveBase {
public:
    Platform::Vector3 position;
    void DefineAnimation() override;
    void CreateTweens() override;

protected:
    PointGesture(Platform::RectTransform* target, std::string clip, float length);
    PointGesture(Platform::Vector3 at, std::string clip, float length);
    std::string clip_;
    std::string then_;  // a clip after the first, looping; "" for none
};

class Tap : public PointGesture {
public:
    Tap(Platform::RectTransform* tapTransform, bool scaleWhileTap);
    Tap(Platform::Vector3 position, bool scaleWhileTap);
};

class TapNHold : public PointGesture {
public:
    // A negative duration holds until stopped (FingerUtils::INFINITY_LENGTH seconds).
    TapNHold(Platform::RectTransform* tapTransform, float holdDuration);
    TapNHold(Platform::Vector3 position, float holdDuration);
    // When set, the hand is attached to it while it holds (it follows the parent).
    Platform::Ref<Platform::RectTransform> parent;
    void DefineAnimation() override;
};

class Drag : public TutorialPrimitiveBase {
public:
    Drag(const std::vector<Platform::RectTransform*>& positions, float duration,
         Platform::PathType pathType = Platform::PathType::Linear,
         PathMode pathMode = PathMode::Full3D);
    Drag(std::vector<Platform::Vector3> positions, float duration,
         Platform::PathType pathType = Platform::PathType::Linear,
         PathMode pathMode = PathMode::Full3D);
    std::vector<Platform::Vector3> positions;
    Platform::PathType pathType;
    PathMode pathMode;
    static constexpr int kResolution = 10;
    void DefineAnimation() override;
    void CreateTweens() override;
};

class DoubleTap : public PointGesture {
public:
    DoubleTap(Platform::RectTransform* target, bool scaleWhileTap);
    DoubleTap(Platform::Vector3 position, bool scaleWhileTap);
};

class DragNDrop : public TutorialPrimitiveBase {
public:
    DragNDrop(Platform::RectTransform* from, Platform::RectTransform* to, float duration,
              Platform::PathType pathType = Platform::PathType::Linear,
              PathMode pathMode = PathMode::Full3D);
    DragNDrop(Platform::Vector3 from, Platform::Vector3 to, float duration,
              Platform::PathType pathType = Platform::PathType::Linear,
              PathMode pathMode = PathMode::Full3D);
    DragNDrop(std::vector<Platform::Vector3> positions, float duration,
              Platform::PathType pathType = Platform::PathType::Linear,
              PathMode pathMode = PathMode::Full3D);
    std::vector<Platform::Vector3> positions;
    Platform::PathType pathType;
    PathMode pathMode;
    void DefineAnimation() override;
    void CreateTweens() override;
};

class Point : public PointGesture {
public:
    Point(Platform::RectTransform* target, Directions direction);
    Point(Platform::Vector3 position, Directions direction);
};

class Shake : public PointGesture {
public:
    explicit Shake(Platform::RectTransform* target);
    explicit Shake(Platform::Vector3 position);
};

class Swipe : public TutorialPrimitiveBase {
public:
    Swipe(Platform::RectTransform* target, Directions direction);
    Swipe(Platform::Vector3 position, Directions direction);
    // From start to end, moved by the tween; the clip leans the dominant way.
    Swipe(Platform::Vector3 start, Platform::Vector3 end);
    Platform::Vector3 start, end;
    bool moves = false;
    Directions direction;
    void DefineAnimation() override;
    void CreateTweens() override;
};

class Twist : public PointGesture {
public:
    Twist(Platform::RectTransform* target, RotationType rotation);
    Twist(Platform::Vector3 position, RotationType rotation);
};

class Wipe : public PointGesture {
public:
    explicit Wipe(Platform::RectTransform* target);
    explicit Wipe(Platform::Vector3 position);
};

class Zoom : public PointGesture {
public:
    Zoom(Platform::RectTransform* target, ZoomType zoom);
    Zoom(Platform::Vector3 position, ZoomType zoom);
};

}  // namespace Orlune
