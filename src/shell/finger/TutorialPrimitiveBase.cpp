// TutorialPrimitiveBase.cpp: playing a primitive and the common tween settings.
#include "shell/finger/TutorialPrimitiveBase.h"

#include "platform/core/RectTransform.h"
#include "shell/finger/Finger.h"

namespace Orlune {

// Drives one gesture at a time through the single handle tween_. Play ends any earlier run,
// readies the hand, then lets the derived class place it and build a tween, which Adopt configures
// and stores. Timing settings are copied into the tween by Adopt, so changing them during a run
// counts only from the next Play, while the callback lists are read at each event. The tween's
// callbacks hold a raw this, so the destructor has to kill it.
TutorialPrimitiveBase::~TutorialPrimitiveBase() {
    tween_.Kill();
}

void TutorialPrimitiveBase::Kill() {
    if (tween_.IsActive()) tween_.Kill();
}

void TutorialPrimitiveBase::Pause() {
    if (Finger* f = finger.get()) f->Pause();
    tween_.Pause();
}

// The kill comes first because a completion callback may call Play: killing afterwards would end
// the new run.
void TutorialPrimitiveBase::Complete() {
    tween_.Kill();
    Call(onCompleteCallbacks);
}

TutorialPrimitiveBase& TutorialPrimitiveBase::SetEase(Platform::Ease value) {
    ease = value;
    return *this;
}

// Resume undoes a hand left paused by Pause. DefineAnimation must precede CreateTweens, since path
// tweens leave from where it put the hand. Without a hand the tween is still made.
void TutorialPrimitiveBase::Play() {
    Kill();
    if (Finger* f = finger.get()) {
        f->Show();
        f->Resume();
    }
    DefineAnimation();
    CreateTweens();
}

void TutorialPrimitiveBase::Call(const std::vector<Callback>& list) {
    // A callback may add to the list or replay this primitive: walk a copy.
    const std::vector<Callback> copy = list;
    // Calling an empty std::function throws, so empty entries are skipped.
    for (const Callback& c : copy)
        if (c) c();
}

template <class T>
void TutorialPrimitiveBase::Adopt(T tween) {
    tween.SetLoops(loops, loopType)
        .SetEase(ease)
        .SetUpdate(unscaledTime)
        .SetDelay(delay)
        .OnStart([this] { Call(onStartCallbacks); })
        .OnUpdate([this] { Call(onUpdateCallbacks); })
        .OnStepComplete([this] { Call(onStepCompleteCallbacks); })
        .OnPause([this] { Call(onPauseCallbacks); })
        .OnWaypointChange([this](int index) {
            const auto copy = onWaypointChangeCallbacks;
            for (const auto& c : copy)
                if (c) c(index);
        })
        .OnComplete([this] { Call(onCompleteCallbacks); });
    if (speedBased) tween.SetSpeedBased(true);
    // Kept as the common base type, which is what Kill, Pause and IsPlaying act on.
    tween_ = tween;
}

// Adopt is defined in this source file, so derived classes elsewhere link only against the types
// instantiated here; another tween type needs its own line.
template void TutorialPrimitiveBase::Adopt<Platform::TweenHandle>(Platform::TweenHandle);
template void TutorialPrimitiveBase::Adopt<Platform::Sequence>(Platform::Sequence);

Platform::RectTransform* TutorialPrimitiveBase::HandTransform() const {
    Finger* f = finger.get();
    return f ? f->transform() : nullptr;
}

// Entries add up: the same callback registered twice runs twice. The chain returns the base type,
// so members of a derived class must be set outside it.
TutorialPrimitiveBase& TutorialPrimitiveBase::OnStart(Callback callback) {
    onStartCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::OnComplete(Callback callback) {
    onCompleteCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::OnPause(Callback callback) {
    onPauseCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::OnStepComplete(Callback callback) {
    onStepCompleteCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::OnUpdate(Callback callback) {
    onUpdateCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::OnWayPointChange(std::function<void(int)> callback) {
    onWaypointChangeCallbacks.push_back(std::move(callback));
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::SetLoops(int cycles, Platform::LoopType type) {
    loops = cycles;
    loopType = type;
    return *this;
}
// Changes how duration is read: 2 then means a speed of 2, not two seconds.
TutorialPrimitiveBase& TutorialPrimitiveBase::SetSpeedBase() {
    speedBased = true;
    return *this;
}
TutorialPrimitiveBase& TutorialPrimitiveBase::SetUpdate(bool unscaled) {
    unscaledTime = unscaled;
    return *this;
}

}  // namespace Orlune
