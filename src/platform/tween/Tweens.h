// Tweens.h: the tweening service: values moved over time with an easing, delays, loops and
// callbacks, alone or arranged on a sequence's timeline.
//
// Index: enumerations · TweenBase (controls and queries) · TweenSettings (chainable setters) ·
// TweenHandle · Sequence · Tweens (the factory and the whole-service operations).
//
// Use:
//   Tweens::Rotate(rt, -1800, 5.0f, RotateMode::Beyond360).SetEase(Ease::InOutQuint)
//       .OnComplete([this] { PayPrize(); });
//
// Timing. Tweens advance once per frame in the Update phase (a behaviour on a hidden object
// "[Tweens]" that survives scene loads, made with the first tween of an engine), by the frame's
// scaled step (or the unscaled one after SetUpdate(true)); a tween made during a frame first moves
// on the next one. The start value of a tween is read from its target when it starts, that is after
// its delay, unless SetStartValue gave one. Defaults: ease OutQuad, one loop, no delay, scaled
// time, killed when complete.
//
// Ownership. The service owns every tween; a handle is a small value that goes stale once its
// tween is killed (every call on a stale handle does nothing, queries answer false or 0). Targets
// are held as Refs: a tween whose target object is destroyed stops silently, without callbacks.
//
// Sequences. Append/Join/Insert take tweens that have not started yet; from then on the sequence
// drives them (their own ease, loops and callbacks still apply, their delay becomes a gap before
// them on the timeline, their time base is the sequence's) and they cannot be killed or paused
// alone. A sequence's layout is fixed once it starts. A nested tween's start value is read when
// the sequence first reaches it, so "scale up, then back" pairs work as written.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

namespace Platform {

class Object;
class RectTransform;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

enum class RotateMode {
    Shortest,   // the target angle is reached the short way round (at most half a turn)
    Beyond360,  // turns exactly by target − start degrees, several full turns included
};

enum class PathType { Linear, CatmullRom };

using TweenCallback = std::function<void()>;

// --- Controls and queries shared by tweens and sequences ---
class TweenBase {
public:
    // Stops the tween. With complete = true it first jumps to its end (values and OnComplete; an
    // endless tween ends its current loop). OnKill runs in both cases.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // From the start again (the start values already read are kept), delay included.
    void Restart() const;

    bool IsActive() const;    // the handle's tween still exists
    bool IsPlaying() const;   // exists, not paused and not complete (a delay counts as playing)
    bool IsComplete() const;  // reached its end (kept only with SetAutoKill(false))
    bool IsNested() const;    // is part of a sequence
    float Duration(bool includeLoops = true) const;  // -1 for endless loops with includeLoops
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const TweenBase& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_;
    }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    TweenBase() = default;
    // Names a tween by its pool slot and generation; a wrong pair simply names nothing.
    TweenBase(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

protected:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never names a tween
};

// --- Chainable settings; each returns the handle it was called on ---
template <class Self>
class TweenSettings : public TweenBase {
public:
    Self& SetEase(Ease ease, EaseParams params = {});
    Self& SetEase(Ease ease, float overshoot);
    Self& SetEase(const AnimationCurve& curve);  // the curve's value at t in [0, 1]
    Self& SetDelay(float seconds);
    // loops: how many times it plays; -1 without end. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, unaffected by the time scale.
    Self& SetUpdate(bool unscaledTime);
    // The duration given at creation becomes a speed (units or degrees per second); the length
    // follows from the distance once the start value is known. Not for tweens inside sequences.
    Self& SetSpeedBased(bool speedBased = true);
    // Ties the tween to an object: KillAll(object) finds it, and it stops once the object is gone.
    Self& SetTarget(Object* target);
    // false keeps the tween (complete, at its end) after it ends, for Restart.
    Self& SetAutoKill(bool autoKill);

    Self& OnStart(TweenCallback callback);         // once, when it starts (after the delay)
    Self& OnUpdate(TweenCallback callback);        // every frame it moves, after the new value
    Self& OnStepComplete(TweenCallback callback);  // at the end of every loop
    Self& OnComplete(TweenCallback callback);      // at the end of the last loop
    Self& OnKill(TweenCallback callback);          // when it is killed, also after completing
    Self& OnPause(TweenCallback callback);         // when Pause stops a playing tween
    // Path tweens: the index of the path point just reached (0 is the start position).
    Self& OnWaypointChange(std::function<void(int)> callback);

protected:
    TweenSettings() = default;
    TweenSettings(uint32_t slot, uint32_t generation) : TweenBase(slot, generation) {}
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    TweenHandle(const TweenBase& any) : TweenSettings(any.slot(), any.generation()) {}

    // Gives the start value instead of reading it from the target when the tween starts.
    TweenHandle& SetStartValue(float value);
    TweenHandle& SetStartValue(Vector3 value);
    TweenHandle& SetStartValue(Color value);
};

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenBase& tween);
    // At the start of the tween added last (runs alongside it).
    Sequence& Join(const TweenBase& tween);
    // At `position` seconds from the timeline's start (may lengthen the timeline).
    Sequence& Insert(float position, const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float position, TweenCallback callback);

private:
    friend class Tweens;
    Sequence(uint32_t slot, uint32_t generation) : TweenSettings(slot, generation) {}
};

// --- The factory and the service-wide operations ---
class Tweens {
public:
    // Local z rotation in degrees.
    static TweenHandle Rotate(RectTransform* rt, float toDegrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle Scale(RectTransform* rt, float to, float duration);  // x, y and z
    static TweenHandle Scale(RectTransform* rt, Vector3 to, float duration);
    static TweenHandle AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static TweenHandle MoveLocal(RectTransform* rt, Vector3 to, float duration);
    static TweenHandle Move(RectTransform* rt, Vector3 worldTo, float duration);
    // World positions from where the object is when the tween starts through every waypoint,
    // at constant speed; `resolution` samples per segment measure the curve's length.
    static TweenHandle Path(RectTransform* rt, std::vector<Vector3> waypoints, float duration,
                            PathType type = PathType::Linear, int resolution = 10);
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                          Color to, float duration);
    // Changes nothing: a clock for callbacks, loops and OnUpdate.
    static TweenHandle Timer(float duration);
    static TweenHandle DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false);
    static Sequence NewSequence();

    // Kills every tween tied to the target (or, for a game object, to one of its components),
    // including sequences that drive such a tween. Returns how many were killed.
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);  // every tween
    static bool IsTweening(const Object* target);
    static int ActiveCount();  // live tweens, nested ones included
    // Room for this many tweens, so making them later does not grow the pools.
    static void Reserve(int tweens);
};

extern template class TweenSettings<TweenHandle>;
extern template class TweenSettings<Sequence>;

}  // namespace Platform
