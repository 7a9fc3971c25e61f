// TutorialPrimitives.cpp: where each gesture puts the hand, which clip it plays and what times
// it.
#include "shell/finger/TutorialPrimitives.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerUtils.h"

namespace Orlune {

using Platform::RectTransform;
using Platform::Vector3;

namespace {

// Turns each gesture into a starting place, a clip and a tween. Constructors fix the points, clip
// name and duration; DefineAnimation then places the hand and starts the clip, and CreateTweens
// passes Adopt a timer, a path or a sequence. One-point gestures share PointGesture and differ
// mainly in the clip and length they give it, while Drag, DragNDrop and Swipe build their own
// tweens. If the hand is missing, placing is skipped but the gesture still takes its time. A null
// single target yields a default Vector3 instead of failing.
Vector3 PositionOf(RectTransform* target) {
    return target ? target->position() : Vector3{};
}

std::string Name(FingerAnimations a) {
    return std::string(FingerAnimationName(a));
}

// The direction a move from a to b mostly goes (screen y up).
Directions DominantDirection(Vector3 a, Vector3 b) {
    // From (0, 0) to (-30, 20), 30 exceeds 20 and dx is negative, so the result is Left. Ties go
    // to the vertical: (10, 10) gives Up, and so do two equal points.
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? Directions::Left : Directions::Right;
    return dy < 0 ? Directions::Down : Directions::Up;
}

}  // namespace

// Skipping makes the result shorter than the input, so callers can't match it by index. A
// DragNDrop with one null target ends up with a single position and therefore waits instead of
// moving.
std::vector<Vector3> PositionsOf(const std::vector<RectTransform*>& targets) {
    std::vector<Vector3> out;
    out.reserve(targets.size());
    for (RectTransform* t : targets)
        if (t) out.push_back(t->position());
    return out;
}

// --- One point, one clip ---

PointGesture::PointGesture(RectTransform* target, std::string clip, float length)
    : PointGesture(PositionOf(target), std::move(clip), length) {}

// then_ stays empty here; a subclass that wants a following clip sets it in its own constructor
// body, as TapNHold does.
PointGesture::PointGesture(Vector3 at, std::string clip, float length)
    : position(at), clip_(std::move(clip)) {
    duration = length;
}

// Reads position on each Play, so a change to it shows from the next run.
void PointGesture::DefineAnimation() {
    Finger* f = finger.get();
    if (!f) return;
    f->PlaceAt(position);
    f->SetAnimation(clip_, then_, true);
}

// The timer moves nothing: it gives Adopt something to delay, loop and hang the callbacks on while
// the clip animates the hand.
void PointGesture::CreateTweens() {
    Adopt(Platform::Tweens::Timer(duration));
}

Tap::Tap(RectTransform* tapTransform, bool scaleWhileTap)
    : Tap(PositionOf(tapTransform), scaleWhileTap) {}
Tap::Tap(Vector3 at, bool scaleWhileTap)
    : PointGesture(at, Name(scaleWhileTap ? FingerAnimations::Tap_Scaling : FingerAnimations::Tap),
                   FingerUtils::TAP_ANIM_LENGTH) {}

TapNHold::TapNHold(RectTransform* tapTransform, float holdDuration)
    : TapNHold(PositionOf(tapTransform), holdDuration) {}
// Only a value below zero is swapped for the long hold; 0 is kept and gives a timer of zero
// length. The long hold is one long timer, not an endless loop count.
TapNHold::TapNHold(Vector3 at, float holdDuration)
    : PointGesture(at, Name(FingerAnimations::Tap_Down),
                   holdDuration < 0 ? FingerUtils::INFINITY_LENGTH : holdDuration) {
    then_ = Name(FingerAnimations::Tap_Down_Idle);
}

void TapNHold::DefineAnimation() {
    Finger* f = finger.get();
    // Attached before the base call, so that PlaceAt positions the hand under its new parent.
    if (f && parent) f->gameObject()->SetParent(parent->gameObject(), true);
    PointGesture::DefineAnimation();
}

DoubleTap::DoubleTap(RectTransform* target, bool scaleWhileTap)
    : DoubleTap(PositionOf(target), scaleWhileTap) {}
DoubleTap::DoubleTap(Vector3 at, bool scaleWhileTap)
    : PointGesture(at, Name(FingerAnimations::Double_Tap), FingerUtils::DOUBLE_TAP_ANIM_LENGTH) {
    // The double tap has one clip; scaling is how a single tap is drawn bigger.
    (void)scaleWhileTap;
}

Point::Point(RectTransform* target, Directions direction) : Point(PositionOf(target), direction) {}
// The clip name is built from DirectionName's text, so changing that text changes which clip is
// asked for.
Point::Point(Vector3 at, Directions direction)
    : PointGesture(at, "Point_" + std::string(DirectionName(direction)),
                   FingerUtils::POINT_ANIM_LENGTH) {}

Shake::Shake(RectTransform* target) : Shake(PositionOf(target)) {}
Shake::Shake(Vector3 at)
    : PointGesture(at, Name(FingerAnimations::Shake), FingerUtils::SHAKE_ANIM_LENGTH) {}

Twist::Twist(RectTransform* target, RotationType rotation) : Twist(PositionOf(target), rotation) {}
// Any value other than ClockWise selects the anticlockwise clip.
Twist::Twist(Vector3 at, RotationType rotation)
    : PointGesture(
          at,
          Name(rotation == RotationType::ClockWise ? FingerAnimations::Twist_ClockWise
                                                   : FingerAnimations::Twist_AntiClockWise),
          FingerUtils::TWIST_ANIM_LENGTH) {}

Wipe::Wipe(RectTransform* target) : Wipe(PositionOf(target)) {}
Wipe::Wipe(Vector3 at)
    : PointGesture(at, Name(FingerAnimations::Wipe), FingerUtils::WIPE_ANIM_LENGTH) {}

Zoom::Zoom(RectTransform* target, ZoomType zoom) : Zoom(PositionOf(target), zoom) {}
Zoom::Zoom(Vector3 at, ZoomType zoom)
    : PointGesture(
          at, Name(zoom == ZoomType::In ? FingerAnimations::Zoom_In : FingerAnimations::Zoom_Out),
          FingerUtils::ZOOM_ANIM_LENGTH) {}

// --- Drag ---

Drag::Drag(const std::vector<RectTransform*>& targets, float length, Platform::PathType type,
           PathMode mode)
    : Drag(PositionsOf(targets), length, type, mode) {}

Drag::Drag(std::vector<Vector3> points, float length, Platform::PathType type, PathMode mode)
    : positions(std::move(points)), pathType(type), pathMode(mode) {
    duration = length;
    // Tests the member, because points has already been moved from.
    if (positions.empty())
        Platform::Debug::LogWarning(
            "[Drag] A drag was made without positions: the hand stays put.");
}

void Drag::DefineAnimation() {
    Finger* f = finger.get();
    if (!f) return;
    if (!positions.empty()) f->PlaceAt(positions.front());
    f->SetAnimation(FingerAnimations::Tap_Down_Idle, FingerAnimations::None, true);
}

void Drag::CreateTweens() {
    RectTransform* hand = HandTransform();
    // This check also protects the code below, where begin() + 1 and front() need a non-empty
    // list.
    if (!hand || positions.size() < 2) {
        // Nothing to move along: the drag still takes its time, so a chain keeps its rhythm.
        Adopt(Platform::Tweens::Timer(duration));
        return;
    }
    // The first point is left out because DefineAnimation has already put the hand there: points
    // A, B, C give waypoints B and C. Outside Full3D the waypoints take A's depth, so z values 5,
    // 2, 8 become 5 and 5 for B and C.
    std::vector<Vector3> waypoints(positions.begin() + 1, positions.end());
    // The interface is flat: every mode moves in the screen plane.
    if (pathMode != PathMode::Full3D)
        for (Vector3& p : waypoints) p.z = positions.front().z;
    Adopt(Platform::Tweens::Path(hand, std::move(waypoints), duration, pathType, kResolution));
}

// --- Drag and drop ---

DragNDrop::DragNDrop(RectTransform* from, RectTransform* to, float length, Platform::PathType type,
                     PathMode mode)
    : DragNDrop(PositionsOf({from, to}), length, type, mode) {}
DragNDrop::DragNDrop(Vector3 from, Vector3 to, float length, Platform::PathType type, PathMode mode)
    : DragNDrop(std::vector<Vector3>{from, to}, length, type, mode) {}
DragNDrop::DragNDrop(std::vector<Vector3> points, float length, Platform::PathType type,
                     PathMode mode)
    : positions(std::move(points)), pathType(type), pathMode(mode) {
    duration = length;
}

void DragNDrop::DefineAnimation() {
    Finger* f = finger.get();
    if (!f) return;
    if (!positions.empty()) f->PlaceAt(positions.front());
    f->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
}

void DragNDrop::CreateTweens() {
    // One loop lasts the press length plus duration plus the release length, so duration covers
    // the move alone. With a press of 0.2, a move of 1 and a release of 0.3, a loop would take 1.5
    // seconds.
    Platform::Sequence s = Platform::Tweens::NewSequence();
    // Each loop presses first: the press is replayed when the timeline comes round again.
    const Platform::Ref<Finger> hand = finger;
    // Captures a Ref by value and tests it when the callback runs, as the hand may be gone by
    // then.
    s.AppendCallback([hand] {
        if (hand)
            hand->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
    });
    s.AppendInterval(FingerUtils::TAP_DOWN_ANIM_LENGTH);
    RectTransform* rt = HandTransform();
    // Adopt puts the chosen ease on the whole sequence; the inner path is linear so that the move
    // isn't eased twice. Without a path, an equal interval keeps the timeline's length.
    if (rt && positions.size() >= 2)
        s.Append(Platform::Tweens::Path(rt, {positions.begin() + 1, positions.end()}, duration,
                                        pathType, Drag::kResolution)
                     .SetEase(Platform::Ease::Linear));
    else
        s.AppendInterval(duration);
    s.AppendCallback([hand] {
        if (hand) hand->SetAnimation(FingerAnimations::Tap_Up, FingerAnimations::None, false);
    });
    // Leaves the release clip time to play before the loop restarts or the gesture completes.
    s.AppendInterval(FingerUtils::TAP_UP_ANIM_LENGTH);
    Adopt(s);
}

// --- Swipe ---

Swipe::Swipe(RectTransform* target, Directions dir) : Swipe(PositionOf(target), dir) {}
// moves stays false, so a timer is used and the motion comes from the clip alone.
Swipe::Swipe(Vector3 at, Directions dir) : start(at), end(at), direction(dir) {
    duration = FingerUtils::SWIPE_ANIM_LEENGTH;
}
Swipe::Swipe(Vector3 from, Vector3 to)
    : start(from), end(to), moves(true), direction(DominantDirection(from, to)) {
    duration = FingerUtils::SWIPE_ANIM_LEENGTH;
}

void Swipe::DefineAnimation() {
    Finger* f = finger.get();
    if (!f) return;
    f->PlaceAt(start);
    // A swipe from (0, 0) to (-30, 20) takes the Left clip in its stationary form: the tween
    // carries the hand, so the clip must not add its own travel.
    std::string clip = "Swipe_" + std::string(DirectionName(direction));
    if (moves) clip += "_Stationary";
    f->SetAnimation(clip, "", true);
}

void Swipe::CreateTweens() {
    RectTransform* hand = HandTransform();
    // A moving swipe without a hand falls through to the timer and keeps its length.
    if (moves && hand) {
        Adopt(Platform::Tweens::Path(hand, {end}, duration));
        return;
    }
    Adopt(Platform::Tweens::Timer(duration));
}

}  // namespace Orlune
