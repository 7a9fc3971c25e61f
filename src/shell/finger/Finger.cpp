// Finger.cpp: showing, pausing and animating one hand.
#include "shell/finger/Finger.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"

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

void Finger::Release() {
    avaliable = true;
    Hide();
}

void Finger::Ocupy() {
    avaliable = false;
}

void Finger::SetAnimation(FingerAnimations first, FingerAnimations then, bool loop) {
    SetAnimation(FingerAnimationName(first),
                 then == FingerAnimations::None ? std::string_view() : FingerAnimationName(then),
                 loop);
}

void Finger::SetAnimation(std::string_view first, std::string_view then, bool loop) {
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
