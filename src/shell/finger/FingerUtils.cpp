// FingerUtils.cpp: measuring the clip lengths from the hand template.
#include "shell/finger/FingerUtils.h"

#include "platform/animation/SkeletonData.h"
#include "platform/services/Debug.h"
#include "shell/finger/FingerManager.h"

namespace Orlune {

float FingerUtils::GetAnimationLength(std::string_view clip) {
    const auto& hand = FingerManager::HandTemplate();
    if (!hand) {
        Platform::Debug::LogError(
            "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread "
            "once");
        return 0;
    }
    const Platform::SkeletonClip* found = hand->FindClip(clip);
    // A missing clip gives 0 without a log entry, unlike a missing template.
    return found ? found->duration : 0;
}

// One clip stands for its whole family: the swipe length comes from Swipe_Up, and the other swipe
// directions are not measured. It must run after the manager has stored the template, or each
// look-up logs an error and gives 0.
void FingerUtils::MeasureClips() {
    SWIPE_ANIM_LEENGTH = GetAnimationLength("Swipe_Up");
    TAP_ANIM_LENGTH = GetAnimationLength("Tap");
    TAP_DOWN_ANIM_LENGTH = GetAnimationLength("Tap_Down");
    TAP_UP_ANIM_LENGTH = GetAnimationLength("Tap_Up");
    SHAKE_ANIM_LENGTH = GetAnimationLength("Shake");
    ZOOM_ANIM_LENGTH = GetAnimationLength("Zoom_In");
    DOUBLE_TAP_ANIM_LENGTH = GetAnimationLength("Double_Tap");
    TWIST_ANIM_LENGTH = GetAnimationLength("Twist_ClockWise");
    POINT_ANIM_LENGTH = GetAnimationLength("Point_Up");
    WIPE_ANIM_LENGTH = GetAnimationLength("Wipe");
}

// Without this, the lengths of the previous template would remain after an Init that has none.
void FingerUtils::ResetClips() {
    SWIPE_ANIM_LEENGTH = TAP_ANIM_LENGTH = TAP_DOWN_ANIM_LENGTH = TAP_UP_ANIM_LENGTH = 0;
    SHAKE_ANIM_LENGTH = ZOOM_ANIM_LENGTH = DOUBLE_TAP_ANIM_LENGTH = TWIST_ANIM_LENGTH = 0;
    POINT_ANIM_LENGTH = WIPE_ANIM_LENGTH = 0;
}

}  // namespace Orlune
