// Finger.h: one tutorial hand in the scene: its skeletal animation and whether a tutorial has
// taken it. Hands are made and handed out by FingerManager, never destroyed by a tutorial.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "shell/finger/FingerAnimations.h"

namespace Platform {
class SkeletonAnimation;
}

namespace Orlune {

class Finger : public Platform::Behaviour {
public:
    Platform::Ref<Platform::SkeletonAnimation> skeleton;
    bool avaliable = true;  // free for a new tutorial

    void Show();  // activates the hand's object
    void Hide();
    void Pause();    // animation speed 0
    void Resume();   // animation speed 1
    void Release();  // free and hidden
    void Ocupy();    // taken by a tutorial

    // Plays `first` on the hand's track, then `then` (None: nothing after it); `loop` loops the
    // last of them. An empty first name does nothing.
    void SetAnimation(FingerAnimations first, FingerAnimations then = FingerAnimations::None,
                      bool loop = true);
    void SetAnimation(std::string_view first, std::string_view then = "", bool loop = true);
    // The same after a random wait between the two bounds (seconds, scaled time), so several
    // hands started together do not move in step. A later SetAnimation or a hidden hand
    // cancels it.
    void SetAnimationDelayed(FingerAnimations first, FingerAnimations then, bool loop,
                             float minDelay, float maxDelay);

    // Places the hand's point (the fingertip) on a world position.
    void PlaceAt(Platform::Vector3 worldPosition);

    void OnDisable() override;

private:
    Platform::TweenHandle delayed_;
};

}  // namespace Orlune
