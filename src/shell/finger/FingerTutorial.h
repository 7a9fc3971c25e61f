// FingerTutorial.h: a chain of gestures played by one hand: each primitive's completion starts
// the next, the chain repeats `loops` times and then releases the hand.
//
// A tutorial takes a hand when it is built and gives it back when stopped or complete. Played
// again after that, it takes a hand again (the same one when it is still free), so it never
// drives a hand that meanwhile went to another tutorial. Destroying a tutorial kills its
// tweens and gives its hand back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace Orlune {

class Finger;
class TutorialPrimitiveBase;

class FingerTutorial {
public:
    using Callback = std::function<void()>;

    explicit FingerTutorial(std::shared_ptr<TutorialPrimitiveBase> primitive);
    explicit FingerTutorial(std::vector<std::shared_ptr<TutorialPrimitiveBase>> primitives);
    ~FingerTutorial();
    FingerTutorial(const FingerTutorial&) = delete;
    FingerTutorial& operator=(const FingerTutorial&) = delete;

    std::vector<Callback> OnCompleteCallbacks;
    int loops = 1;  // times the whole chain plays

    void Play();
    void Stop();
    void Pause();
    void Show();
    void Hide();
    void NextStep();  // completes the gesture playing now
    FingerTutorial& OnComplete(Callback callback);
    FingerTutorial& OnUpdate(Callback callback);  // each frame while hidden
    FingerTutorial& SetLoops(int value);

    bool IsPlaying() const { return isPlaying; }
    Finger* GetFinger() const { return finger.get(); }
    TutorialPrimitiveBase* ActivePrimitive() const { return activePrimitive; }
    const std::vector<std::shared_ptr<TutorialPrimitiveBase>>& Primitives() const {
        return primitiveList;
    }
    bool HideTweenActive() const { return hideFingerTween.IsActive(); }

private:
    void AddLoop();
    void Complete();
    void TakeFinger();
    void ReleaseFinger();
    void PlayPrimitive(TutorialPrimitiveBase* primitive);

    Platform::Ref<Finger> finger;
    bool ownsFinger_ = false;  // the hand is this tutorial's until stopped or complete
    TutorialPrimitiveBase* activePrimitive = nullptr;
    TutorialPrimitiveBase* firstPrimitive = nullptr;
    TutorialPrimitiveBase* lastPrimitive = nullptr;
    bool isPlaying = false;
    Platform::TweenHandle hideFingerTween;
    Callback onUpdateCallback;
    std::vector<std::shared_ptr<TutorialPrimitiveBase>> primitiveList;
    int loopsLeft_ = 1;
};

}  // namespace Orlune
