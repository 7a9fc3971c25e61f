// FingerTest.cpp: the shipped hand and its clips, the hand pool, the gesture primitives'
// timing, clips and callbacks, chains with loops, and several tutorials sharing the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiFixture.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerManager.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/FingerUtils.h"
#include "shell/finger/SkeletonJson.h"
#include "shell/finger/TutorialPrimitives.h"

using namespace Platform;
using namespace Orlune;

namespace {

// Follows the tutorial hand from its data up to whole tutorials. The first tests load the skeleton
// document and sample its clips directly, with no engine running. The FingerTest cases then set up
// FingerManager, whose state is static and shared: a tutorial takes a hand from its pool when
// built, Play starts the primitives on it, stepped frames drive clips, movement and callbacks, and
// stopping or finishing hands it back. FingerManager::Init must therefore come before a hand or a
// clip length is asked for.
const std::string kNotInitialised =
    "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once";

// The fingertip's place in the hand's own units after `seconds` of a clip.
Vector2 TipAfter(const SkeletonData& hand, const std::string& clip, float seconds) {
    std::vector<BonePose> pose;
    std::vector<Affine2D> world;
    // Sample fills the bones' poses for that time and WorldTransforms combines them down the
    // hierarchy, so the tip also follows motion keyed on parent bones. The clip is dereferenced
    // unchecked: callers must pass a name the hand has.
    hand.Sample(*hand.FindClip(clip), seconds, pose);
    hand.WorldTransforms(pose, world);
    // The index fingertip: the top of the distal segment's capsule.
    const int tip = hand.FindBone("index2");
    return world[tip].Apply({0, 36});
}

float RootScaleAt(const SkeletonData& hand, const std::string& clip, float seconds) {
    std::vector<BonePose> pose;
    hand.Sample(*hand.FindClip(clip), seconds, pose);
    return pose[hand.FindBone("root")].scale.x;
}

}  // namespace

// --- The shipped hand ---

TEST(HandClipsTest, EveryNamedClipExistsWithALengthAndNoneIsNoClip) {
    SkeletonReadResult read = LoadSkeleton(FingerManager::kHandPath);
    ASSERT_TRUE(read.data) << read.error;
    // Walking the enum by number means that an animation added to it without a clip of the same
    // name fails here.
    for (int i = 0; i < kFingerAnimationCount; ++i) {
        const auto name = std::string(FingerAnimationName(static_cast<FingerAnimations>(i)));
        const SkeletonClip* clip = read.data->FindClip(name);
        if (name == "None") {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->duration, 0.1f) << name;
        EXPECT_LE(clip->duration, 2.0f) << name;
    }
}

TEST(HandClipsTest, TheClipsMoveTheHandAsTheirNamesSay) {
    SkeletonReadResult read = LoadSkeleton(FingerManager::kHandPath);
    ASSERT_TRUE(read.data) << read.error;
    const SkeletonData& hand = *read.data;
    // Pressing clips shrink the hand toward the screen (scale below 1) and come back.
    for (const char* press : {"Tap", "Double_Tap", "Tap_Scaling"}) {
        const float length = hand.FindClip(press)->duration;
        float least = 1;
        for (float t = 0; t <= length; t += 0.05f)
            least = std::min(least, RootScaleAt(hand, press, t));
        EXPECT_LT(least, 0.9f) << press;
        EXPECT_NEAR(RootScaleAt(hand, press, length), 1, 1e-3f) << press;
    }
    // These three form press, hold and release: the first must end pressed and the second stay
    // pressed, or the hand would jump between them.
    EXPECT_LT(RootScaleAt(hand, "Tap_Down", 1), 0.9f);
    EXPECT_LT(RootScaleAt(hand, "Tap_Down_Idle", 0.5f), 0.9f);
    EXPECT_NEAR(RootScaleAt(hand, "Tap_Up", 1), 1, 1e-3f);

    // Swipes carry the fingertip in their direction; stationary ones leave it in place.
    const Vector2 rest = TipAfter(hand, "Idle", 0);
    struct Move {
        const char* clip;
        Vector2 direction;
    } moves[] = {{"Swipe_Up", {0, 1}},    {"Swipe_Down", {0, -1}}, {"Swipe_Left", {-1, 0}},
                 {"Swipe_Right", {1, 0}}, {"Point_Up", {0, 1}},    {"Point_Down", {0, -1}},
                 {"Point_Left", {-1, 0}}, {"Point_Right", {1, 0}}};
    for (const Move& m : moves) {
        const float length = hand.FindClip(m.clip)->duration;
        // rfind with start 0 can match at the front alone, so this is a prefix test: Swipe_Up
        // gives 0, Point_Up gives npos.
        const bool swipe = std::string(m.clip).rfind("Swipe", 0) == 0;
        const Vector2 d =
            TipAfter(hand, m.clip, swipe ? length * 0.9f : length / 2) - TipAfter(hand, m.clip, 0);
        // The dot product with a unit direction keeps the part of the move along it: for
        // Swipe_Left a move of (-250, 10) gives 250, and a move the wrong way comes out negative.
        const float along = d.x * m.direction.x + d.y * m.direction.y;
        EXPECT_GT(along, swipe ? 200.0f : 15.0f) << m.clip;
    }
    for (const char* still : {"Swipe_Up_Stationary", "Swipe_Left_Stationary"}) {
        const Vector2 d = TipAfter(hand, still, 0.5f) - rest;
        EXPECT_LT(std::hypot(d.x, d.y), 40.0f) << still;
    }
    // A shake swings to both sides; twists turn the hand their way.
    float left = 0, right = 0;
    // Both extremes start at 0, so a shake to one side leaves the other at 0 and fails its check.
    for (float t = 0; t <= hand.FindClip("Shake")->duration; t += 0.02f) {
        const float x = TipAfter(hand, "Shake", t).x - rest.x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_LT(left, -10);
    EXPECT_GT(right, 10);
    std::vector<BonePose> pose;
    // Positive angles turn anticlockwise, so the clockwise clip has to be below -30 on the first
    // bone by 0.9 s.
    hand.Sample(*hand.FindClip("Twist_ClockWise"), 0.9f, pose);
    EXPECT_LT(pose[0].rotation, -30);
    hand.Sample(*hand.FindClip("Twist_AntiClockWise"), 0.9f, pose);
    EXPECT_GT(pose[0].rotation, 30);
}

TEST(SkeletonJsonTest, BrokenDocumentsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"bones": []})", "the document has no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})",
         "bone 'a' names a parent that is not before it"},
        {R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"z": {}}}}})",
         "clip 'C' keys the missing bone 'z'"},
        {R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"a": {"rotate": [[0, 1, "Wobbly"]]}}}}})",
         "clip 'C', bone 'a': unknown ease 'Wobbly'"},
        {R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"a": {"translate": [[0, 1]]}}}}})",
         "clip 'C', bone 'a': a key is not [time, values..., ease]"},
        {R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"a": {"rotate": [[1, 0], [0, 1]]}}}}})",
         "clip 'C', bone 'a': keys are not in time order"},
    };
    for (const Case& c : cases) {
        SkeletonReadResult r = ReadSkeleton(c.json);
        EXPECT_EQ(r.data, nullptr) << c.json;
        EXPECT_EQ(r.error, c.error) << c.json;
    }
    // The first key has no ease and is still accepted, so the name is optional; the second key
    // sits at 0.4 and is the one read back below.
    SkeletonReadResult ok = ReadSkeleton(
        R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"a": {"rotate": [[0, 0], [0.4, 9, "OutBack"]]}}}}})");
    ASSERT_TRUE(ok.data) << ok.error;
    EXPECT_FLOAT_EQ(ok.data->FindClip("C")->duration, 0.4f) << "the last key gives the length";
    EXPECT_EQ(ok.data->FindClip("C")->timelines[0].rotate[1].ease, Ease::OutBack);
}

// --- Hands, primitives and tutorials ---

class FingerTest : public TestSupport::UiFixture {
protected:
    // Init comes after the canvas because it is given the canvas's transform. Doing it in the
    // constructor also means the clip lengths are ready when a test body builds its table of
    // cases.
    FingerTest() {
        canvas_ = MakeCanvas();
        FingerManager::Init(canvas_->transform());
    }
    // This body runs before the base fixture is destroyed, so the static manager is reset first
    // and the next test does not inherit this canvas.
    ~FingerTest() override { FingerManager::Init(nullptr, nullptr); }

    RectTransform* Target(Vector2 at) {
        return MakeRect(canvas_->gameObject(), "target", {100, 100}, at);
    }
    // Runs frames until `done` or the time is up; the seconds it took.
    float RunUntil(const std::function<bool()>& done, float limit = 30) {
        // The condition is asked before each step, so one already met returns 0 without running a
        // frame. The time is counted at 1/60 s a step, not read from the engine, and a condition
        // that stays false turns the call into a plain run of limit seconds.
        float t = 0;
        while (!done() && t < limit) {
            engine().Step();
            t += 1.0f / 60;
        }
        return t;
    }

    Canvas* canvas_ = nullptr;
};

// The lengths are compared with a second, separate read of the same document, which ties them to
// the clips of the shipped hand.
TEST_F(FingerTest, ClipLengthsAreMeasuredFromTheHandAndWithoutItTheErrorSaysSo) {
    SkeletonReadResult read = LoadSkeleton(FingerManager::kHandPath);
    ASSERT_TRUE(read.data);
    EXPECT_FLOAT_EQ(FingerUtils::TAP_ANIM_LENGTH, read.data->FindClip("Tap")->duration);
    EXPECT_FLOAT_EQ(FingerUtils::SWIPE_ANIM_LEENGTH, read.data->FindClip("Swipe_Up")->duration);
    EXPECT_FLOAT_EQ(FingerUtils::WIPE_ANIM_LENGTH, read.data->FindClip("Wipe")->duration);
    EXPECT_FLOAT_EQ(FingerUtils::INFINITY_LENGTH, 1000);

    FingerManager::Init(nullptr, nullptr);
    log().Clear();
    EXPECT_EQ(FingerUtils::GetAnimationLength("Tap"), 0);
    EXPECT_TRUE(log().Contains(LogType::Error, kNotInitialised));
    EXPECT_EQ(FingerManager::GetAvaliableFinger(), nullptr);
}

// Taking a hand marks it as in use, which is why the second call has to make another. Release
// frees a, and the next call takes it again, so both are in use when b is destroyed: c is new, and
// the list counts a and c.
TEST_F(FingerTest, HandsAreTakenFreedAndReused) {
    Finger* a = FingerManager::GetAvaliableFinger();
    Finger* b = FingerManager::GetAvaliableFinger();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->avaliable);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "a new hand starts hidden";
    a->Release();
    EXPECT_EQ(FingerManager::GetAvaliableFinger(), a);
    // A destroyed hand is dropped and replaced.
    Object::DestroyImmediate(b->gameObject());
    Finger* c = FingerManager::GetAvaliableFinger();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(FingerManager::fingerList().size(), 2u);

    log().Clear();
    c->skeleton = nullptr;
    c->SetAnimation(FingerAnimations::Tap);
    EXPECT_TRUE(log().Contains(LogType::Error, "SetAnimation: Anim is null"));
}

// The loop flag belongs to the last clip given: with a second clip the first plays once and the
// second loops, and with None as the second the first loops itself.
TEST_F(FingerTest, SetAnimationPlaysTheFirstClipThenLoopsTheSecond) {
    Finger* f = FingerManager::GetAvaliableFinger();
    f->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
    EXPECT_EQ(f->skeleton->currentClip(), "Tap_Down");
    EXPECT_FALSE(f->skeleton->currentLoops());
    f->skeleton->Advance(FingerUtils::TAP_DOWN_ANIM_LENGTH + 0.01f);
    EXPECT_EQ(f->skeleton->currentClip(), "Tap_Down_Idle");
    EXPECT_TRUE(f->skeleton->currentLoops());
    f->SetAnimation(FingerAnimations::Tap, FingerAnimations::None, true);
    EXPECT_TRUE(f->skeleton->currentLoops());
    f->SetAnimation(FingerAnimations::None);
    EXPECT_EQ(f->skeleton->currentClip(), "") << "None plays nothing";
}

// The wait lies between 0.5 and 1.0 s. At 0.45 s it cannot have ended, and at 0.45 + 0.6 = 1.05 s
// it must have, whatever time was picked.
TEST_F(FingerTest, ADelayedAnimationStartsWithinItsBounds) {
    Finger* f = FingerManager::GetAvaliableFinger();
    f->Show();
    f->SetAnimation(FingerAnimations::Idle);
    f->SetAnimationDelayed(FingerAnimations::Shake, FingerAnimations::None, true, 0.5f, 1.0f);
    engine().RunFor(0.45f);
    EXPECT_EQ(f->skeleton->currentClip(), "Idle");
    engine().RunFor(0.6f);
    EXPECT_EQ(f->skeleton->currentClip(), "Shake");
    // Hiding the hand cancels a wait still running.
    f->SetAnimationDelayed(FingerAnimations::Wipe, FingerAnimations::None, true, 0.2f, 0.2f);
    f->Hide();
    f->Show();
    // Outlasts the 0.2 s wait, so a timer that survived Hide would have switched the clip to Wipe
    // by now.
    engine().RunFor(0.5f);
    EXPECT_EQ(f->skeleton->currentClip(), "Shake");
}

// Each primitive, alone in a tutorial, twice: its clip, when it completes and its callbacks.
TEST_F(FingerTest, PrimitivesTimeTheirGesturesAndCallBack) {
    // q lies 400 to the right of p and 500 above it, and the swipe between them is expected to use
    // the upward clip.
    const Vector3 p{300, 400, 0}, q{700, 900, 0};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TutorialPrimitiveBase>()> make;
        const char* clip;  // right after Play
        float length;      // one loop
    } cases[] = {
        {"Tap", [&] { return std::make_shared<Tap>(p, false); }, "Tap",
         FingerUtils::TAP_ANIM_LENGTH},
        {"Tap scaling", [&] { return std::make_shared<Tap>(p, true); }, "Tap_Scaling",
         FingerUtils::TAP_ANIM_LENGTH},
        {"TapNHold", [&] { return std::make_shared<TapNHold>(p, 0.5f); }, "Tap_Down", 0.5f},
        {"Drag",
         [&] {
             return std::make_shared<Drag>(std::vector<Vector3>{p, q}, 0.8f);
         },
         "Tap_Down_Idle", 0.8f},
        {"DoubleTap", [&] { return std::make_shared<DoubleTap>(p, false); }, "Double_Tap",
         FingerUtils::DOUBLE_TAP_ANIM_LENGTH},
        {"DragNDrop", [&] { return std::make_shared<DragNDrop>(p, q, 0.5f); }, "Tap_Down",
         FingerUtils::TAP_DOWN_ANIM_LENGTH + 0.5f + FingerUtils::TAP_UP_ANIM_LENGTH},
        {"Point", [&] { return std::make_shared<Point>(p, Directions::Left); }, "Point_Left",
         FingerUtils::POINT_ANIM_LENGTH},
        {"Shake", [&] { return std::make_shared<Shake>(p); }, "Shake",
         FingerUtils::SHAKE_ANIM_LENGTH},
        {"Swipe", [&] { return std::make_shared<Swipe>(p, Directions::Up); }, "Swipe_Up",
         FingerUtils::SWIPE_ANIM_LEENGTH},
        {"Swipe between", [&] { return std::make_shared<Swipe>(p, q); }, "Swipe_Up_Stationary",
         FingerUtils::SWIPE_ANIM_LEENGTH},
        {"Twist", [&] { return std::make_shared<Twist>(p, RotationType::CounterClockWise); },
         "Twist_AntiClockWise", FingerUtils::TWIST_ANIM_LENGTH},
        {"Wipe", [&] { return std::make_shared<Wipe>(p); }, "Wipe", FingerUtils::WIPE_ANIM_LENGTH},
        {"Zoom", [&] { return std::make_shared<Zoom>(p, ZoomType::Out); }, "Zoom_Out",
         FingerUtils::ZOOM_ANIM_LENGTH},
    };
    for (const Case& c : cases) {
        std::shared_ptr<TutorialPrimitiveBase> primitive = c.make();
        // The callbacks hold references to these locals, so they are declared before the tutorial
        // that fires them and outlive it.
        std::vector<std::string> calls;
        int updates = 0;
        primitive->SetLoops(2)
            .SetDelay(0.25f)
            .OnStart([&] { calls.push_back("start"); })
            .OnStepComplete([&] { calls.push_back("step"); })
            .OnUpdate([&] { ++updates; })
            .OnComplete([&] { calls.push_back("complete"); });
        FingerTutorial tutorial(primitive);
        Finger* hand = tutorial.GetFinger();
        ASSERT_NE(hand, nullptr) << c.name;
        // No frame runs between Play and the next three checks: the hand is shown, placed and
        // playing its clip at once, even though the primitive has a delay of 0.25 s.
        tutorial.Play();
        EXPECT_TRUE(hand->gameObject()->activeSelf()) << c.name;
        EXPECT_EQ(hand->skeleton->currentClip(), c.clip) << c.name;
        EXPECT_EQ(hand->transform()->position(), p) << c.name << ": the hand starts on the target";
        const float took = RunUntil([&] { return !tutorial.IsPlaying(); });
        // The delay counts once and not for each loop: a hold of 0.5 s takes 0.25 + 2 * 0.5 = 1.25
        // s. The tolerance is two and a half frames, about 0.042 s, for ends that fall between
        // frames.
        EXPECT_NEAR(took, 0.25f + 2 * c.length, 2.5f / 60) << c.name;
        EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete"})) << c.name;
        EXPECT_GT(updates, 10) << c.name;
        EXPECT_TRUE(hand->avaliable) << c.name << ": a single primitive's end stops the tutorial";
        EXPECT_FALSE(hand->gameObject()->activeSelf()) << c.name;
    }
    // The moving gestures end on their last point.
    auto drag = std::make_shared<Drag>(std::vector<Vector3>{p, q, {100, 100, 0}}, 0.6f);
    std::vector<int> waypoints;
    drag->OnWayPointChange([&](int i) { waypoints.push_back(i); });
    Vector3 last;
    // Read inside the callback, where the gesture has just ended, and not after the tutorial has
    // stopped and released the hand.
    drag->OnComplete([&] { last = drag->finger->transform()->position(); });
    FingerTutorial t(drag);
    t.Play();
    RunUntil([&] { return !t.IsPlaying(); });
    EXPECT_NEAR(last.x, 100, 0.5f);
    EXPECT_NEAR(last.y, 100, 0.5f);
    EXPECT_EQ(waypoints.back(), 2);
}

// PlaceAt before Play gives the hand a known place, which shows that Play does not move it when
// there is no first point. The 0.5 s still pass.
TEST_F(FingerTest, ADragWithoutPointsKeepsItsTimeAndLeavesTheHandWhereItIs) {
    auto drag = std::make_shared<Drag>(std::vector<Vector3>{}, 0.5f);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[Drag] A drag was made without positions: the hand stays put."));
    FingerTutorial tutorial(drag);
    tutorial.GetFinger()->PlaceAt({10, 20, 0});
    tutorial.Play();
    const float took = RunUntil([&] { return !tutorial.IsPlaying(); });
    EXPECT_NEAR(took, 0.5f, 2.5f / 60);
    EXPECT_EQ(tutorial.GetFinger()->transform()->position(), Vector3(10, 20, 0));
}

// Tap takes the target's position when it is built, so moving the rectangle afterwards has no
// effect; following a moved target takes a new primitive.
TEST_F(FingerTest, TargetsThatMoveLaterDoNotMoveTheGesture) {
    RectTransform* target = Target({-200, 100});
    const Vector3 before = target->position();
    auto tap = std::make_shared<Tap>(target, false);
    target->set_anchoredPosition({300, -500});
    FingerTutorial tutorial(tap);
    tutorial.Play();
    EXPECT_EQ(tutorial.GetFinger()->transform()->position(), before);
}

TEST_F(FingerTest, AChainPlaysItsPrimitivesInOrderForItsLoopsThenFreesTheHand) {
    const Vector3 a{200, 300, 0}, b{500, 300, 0}, c{800, 600, 0};
    auto hold = std::make_shared<TapNHold>(a, 0.3f);
    // With the delay counted in each round, a round lasts 2 + 0.3 + 1 = 3.3 s and three take 9.9
    // s, well under the 60 s allowed below.
    hold->SetDelay(2);
    auto drag = std::make_shared<Drag>(std::vector<Vector3>{a, b, c}, 1.0f);
    std::vector<std::string> order;
    hold->OnStart([&] { order.push_back("hold"); });
    drag->OnStart([&] { order.push_back("drag"); });
    FingerTutorial tutorial(std::vector<std::shared_ptr<TutorialPrimitiveBase>>{hold, drag});
    int completed = 0;
    // These loops repeat the whole chain, unlike a primitive's own, and the completion callback
    // comes after the last round and not after each.
    tutorial.SetLoops(3).OnComplete([&] { ++completed; });
    Finger* hand = tutorial.GetFinger();
    tutorial.Play();

    RunUntil([&] { return !tutorial.IsPlaying(); }, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"hold", "drag", "hold", "drag", "hold", "drag"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(hand->avaliable);
    EXPECT_FALSE(hand->gameObject()->activeSelf());

    // Played again, the chain starts over from its first primitive with its loops.
    order.clear();
    tutorial.Play();
    EXPECT_EQ(tutorial.ActivePrimitive(), hold.get());
    // Stops as soon as the drag has started, so that NextStep cuts it short; the drag is the last
    // primitive, so the chain wraps round to the hold while rounds remain.
    RunUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"hold", "drag"}));
    tutorial.NextStep();
    EXPECT_EQ(tutorial.ActivePrimitive(), hold.get()) << "the drag cut short starts the next round";
}

TEST_F(FingerTest, AnEndlessTapOnlyEndsWhenStopped) {
    auto tap = std::make_shared<Tap>(Vector3{100, 100, 0}, false);
    tap->SetLoops(-1);
    int steps = 0;
    tap->OnStepComplete([&] { ++steps; });
    FingerTutorial tutorial(tap);
    tutorial.Play();
    RunUntil([] { return false; }, 10);
    EXPECT_TRUE(tutorial.IsPlaying());
    // In 10 s a clip of, say, 0.8 s completes 12 times; the check allows one fewer because loops
    // end on frames.
    EXPECT_GE(steps, static_cast<int>(10 / FingerUtils::TAP_ANIM_LENGTH) - 1);
    tutorial.Stop();
    EXPECT_FALSE(tutorial.IsPlaying());
    EXPECT_TRUE(tutorial.GetFinger()->avaliable);
    const int stopped = steps;
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(steps, stopped);
}

TEST_F(FingerTest, TwoTutorialsAtOnceHaveTheirOwnHands) {
    auto first =
        std::make_shared<FingerTutorial>(std::make_shared<Tap>(Vector3{100, 100, 0}, false));
    auto second = std::make_shared<FingerTutorial>(
        std::make_shared<Drag>(std::vector<Vector3>{{500, 500, 0}, {900, 500, 0}}, 2.0f));
    ASSERT_NE(first->GetFinger(), second->GetFinger());
    first->Primitives()[0]->SetLoops(-1);
    first->Play();
    second->Play();
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(first->GetFinger()->transform()->position(), Vector3(100, 100, 0));
    // Half of the 2 s drag from 500 to 900 is 700. It covers 200 units a second, about 3.3 a
    // frame, so 10 leaves room for three frames.
    EXPECT_NEAR(second->GetFinger()->transform()->position().x, 700, 10);
    EXPECT_EQ(first->GetFinger()->skeleton->currentClip(), "Tap");
    EXPECT_EQ(second->GetFinger()->skeleton->currentClip(), "Tap_Down_Idle");

    // After one is stopped, the next tutorial built reuses its hand.
    Finger* freed = first->GetFinger();
    first->Stop();
    FingerTutorial third(std::make_shared<Shake>(Vector3{0, 0, 0}));
    EXPECT_EQ(third.GetFinger(), freed);
}

TEST_F(FingerTest, AStoppedTutorialPlayedAgainTakesAHandOfItsOwn) {
    auto tap = std::make_shared<Tap>(Vector3{100, 100, 0}, false);
    tap->SetLoops(-1);
    FingerTutorial stopped(tap);
    stopped.Play();
    Finger* old = stopped.GetFinger();
    stopped.Stop();
    // Its hand goes to another tutorial, which is playing.
    auto drag = std::make_shared<Drag>(std::vector<Vector3>{{500, 500, 0}, {900, 500, 0}}, 5.0f);
    FingerTutorial other(drag);
    // Sets the scene: unless the stopped tutorial's hand really went to the other one, the checks
    // below would prove nothing.
    ASSERT_EQ(other.GetFinger(), old);
    other.Play();
    RunUntil([] { return false; }, 0.5f);

    stopped.Play();
    EXPECT_NE(stopped.GetFinger(), old);
    EXPECT_FALSE(stopped.GetFinger()->avaliable);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(old->skeleton->currentClip(), "Tap_Down_Idle")
        << "the other's hand keeps its gesture";
    // After two runs of 0.5 s the drag, 400 units in 5 s, has gone about 80 units, to 580. A hand
    // seized by the replayed tap would stand at 100.
    EXPECT_GT(old->transform()->position().x, 550);
    EXPECT_EQ(stopped.GetFinger()->transform()->position(), Vector3(100, 100, 0));
}

TEST_F(FingerTest, HidingKeepsOneTimerThatStopKills) {
    auto tap = std::make_shared<Tap>(Vector3{100, 100, 0}, false);
    tap->SetLoops(-1);
    FingerTutorial tutorial(tap);
    int hiddenFrames = 0;
    tutorial.OnUpdate([&] { ++hiddenFrames; });
    tutorial.Play();
    engine().Step();
    const int before = Tweens::ActiveCount();
    // Two calls in a row: the second must not add a timer to that of the first, or the count below
    // would grow by one.
    tutorial.Hide();
    tutorial.Hide();
    engine().Step();
    engine().Step();
    EXPECT_FALSE(tutorial.GetFinger()->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial.HideTweenActive());
    EXPECT_EQ(Tweens::ActiveCount(), before) << "one hide timer in place of the tap's";
    // Three frames have run and the count is 2: the one before Hide is not counted.
    EXPECT_EQ(hiddenFrames, 2);
    tutorial.Stop();
    EXPECT_FALSE(tutorial.HideTweenActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    tutorial.Play();
    // Pause freezes the clip through the skeleton's time scale; Show sets it back to 1 and
    // resumes.
    tutorial.Pause();
    EXPECT_EQ(tutorial.GetFinger()->skeleton->timeScale, 0);
    tutorial.Show();
    EXPECT_TRUE(tutorial.IsPlaying());
    EXPECT_EQ(tutorial.GetFinger()->skeleton->timeScale, 1);
}

// KillAll is checked on a tutorial given to Register by hand. The local shared pointer keeps it
// alive, so its state can be read after the kill.
TEST_F(FingerTest, KillAllStopsTheRegisteredTutorials) {
    auto tutorial = std::make_shared<FingerTutorial>(std::make_shared<Shake>(Vector3{}));
    FingerManager::Register(tutorial);
    tutorial->Play();
    FingerManager::KillAll();
    EXPECT_FALSE(tutorial->IsPlaying());
    EXPECT_TRUE(tutorial->GetFinger()->avaliable);
}
