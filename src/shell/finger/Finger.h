// Finger.h: one tutorial hand in the scene: its skeletal animation and whether a tutorial has
// taken it. Hands are made and handed out by FingerManager, never destroyed by a tutorial.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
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

    // Places the hand's point (the fingertip) on a world position.
    void PlaceAt(Platform::Vector3 worldPosition);
};

}  // namespace Orlune
