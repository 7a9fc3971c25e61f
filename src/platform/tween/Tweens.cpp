// Tweens.cpp: the tweening service's public face: making tweens, their chainable settings, and
// the checks that make a stale or misused handle harmless.
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/tween/TweenScheduler.h"

namespace Platform {

using TweenDetail::Kind;
using TweenDetail::Record;
using TweenDetail::Scheduler;

namespace {

// Resolves the handle afresh on each call, so no Record pointer outlives the call that fetched it.
// The pool keeps its records behind unique_ptr, so growing the pool does not move a record already
// found here.
Record* Live(const TweenBase& h) {
    return Scheduler::Get().Find(h.slot(), h.generation());
}

// Settings that change a nested tween's timing would no longer match its place on the timeline.
bool TimingLocked(const Record& r, const char* what) {
    // True means the caller must leave the record as it is; `what` only names the refused setter
    // in the warning. A tween outside a sequence passes without a message.
    if (!r.nested) return false;
    Debug::LogWarning(std::string("[Tweens] ") + what +
                      ": a tween inside a sequence keeps the timing it had when it was added.");
    return true;
}

// Guards the controls in the same way: true means refused, and the warning has been logged. It
// takes a reference, so callers test the looked-up pointer for null first.
bool ControlledBySequence(const Record& r) {
    if (!r.nested) return false;
    Debug::LogWarning("[Tweens] A tween inside a sequence is controlled through its sequence.");
    return true;
}

}  // namespace

// --- TweenBase ---

void TweenBase::Kill(bool complete) const {
    Record* r = Live(*this);
    if (!r || ControlledBySequence(*r)) return;
    Scheduler::Get().Kill(*r, complete);
}

void TweenBase::Pause() const {
    Record* r = Live(*this);
    if (!r || ControlledBySequence(*r)) return;
    Scheduler::Get().Pause(*r);
}

void TweenBase::Play() const {
    Record* r = Live(*this);
    if (!r || ControlledBySequence(*r)) return;
    // Clears only the pause flag, so the tween goes on from where it stood and no callback runs. A
    // completed tween that was kept stays complete; Restart is the call that runs it again.
    r->paused = false;
}

void TweenBase::TogglePause() const {
    Record* r = Live(*this);
    if (!r) return;
    // Needs no sequence check of its own: Play and Pause each look the handle up again and refuse
    // a nested tween with the warning.
    if (r->paused)
        Play();
    else
        Pause();
}

void TweenBase::Restart() const {
    Record* r = Live(*this);
    if (!r || ControlledBySequence(*r)) return;
    Scheduler::Get().Restart(*r);
}

bool TweenBase::IsActive() const {
    return Live(*this) != nullptr;
}

bool TweenBase::IsPlaying() const {
    const Record* r = Live(*this);
    // A tween kept after its end is still live but does not count as playing, which is why
    // `complete` is tested besides `paused`.
    return r && !r->paused && !r->complete;
}

bool TweenBase::IsComplete() const {
    const Record* r = Live(*this);
    return r && r->complete;
}

bool TweenBase::IsNested() const {
    const Record* r = Live(*this);
    return r && r->nested;
}

float TweenBase::Duration(bool includeLoops) const {
    const Record* r = Live(*this);
    if (!r) return 0;
    // Until a speed-based tween has started, `duration` holds its speed, so this returns the speed
    // and not seconds.
    if (!includeLoops) return static_cast<float>(r->duration);
    // With a duration of 2 and 3 loops this gives 6. Endless loops give -1, which no real length
    // can be mistaken for; a stale handle has already answered 0.
    return r->loops < 0 ? -1.0f : static_cast<float>(r->duration * r->loops);
}

float TweenBase::Elapsed(bool includeLoops) const {
    const Record* r = Live(*this);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(r->elapsed);
    // Must come before the subtraction below: with 3 loops of 2 seconds all counted, 6 - 3 * 2
    // would report 0 for a tween standing at its end.
    if (r->complete) return static_cast<float>(r->duration);
    // Time within the current loop: 5 seconds elapsed in loops of 2 seconds, with 2 loops
    // completed, gives 1. The delay is not part of `elapsed`.
    return static_cast<float>(r->elapsed - r->completedLoops * r->duration);
}

int TweenBase::CompletedLoops() const {
    const Record* r = Live(*this);
    return r ? r->completedLoops : 0;
}

// --- TweenSettings ---

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease, EaseParams params) {
    if (Record* r = Live(*this)) {
        r->ease = ease;
        r->easeParams = params;
        // Without this, a curve set earlier would stay selected over the new ease. The easing does
        // not change the length, so nested tweens may set it too.
        r->useCurve = false;
    }
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease, float overshoot) {
    // The other parameters keep their defaults, so values from an earlier SetEase are not carried
    // over.
    EaseParams params;
    params.overshoot = overshoot;
    return SetEase(ease, params);
}

template <class Self>
Self& TweenSettings<Self>::SetEase(const AnimationCurve& curve) {
    if (Record* r = Live(*this)) {
        r->curve = curve;
        // The stored ease and its parameters stay untouched; this flag selects the curve until
        // SetEase is called with an Ease again.
        r->useCurve = true;
    }
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
    Record* r = Live(*this);
    if (!r || TimingLocked(*r, "SetDelay")) return self();
    // Negative delays become 0. With 0.0f as the first argument, a NaN also ends up as 0, because
    // std::max returns its first argument when the comparison fails.
    r->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
    Record* r = Live(*this);
    if (!r || TimingLocked(*r, "SetLoops")) return self();
    // Keeps the count at either -1 or at least 1: -5 is stored as -1, 0 as 1, 3 as 3. FullDuration
    // depends on this, since it reads a negative count as infinite and multiplies by the others.
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool unscaledTime) {
    if (Record* r = Live(*this)) r->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetSpeedBased(bool speedBased) {
    Record* r = Live(*this);
    if (!r || TimingLocked(*r, "SetSpeedBased")) return self();
    // At the start the speed in `duration` is turned into seconds, so changing the flag later
    // would misread that number. Such a late call is ignored without a warning.
    if (!r->started) r->speedBased = speedBased;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetTarget(Object* target) {
    Record* r = Live(*this);
    if (!r) return self();
    if (!target && r->rect.get()) target = r->rect.get();  // a rectangle tween stays tied to it
    r->target.Reset(target);
    // Kept apart from the Ref so that a tween that never had a target can be told from one whose
    // target was lost; only the latter must stop.
    r->hasTarget = target != nullptr;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetAutoKill(bool autoKill) {
    if (Record* r = Live(*this)) r->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStart(TweenCallback callback) {
    // The record has one slot for each event, so a second call replaces the earlier callback
    // instead of adding to it. The same holds for the setters below.
    if (Record* r = Live(*this)) r->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(TweenCallback callback) {
    if (Record* r = Live(*this)) r->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStepComplete(TweenCallback callback) {
    if (Record* r = Live(*this)) r->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(TweenCallback callback) {
    if (Record* r = Live(*this)) r->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnKill(TweenCallback callback) {
    if (Record* r = Live(*this)) r->onKill = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnPause(TweenCallback callback) {
    if (Record* r = Live(*this)) r->onPause = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnWaypointChange(std::function<void(int)> callback) {
    if (Record* r = Live(*this)) r->onWaypointChange = std::move(callback);
    return self();
}

// The setter bodies live in this source and the header declares these two instantiations extern.
// Another Self type needs its own line in both places, or its setters will not link.
template class TweenSettings<TweenHandle>;
template class TweenSettings<Sequence>;

// --- TweenHandle ---

TweenHandle& TweenHandle::SetStartValue(float value) {
    // Ignored once the tween has started, as its start value is settled by then. The number fills
    // both the vector and the color, so this overload serves either sort of tween: 0.5 sets all
    // four color components to 0.5.
    if (Record* r = Live(*this); r && !r->started) {
        r->from = {value, value, value};
        r->colorFrom = {value, value, value, value};
        r->hasStart = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetStartValue(Vector3 value) {
    if (Record* r = Live(*this); r && !r->started) {
        r->from = value;
        r->hasStart = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetStartValue(Color value) {
    if (Record* r = Live(*this); r && !r->started) {
        r->colorFrom = value;
        r->hasStart = true;
    }
    return *this;
}

// --- Sequence ---

Sequence& Sequence::Append(const TweenBase& tween) {
    Record* seq = Live(*this);
    Record* child = Live(tween);
    if (!seq || !child) return *this;
    // The sequence's `duration` is its current end. After AppendInterval(0.5) on an empty
    // sequence, the child is placed at 0.5.
    Scheduler::Get().AddToSequence(*seq, child->slot, seq->duration);
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    Record* seq = Live(*this);
    Record* child = Live(tween);
    if (!seq || !child) return *this;
    // `lastAddedStart` is 0 at first, so Join on an empty sequence places the child at 0.
    // AppendInterval does not move it, so a Join after an interval still lines up with the earlier
    // entry, not with the end of the gap.
    Scheduler::Get().AddToSequence(*seq, child->slot, seq->lastAddedStart);
    return *this;
}

Sequence& Sequence::Insert(float position, const TweenBase& tween) {
    Record* seq = Live(*this);
    Record* child = Live(tween);
    if (!seq || !child) return *this;
    Scheduler::Get().AddToSequence(*seq, child->slot, position);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Record* seq = Live(*this);
    if (!seq) return *this;
    // The interval is written straight into the record, not through the scheduler, so the layout
    // check is made here. A parent's timeline entry stores its child's length, which would no
    // longer match if a nested sequence grew.
    if (seq->started || seq->nested) {
        Debug::LogWarning(
            "[Tweens] A sequence cannot change once it has started or joined another sequence.");
        return *this;
    }
    // An interval leaves no timeline item, only a later end for the next Append. A negative value
    // adds nothing, so the timeline cannot shrink below its items.
    seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Record* seq = Live(*this))
        Scheduler::Get().AddCallback(*seq, seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float position, TweenCallback callback) {
    if (Record* seq = Live(*this))
        Scheduler::Get().AddCallback(*seq, position, std::move(callback));
    return *this;
}

// --- Tweens ---

namespace {

Record& NewRecord(Kind kind, float duration, uint32_t* slot) {
    Record& r = Scheduler::Get().Create(kind, slot);
    // A negative duration becomes 0. The same field holds the speed if SetSpeedBased follows.
    r.duration = std::max(0.0f, duration);
    return r;
}

// Shared by the rectangle tweens. The two out parameters are written only on success; with a null
// `rt` the caller's record pointer stays null and the returned handle names nothing, so chained
// settings do nothing.
TweenHandle RectTween(Kind kind, const char* name, RectTransform* rt, Vector3 to, float duration,
                      uint32_t* slotOut, Record** out) {
    if (!rt) {
        Debug::LogError(std::string("[Tweens] ") + name + " needs a target.");
        return {};
    }
    uint32_t slot = 0;
    Record& r = NewRecord(kind, duration, &slot);
    r.rect.Reset(rt);
    // `rect` is the transform being animated and `target` the object the tween is tied to. They
    // start out equal, but SetTarget can change `target` alone.
    r.target.Reset(rt);
    r.hasTarget = true;
    r.to = to;
    *slotOut = slot;
    *out = &r;
    return TweenHandle(TweenBase(slot, r.generation));
}

}  // namespace

TweenHandle Tweens::Rotate(RectTransform* rt, float toDegrees, float duration, RotateMode mode) {
    uint32_t slot = 0;
    Record* r = nullptr;
    TweenHandle h =
        RectTween(Kind::RotationZ, "Rotate", rt, {toDegrees, 0, 0}, duration, &slot, &r);
    // `r` is still null when the target was missing. The angle itself travels in the x component
    // of the end value.
    if (r) r->rotateMode = mode;
    return h;
}

TweenHandle Tweens::Scale(RectTransform* rt, float to, float duration) {
    return Scale(rt, Vector3{to, to, to}, duration);
}

TweenHandle Tweens::Scale(RectTransform* rt, Vector3 to, float duration) {
    uint32_t slot = 0;
    Record* r = nullptr;
    return RectTween(Kind::Scale, "Scale", rt, to, duration, &slot, &r);
}

TweenHandle Tweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    uint32_t slot = 0;
    Record* r = nullptr;
    return RectTween(Kind::AnchoredPos, "AnchorPos", rt, Vector3(to), duration, &slot, &r);
}

TweenHandle Tweens::MoveLocal(RectTransform* rt, Vector3 to, float duration) {
    uint32_t slot = 0;
    Record* r = nullptr;
    return RectTween(Kind::LocalPos, "MoveLocal", rt, to, duration, &slot, &r);
}

TweenHandle Tweens::Move(RectTransform* rt, Vector3 worldTo, float duration) {
    uint32_t slot = 0;
    Record* r = nullptr;
    return RectTween(Kind::WorldPos, "Move", rt, worldTo, duration, &slot, &r);
}

TweenHandle Tweens::Path(RectTransform* rt, std::vector<Vector3> waypoints, float duration,
                         PathType type, int resolution) {
    uint32_t slot = 0;
    Record* r = nullptr;
    // Read before the vector is moved into the record below. The empty case is handled apart
    // because back() on an empty vector is undefined.
    const Vector3 last = waypoints.empty() ? Vector3{} : waypoints.back();
    TweenHandle h = RectTween(Kind::Path, "Path", rt, last, duration, &slot, &r);
    if (r) {
        r->waypoints = std::move(waypoints);
        r->pathType = type;
        // Keeps at least one sample per segment: 0 or a negative resolution becomes 1.
        r->pathResolution = std::max(1, resolution);
    }
    return h;
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    // The getter supplies the start value and the setter receives each new one, and calling an
    // empty std::function throws. Testing before NewRecord means a refused call takes no record
    // from the pool.
    if (!getter || !setter) {
        Debug::LogError("[Tweens] To needs a getter and a setter.");
        return {};
    }
    uint32_t slot = 0;
    Record& r = NewRecord(Kind::Float, duration, &slot);
    r.getFloat = std::move(getter);
    r.setFloat = std::move(setter);
    r.to = {to, to, to};
    return TweenHandle(TweenBase(slot, r.generation));
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
    if (!getter || !setter) {
        Debug::LogError("[Tweens] To needs a getter and a setter.");
        return {};
    }
    uint32_t slot = 0;
    Record& r = NewRecord(Kind::Color, duration, &slot);
    r.getColor = std::move(getter);
    r.setColor = std::move(setter);
    r.colorTo = to;
    return TweenHandle(TweenBase(slot, r.generation));
}

TweenHandle Tweens::Timer(float duration) {
    uint32_t slot = 0;
    Record& r = NewRecord(Kind::Timer, duration, &slot);
    // Replaces the record's OutQuad default so that the timer's progress is even.
    r.ease = Ease::Linear;
    return TweenHandle(TweenBase(slot, r.generation));
}

TweenHandle Tweens::DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
    // The wait is all delay: with a delay of 2 the zero-length timer starts after 2 seconds and
    // completes at once, which runs the callback. Killing it earlier without completing drops the
    // call. The chain yields a reference to the temporary handle, which is copied into the return
    // value before the temporary ends.
    return Timer(0).SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    uint32_t slot = 0;
    // The timeline starts with length 0 and grows as entries and intervals are added.
    Record& r = NewRecord(Kind::Sequence, 0, &slot);
    r.ease = Ease::Linear;  // the timeline runs at even speed unless asked otherwise
    return Sequence(slot, r.generation);
}

int Tweens::KillAll(const Object* target, bool complete) {
    // The scheduler takes a null target to mean every tween, as the overload below uses it.
    // Without this test, passing a null object would kill them all.
    if (!target) return 0;
    return Scheduler::Get().KillAll(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Scheduler::Get().KillAll(nullptr, complete);
}

bool Tweens::IsTweening(const Object* target) {
    return Scheduler::Get().IsTweening(target);
}

int Tweens::ActiveCount() {
    return Scheduler::Get().ActiveCount();
}

void Tweens::Reserve(int tweens) {
    // A negative count cast to size_t would become a huge number, so only positive counts get
    // through.
    if (tweens > 0) Scheduler::Get().Reserve(static_cast<size_t>(tweens));
}

}  // namespace Platform
