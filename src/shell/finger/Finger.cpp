// Finger.cpp: showing, pausing and animating one hand.
#include "shell/finger/Finger.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"

#include <algorithm>

namespace Orlune {

void Finger::Show() {
    gameObject()->SetActive(true);
}

void Finger::Hide() {
    gameObject()->SetActive(false);
}

void Finger::Pause() {
    if (Platform::SkeletonAnimation* s = skeleton.get()) s->timeScale = 0;
}

void Finger::Resume() {
    if (Platform::SkeletonAnimation* s = skeleton.get()) s->timeScale = 1;
}

// Free and hidden go together: a released hand may be taken by another tutorial at once. Hiding an
// active hand also ends a waiting delayed start through OnDisable.
void Finger::Release() {
    avaliable = true;
    Hide();
}

void Finger::Ocupy() {
    avaliable = false;
}

void Finger::SetAnimation(FingerAnimations first, FingerAnimations then, bool loop) {
    // A None follow-up becomes an empty name, while a None first stays the text "None", which the
    // overload below takes as a request to clear the track.
    SetAnimation(FingerAnimationName(first),
                 then == FingerAnimations::None ? std::string_view() : FingerAnimationName(then),
                 loop);
}

void Finger::SetAnimationDelayed(FingerAnimations first, FingerAnimations then, bool loop,
                                 float minDelay, float maxDelay) {
    delayed_.Kill();
    // The bounds may come in either order: 0.5 and 0.2 give the same range as 0.2 and 0.5.
    const float wait =
        Platform::Random::Range(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
    // The call fires later, when the hand may be gone, so it holds a checked reference instead of
    // a bare this.
    const Platform::Ref<Finger> self(this);
    delayed_ = Platform::Tweens::DelayedCall(wait, [self, first, then, loop] {
                   if (self) self->SetAnimation(first, then, loop);
               }).SetTarget(this);
}

void Finger::OnDisable() {
    delayed_.Kill();
}

void Finger::SetAnimation(std::string_view first, std::string_view then, bool loop) {
    // This runs before the empty-name check, so even an empty first name cancels a waiting delayed
    // start.
    delayed_.Kill();
    if (first.empty()) return;
    Platform::SkeletonAnimation* anim = skeleton.get();
    if (!anim) {
        Platform::Debug::LogError("SetAnimation: Anim is null");
        return;
    }
    // "None" names no clip: the hand keeps its rest pose.
    if (first == FingerAnimationName(FingerAnimations::None)) {
        anim->ClearTrack();
        return;
    }
    // Looping the first clip would keep the second from its turn, so the first loops only when
    // nothing follows. Tap_Down, then Tap_Down_Idle with loop on, plays the first once and repeats
    // the second.
    const bool hasThen = !then.empty() && then != FingerAnimationName(FingerAnimations::None);
    if (!anim->SetAnimation(first, loop && !hasThen))
        Platform::Debug::LogWarning("[Finger] The hand has no clip named " + std::string(first));
    if (hasThen && !anim->AddAnimation(then, loop))
        Platform::Debug::LogWarning("[Finger] The hand has no clip named " + std::string(then));
}

void Finger::PlaceAt(Platform::Vector3 worldPosition) {
    transform()->set_position(worldPosition);
}

}  // namespace Orlune
