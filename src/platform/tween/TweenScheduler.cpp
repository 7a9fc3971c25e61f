// TweenScheduler.cpp: advancing tweens frame by frame: delays, loops in both directions,
// sequence timelines, kills, and the record pool that keeps steady frames free of allocation.
//
// Index: pool · runner · frame update · moving along loops · sequence timelines · values ·
// kill, restart, pause · queries.
#include "platform/tween/TweenScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"

namespace Platform::TweenDetail {

// --- Pool ---

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

// Records are held through unique_ptr, so the returned reference stays valid when records_ grows.
// Slot numbers are reused; the generation kept in the record is what tells a new tween from the
// previous user of the slot.
Record& Scheduler::Create(Kind kind, uint32_t* slot) {
    EnsureRunner();
    if (records_.empty()) records_.push_back(std::make_unique<Record>());  // slot 0: "none"
    uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    Record& r = *records_[s];
    r.slot = s;
    r.state = State::Active;
    r.kind = kind;
    active_.push_back(s);
    *slot = s;
    return r;
}

// Slot 0 and slots past the end give null, and so does a handle whose generation no longer matches
// because the tween was killed in the meantime.
Record* Scheduler::Find(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= records_.size()) return nullptr;
    Record& r = *records_[slot];
    return Alive(r, generation) ? &r : nullptr;
}

void Scheduler::Recycle(Record& r, uint32_t slot) {
    // A fresh record that keeps the old one's buffers, so reuse does not allocate again.
    Record fresh;
    fresh.slot = slot;
    // The generation has to survive the reset. If it started over, a handle to an earlier tween in
    // this slot could match a later one.
    fresh.generation = r.generation;
    fresh.items = std::move(r.items);
    fresh.items.clear();
    fresh.calls = std::move(r.calls);
    fresh.calls.clear();
    fresh.waypoints = std::move(r.waypoints);
    fresh.waypoints.clear();
    fresh.path = std::move(r.path);
    fresh.path.Clear();
    r = std::move(fresh);
}

// Closes the gaps in active_ while keeping its order: with 5 dead, 3 5 7 becomes 3 7. This runs
// before recycling because it reads the state that Recycle resets. Nested tweens leave the list
// too, as their sequence moves them from then on.
void Scheduler::Compact() {
    size_t w = 0;
    for (uint32_t slot : active_) {
        const Record& r = *records_[slot];
        if (r.state == State::Active && !r.nested) active_[w++] = slot;
    }
    active_.resize(w);
    for (uint32_t slot : dead_) {
        Recycle(*records_[slot], slot);
        free_.push_back(slot);
    }
    dead_.clear();
}

// Makes at least `count` free slots available: with 10 free and a count of 64, 54 records are
// added. The lists get their capacity here as well, so that later creates and kills within that
// count need not grow them.
void Scheduler::Reserve(size_t count) {
    if (records_.empty()) records_.push_back(std::make_unique<Record>());
    records_.reserve(records_.size() + count);
    active_.reserve(active_.size() + count);
    dead_.reserve(dead_.size() + count);
    free_.reserve(free_.size() + count);
    if (free_.size() >= count) return;
    const size_t first = records_.size();
    const size_t add = count - free_.size();
    for (size_t i = 0; i < add; ++i) {
        records_.push_back(std::make_unique<Record>());
        records_.back()->slot = static_cast<uint32_t>(first + i);
    }
    // Taken from the back: the lowest new slot comes out first.
    for (size_t s = first + add; s-- > first;) free_.push_back(static_cast<uint32_t>(s));
}

// Kills without callbacks. Nested tweens need no separate handling because the loop visits the
// whole record table, not just active_. Records already dead are skipped, since a second entry in
// dead_ would put their slot into free_ twice.
void Scheduler::Clear() {
    for (size_t s = 1; s < records_.size(); ++s) {
        Record& r = *records_[s];
        if (r.state != State::Active) continue;
        r.state = State::Dead;
        if (++r.generation == 0) r.generation = 1;
        dead_.push_back(static_cast<uint32_t>(s));
    }
    // While an update or a callback is on the stack, callers further up still hold record
    // references and Update still indexes active_. The dead records then wait for the Compact at
    // the end of a later Update.
    if (!updating_ && callbackDepth_ == 0) Compact();
}

// --- Runner ---

void Scheduler::EnsureRunner() {
    if (runner_) return;
    // A runner that went away took its engine's frame loop with it: what it drove is dropped.
    if (runner_.IsStale()) Clear();
    runner_.Reset();
    // Creation still goes through without an engine; the error is logged once, and the next Create
    // tries again to make a runner.
    if (!Engine::Current()) {
        if (!warnedNoEngine_)
            Debug::LogError("[Tweens] No engine is running; tweens will not move.");
        warnedNoEngine_ = true;
        return;
    }
    GameObject* go = GameObject::Create("[Tweens]");
    Object::DontDestroyOnLoad(go);
    runner_ = Ref<Behaviour>(go->AddComponent<TweenRunner>());
}

void TweenRunner::Update() {
    Scheduler::Get().Update();
}

void TweenRunner::OnDestroy() {
    Scheduler::Get().Clear();
}

void Scheduler::Invoke(const TweenCallback& callback) {
    if (!callback) return;
    // Raising the depth keeps Compact from recycling the record that owns this callback while it
    // runs, even if the callback kills its own tween.
    CallbackScope scope(callbackDepth_);
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("[Tweens] A tween callback failed: ") + e.what());
    } catch (...) {
        Debug::LogException("[Tweens] A tween callback failed.");
    }
}

// --- Frame update ---

void Scheduler::Update() {
    // A callback that calls Update again would otherwise advance the tweens twice in one frame.
    if (updating_) return;
    updating_ = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // The slot is looked up by index on each pass because callbacks can append to active_ and
        // move its storage. The record itself stays where it is.
        Record& r = *records_[active_[i]];
        if (r.state != State::Active || r.nested || r.paused || r.complete) continue;
        if (r.hasTarget && !r.target) {
            Kill(r, false, false);  // its object is gone: stop without a word
            continue;
        }
        double dt = r.unscaled ? unscaled : scaled;
        // Time left over after the delay goes into the motion, so the start does not depend on the
        // frame rate. With a delay of 0.5, 0.48 already waited and a frame of 0.05, the tween
        // moves by 0.03 in this frame.
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += static_cast<float>(dt);
            if (r.delayElapsed < r.delay) continue;
            dt = r.delayElapsed - r.delay;
            r.delayElapsed = r.delay;
        }
        const uint32_t gen = r.generation;
        // Startup waits until the delay has run out, so the start value is read when the motion
        // begins and not when the tween was made.
        if (!r.started && !Startup(r, true)) continue;
        if (!Alive(r, gen)) continue;
        Goto(r, r.elapsed + dt, true);
        if (Alive(r, gen) && r.complete && r.autoKill) Kill(r, false, true);
    }
    updating_ = false;
    // Records are recycled only when no callback of theirs is on the stack.
    if (callbackDepth_ == 0) Compact();
}

// Runs once per tween, since Restart leaves `started` set. The order matters: the start value is
// read first, then the rotation target and the path are derived from it, then the speed is turned
// into a duration, which needs both. Returns false if the tween died on the way.
bool Scheduler::Startup(Record& r, bool notify) {
    const uint32_t gen = r.generation;
    RectTransform* rt = r.rect.get();
    const bool needsRect = r.kind == Kind::RotationZ || r.kind == Kind::Scale ||
                           r.kind == Kind::AnchoredPos || r.kind == Kind::LocalPos ||
                           r.kind == Kind::WorldPos || r.kind == Kind::Path;
    if (needsRect && !rt) {
        Kill(r, false, false);
        return false;
    }
    // With hasStart set, the start value already stored in the record is used and nothing is read
    // from the object.
    if (!r.hasStart) {
        try {
            CallbackScope scope(callbackDepth_);
            switch (r.kind) {
                case Kind::Float:
                    if (r.getFloat) r.from.x = r.getFloat();
                    break;
                case Kind::Color:
                    if (r.getColor) r.colorFrom = r.getColor();
                    break;
                case Kind::RotationZ:
                    r.from.x = rt->localRotationZ();
                    break;
                case Kind::Scale:
                    r.from = rt->localScale();
                    break;
                case Kind::AnchoredPos:
                    r.from = Vector3(rt->anchoredPosition());
                    break;
                case Kind::LocalPos:
                    r.from = rt->localPosition();
                    break;
                case Kind::WorldPos:
                case Kind::Path:
                    r.from = rt->position();
                    break;
                default:
                    break;
            }
        } catch (const std::exception& e) {
            Debug::LogException(std::string("[Tweens] Reading a tween's start value failed: ") +
                                e.what());
        }
    }
    // std::remainder gives the signed difference nearest to zero, within 180 degrees either way.
    // From 350 to 10 the difference is -340, which becomes 20, so the target is 370 and the turn
    // goes through 360.
    if (r.kind == Kind::RotationZ && r.rotateMode == RotateMode::Shortest)
        r.to.x = r.from.x + std::remainder(r.to.x - r.from.x, 360.0f);
    if (r.kind == Kind::Path) {
        // The start position becomes waypoint 0, so the indices passed to onWaypointChange count
        // from it.
        r.waypoints.insert(r.waypoints.begin(), r.from);
        r.path.Build(r.waypoints, r.pathType, r.pathResolution);
        r.lastWaypoint = -1;
    }
    if (r.kind == Kind::Sequence) {
        r.playhead = 0;
        // Without `fresh`, items at time 0 would be skipped, because the playhead already stands
        // on them.
        r.fresh = true;
    }
    if (r.speedBased && !r.nested) {
        double distance = 0;
        switch (r.kind) {
            case Kind::Float:
            case Kind::RotationZ:
                distance = std::fabs(r.to.x - r.from.x);
                break;
            case Kind::Scale:
            case Kind::AnchoredPos:
            case Kind::LocalPos:
            case Kind::WorldPos:
                distance = Vector3::Distance(r.from, r.to);
                break;
            case Kind::Path:
                distance = r.path.length();
                break;
            case Kind::Color: {
                const Color d = r.colorTo - r.colorFrom;
                distance = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
                break;
            }
            default:
                distance = r.duration;
                break;  // a clock has no distance: the value stays seconds
        }
        // Until here `duration` holds a speed in units per second: a distance of 300 at 100
        // becomes 3 seconds. A speed of 0 gives a zero duration, which Goto treats as instant.
        r.duration = r.duration > 0 ? distance / r.duration : 0;
    }
    // Set before onStart, so a callback that completes the tween through Kill does not enter
    // Startup again.
    r.started = true;
    if (notify) Invoke(r.onStart);
    return Alive(r, gen);
}

// --- Moving along loops ---

void Scheduler::Goto(Record& r, double position, bool notify) {
    // Moves to an absolute time over all loops and stops at each loop boundary on the way, so a
    // long frame skips no end value or step callback. With d = 1 and at least three Restart loops,
    // going from 0.9 to 2.2 renders the ends of loops 0 and 1 and then loop 2 at 0.2. The saved
    // generation is checked after each step that can run user code, since that code may kill the
    // tween.
    const uint32_t gen = r.generation;
    const double d = r.duration;
    if (d <= 0) {
        GotoInstant(r, true, notify);
        return;
    }
    position = std::clamp(position, 0.0, r.FullDuration());
    if (position >= r.elapsed) {
        if (r.complete) return;
        int c = r.completedLoops;
        for (;;) {
            const double cycleEnd = (c + 1) * d;
            if (position < cycleEnd) break;
            Render(r, c, 1.0, notify);
            if (!Alive(r, gen)) return;
            r.completedLoops = ++c;
            // Progress is stored before the callbacks run, so they see the tween standing on the
            // boundary.
            r.elapsed = cycleEnd;
            if (notify) {
                Invoke(r.onStepComplete);
                if (!Alive(r, gen)) return;
            }
            if (r.loops >= 0 && c >= r.loops) {
                // Set ahead of onUpdate and onComplete: if one of them kills the tween with
                // completion, Kill sees it as complete and does not finish it again.
                r.complete = true;
                if (notify) {
                    Invoke(r.onUpdate);
                    if (!Alive(r, gen)) return;
                    Invoke(r.onComplete);
                }
                return;
            }
            if (r.loopType == LoopType::Restart) {
                RestartLoop(r, c);
                if (!Alive(r, gen)) return;
            }
        }
        Render(r, c, (position - c * d) / d, notify);
        if (!Alive(r, gen)) return;
        r.elapsed = position;
        if (notify) Invoke(r.onUpdate);
        return;
    }
    // Backwards: only sequences drive a tween this way (rewinds and back-and-forth loops).
    int c = r.complete ? r.loops - 1 : r.completedLoops;
    // A finished tween has completedLoops equal to loops, one past its last loop, so the walk back
    // begins at index loops - 1.
    r.complete = false;
    // Each loop is taken back to its own start before the one before it is entered. A Restart loop
    // then jumps silently to the previous loop's end; a Yoyo loop is already there, because its
    // start is that end.
    while (c > 0 && position < c * d) {
        Render(r, c, 0.0, notify);
        if (!Alive(r, gen)) return;
        r.completedLoops = --c;
        if (r.loopType == LoopType::Restart) {
            Render(r, c, 1.0, false);
            if (!Alive(r, gen)) return;
        }
    }
    r.completedLoops = c;
    Render(r, c, (position - c * d) / d, notify);
    if (!Alive(r, gen)) return;
    r.elapsed = position;
    if (notify) Invoke(r.onUpdate);
}

// Handles zero durations, where a fraction of the loop would mean dividing by zero. Direction
// replaces position: forward shows the end of the loops still to run, backward shows the start and
// clears the progress.
void Scheduler::GotoInstant(Record& r, bool forward, bool notify) {
    const uint32_t gen = r.generation;
    if (!forward) {
        Render(r, 0, 0.0, false);
        r.complete = false;
        r.completedLoops = 0;
        r.elapsed = 0;
        return;
    }
    if (r.complete) return;
    // Every loop ends at once; an endless one ends one loop per frame.
    do {
        const int c = r.completedLoops;
        if (c > 0 && r.loopType == LoopType::Restart) {
            RestartLoop(r, c);
            if (!Alive(r, gen)) return;
        }
        Render(r, c, 1.0, notify);
        if (!Alive(r, gen)) return;
        r.completedLoops = c + 1;
        if (notify) {
            Invoke(r.onStepComplete);
            if (!Alive(r, gen)) return;
        }
        if (r.loops >= 0 && r.completedLoops >= r.loops) {
            r.complete = true;
            if (notify) {
                Invoke(r.onUpdate);
                if (!Alive(r, gen)) return;
                Invoke(r.onComplete);
            }
            return;
        }
    } while (r.loops >= 0);
    if (notify) Invoke(r.onUpdate);
}

// Jumps to the start of a loop without callbacks. For a sequence this plays the timeline backwards
// to 0, which rewinds its children. The flags are set after Render because Render itself clears
// `fresh` and overwrites lastWaypoint.
void Scheduler::RestartLoop(Record& r, int cycle) {
    Render(r, cycle, 0.0, false);
    if (r.kind == Kind::Sequence) r.fresh = true;  // what sits at the timeline's start runs again
    r.lastWaypoint = -1;
}

double Scheduler::EaseAt(const Record& r, double t) const {
    // A custom curve takes precedence over the named ease.
    if (r.useCurve) return r.curve.Evaluate(static_cast<float>(t));
    // Linear stays in double, so timeline positions land exactly on their items.
    if (r.ease == Ease::Linear) return std::clamp(t, 0.0, 1.0);
    return Easing::Evaluate(r.ease, static_cast<float>(t), r.easeParams);
}

// Odd Yoyo loops are mirrored before easing, so a fraction of 0.25 in loop 1 is eased at 0.75 and
// retraces the way out. A sequence gets its eased time clamped, as an overshooting ease would
// leave the timeline; other kinds receive the overshoot.
void Scheduler::Render(Record& r, int cycle, double fraction, bool notify) {
    const bool backwards = r.loopType == LoopType::Yoyo && (cycle % 2 == 1);
    const double eased = EaseAt(r, backwards ? 1.0 - fraction : fraction);
    if (r.kind == Kind::Sequence) {
        RenderTimeline(r, std::clamp(eased, 0.0, 1.0) * r.duration, notify);
        return;
    }
    Apply(r, static_cast<float>(eased), notify);
}

// --- Sequence timelines ---

void Scheduler::RenderTimeline(Record& seq, double to, bool notify) {
    const uint32_t gen = seq.generation;
    const double from = seq.playhead;
    const bool fresh = seq.fresh;
    // The playhead is moved before children and callbacks run, so an early return after a kill
    // leaves no half-updated position.
    seq.playhead = to;
    seq.fresh = false;
    if (to > from || (to == from && fresh)) {
        for (size_t i = 0; i < seq.items.size(); ++i) {
            const TimelineItem item = seq.items[i];
            // Items are sorted by start, so nothing after this one can be due yet.
            if (item.start > to) break;
            if (item.callback >= 0) {
                // A step covers the times after `from` up to and including `to`. A callback at 1.0
                // therefore runs in the step from 0.9 to 1.0 and not again from 1.0 to 1.1; a
                // fresh timeline includes its starting point as well.
                if (notify && (item.start > from || (fresh && item.start == from))) {
                    Invoke(seq.calls[item.callback]);
                    if (!Alive(seq, gen)) return;
                }
                continue;
            }
            const double end = item.start + item.length;
            if (end < from || (end == from && !fresh)) continue;  // finished before this step
            Record& child = *records_[item.slot];
            if (!Alive(child, item.generation)) continue;
            // A child that ended within this step is moved exactly to its end: started at 1 with
            // length 0.5, it gets 0.5 when the playhead lands on 2.
            MoveChild(child, std::min(to - item.start, item.length), true, notify);
            if (!Alive(seq, gen)) return;
        }
        return;
    }
    if (to >= from) return;
    // Backwards the items are undone in reverse order, so where two children drive the same value,
    // the earlier one has the last word.
    for (size_t i = seq.items.size(); i-- > 0;) {
        const TimelineItem item = seq.items[i];
        if (item.callback >= 0) {
            // The mirrored window includes `to` and leaves out `from`: going from 2 back to 1 runs
            // a callback at 1 but not one at 2.
            if (notify && item.start < from && item.start >= to) {
                Invoke(seq.calls[item.callback]);
                if (!Alive(seq, gen)) return;
            }
            continue;
        }
        if (item.start > from || to >= item.start + item.length)
            continue;  // not reached, or stays done
        Record& child = *records_[item.slot];
        if (!Alive(child, item.generation)) continue;
        MoveChild(child, std::max(to - item.start, 0.0), false, notify);
        if (!Alive(seq, gen)) return;
    }
}

// Starts a child on first contact, so its start value reflects what the earlier items have done by
// then. Zero-length children go by direction alone, because their local time is 0 either way.
void Scheduler::MoveChild(Record& child, double local, bool forward, bool notify) {
    if (!child.started) {
        if (!forward) return;  // never reached: nothing to undo
        if (!Startup(child, notify)) return;
    }
    // Callbacks of nested tweens run on the way forward only.
    const bool childNotify = notify && forward;
    if (child.duration <= 0) {
        GotoInstant(child, forward, childNotify);
        return;
    }
    Goto(child, local, childNotify);
}

// --- Values ---

void Scheduler::Apply(Record& r, float e, bool notify) {
    if (r.hasTarget && !r.target) return;  // a setter may touch the object that is gone
    RectTransform* rt = r.rect.get();
    switch (r.kind) {
        case Kind::Timer:
        case Kind::Sequence:
            return;
        case Kind::Float:
            if (!r.setFloat) return;
            try {
                CallbackScope scope(callbackDepth_);
                // The ease value is not limited to 1, so overshooting passes through: from 10 to
                // 20 at 1.1 sets 21.
                r.setFloat(r.from.x + (r.to.x - r.from.x) * e);
            } catch (const std::exception& ex) {
                Debug::LogException(std::string("[Tweens] A tween setter failed: ") + ex.what());
            }
            return;
        case Kind::Color: {
            if (!r.setColor) return;
            // An overshooting ease can push channels outside 0 to 1, so they are clamped before
            // the setter sees them.
            Color c = Color::LerpUnclamped(r.colorFrom, r.colorTo, e);
            c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b),
                 Mathf::Clamp01(c.a)};
            try {
                CallbackScope scope(callbackDepth_);
                r.setColor(c);
            } catch (const std::exception& ex) {
                Debug::LogException(std::string("[Tweens] A tween setter failed: ") + ex.what());
            }
            return;
        }
        default:
            break;
    }
    if (!rt) return;
    switch (r.kind) {
        case Kind::RotationZ:
            rt->set_localRotationZ(r.from.x + (r.to.x - r.from.x) * e);
            break;
        case Kind::Scale:
            rt->set_localScale(Vector3::LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::AnchoredPos:
            rt->set_anchoredPosition(Vector3::LerpUnclamped(r.from, r.to, e).xy());
            break;
        case Kind::LocalPos:
            rt->set_localPosition(Vector3::LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::WorldPos:
            rt->set_position(Vector3::LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::Path: {
            int reached = 0;
            rt->set_position(r.path.Evaluate(e, &reached));
            const int last = r.lastWaypoint;
            // Recorded even when nothing is reported, so a silent move does not cause late reports
            // afterwards.
            r.lastWaypoint = reached;
            if (!notify || !r.onWaypointChange || reached == last) break;
            const uint32_t gen = r.generation;
            auto report = [&](int index) {
                try {
                    CallbackScope scope(callbackDepth_);
                    r.onWaypointChange(index);
                } catch (const std::exception& ex) {
                    Debug::LogException(std::string("[Tweens] A tween callback failed: ") +
                                        ex.what());
                }
                return Alive(r, gen);
            };
            if (reached > last) {
                // A fast frame can pass several waypoints; from 0 to 3 it reports 1, 2 and 3 in
                // order. Moving back reports just the one reached.
                for (int w = last + 1; w <= reached; ++w)
                    if (!report(w)) break;
            } else {
                report(reached);
            }
            break;
        }
        default:
            break;
    }
}

// --- Kill, restart, pause ---

void Scheduler::Kill(Record& r, bool complete, bool notify) {
    if (r.state != State::Active) return;
    const uint32_t gen = r.generation;
    // Completing first plays the rest of the tween with its callbacks, skipping what is left of
    // the delay and starting it if necessary.
    if (complete && !r.complete) {
        r.delayElapsed = r.delay;
        if (!r.started && !Startup(r, true)) return;
        if (!Alive(r, gen)) return;
        if (r.loops >= 0 || r.duration <= 0) {
            Goto(r, r.FullDuration(), true);
        } else {
            // An endless tween ends where its current loop ends.
            const double loopEnd = (std::floor(r.elapsed / r.duration) + 1) * r.duration;
            // With a duration of 1 and 2.3 elapsed, the target is 3. Goto does not mark endless
            // tweens as complete, so that is done by hand below.
            Goto(r, loopEnd, true);
            if (!Alive(r, gen)) return;
            r.complete = true;
            Invoke(r.onComplete);
        }
        if (!Alive(r, gen)) return;  // a callback killed it already
    }
    // The record is dead and its handles are stale before children and onKill are dealt with, so a
    // kill from inside onKill returns at once. Its contents stay readable until Compact recycles
    // it.
    r.state = State::Dead;
    if (++r.generation == 0) r.generation = 1;
    dead_.push_back(r.slot);
    if (r.kind == Kind::Sequence) KillChildren(r);
    if (notify) Invoke(r.onKill);
}

// Children die without onKill. A nested sequence passes the kill on to its own children through
// Kill, and a child killed earlier is skipped by its generation.
void Scheduler::KillChildren(Record& seq) {
    for (const TimelineItem& item : seq.items) {
        if (item.callback >= 0) continue;
        Record& child = *records_[item.slot];
        if (Alive(child, item.generation)) Kill(child, false, false);
    }
}

// Rewinds silently to the original start value; `started` stays set, so onStart does not run again
// but the delay does. The fields are reset after the move because Goto uses elapsed and complete
// to find its direction.
void Scheduler::Restart(Record& r) {
    if (r.started) {
        if (r.duration > 0) {
            Goto(r, 0, false);
        } else {
            GotoInstant(r, false, false);
        }
        if (r.kind == Kind::Sequence) r.fresh = true;
    }
    r.complete = false;
    r.completedLoops = 0;
    r.elapsed = 0;
    r.delayElapsed = 0;
    r.paused = false;
    r.lastWaypoint = -1;
}

// Pausing twice reports once, and a completed tween is paused without a report.
void Scheduler::Pause(Record& r) {
    if (r.paused) return;
    r.paused = true;
    if (!r.complete) Invoke(r.onPause);
}

// Hands the child over to the sequence, which from then on owns its timing. Loops and speed are
// settled before the item is built, because its length is fixed here and must be finite, while a
// speed would be converted only in Startup.
bool Scheduler::AddToSequence(Record& seq, uint32_t childSlot, double start) {
    if (seq.started || seq.nested) {
        Debug::LogWarning(
            "[Tweens] A sequence cannot change once it has started or joined another sequence.");
        return false;
    }
    Record& child = *records_[childSlot];
    if (&child == &seq || child.nested || child.started) {
        Debug::LogWarning(
            "[Tweens] Only a tween that has not started and is in no sequence can join a "
            "sequence.");
        return false;
    }
    if (child.loops < 0) {
        Debug::LogWarning("[Tweens] An endless tween inside a sequence plays once.");
        child.loops = 1;
    }
    if (child.speedBased) {
        Debug::LogWarning(
            "[Tweens] A speed-based tween inside a sequence takes its speed as seconds.");
        child.speedBased = false;
    }
    TimelineItem item;
    // The delay becomes part of the position: a start of 2 with a delay of 0.5 gives 2.5. It is
    // cleared on the child below so that it is not waited for twice.
    item.start = std::max(0.0, start) + child.delay;
    item.length = child.FullDuration();
    item.slot = childSlot;
    item.generation = child.generation;
    child.delay = 0;
    child.delayElapsed = 0;
    child.nested = true;
    child.parent = seq.slot;
    // upper_bound places the new item after those with the same start, so equal starts keep the
    // order in which they were added.
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                               [](double s, const TimelineItem& it) { return s < it.start; });
    seq.items.insert(at, item);
    // Leaves out the child's delay, so it records the requested start and not the delayed one.
    seq.lastAddedStart = std::max(0.0, start);
    seq.duration = std::max(seq.duration, item.start + item.length);
    return true;
}

bool Scheduler::AddCallback(Record& seq, double at, TweenCallback callback) {
    if (seq.started || seq.nested) {
        Debug::LogWarning(
            "[Tweens] A sequence cannot change once it has started or joined another sequence.");
        return false;
    }
    TimelineItem item;
    item.start = std::max(0.0, at);
    // Taken before the push, so it is the index of the callback about to be stored. A value of 0
    // or more is also what marks the item as a callback.
    item.callback = static_cast<int>(seq.calls.size());
    seq.calls.push_back(std::move(callback));
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                [](double s, const TimelineItem& it) { return s < it.start; });
    seq.items.insert(pos, item);
    // A callback placed after the last tween lengthens the sequence, otherwise the playhead would
    // stop short of it.
    seq.duration = std::max(seq.duration, item.start);
    return true;
}

// --- Queries ---

bool Scheduler::Matches(const Record& r, const Object* target) const {
    // A target matches directly or through the GameObject that owns it, so asking for a GameObject
    // also finds tweens on its components. A sequence matches if a living child does, at whatever
    // depth.
    if (const Object* t = r.target.get()) {
        if (t == target) return true;
        if (auto* c = dynamic_cast<const Component*>(t); c && c->gameObject() == target)
            return true;
    }
    if (r.kind != Kind::Sequence) return false;
    for (const TimelineItem& item : r.items) {
        if (item.callback >= 0) continue;
        const Record& child = *records_[item.slot];
        if (Alive(child, item.generation) && Matches(child, target)) return true;
    }
    return false;
}

// A null target selects everything. Sequences count as one, since nested tweens are skipped and
// die with their parent. The size is read anew on each pass, so matching tweens created by the
// kill callbacks are killed too.
int Scheduler::KillAll(const Object* target, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Record& r = *records_[active_[i]];
        if (r.state != State::Active || r.nested) continue;
        if (target && !Matches(r, target)) continue;
        Kill(r, complete, true);
        ++killed;
    }
    return killed;
}

// Here a null target answers false, unlike in KillAll. Paused tweens count, and so do completed
// ones that have not been killed.
bool Scheduler::IsTweening(const Object* target) {
    if (!target) return false;
    for (uint32_t slot : active_) {
        const Record& r = *records_[slot];
        if (r.state == State::Active && !r.nested && Matches(r, target)) return true;
    }
    return false;
}

// Scans the record table, so tweens nested in sequences are counted individually.
int Scheduler::ActiveCount() const {
    int n = 0;
    for (size_t s = 1; s < records_.size(); ++s)
        if (records_[s]->state == State::Active) ++n;
    return n;
}

}  // namespace Platform::TweenDetail
