// FingerTutorial.cpp: chaining the gestures, the loops and the hand's lifetime in a tutorial.
#include "shell/finger/FingerTutorial.h"

#include "platform/animation/SkeletonAnimation.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerManager.h"
#include "shell/finger/FingerUtils.h"
#include "shell/finger/TutorialPrimitiveBase.h"

namespace Orlune {

FingerTutorial::FingerTutorial(std::shared_ptr<TutorialPrimitiveBase> primitive)
    : FingerTutorial(std::vector<std::shared_ptr<TutorialPrimitiveBase>>{std::move(primitive)}) {}

FingerTutorial::FingerTutorial(std::vector<std::shared_ptr<TutorialPrimitiveBase>> primitives) {
    loops = 1;
    // Null gestures are dropped, so the code below can use every entry unchecked. The first, last
    // and active pointers do not own; primitiveList keeps their targets alive.
    for (auto& p : primitives)
        if (p) primitiveList.push_back(std::move(p));
    // With no gestures no hand is taken, and Play later returns early because firstPrimitive is
    // null.
    if (primitiveList.empty()) return;
    firstPrimitive = primitiveList.front().get();
    lastPrimitive = primitiveList.back().get();
    TakeFinger();
    if (primitiveList.size() > 1) {
        // Each gesture but the last starts its successor: of three, 0 starts 1, 1 starts 2, and 2
        // calls AddLoop. The callbacks hold this, which is one reason a tutorial must not be
        // copied.
        for (size_t i = 0; i + 1 < primitiveList.size(); ++i) {
            TutorialPrimitiveBase* next = primitiveList[i + 1].get();
            primitiveList[i]->OnComplete([this, next] { PlayPrimitive(next); });
        }
        lastPrimitive->OnComplete([this] { AddLoop(); });
    } else {
        firstPrimitive->OnComplete([this] { Stop(); });
    }
}

FingerTutorial::~FingerTutorial() {
    hideFingerTween.Kill();
    for (auto& p : primitiveList) p->Kill();
    ReleaseFinger();
}

void FingerTutorial::TakeFinger() {
    Finger* f = FingerManager::GetAvaliableFinger();
    finger = f;
    ownsFinger_ = f != nullptr;
    // Each gesture keeps its own pointer to the hand, so all are updated whenever the hand
    // changes, also to null when none could be had.
    for (auto& p : primitiveList) p->finger = f;
}

void FingerTutorial::ReleaseFinger() {
    // The flag keeps a second call from freeing a hand that another tutorial has taken since.
    if (ownsFinger_ && finger) finger->Release();
    ownsFinger_ = false;
}

void FingerTutorial::PlayPrimitive(TutorialPrimitiveBase* primitive) {
    activePrimitive = primitive;
    if (primitive) primitive->Play();
}

void FingerTutorial::AddLoop() {
    // The count drops as a pass ends: from 2, the first end leaves 1 and replays the chain, the
    // second leaves 0 and completes it. A starting value of 1 or less gives a single pass.
    --loopsLeft_;
    if (loopsLeft_ > 0) {
        PlayPrimitive(firstPrimitive);
        return;
    }
    if (activePrimitive) activePrimitive->Kill();
    Complete();
}

void FingerTutorial::Complete() {
    ReleaseFinger();
    isPlaying = false;
    // The callbacks run from a copy, since one of them may call OnComplete and grow the list. The
    // hand is already back and isPlaying already false, so a callback may call Play again.
    const std::vector<Callback> callbacks = OnCompleteCallbacks;
    for (const Callback& c : callbacks)
        if (c) c();
}

void FingerTutorial::Play() {
    hideFingerTween.Kill();
    if (activePrimitive) activePrimitive->Kill();
    if (!firstPrimitive) return;
    // A stopped or completed tutorial gave its hand back; it may have gone to another one.
    if (!ownsFinger_ || !finger) TakeFinger();
    // The loop count is copied here, so a SetLoops during a run counts from the next Play.
    loopsLeft_ = loops;
    PlayPrimitive(firstPrimitive);
    // Undoes the zero animation speed that an earlier Pause may have left on the hand.
    if (finger) finger->Resume();
    isPlaying = true;
}

// Stopping gives the hand back but does not run the OnComplete callbacks; those belong to
// Complete.
void FingerTutorial::Stop() {
    hideFingerTween.Kill();
    ReleaseFinger();
    for (auto& p : primitiveList) p->Kill();
    isPlaying = false;
}

void FingerTutorial::Pause() {
    hideFingerTween.Kill();
    if (activePrimitive) activePrimitive->Pause();
    // The hand is paused but not released, so no other tutorial can take it meanwhile.
    if (ownsFinger_ && finger) finger->Pause();
    isPlaying = false;
}

void FingerTutorial::Show() {
    hideFingerTween.Kill();
    if (!ownsFinger_ || !finger) TakeFinger();
    if (finger) finger->Show();
    // Plays the gesture that was active, not the first one, and leaves loopsLeft_ as it was.
    // Before any Play there is no active gesture and only the hand appears.
    if (activePrimitive) activePrimitive->Play();
    isPlaying = true;
}

void FingerTutorial::Hide() {
    if (ownsFinger_ && finger) finger->Hide();
    if (activePrimitive) activePrimitive->Kill();
    // One hide timer at a time: hiding again replaces it, Stop and Play kill it.
    hideFingerTween.Kill();
    // The timer is there for its updates, which call the OnUpdate callback while the hand is
    // hidden. The callback is read at each update, so one set after Hide is used too.
    hideFingerTween = Platform::Tweens::Timer(FingerUtils::INFINITY_LENGTH)
                          .SetLoops(-1)
                          .SetEase(Platform::Ease::Linear)
                          .OnUpdate([this] {
                              if (onUpdateCallback) onUpdateCallback();
                          });
    isPlaying = false;
}

void FingerTutorial::NextStep() {
    hideFingerTween.Kill();
    if (activePrimitive) activePrimitive->Complete();
}

FingerTutorial& FingerTutorial::OnComplete(Callback callback) {
    // Completion callbacks add up and run in the order they were added, whereas OnUpdate keeps
    // only the latest one.
    OnCompleteCallbacks.push_back(std::move(callback));
    return *this;
}

FingerTutorial& FingerTutorial::OnUpdate(Callback callback) {
    onUpdateCallback = std::move(callback);
    return *this;
}

FingerTutorial& FingerTutorial::SetLoops(int value) {
    loops = value;
    return *this;
}

}  // namespace Orlune
