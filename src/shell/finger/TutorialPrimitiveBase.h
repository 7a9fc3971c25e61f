// TutorialPrimitiveBase.h: the base of every gesture a tutorial hand shows (a tap, a hold, a
// drag...): its callbacks, loops, timing and easing, and the hand it moves.
//
// Playing a primitive shows the hand, sets up the hand's place and clip (DefineAnimation) and
// makes the tween that times the gesture (CreateTweens); the tween carries every common
// setting and calls the callback lists. The primitive owns its tween: it is killed when the
// primitive is killed, completed or destroyed, so no callback outlives the primitive.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class RectTransform;
}

namespace Orlune {

class Finger;

class TutorialPrimitiveBase {
public:
    using Callback = std::function<void()>;

    std::vector<Callback> onStartCallbacks;
    std::vector<Callback> onCompleteCallbacks;
    std::vector<Callback> onStepCompleteCallbacks;
    std::vector<Callback> onPauseCallbacks;
    std::vector<Callback> onUpdateCallbacks;
    std::vector<std::function<void(int)>> onWaypointChangeCallbacks;
    int loops = 1;  // -1: without end
    Platform::LoopType loopType = Platform::LoopType::Restart;
    float duration = 1;  // seconds (a speed once SetSpeedBase is called)
    float delay = 0;
    Platform::Ease ease = Platform::Ease::Linear;
    bool speedBased = false;
    bool unscaledTime = false;
    Platform::Ref<Finger> finger;

    TutorialPrimitiveBase() = default;
    TutorialPrimitiveBase(const TutorialPrimitiveBase&) = delete;
    TutorialPrimitiveBase& operator=(const TutorialPrimitiveBase&) = delete;
    virtual ~TutorialPrimitiveBase();

    // --- In slot order ---
    virtual void Kill();                 // kills the tween if it is still active
    virtual void Pause();                // pauses the hand's animation and the tween
    virtual void Complete();             // kills the tween and calls the completion callbacks
    virtual void DefineAnimation() = 0;  // the hand's place and clip
    virtual void CreateTweens() = 0;     // the tween that times the gesture
    virtual TutorialPrimitiveBase& SetEase(Platform::Ease value);

    void Play();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    const Platform::TweenBase& tween() const { return tween_; }

    // --- Chainable ---
    TutorialPrimitiveBase& OnStart(Callback callback);
    TutorialPrimitiveBase& OnComplete(Callback callback);
    TutorialPrimitiveBase& OnPause(Callback callback);
    TutorialPrimitiveBase& OnStepComplete(Callback callback);
    TutorialPrimitiveBase& OnUpdate(Callback callback);
    TutorialPrimitiveBase& OnWayPointChange(std::function<void(int)> callback);
    TutorialPrimitiveBase& SetDelay(float seconds);
    TutorialPrimitiveBase& SetLoops(int cycles,
                                    Platform::LoopType type = Platform::LoopType::Restart);
    TutorialPrimitiveBase& SetSpeedBase();
    TutorialPrimitiveBase& SetUpdate(bool unscaled);

protected:
    // Gives a freshly made tween (or sequence) every common setting and keeps it.
    template <class T>
    void Adopt(T tween);
    Platform::RectTransform* HandTransform() const;

private:
    void Call(const std::vector<Callback>& list);
    Platform::TweenBase tween_;
};

}  // namespace Orlune
