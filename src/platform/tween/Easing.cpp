// Easing.cpp: the closed forms of the standard easing curves.
#include "platform/tween/Easing.h"

#include <cmath>

namespace Platform::Easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas share the curvature n, which equals d squared, so a half-width of x / d adds
// exactly x * x. Each later arc has its vertex in the middle of its interval and is raised to meet
// 1 at both ends: the second spans 1 / d to 2 / d around 1.5 / d, and 0.75 + 0.5 * 0.5 = 1.
// Changing n, d or an offset alone opens a gap at the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic as a damped sine: the decay is 2^(-10 t); `shift` places the first crest so the curve
// meets 1 at the end for any amplitude and period.
float ElasticShape(float t, const EaseParams& p, float defaultPeriod, float* amplitudeOut) {
    const float period = p.period > 0 ? p.period : defaultPeriod;
    float amplitude = p.amplitude;
    float shift;
    // Below 1 the sine could not reach the end value, and asin(1 / amplitude) would be NaN for
    // amplitudes between 0 and 1. A quarter period is what the other branch yields at exactly 1,
    // since asin(1) is half of pi, so the two branches join smoothly.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift = period / 4.0f;
    } else {
        shift = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    }
    *amplitudeOut = amplitude;
    return std::sin((t - shift) * (2.0f * kPi) / period);
}

float InElastic(float t, const EaseParams& p, float defaultPeriod) {
    // The decay leaves a remainder of about 2^-10 at this end, so the exact 0 has to be returned
    // by hand. The same holds for the 1 in OutElastic.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a = 1;
    const float s = ElasticShape(t - 1.0f, p, defaultPeriod, &a);
    return -a * std::pow(2.0f, 10.0f * (t - 1.0f)) * s;
}

float OutElastic(float t, const EaseParams& p, float defaultPeriod) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a = 1;
    const float s = ElasticShape(t, p, defaultPeriod, &a);
    // At t = 0 the shift makes a * s equal to -1, so the curve starts at 0 whatever the amplitude;
    // after that the wobble around 1 dies away.
    return a * std::pow(2.0f, -10.0f * t) * s + 1.0f;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625, and t = 0.75 gives 1 - 0.125 / 2 = 0.9375, its mirror image.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& p) {
    if (!(t > 0.0f)) t = 0.0f;  // NaN counts as the start
    // The clamp also keeps the circular cases real: past 1, the root of 1 - t * t would be NaN.
    if (t > 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
            // OutExpo and InOutExpo pin their ends for the same reason.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                       : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            const float s = p.overshoot;
            // The result is negative while t is below s / (s + 1), about 0.63 for the default
            // overshoot; t = 0.5 gives roughly -0.088.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = p.overshoot;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the swing. The larger s
            // deepens the dip to about 0.2 for the default overshoot, so about 0.1 remains after
            // the division by 2.
            const float s = p.overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return InElastic(t, p, 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, p, 0.3f);
        case Ease::InOutElastic:
            // Two halves of the same wobble, each squeezed into half the time.
            if (t < 0.5f) return InElastic(2.0f * t, p, 0.45f) / 2.0f;
            return 0.5f + OutElastic(2.0f * t - 1.0f, p, 0.45f) / 2.0f;
        case Ease::InBounce:
            // The falling bounce turned around the centre point: time and value are both reversed,
            // so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer; the
    // clamped t then acts as a linear ease.
    return t;
}

const char* Name(Ease ease) {
    // Indexed by the enumerator's value, so the order must match the Ease declaration exactly. An
    // enumerator inserted there without a name at the same place here shifts the names after it.
    static const char* const names[] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    if (i < 0 || i >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "Unknown";
    return names[i];
}

}  // namespace Platform::Easing
