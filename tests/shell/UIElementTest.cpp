// UIElementTest.cpp: the interface base's rectangle and group look-ups, and the shake, pulse and
// twist effects traced frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/UIAnimation.h"
#include "shell/UIElement.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Moves one interface element through whole engine frames and checks the path its rectangle takes.
// SetUp fixes the frame at 0.125 and keeps the element with its rectangle; a test then starts an
// effect, and Turns steps the engine and reduces the sampled values to the points where the motion
// reversed or stopped. The effects here use durations of 0.25 and 0.5, whole numbers of frames, so
// the extremes can be compared exactly.
class Element : public Orlune::UIElement {};

class UIElementTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        backend().set_frameStep(0.125);
        element_ = GameObject::Create("element")->AddComponent<Element>();
        rt_ = element_->RectT();
    }

    // Runs frames and keeps the values where the motion turned (and the last one).
    template <class F>
    std::vector<float> Turns(int frames, F read) {
        std::vector<float> values{read()};
        for (int i = 0; i < frames; ++i) {
            engine().Step();
            values.push_back(read());
        }
        std::vector<float> turns;
        for (size_t i = 1; i + 1 < values.size(); ++i) {
            const float before = values[i] - values[i - 1];
            const float after = values[i + 1] - values[i];
            // A turn needs movement before it, so a resting stretch adds nothing. For 0, -4, -8,
            // -4, 0, 0 the differences are -4, -4, 4, 4, 0: -8 is a reversal and the 0 after it a
            // stop, giving {-8, 0}.
            if (before != 0 && (after == 0 || (before > 0) != (after > 0)))
                turns.push_back(values[i]);
        }
        // empty() is tested first because back() on an empty vector is undefined; the result
        // therefore holds at least the final value.
        if (turns.empty() || turns.back() != values.back()) turns.push_back(values.back());
        return turns;
    }

    Element* element_ = nullptr;
    RectTransform* rt_ = nullptr;
};

TEST_F(UIElementTest, RectangleAndGroup) {
    EXPECT_EQ(rt_, element_->transform());
    // Asked before CG(), which adds a group when the element has none.
    EXPECT_EQ(element_->GetComponent<CanvasGroup>(), nullptr);
    CanvasGroup* group = element_->CG();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(element_->CG(), group);

    auto* other = GameObject::Create("other")->AddComponent<Element>();
    CanvasGroup* own = other->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(other->CG(), own) << "the element's own group comes before a new one";
}

TEST_F(UIElementTest, ShakeSwingsBothWaysAndComesBack) {
    rt_->set_anchoredPosition({5, 0});
    element_->Shake(5, 3, 10, 0.25f);
    const auto turns = Turns(12, [&] { return rt_->anchoredPosition().x; });
    EXPECT_EQ(turns, (std::vector<float>{-5, 15, -5, 5}));
}

TEST_F(UIElementTest, ShakeLeftAndRight) {
    element_->ShakeLeft(0, 0.25f, 8);
    EXPECT_EQ(Turns(6, [&] { return rt_->anchoredPosition().x; }), (std::vector<float>{-8, 0}));
    element_->ShakeRight(0, 0.25f, 8);
    EXPECT_EQ(Turns(6, [&] { return rt_->anchoredPosition().x; }), (std::vector<float>{8, 0}));
}

TEST_F(UIElementTest, PulseScalesBothAxes) {
    element_->Pulse(1, 2, 1.5f, 0.5f);
    const auto turns = Turns(10, [&] { return rt_->localScale().x; });
    EXPECT_EQ(turns, (std::vector<float>{1.5f, 1, 1.5f, 1}));
    EXPECT_EQ(rt_->localScale().y, 1);
}

TEST_F(UIElementTest, TwistSwingsThenReturnsToZero) {
    element_->Twist(3, 20, 0.25f);
    const auto turns = Turns(14, [&] { return rt_->localRotationZ(); });
    EXPECT_EQ(turns, (std::vector<float>{-20, 20, -20, 20, 0}));
}

// The first shake has 20 swings at 0.25, far longer than the 12 frames (1.5) watched here, so a
// run that survived would still be swinging at the end.
TEST_F(UIElementTest, ANewShakeStopsTheRunningOne) {
    element_->Shake(0, 20, 10, 0.25f);
    engine().RunFrames(3);
    element_->ShakeRight(0, 0.25f, 4);
    const auto turns = Turns(12, [&] { return rt_->anchoredPosition().x; });
    EXPECT_EQ(turns.back(), 0);
    for (float x : turns) EXPECT_LE(std::fabs(x), 10.0f);
    EXPECT_EQ(rt_->anchoredPosition().x, 0) << "the long shake no longer runs";
}

}  // namespace
