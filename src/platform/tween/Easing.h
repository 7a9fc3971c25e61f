// Easing.h: the standard easing functions, mapping normalised time t in [0, 1] to progress.
//
// Every function answers 0 at t = 0 and 1 at t = 1. Back and elastic leave [0, 1] in between
// (they overshoot); callers that must stay in range clamp the result themselves.
#pragma once

namespace Platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Tuning of the overshooting families.
struct EaseParams {
    float overshoot = 1.70158f;  // back: how far past the end it swings (1.70158 is about 10 %)
    float amplitude = 1.0f;      // elastic: peak height, values below 1 count as 1
    float period = 0.0f;         // elastic: length of one wobble in t; 0 takes 0.3 (in-out 0.45)
};

namespace Easing {

// The three interface styles: t, t³ and 1 − (1 − t)³.
constexpr float Linear(float t) {
    return t;
}
constexpr float InCubic(float t) {
    return t * t * t;
}
constexpr float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Any easing of the set; t outside [0, 1] is clamped first.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

// The name as written in the enumeration ("OutBack"), for logs and authored data.
const char* Name(Ease ease);

}  // namespace Easing
}  // namespace Platform
