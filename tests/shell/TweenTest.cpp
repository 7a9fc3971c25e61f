// TweenTest.cpp: the wall-clock tween component: timing from the clock, styles and curves, the
// three loop kinds, rotation about a point, re-targeting and the refused types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/Tween.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Orlune::Tween;

namespace {

// Each test gets a fresh engine element and drives it by hand: a builder attaches the tween,
// After(0) runs the frame that starts it, and later After calls move the clock. Expected values
// follow from elapsed milliseconds over the duration, not from the number of frames.
class TweenTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        // A fixed, whole number of milliseconds lets startTime and endTime be compared exactly; a
        // double holds integers of this size without rounding.
        Clock::Set(1'700'000'000'000);
        go_ = GameObject::Create("element");
        rt_ = go_->transform();
    }
    // The clock is static, so a time set here would otherwise carry over into the next test.
    void TearDown() override { Clock::Reset(); }
    // One frame after the wall clock moved on by `ms`.
    void After(int64_t ms) {
        // The clock has to move before the frame runs, because the tween reads it during its
        // update. In the other order each check would see the value of the previous step.
        Clock::Advance(ms);
        engine().Step();
    }

    GameObject* go_ = nullptr;
    RectTransform* rt_ = nullptr;
};

TEST_F(TweenTest, RunsOnTheWallClockAndRemovesItselfAtTheEnd) {
    std::vector<GameObject*> finished;
    Tween* t = Tween::PositionX(go_, Tween::TweenStyle::Linear, 0, 100, 1000, false);
    t->SetUseRectTransform(true);
    t->SetFinishCallback([&](GameObject* e) { finished.push_back(e); });
    // The Ref tests false once the component is destroyed, which a raw pointer cannot show. It is
    // taken while the tween is still alive, and t is not used after the last frame.
    Ref<Tween> ref(t);
    After(0);  // starts: the clock is read now
    EXPECT_EQ(t->startTime, 1'700'000'000'000.0);
    EXPECT_EQ(t->endTime, 1'700'000'001'000.0);
    EXPECT_EQ(rt_->anchoredPosition().x, 0);
    After(250);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 25);
    engine().Step();  // frames alone do not move it: only the clock does
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 25);
    // This brings the total to 250 + 750 = 1000 ms. The one frame that reaches the end writes the
    // exact end value, calls the callback once with the element and removes the component.
    After(750);
    EXPECT_EQ(rt_->anchoredPosition().x, 100);
    EXPECT_EQ(finished, std::vector<GameObject*>{go_});
    EXPECT_FALSE(ref);
}

TEST_F(TweenTest, PositionsLocalAnchoredOrWorld) {
    GameObject* parent = GameObject::Create("parent");
    // The parent's offset of 1000 keeps the child's local x and world x apart, so a tween that
    // wrote the wrong one would miss the expected 10.
    parent->transform()->set_anchoredPosition({1000, 0});
    GameObject* child = GameObject::Create("child", parent);
    // With a duration of 0 the first frame already lands on the end value, so After(0) is enough.
    Tween::PositionX(child, Tween::TweenStyle::Linear, 0, 10, 0, true);
    After(0);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 10);
    Tween::PositionY(child, Tween::TweenStyle::Linear, 0, 20, 0, false);
    After(0);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 20) << "world position without either flag";
}

TEST_F(TweenTest, StylesAndCurve) {
    Tween::ScaleX(go_, Tween::TweenStyle::EaseIn, 0, 8, 1000);
    Tween::ScaleY(go_, Tween::TweenStyle::EaseOut, 0, 8, 1000);
    Tween* curved = Tween::RotateZ(go_, Tween::TweenStyle::Linear, 0, 100, 1000);
    // The curve leaves 0 with slope 4 and arrives at 1 flat, so it rises above 1 on the way.
    // Between the keys it is 2t³ − 5t² + 4t, which gives 1.03125 at t = 0.75.
    curved->SetAnimationCurve(AnimationCurve{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
    After(0);
    After(500);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1);  // 8 × 0.5³
    EXPECT_FLOAT_EQ(rt_->localScale().y, 7);  // 8 × (1 − 0.5³)
    // At 750 ms the curve would give 103.125 degrees; the expected 100 shows that the result is
    // held at the end value.
    After(250);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 100) << "the eased time is clamped to the end";
}

TEST_F(TweenTest, ResetLoopRestartsFromTheStartValue) {
    int finished = 0;
    Tween* t = Tween::ScaleX(go_, Tween::TweenStyle::Linear, 1, 3, 100, Tween::LoopType::Reset);
    t->SetFinishCallback([&](GameObject*) { ++finished; });
    After(0);
    After(50);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2);
    // The frame that completes a run already shows the start value 1, not the end value 3. The
    // callback fires at the end of each run, and the component stays alive for the next one.
    After(50);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1);
    EXPECT_EQ(finished, 1);
    After(50);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2);
    After(50);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(t->isDestroyed);
}

TEST_F(TweenTest, ReverseLoopSwapsEnds) {
    Tween* t = Tween::RotateZ(go_, Tween::TweenStyle::Linear, 0, 90, 100, Tween::LoopType::Reverse);
    After(0);
    // At the turn the end value is shown and fromValue and toValue are exchanged in the tween
    // itself. Code that reads these fields later sees the current direction: the next 50 ms run
    // from 90 towards 0 and give 45.
    After(100);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 90);
    EXPECT_EQ(t->fromValue, 90);
    EXPECT_EQ(t->toValue, 0);
    After(50);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 45);
    After(50);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 0);
}

TEST_F(TweenTest, RotationAboutAPointAndAMovingPivot) {
    rt_->set_anchoredPosition({100, 0});
    // A quarter turn about the origin carries (100, 0) to (0, 100) and also turns the element
    // itself by 90 degrees. The position is compared with a tolerance because it goes through sine
    // and cosine.
    Tween::RotateAround(go_, Tween::TweenStyle::Linear, Vector3{0, 0, 0}, Vector3{0, 0, 1}, 90,
                        1000);
    After(0);
    After(1000);
    EXPECT_NEAR(rt_->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rt_->anchoredPosition().y, 100, 1e-3f);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 90);

    GameObject* g = GameObject::Create("g");
    g->transform()->set_anchoredPosition({10, 0});
    Tween* rotation = Tween::RotateAround(g, Tween::TweenStyle::Linear, Vector3{0, 0, 0},
                                          Vector3{0, 0, -1}, 180, 1000);
    // This makes a second tween whose target is the first one's point, not a property of the
    // element. After 500 of 1000 ms the point is halfway from 0 to 20, while the rotation has done
    // half of its 180 degrees.
    Tween* mover =
        rotation->TweenRotationPoint(Tween::TweenStyle::Linear, {0, 0, 0}, {20, 0, 0}, 1000);
    EXPECT_EQ(mover->tweenType, Tween::TweenType::RotationPoint);
    After(0);
    After(500);
    EXPECT_EQ(rotation->point, Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(g->transform()->localRotationZ(), -90)
        << "an axis pointing away turns clockwise";
}

TEST_F(TweenTest, ColourPivotSizeAndGroupOpacity) {
    Image* image = go_->AddComponent<Image>();
    Tween::Colour(image, Tween::TweenStyle::Linear, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 100);
    Tween::PivotX(go_, Tween::TweenStyle::Linear, 0, 1, 100);
    Tween::RectHeight(go_, Tween::TweenStyle::Linear, 0, 50, 100);
    // The element has no CanvasGroup at this point, so the one read below was added by the tween.
    // It is asserted first because the next line dereferences it.
    Tween::GroupAlpha(go_, Tween::TweenStyle::Linear, 1, 0, 100);
    After(0);
    After(50);
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(rt_->pivot().x, 0.5f);
    EXPECT_EQ(rt_->sizeDelta().y, 25);
    ASSERT_NE(go_->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(go_->GetComponent<CanvasGroup>()->alpha(), 0.5f);
}

// RectWidth and RectHeight set the rectangle's size, also for a child stretched over its parent
// (whose size delta is 0 while it is as wide as the parent).
TEST_F(TweenTest, RectSizeTweensSetTheSizeOfAStretchedRectangle) {
    struct Case {
        Tween::TweenType type;
        Vector2 anchorMin, anchorMax;
    };
    const Case cases[] = {
        {Tween::TweenType::RectWidth, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Tween::TweenType::RectWidth, {0, 0}, {1, 1}},
        {Tween::TweenType::RectHeight, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Tween::TweenType::RectHeight, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const bool width = c.type == Tween::TweenType::RectWidth;
        SCOPED_TRACE(std::string(width ? "width" : "height") +
                     (c.anchorMin == c.anchorMax ? ", anchored at a point" : ", stretched"));
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetAnchorsAndSize({0.5f, 0.5f}, {300, 300});
        GameObject* child = GameObject::Create("child");
        RectTransform* rt = child->transform();
        rt->SetParent(parent->transform(), false);
        rt->set_anchorMin(c.anchorMin);
        rt->set_anchorMax(c.anchorMax);
        // Both layouts start at 300 x 300. A stretched child already gets 300 from its parent, so
        // its size delta has to be 0.
        rt->set_sizeDelta(c.anchorMin == c.anchorMax ? Vector2(300, 300) : Vector2(0, 0));
        // The size is read from the rectangle because the size delta means different things here:
        // at a width of 350 it is 350 for a point anchor but 50 for the stretched child. Writing
        // 300 straight into the delta would make the stretched one 600 wide.
        auto size = [&] { return width ? rt->rect().width : rt->rect().height; };
        if (width)
            Tween::RectWidth(child, Tween::TweenStyle::Linear, 300, 400, 100);
        else
            Tween::RectHeight(child, Tween::TweenStyle::Linear, 300, 400, 100);
        After(0);
        EXPECT_FLOAT_EQ(size(), 300);
        After(50);
        EXPECT_FLOAT_EQ(size(), 350);
        After(50);
        EXPECT_FLOAT_EQ(size(), 400);
        EXPECT_FLOAT_EQ(width ? rt->rect().height : rt->rect().width, 300);
    }
}

TEST_F(TweenTest, BuildingAgainReusesAndRestartsTheClock) {
    Tween* t = Tween::PositionX(go_, Tween::TweenStyle::Linear, 0, 100, 1000, false);
    t->SetUseRectTransform(true);
    After(0);
    After(500);
    // The same type on the same element gives back the existing component with new values. The new
    // job is timed from this call, 500 ms into the old one, so 100 ms later it is halfway from 50
    // to 0.
    Tween* again = Tween::PositionX(go_, Tween::TweenStyle::Linear, 50, 0, 200, false);
    EXPECT_EQ(again, t);
    EXPECT_EQ(go_->GetComponents<Tween>().size(), 1u);
    After(100);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 25) << "half of the new 200 ms job";
    Tween::RemoveAllTweens(go_);
    // No frame runs in between: a removed tween is no longer found as soon as RemoveAllTweens
    // returns.
    EXPECT_EQ(Tween::GetTween(go_, Tween::TweenType::PositionX), nullptr);
}

TEST_F(TweenTest, TypesAFlatInterfaceCannotShowAreRefused) {
    EXPECT_EQ(Tween::PositionZ(go_, Tween::TweenStyle::Linear, 0, 1, 100, false), nullptr);
    EXPECT_EQ(Tween::RotateX(go_, Tween::TweenStyle::Linear, 0, 1, 100), nullptr);
    // An axis along x would turn the element out of the plane, so this is refused, while the z
    // axes used above are accepted. A refused builder returns null, so a caller must check the
    // result before setting a callback or curve.
    EXPECT_EQ(
        Tween::RotateAround(go_, Tween::TweenStyle::Linear, Vector3{}, Vector3{1, 0, 0}, 90, 100),
        nullptr);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "[Tween] RotateX is not available: the interface is flat."));
    // Refusal happens before anything is attached, so the element is left without a
    // half-configured tween.
    EXPECT_TRUE(go_->GetComponents<Tween>().empty());
}

}  // namespace
