// TweenScheduler.h: the tweening service's insides: the pool of tween records, the per-frame
// advance, loops, sequence timelines, and the hidden behaviour that runs it in the frame loop.
// Only the service's own sources include this.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/Tweens.h"

namespace Platform::TweenDetail {

enum class Kind : uint8_t {
    Timer,
    Float,
    Color,
    RotationZ,
    Scale,
    AnchoredPos,
    LocalPos,
    WorldPos,
    Path,
    Sequence
};
enum class State : uint8_t { Free, Active, Dead };

// One entry of a sequence's timeline: a nested tween or a callback, at `start` seconds.
struct TimelineItem {
    double start = 0;
    double length = 0;
    uint32_t slot = 0;        // the nested tween's record
    uint32_t generation = 0;  // of that record, so a recycled slot is never driven
    int callback = -1;        // index into Record::calls when this is a callback
};

struct Record {
    uint32_t slot = 0;
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Timer;
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool hasTarget = false;  // a target was given; its loss stops the tween
    bool hasStart = false;   // the start value was given, not read
    bool nested = false;
    bool useCurve = false;
    RotateMode rotateMode = RotateMode::Shortest;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;
    AnimationCurve curve;
    float delay = 0;
    float delayElapsed = 0;
    double duration = 0;  // one loop, seconds (a speed until start when speedBased)
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    double elapsed = 0;  // along all loops, delay excluded
    int completedLoops = 0;
    uint32_t parent = 0;  // the sequence's slot when nested

    Ref<Object> target;
    Ref<RectTransform> rect;
    Vector3 from, to;
    Color colorFrom, colorTo;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill, onPause;
    std::function<void(int)> onWaypointChange;

    // Sequence timeline, in start order (equal starts in the order they were added).
    std::vector<TimelineItem> items;
    std::vector<TweenCallback> calls;
    double lastAddedStart = 0;
    double playhead = 0;  // timeline position last rendered
    bool fresh = true;    // the playhead has not left `playhead` yet: items there still run

    // Path.
    std::vector<Vector3> waypoints;
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    TweenPath path;
    int lastWaypoint = -1;

    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
};

// Counts a callback on the stack for as long as it runs.
struct CallbackScope {
    explicit CallbackScope(int& depth) : depth_(depth) { ++depth_; }
    ~CallbackScope() { --depth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    int& depth_;
};

class Scheduler {
public:
    static Scheduler& Get();

    // A fresh active record of that kind; starts the runner when needed.
    Record& Create(Kind kind, uint32_t* slot);
    // The live record a handle names, or null.
    Record* Find(uint32_t slot, uint32_t generation);
    Record& At(uint32_t slot) { return *records_[slot]; }

    void Update();
    // complete: jump to the end first. notify: run OnKill.
    void Kill(Record& r, bool complete, bool notify = true);
    void Restart(Record& r);
    void Pause(Record& r);
    // Places the child at `start` seconds on the sequence's timeline (its delay is added).
    bool AddToSequence(Record& seq, uint32_t childSlot, double start);
    bool AddCallback(Record& seq, double at, TweenCallback callback);
    int KillAll(const Object* target, bool complete);
    bool IsTweening(const Object* target);
    int ActiveCount() const;
    void Reserve(size_t count);
    // Drops every tween (the runner went away with its engine).
    void Clear();

private:
    void Compact();
    void RestartLoop(Record& r, int cycle);
    bool Alive(const Record& r, uint32_t generation) const {
        return r.state == State::Active && r.generation == generation;
    }
    bool Startup(Record& r, bool notify);
    // Moves r to `position` seconds along all its loops, in either direction.
    void Goto(Record& r, double position, bool notify);
    void GotoInstant(Record& r, bool forward, bool notify);
    // Shows loop `cycle` at `fraction` of its length (0 = its start, 1 = its end).
    void Render(Record& r, int cycle, double fraction, bool notify);
    void RenderTimeline(Record& seq, double to, bool notify);
    void MoveChild(Record& child, double local, bool forward, bool notify);
    void Apply(Record& r, float eased, bool notify);
    double EaseAt(const Record& r, double t) const;
    bool Matches(const Record& r, const Object* target) const;
    void KillChildren(Record& seq);
    void Recycle(Record& r, uint32_t slot);
    void EnsureRunner();
    void Invoke(const TweenCallback& callback);

    std::vector<std::unique_ptr<Record>> records_;  // slot 0 is never used
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> dead_;
    Ref<Behaviour> runner_;
    bool updating_ = false;
    int callbackDepth_ = 0;  // callbacks (and setters) running now
    bool warnedNoEngine_ = false;
};

// Lives on a hidden object that survives scene loads; its Update advances every tween.
class TweenRunner : public Behaviour {
public:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Platform::TweenDetail
