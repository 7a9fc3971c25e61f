// EasingTest.cpp: the easing functions at known points, and authored curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

using namespace Platform;

namespace {

// Checks easing functions against values worked out by hand, and curves made of keys with
// tangents. A table pairs an ease and a time with the expected result, and a single loop runs it
// through the general Evaluate entry. Further tests cover what the table cannot: the ends and
// out-of-range times of each ease, the optional parameters, and the agreement of the named
// functions with Evaluate. The curve tests go on to wrapping, key order and curves with too few
// keys.
struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(EasingTest, ValuesAtKnownPoints) {
    // Most rows follow from the In form. Out mirrors it, 1 - In(1 - t), and InOut plays it at
    // double speed and half height: InOutQuad at 0.25 is 0.5² / 2 = 0.125, and at 0.75 it is 1 -
    // 0.125 = 0.875. InOutBack departs from this, as its overshoot is first multiplied by 1.525 to
    // about 2.5949: 0.125 * (3.5949 * 0.5 - 2.5949) = -0.09968.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        // Back with the standard overshoot s = 1.70158: t²((s+1)t − s).
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f)
            << Easing::Name(p.ease) << " at " << p.t;
}

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
    // Walks the enum by number, so it relies on values without gaps and on InOutBounce being the
    // last; an ease added after it needs a new bound here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // The ends allow for rounding in the sine and power formulas. The clamped times below can
        // be compared exactly, because they repeat the same calculation.
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, -3.0f), Easing::Evaluate(e, 0.0f)) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), Easing::Evaluate(e, 1.0f)) << Easing::Name(e);
        // NaN fails every comparison, so a clamp can let it through; it has to count as time 0.
        EXPECT_EQ(Easing::Evaluate(e, std::numeric_limits<float>::quiet_NaN()),
                  Easing::Evaluate(e, 0.0f));
    }
}

TEST(EasingTest, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    float peakAt = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        const float v = Easing::Evaluate(Ease::OutBack, t);
        // The strict comparison keeps the earliest time at which the highest value is seen.
        if (v > peak) {
            peak = v;
            peakAt = t;
        }
    }
    // With s = 1.70158 the top lies at t = 1 - 2s / (3(s + 1)), about 0.58, and its height is 1 +
    // 4s³ / (27(s + 1)²), about 1.1000, which is inside the tolerance.
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_GT(peakAt, 0.5f);
    EXPECT_LT(peakAt, 1.0f);
    // A larger overshoot swings further; 0 gives plain cubic ease-out.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, EaseParams{3.0f}),
              Easing::Evaluate(Ease::OutBack, 0.7f));
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.3f, EaseParams{0.0f}), Easing::OutCubic(0.3f),
                1e-6f);
}

TEST(EasingTest, InterfaceStylesAreLinearAndCubic) {
    EXPECT_EQ(Easing::Linear(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::InCubic(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Easing::OutCubic(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Easing::OutCubic(0.2f), 1.0f - 0.8f * 0.8f * 0.8f);
    EXPECT_FLOAT_EQ(Easing::InCubic(0.7f), Easing::Evaluate(Ease::InCubic, 0.7f));
}

TEST(EasingTest, ElasticPeriodAndAmplitude) {
    // A period of 1 leaves one slow wobble: at t = 0.5 the sine sits at its crest.
    EaseParams slow;
    slow.period = 1.0f;
    // With amplitude 1 the phase shift is a quarter period, so the sine is taken at 0.5 - 0.25 =
    // 0.25 of a turn and equals 1. The result is 1 + 1/32 = 1.03125.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, slow),
                1.0f + std::pow(2.0f, -5.0f) * std::sin(0.25f * 2 * 3.14159265f), 1e-5f);
    EaseParams tall;
    tall.amplitude = 2.0f;
    // A larger amplitude changes the swing on the way, but the end value must still be 1.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 1.0f, tall), 1.0f, 1e-6f);
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.2f, tall),
              Easing::Evaluate(Ease::OutElastic, 0.2f));
}

// --- AnimationCurve ---

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    // The line climbs 10 in 2 units of time, a slope of 5, so 0.5 gives 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 5.0f);

    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³ with flat tangents

    // A tangent steeper than the chord overshoots, the way authored "pop" curves do.
    const AnimationCurve pop{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    // At 0.6 the end value contributes 0.648 and the start tangent 4 * 0.096 = 0.384, together
    // 1.032.
    EXPECT_GT(pop.Evaluate(0.6f), 1.0f);
}

TEST(AnimationCurveTest, ClampsOutsideItsKeysByDefault) {
    const AnimationCurve c = AnimationCurve::Linear(1, 5, 3, 9);
    EXPECT_EQ(c.Evaluate(-10), 5);
    EXPECT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_EQ(c.Evaluate(3), 9);
    EXPECT_EQ(c.Evaluate(100), 9);
}

TEST(AnimationCurveTest, LoopAndPingPongWrap) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = WrapMode::Loop;
    // Time 1.25 is 0.25 into the second pass. Loop reads it forwards as 0.25; PingPong below reads
    // it backwards as 2 - 1.25 = 0.75.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-6f);
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-6f);
    c.preWrapMode = WrapMode::Loop;
    // Times before the first key follow preWrapMode alone: -0.25 + 1 = 0.75, while postWrapMode is
    // still PingPong.
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-6f);
}

TEST(AnimationCurveTest, DegenerateCurvesAndKeyEditing) {
    // A curve without keys answers 0, and one with a single key answers that key's value at any
    // time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve{Keyframe(2, 7)}.Evaluate(-1), 7);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // AddKey answers the index the key got. This one goes in front and pushes the first key to
    // index 1, which is why c[1] holds 10 below; the refused key did not replace that value.
    EXPECT_EQ(c.AddKey(0, 0), 0);   // kept in time order
    EXPECT_EQ(c.AddKey(1, 3), -1);  // a second key at the same time is refused
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c[1].value, 10);

    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 2, inf, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    // The jump belongs to the next key: at exactly its time the new value already holds.
    EXPECT_EQ(step.Evaluate(1.0f), 2);

    AnimationCurve bumps{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)};
    bumps.SmoothTangents(1);
    EXPECT_EQ(bumps[1].inTangent, 0);  // neighbours at equal height: flat top
    bumps.RemoveKey(1);
    EXPECT_EQ(bumps.length(), 2);
}

}  // namespace
