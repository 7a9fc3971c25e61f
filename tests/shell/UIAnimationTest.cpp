// UIAnimationTest.cpp: the per-property interface animations: builders and re-targeting, runs,
// delays, loops, removal with the group-opacity control, and the messages for missing parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UIAnimation.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Anim = Tessary::UIAnimation;
using ShellAnim = Orlune::UIAnimation;

namespace {

// Frames of 1/8 s keep the arithmetic exact.
class UIAnimationTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        // With this step a run of 0.5 s takes 4 frames, and Frames(2) lands exactly on its middle.
        // Durations in these tests are multiples of 0.125 s for that reason.
        backend().set_frameStep(0.125);
        go_ = GameObject::Create("element");
        rt_ = go_->transform();
    }
    void Frames(int n) { engine().RunFrames(n); }
    // Counts only animations not yet marked destroyed, since a finished one can still be listed
    // until its removal is carried out. Animations of the shell's kind are a separate component
    // type and are not counted.
    size_t LiveAnimations() const {
        size_t n = 0;
        for (Anim* a : go_->GetComponents<Anim>())
            if (!a->isDestroyed) ++n;
        return n;
    }

    GameObject* go_ = nullptr;
    RectTransform* rt_ = nullptr;
};

TEST_F(UIAnimationTest, BuildersConfigureWithoutPlaying) {
    // Giving only an end value sets useCurrentFrom, so the start is read from the element when
    // Play is called. Giving both ends, as for b below, clears it and stores the start.
    Anim* a = Anim::PositionX(rt_, 40, 0.5f);
    EXPECT_EQ(a->type, Anim::Type::PositionX);
    EXPECT_EQ(a->toValue, 40);
    EXPECT_EQ(a->duration, 0.5f);
    EXPECT_TRUE(a->useCurrentFrom);
    EXPECT_TRUE(a->destroyOnFinish);
    EXPECT_FALSE(a->isPlaying);

    Anim* b = Anim::ScaleY(rt_, 2, 3, 1.0f);
    EXPECT_FALSE(b->useCurrentFrom);
    EXPECT_EQ(b->fromValue, 2);
    EXPECT_EQ(b->toValue, 3);

    Image* image = GameObject::Create("image")->AddComponent<Image>();
    Anim* c = Anim::Color(image, Color(1, 0, 0, 1), Color(0, 0, 1, 1), 1.0f);
    EXPECT_EQ(c->type, Anim::Type::Color);
    EXPECT_EQ(c->fromColor, Color(1, 0, 0, 1));
    EXPECT_EQ(c->gameObject(), image->gameObject());

    // The general form keeps the end value even when the start is read from the element.
    Anim* d = Anim::CreateAnimation(Anim::Type::Width, go_, true, 7, 250, 1.0f);
    EXPECT_EQ(d->toValue, 250);
    // The given start of 7 is dropped because the start is to be read from the element; fromValue
    // stays 0 until Play fills it in.
    EXPECT_EQ(d->fromValue, 0);
    Frames(3);
    EXPECT_EQ(rt_->anchoredPosition().x, 0) << "nothing moves before Play";
}

TEST_F(UIAnimationTest, EveryNumericTypeMovesItsPropertyOnly) {
    struct Case {
        Anim::Type type;
        float from, to;
    };
    const Case cases[] = {
        {Anim::Type::PositionX, 0, 100}, {Anim::Type::PositionY, 0, 100},
        {Anim::Type::ScaleX, 1, 3},      {Anim::Type::ScaleY, 1, 3},
        {Anim::Type::RotationZ, 0, 720}, {Anim::Type::Width, 100, 300},
        {Anim::Type::Height, 100, 300},  {Anim::Type::Alpha, 1, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(Anim::TypeName(c.type));
        RectTransform* rt = go->transform();
        // Position and size get values unlike the ones being animated, so a type that also wrote
        // its neighbour, such as y along with x, would fail the comparison of the whole vector.
        rt->set_anchoredPosition({5, 6});
        rt->set_sizeDelta({100, 100});
        Anim* a = Anim::CreateAnimation(c.type, go, false, c.from, c.to, 0.5f);
        a->Play();
        // Two frames are 0.25 s of 0.5 s. The default style is linear, so each property must stand
        // at the mean of its two ends.
        Frames(2);
        const float half = (c.from + c.to) / 2;
        switch (c.type) {
            case Anim::Type::PositionX:
                EXPECT_EQ(rt->anchoredPosition(), Vector2(half, 6));
                break;
            case Anim::Type::PositionY:
                EXPECT_EQ(rt->anchoredPosition(), Vector2(5, half));
                break;
            case Anim::Type::ScaleX:
                EXPECT_EQ(rt->localScale(), Vector3(half, 1, 1));
                break;
            case Anim::Type::ScaleY:
                EXPECT_EQ(rt->localScale(), Vector3(1, half, 1));
                break;
            case Anim::Type::RotationZ:
                // Half of 720 is expected as 360, not 0: the angle is kept as it is and not
                // wrapped to one turn, so animations can spin more than once.
                EXPECT_EQ(rt->localRotationZ(), half);
                break;
            case Anim::Type::Width:
                EXPECT_EQ(rt->sizeDelta(), Vector2(half, 100));
                break;
            case Anim::Type::Height:
                EXPECT_EQ(rt->sizeDelta(), Vector2(100, half));
                break;
            case Anim::Type::Alpha:
                // The element had no CanvasGroup; Play added it, so it can be read here without a
                // check.
                EXPECT_EQ(go->GetComponent<CanvasGroup>()->alpha(), half);
                break;
            default:
                break;
        }
        EXPECT_TRUE(a->IsPlaying()) << Anim::TypeName(c.type);
    }
}

// Width and Height read and set the rectangle's size, whatever part of the parent the anchors
// cover: a stretched child's size delta is only what it adds to that part.
TEST_F(UIAnimationTest, WidthAndHeightAnimateTheRectangleSizeUnderAnyAnchors) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax;
        Vector2 sizeDelta;  // the rectangle is 300 x 200 in every case
    };
    // The rectangle is the anchored part of the parent plus the size delta. In the last case the
    // anchors cover half of 300 x 200, which is 150 x 100, and the delta adds the same again.
    const Case cases[] = {
        {"anchored at a point", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0, 0}},
        {"stretched over half the parent", {0.25f, 0.25f}, {0.75f, 0.75f}, {150, 100}},
    };
    for (const Case& c : cases) {
        for (Anim::Type type : {Anim::Type::Width, Anim::Type::Height}) {
            SCOPED_TRACE(std::string(c.name) + ", " + Anim::TypeName(type));
            GameObject* parent = GameObject::Create("parent");
            parent->transform()->SetAnchorsAndSize({0.5f, 0.5f}, {300, 200});
            GameObject* child = GameObject::Create("child");
            RectTransform* rt = child->transform();
            rt->SetParent(parent->transform(), false);
            rt->set_anchorMin(c.anchorMin);
            rt->set_anchorMax(c.anchorMax);
            rt->set_sizeDelta(c.sizeDelta);
            const bool width = type == Anim::Type::Width;
            auto size = [&] { return width ? rt->rect().width : rt->rect().height; };
            const float start = size();
            // The expected values below are built from this start, so a wrong layout stops the
            // test here instead of producing misleading failures later.
            ASSERT_EQ(start, width ? 300 : 200);
            const float other = width ? rt->rect().height : rt->rect().width;

            // The start argument 0 is ignored because the start is read from the element. Halfway
            // to 400 is therefore 350 for the width, from 300, and 300 for the height, from 200.
            Anim* a = Anim::CreateAnimation(type, child, true, 0, 400, 0.5f);
            a->Play();
            EXPECT_EQ(a->fromValue, start) << "the start is the current size";
            Frames(2);
            EXPECT_FLOAT_EQ(size(), (start + 400) / 2);
            Frames(2);
            EXPECT_FLOAT_EQ(size(), 400);
            EXPECT_FLOAT_EQ(width ? rt->rect().height : rt->rect().width, other)
                << "the other side keeps its size";

            // The same through the builder with a given start.
            ShellAnim* b = width ? ShellAnim::Width(rt, 100, 200, 0.5f)
                                 : ShellAnim::Height(rt, 100, 200, 0.5f);
            // The rectangle stands at 400 after the first animation, yet this run begins at its
            // given 100. Halfway to 200 is 150, which would be 300 if the current size were used.
            b->Play();
            Frames(2);
            EXPECT_FLOAT_EQ(size(), 150);
            Frames(2);
            EXPECT_FLOAT_EQ(size(), 200);
        }
    }
}

TEST_F(UIAnimationTest, BuildingTheSameTypeTwiceRetargetsTheRunningAnimation) {
    Anim* first = Anim::PositionX(rt_, 100, 1.0f);
    first->Play();
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 50);
    // Building again while the first run is at 50 returns the same component, so two animations
    // never compete for one property. Play then reads 50 as the new start, and half of the way to
    // -50 is 0.
    Anim* second = Anim::PositionX(rt_, -50, 0.5f);
    EXPECT_EQ(second, first);
    second->Play();
    EXPECT_EQ(LiveAnimations(), 1u);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 0) << "from where it was (50) towards the new end";
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, -50);
    // The finished animation is marked destroyed, so it no longer counts as live, before the
    // component list itself is checked one frame later.
    EXPECT_EQ(LiveAnimations(), 0u);
    Frames(1);
    EXPECT_TRUE(go_->GetComponents<Anim>().empty())
        << "removed at the end of the frame it finished";

    // Another type on the same element is a separate animation; so is the shell's kind.
    Anim::PositionX(rt_, 10, 1.0f);
    Anim::PositionY(rt_, 10, 1.0f);
    ShellAnim::PositionX(rt_, 10, 1.0f);
    // Three animations were built, two of them for x. The shell's kind is looked up by its own
    // type, so it neither replaces nor retargets the other PositionX.
    EXPECT_EQ(LiveAnimations(), 2u);
    EXPECT_EQ(go_->GetComponents<ShellAnim>().size(), 1u);
}

TEST_F(UIAnimationTest, ZeroSecondsJumpsToTheEndOnTheFirstUpdate) {
    std::vector<GameObject*> finished;
    Anim* a = Anim::Alpha(go_, 0.5f, 0);
    a->OnAnimationFinished = [&](GameObject* element) { finished.push_back(element); };
    a->Play();
    Ref<Anim> ref(a);
    EXPECT_EQ(go_->GetComponent<CanvasGroup>()->alpha(), 1)
        << "nothing is shown before the first update";
    // Play only prepares the run. This single update writes the end value, reports the finish and
    // removes the animation. The group can still be read afterwards because 0.5 is not opaque, so
    // it is not taken away.
    Frames(1);
    EXPECT_EQ(go_->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_EQ(finished, std::vector<GameObject*>{go_});
    EXPECT_FALSE(ref) << "removed once finished";
}

TEST_F(UIAnimationTest, StylesAndCurves) {
    Anim* in = Anim::PositionX(rt_, 0, 80, 1.0f);
    in->style = Anim::Style::EaseIn;
    in->Play();
    // Two animations write the same anchoredPosition in one frame. This works because each changes
    // only its own axis and leaves the other as it finds it.
    Anim* out = Anim::PositionY(rt_, 0, 80, 1.0f);
    out->style = Anim::Style::EaseOut;
    out->Play();
    Anim* custom = Anim::ScaleX(rt_, 1, 2, 1.0f);
    custom->style = Anim::Style::Custom;
    // The curve is 2t³ − 5t² + 4t between its keys. After 6 of 8 frames it gives 1.03125, so a
    // scale going from 1 to 2 stands at 2.03125, and it returns to exactly 2 at the end.
    custom->animationCurve = AnimationCurve{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    custom->Play();
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 10);  // 80 × 0.5³
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().y, 70);  // 80 × (1 − 0.5³)
    Frames(2);
    EXPECT_GT(rt_->localScale().x, 2.0f) << "numeric values follow an overshooting curve";
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2.0f);
}

TEST_F(UIAnimationTest, ColourIsClampedWhileNumbersOvershoot) {
    Image* image = go_->AddComponent<Image>();
    image->set_color(Color(0, 0, 0, 1));
    Anim* a = Anim::Color(image, Color(1, 1, 1, 1), 1.0f);
    a->style = Anim::Style::Custom;
    a->animationCurve = AnimationCurve{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    a->Play();
    // After 5 of 8 frames the same curve gives about 1.035. Unclamped, the channels would go above
    // 1; the colour is held at white instead.
    Frames(5);
    EXPECT_EQ(image->color(), Color(1, 1, 1, 1)) << "past the end the colour stays at the end";
    Frames(3);
    EXPECT_EQ(image->color(), Color(1, 1, 1, 1));
}

TEST_F(UIAnimationTest, ReverseLoopAlternatesForever) {
    int finished = 0;
    Anim* a = Anim::PositionX(rt_, 0, 10, 0.25f);
    a->loopType = Anim::LoopType::Reverse;
    a->OnAnimationFinished = [&](GameObject*) { ++finished; };
    a->Play();
    std::vector<float> ends;
    for (int i = 0; i < 6; ++i) {
        // One run of 0.25 s is two frames, so each sample falls exactly on a turn and alternates
        // between the two ends.
        Frames(2);
        ends.push_back(rt_->anchoredPosition().x);
    }
    EXPECT_EQ(ends, (std::vector<float>{10, 0, 10, 0, 10, 0}));
    EXPECT_EQ(finished, 0) << "looping animations never report an end";
    EXPECT_FALSE(a->isDestroyed);
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(UIAnimationTest, RepeatJumpsBackToAStoredStart) {
    Anim* a = Anim::PositionX(rt_, 0, 10, 0.5f);
    a->loopType = Anim::LoopType::Repeat;
    a->Play();
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 10);
    // The end value is shown for a full frame before the jump. The fifth frame is then the first
    // quarter of the next run, 10 × 0.25 = 2.5, and not another frame at the start value.
    Frames(1);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 2.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 10);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 5);

    // With the start read from the element, a repeat starts where the last run ended.
    GameObject* other = GameObject::Create("other");
    Anim* b = Anim::PositionX(other->transform(), 10, 0.25f);
    b->loopType = Anim::LoopType::Repeat;
    b->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(other->transform()->anchoredPosition().x, 10);
    // The second run goes from 10 to 10, so nothing visibly moves although the animation is still
    // playing. A repeat that should be seen needs a given start.
    Frames(3);
    EXPECT_FLOAT_EQ(other->transform()->anchoredPosition().x, 10);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(UIAnimationTest, DelayedPlayReadsTheStartWhenCalled) {
    rt_->set_anchoredPosition({0, 0});
    Anim* a = Anim::PositionX(rt_, 100, 0.5f);
    a->startDelay = 0.25f;
    // Play stores the start at once but only schedules the run, so IsPlaying stays false until the
    // delay of two frames is over.
    a->Play();
    EXPECT_EQ(a->fromValue, 0);
    EXPECT_FALSE(a->IsPlaying());
    rt_->set_anchoredPosition({50, 0});  // moved by someone else during the delay
    Frames(2);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(rt_->anchoredPosition().x, 50) << "the run has only just started";
    // One of four frames gives 0 + 100 × 0.25 = 25. Reading the start when the delay ended would
    // give 62.5.
    Frames(1);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 25) << "from the value at the call, 0, not 50";
}

TEST_F(UIAnimationTest, StartOnFirstFrameShowsTheStartDuringTheDelay) {
    Anim* a = Anim::ScaleX(rt_, 0, 1, 0.25f);
    a->startDelay = 0.5f;
    // Without this the element would keep its normal scale of 1 during the delay and then jump to
    // 0 when the run starts.
    a->startOnFirstFrame = true;
    a->Play();
    EXPECT_EQ(rt_->localScale().x, 0) << "at once, at the call";
    // Four frames use up the 0.5 s delay, and the two after them are the whole run of 0.25 s.
    Frames(4);
    EXPECT_EQ(rt_->localScale().x, 0);
    Frames(2);
    EXPECT_EQ(rt_->localScale().x, 1);
}

TEST_F(UIAnimationTest, StopPausesAndCallsOffADelayedStart) {
    Anim* a = Anim::PositionX(rt_, 0, 100, 1.0f);
    a->Play();
    Frames(2);
    // Two of eight frames have passed, so the value rests at 25. Stopping does not jump to either
    // end, and it does not remove the animation.
    a->Stop();
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 25);
    EXPECT_FALSE(a->IsPlaying());

    Anim* b = Anim::PositionY(rt_, 0, 100, 1.0f);
    b->startDelay = 0.25f;
    b->Play();
    b->Stop();
    // Six frames would cover the two of the delay and four of the run, taking y to 50. Staying at
    // 0 shows that Stop also cancelled the pending start.
    Frames(6);
    EXPECT_EQ(rt_->anchoredPosition().y, 0);
}

TEST_F(UIAnimationTest, MissingPartsAreReported) {
    GameObject* plain = GameObject::Create("plain");
    Anim* a = Anim::CreateColorAnimation(plain, false, Color::white(), Color::black(), 1);
    // The builder accepts an element without a Graphic; the part is looked for in Play. A missing
    // one is logged with the element's name and the run does not start, then or in later frames.
    a->Play();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(log().Contains(
        LogType::Error, "[UIAnimation] Cannot play Color animation on plain: it has no Graphic."));
    Frames(2);
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(UIAnimationTest, AnAddedGroupDoesNotCatchInputAndGoesWhenOpaque) {
    Anim* a = Anim::Alpha(go_, 0, 1, 0.25f);
    a->Play();
    CanvasGroup* group = go_->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(a->canvasGroupAdded);
    // A group added just for the fade must not change how the element reacts to input, so its
    // raycast blocking is switched off.
    EXPECT_FALSE(group->blocksRaycasts());
    // Two frames complete the fade, and the third leaves time for the removals to be carried out.
    Frames(3);
    EXPECT_EQ(go_->GetComponent<CanvasGroup>(), nullptr) << "removed with the animation";

    // The element's own group is used and kept.
    GameObject* owner = GameObject::Create("owner");
    CanvasGroup* own = owner->AddComponent<CanvasGroup>();
    Anim* b = Anim::Alpha(owner, 0.5f, 0.25f);
    b->Play();
    // canvasGroupAdded tells an added group from the element's own. Here it is false, so the group
    // is left in place and its raycast setting is untouched.
    EXPECT_FALSE(b->canvasGroupAdded);
    Frames(3);
    EXPECT_EQ(owner->GetComponent<CanvasGroup>(), own);
    EXPECT_TRUE(own->blocksRaycasts());
}

TEST_F(UIAnimationTest, AFadeOutKeepsItsGroupSoTheElementStaysHidden) {
    // The Ref is taken directly from the builder because the animation destroys itself at the end,
    // and the last check needs to see that.
    Ref<Anim> out(Anim::Alpha(go_, 0, 0.25f));
    out->Play();
    Frames(3);
    CanvasGroup* group = go_->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "removing it would show the element again";
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(out);

    // The next fade that ends opaque takes the leftover group away.
    Anim* in = Anim::Alpha(go_, 1, 0.25f);
    in->Play();
    // This animation did not add the group, the earlier fade did, yet it is still recognised as an
    // added one. That is what allows it to be removed now that the fade ends at 1.
    EXPECT_TRUE(in->canvasGroupAdded);
    Frames(3);
    EXPECT_EQ(go_->GetComponent<CanvasGroup>(), nullptr);
    // The component that goes with an added group must disappear together with it, leaving the
    // element as it was before the first fade.
    EXPECT_EQ(go_->GetComponent<Orlune::UIAnimationAddedGroup>(), nullptr);
}

TEST_F(UIAnimationTest, KeptAnimationsOnlyWhenNotDestroyedOnFinish) {
    int finished = 0;
    Anim* a = Anim::PositionX(rt_, 30, 0.25f);
    a->destroyOnFinish = false;
    a->OnAnimationFinished = [&](GameObject*) { ++finished; };
    a->Play();
    // The run ends after two frames; the third shows that a kept animation reports its finish once
    // and does not go on reporting it.
    Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a->isDestroyed);
    EXPECT_EQ(Anim::GetUIAnimation(go_, Anim::Type::PositionX), a) << "reused by the next builder";
}

TEST_F(UIAnimationTest, GroupsByIdAndRemovingAll) {
    Anim* x = Anim::PositionX(rt_, 0, 100, 1.0f);
    Anim* y = Anim::PositionY(rt_, 0, 100, 1.0f);
    Anim* s = Anim::ScaleX(rt_, 1, 2, 1.0f);
    x->id = y->id = "move";
    s->id = "grow";
    // The result lists the matching animations in the order they were added, and the comparison
    // depends on that order.
    EXPECT_EQ(Anim::GetAnimationsById(go_, "move"), (std::vector<Anim*>{x, y}));
    EXPECT_EQ(Anim::GetAnimation(go_, Anim::Type::ScaleX), s);
    Anim::PlayAllById(go_, "move");
    EXPECT_TRUE(x->IsPlaying());
    EXPECT_FALSE(s->IsPlaying());
    Frames(2);
    Anim::StopAllById(go_, "move");
    EXPECT_FALSE(y->IsPlaying());
    // x and y were stopped after two of eight frames and keep 25 while s runs alone for two
    // frames, reaching 1 + 0.25 = 1.25.
    s->Play();
    Frames(2);
    Anim::DestroyAllAnimations(go_);
    // The flags are set as soon as DestroyAllAnimations returns, so they are read before the next
    // frame. After the frames below, x, y and s are not used any more.
    EXPECT_TRUE(x->isDestroyed && y->isDestroyed && s->isDestroyed);
    Frames(2);
    EXPECT_TRUE(go_->GetComponents<Anim>().empty());
    EXPECT_EQ(rt_->anchoredPosition(), Vector2(25, 25)) << "values stay where they were";
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.25f);
}

TEST_F(UIAnimationTest, PlayOnStart) {
    // Here the component is added by hand instead of through a builder, so its fields have to be
    // filled in before the first frame, which is when playOnStart is acted on.
    Anim* a = go_->AddComponent<Anim>();
    a->type = Anim::Type::RotationZ;
    a->fromValue = 0;
    a->toValue = 90;
    a->duration = 0.5f;
    a->playOnStart = true;
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 45)
        << "started in the first frame, before its first update";
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesIn) {
    Text* text = go_->AddComponent<Text>();
    text->set_text("old");
    text->set_color(Color(0.2f, 0.4f, 0.6f, 0.3f));
    // The time covers both halves: two frames to fade the old text out and two to fade the new one
    // in. Each check below is therefore one frame, or half of a fade, apart.
    ShellAnim::SwapText(text, "new", 0.5f);
    Frames(1);
    EXPECT_EQ(text->text(), "old");
    // The text's own alpha of 0.3 is not the starting point. OutCubic(0.5) is 1 − 0.5³ = 0.875, so
    // the old text is at 0.125 after one frame.
    EXPECT_NEAR(text->color().a, 1 - Easing::OutCubic(0.5f), 1e-5f)
        << "from full opacity, easing out";
    EXPECT_FLOAT_EQ(text->color().r, 0.2f);
    Frames(1);
    // The text changes in the frame where the alpha reaches 0, so the change itself is not
    // visible.
    EXPECT_EQ(text->text(), "new");
    EXPECT_EQ(text->color().a, 0);
    Frames(1);
    EXPECT_NEAR(text->color().a, Easing::OutCubic(0.5f), 1e-5f);
    Frames(1);
    // The swap ends at full opacity, not at the earlier 0.3, while red, green and blue are kept.
    EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
