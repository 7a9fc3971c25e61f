// FingerUtils.h: the hand's clip lengths the gesture primitives time themselves by, measured
// from the hand's animation data when FingerManager::Init runs, and the "until stopped" length.
#pragma once

#include <string_view>

namespace Orlune {

struct FingerUtils {
    static inline float SWIPE_ANIM_LEENGTH = 0;      // "Swipe_Up"
    static inline float TAP_ANIM_LENGTH = 0;         // "Tap"
    static inline float TAP_DOWN_ANIM_LENGTH = 0;    // "Tap_Down"
    static inline float TAP_UP_ANIM_LENGTH = 0;      // "Tap_Up"
    static inline float SHAKE_ANIM_LENGTH = 0;       // "Shake"
    static inline float ZOOM_ANIM_LENGTH = 0;        // "Zoom_In"
    static inline float DOUBLE_TAP_ANIM_LENGTH = 0;  // "Double_Tap"
    static inline float TWIST_ANIM_LENGTH = 0;       // "Twist_ClockWise"
    static inline float POINT_ANIM_LENGTH = 0;       // "Point_Up"
    static inline float WIPE_ANIM_LENGTH = 0;        // "Wipe"
    // Seconds a hold lasts when it is held until stopped (the name INFINITY is taken by the
    // standard library's macro).
    static constexpr float INFINITY_LENGTH = 1000;

    // The clip's length in seconds from the loaded hand template; 0 when it has no such clip.
    // Without a loaded template: 0 and the error
    // `Finger Manager Is Not Initialised. Call  "FingerManager.Init()" in the main thread once`.
    static float GetAnimationLength(std::string_view clip);
    // Fills the lengths above from the template (FingerManager::Init).
    static void MeasureClips();
    static void ResetClips();  // every length 0
};

}  // namespace Orlune
