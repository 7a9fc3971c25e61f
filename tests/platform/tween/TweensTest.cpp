// TweensTest.cpp: the tweening service in the frame loop: timing, loops, time bases, sequences,
// kills and targets that go away.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Frames of 1/8 s keep the arithmetic exact.
class TweensTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        // Uses the backend at once, so the engine must already exist when SetUp runs.
        backend().set_frameStep(0.125);
        go_ = GameObject::Create("target");
        rt_ = go_->transform();
    }
    // Each frame is 0.125 s of real time, so 4 frames are half a second and 8 a full one. The
    // expected values below are counted this way.
    void Frames(int n) { engine().RunFrames(n); }

    GameObject* go_ = nullptr;
    RectTransform* rt_ = nullptr;
};

// --- Single tweens ---

TEST_F(TweensTest, RotationGoesBeyondAFullTurnAndCompletesOnce) {
    int completed = 0;
    // Three full turns in 8 frames are 135 degrees a frame, 540 after four. Without Beyond360 the
    // rotation would take the short way, and 1080 is the same angle as 0.
    TweenHandle t = Tweens::Rotate(rt_, 1080, 1.0f, RotateMode::Beyond360)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completed; });
    EXPECT_EQ(rt_->localRotationZ(), 0) << "a new tween first moves on the next frame";
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 540);
    EXPECT_TRUE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 1080);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive()) << "killed once complete";
    // More frames after the end show that the completion callback is not repeated.
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ShortestRotationTakesTheShortWayRound) {
    rt_->set_localRotationZ(350);
    // From 350 to 10 is -340 degrees, which is shortened to +20. The angle is not wrapped on the
    // way, so it reads 360 half way and 370 at the end.
    Tweens::Rotate(rt_, 10, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 360);
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localRotationZ(), 370);  // the same angle as 10, reached through +20
}

TEST_F(TweensTest, EasedValuesFollowTheEasing) {
    Tweens::Scale(rt_, 2.0f, 1.0f).SetEase(Ease::OutBack);
    Frames(4);
    // The scale goes from 1 to 2, a distance of 1, so the eased factor is added directly to the
    // start: 1 + 1.0877 = 2.0877, already past the end value.
    EXPECT_NEAR(rt_->localScale().x, 1.0f + Easing::Evaluate(Ease::OutBack, 0.5f), 1e-5f);
    Frames(2);
    // At t = 0.75 the easing gives about 1.064, hence a scale of about 2.064 before it settles on
    // 2.
    EXPECT_GT(rt_->localScale().x, 2.0f) << "back easing overshoots the end value";
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2.0f);
    // A single number scales all axes, z included.
    EXPECT_FLOAT_EQ(rt_->localScale().z, 2.0f);
}

TEST_F(TweensTest, PositionsAnchoredLocalAndWorld) {
    Tweens::AnchorPos(rt_, {100, -40}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(rt_->anchoredPosition(), Vector2(50, -20));
    Frames(2);
    EXPECT_EQ(rt_->anchoredPosition(), Vector2(100, -40));

    GameObject* child = GameObject::Create("child", go_);
    // No easing is set here, so only the end of the movement is checked, not the way there.
    Tweens::MoveLocal(child->transform(), {10, 0, 0}, 0.25f);
    Frames(2);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(10, 0, 0));
    // Move works in world space while the child hangs under a parent that was itself moved to
    // (100, -40); the local position has to make up for that, so the result is compared with a
    // tolerance.
    Tweens::Move(child->transform(), {0, 0, 0}, 0.25f);
    Frames(2);
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, 0, 1e-4f);
}

TEST_F(TweensTest, FloatAndColourThroughGetterAndSetter) {
    float value = 2;
    // The getter supplies the start value 2, and half way to 6 is 4. Both lambdas refer to locals,
    // which must outlive the tween.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 6.0f, 0.5f)
        .SetEase(Ease::Linear);
    Color color = Color::white();
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 1, 1, 0), 0.5f)
        .SetEase(Ease::InBack);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 4);
    // InBack is about -0.088 at half time, so alpha would be 1 + 0.088 without the limit.
    EXPECT_LE(color.a, 1.0f) << "colours stay in range while the easing swings past the start";
    Frames(2);
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_EQ(color, Color(1, 1, 1, 0));
}

TEST_F(TweensTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
    int completed = 0;
    // Even without a duration nothing happens at creation; the jump and the completion both wait
    // for the next frame.
    Tweens::Scale(rt_, 3.0f, 0).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(rt_->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    // The delay takes two frames, and the start value is read only when it is over.
    Tweens::AnchorPos(rt_, {100, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        ++started;
    });
    Frames(1);
    rt_->set_anchoredPosition({60, 0});  // moved by someone else during the delay
    Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(rt_->anchoredPosition().x, 60) << "the delay ended exactly at this frame";
    Frames(2);
    // From the 60 found at the end of the delay, half of the remaining 40 has been covered: 60 +
    // 20 = 80.
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 80);

    // The first tween is still running and ends on these same two frames at 100. The value seen is
    // 10, half way from 20 to 0, so the tween made later writes last.
    Tweens::AnchorPos(rt_, {0, 0}, 0.5f).SetEase(Ease::Linear).SetStartValue(Vector3(20, 0, 0));
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 10) << "a given start value is used instead";
}

// --- Loops ---

TEST_F(TweensTest, RestartLoopsJumpBackAndCountSteps) {
    std::vector<float> atSteps;
    int completed = 0;
    Tweens::To([] { return 0.0f; }, [&](float) {}, 1, 0.5f);  // unrelated, keeps the pool busy
    float v = 0;
    // The start value 0 is read once and kept. Reading it again at each loop would find 8 and
    // leave nothing to move.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { atSteps.push_back(v); })
        .OnComplete([&] { ++completed; });
    Frames(2);
    EXPECT_FLOAT_EQ(v, 4);
    Frames(3);  // 0.625 s: the second loop began from the start value again
    // 5 frames are 0.625 s, which is 0.125 s into the second loop, a quarter of the way to 8.
    EXPECT_FLOAT_EQ(v, 2);
    // 12 frames in all make 1.5 s, exactly three loops of 0.5 s.
    Frames(7);
    EXPECT_EQ(atSteps, (std::vector<float>{8, 8, 8}))
        << "each loop reports with its end value shown";
    EXPECT_FLOAT_EQ(v, 8);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, YoyoLoopsPlayBackAndForth) {
    // A loop is 4 frames long: the first ends at 2, the second runs back through 1.5 after 6
    // frames and reaches 1 after 8.
    Tweens::Scale(rt_, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.0f)
        << "an even count of back-and-forth loops ends at the start";
    // The finished tween has been removed, so its target no longer counts as moving.
    EXPECT_FALSE(Tweens::IsTweening(rt_));
}

TEST_F(TweensTest, EndlessLoopsNeverComplete) {
    int steps = 0;
    bool completed = false;
    TweenHandle t =
        Tweens::Timer(0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
    Frames(40);
    // 40 frames are 5 s, and 5 / 0.25 gives 20 loops.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    // A tween without an end has no length to report and answers -1.
    EXPECT_EQ(t.Duration(), -1);
}

TEST_F(TweensTest, OneLongFrameCrossesSeveralLoops) {
    int steps = 0;
    Tweens::Timer(0.1f).SetLoops(3).SetUpdate(true).OnStepComplete([&] { ++steps; });
    backend().set_frameStep(1.0);
    // A single step of 1 s passes the whole 0.3 s of the tween. Each loop end inside it must still
    // be reported, not just the last one.
    Frames(1);
    EXPECT_EQ(steps, 3);
}

// --- Time bases ---

TEST_F(TweensTest, ScaledTimeFollowsTheTimeScaleRealTimeDoesNot) {
    float scaled = 0, real = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::set_timeScale(0);
    // With a time scale of 0 the scaled tween stands still, while the other covers 4 * 0.125 =
    // 0.5.
    Frames(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    Time::set_timeScale(0.5f);
    // At half speed the scaled tween gains 4 * 0.125 * 0.5 = 0.25, and the real-time one finishes.
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    // The time scale is global, so the test puts it back to normal.
    Time::set_timeScale(1);
}

TEST_F(TweensTest, DelayedCallInRealTime) {
    int calls = 0;
    // The last argument selects real time, so the call comes after 4 frames although the time
    // scale is 0.
    Tweens::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    Time::set_timeScale(0);
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Time::set_timeScale(1);
}

// --- Control ---

TEST_F(TweensTest, KillLeavesTheValueKillCompleteJumpsToTheEnd) {
    int completed = 0, killed = 0;
    TweenHandle a = Tweens::Scale(rt_, 3.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completed; })
                        .OnKill([&] { ++killed; });
    Frames(4);
    // A plain kill stops half way from 1 to 3, so the scale stays at 2. OnKill runs, OnComplete
    // does not.
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 2.0f);

    TweenHandle b = Tweens::Scale(rt_, 5.0f, 1.0f).OnComplete([&] { ++completed; });
    b.Kill(true);  // before it even started: the start value is read, then the end shown
    EXPECT_FLOAT_EQ(rt_->localScale().x, 5.0f);
    EXPECT_EQ(completed, 1);

    // A stale handle is harmless.
    b.Kill(true);
    b.Pause();
    b.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { completed = 100; });
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(b.Duration(), 0);
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    int completed = 0;
    TweenHandle t =
        Tweens::AnchorPos(rt_, {10, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    Frames(12);  // half way back through the second loop
    // Completing goes to the end of the loop being played, not of the tween. The second loop runs
    // backwards, so its end is the start position 0.
    t.Complete();
    EXPECT_EQ(rt_->anchoredPosition().x, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, PauseAndPlay) {
    int paused = 0;
    TweenHandle t = Tweens::Scale(rt_, 2.0f, 1.0f).SetEase(Ease::Linear).OnPause([&] { ++paused; });
    Frames(2);
    t.Pause();
    // Pausing twice reports once, as the second call changes nothing.
    t.Pause();
    EXPECT_EQ(paused, 1);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(4);
    // The four paused frames do not count: 2 of 8 frames give 1.25, and two more after Play give
    // 1.5.
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.25f);
    t.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    t.TogglePause();
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweensTest, RestartAndKeepingACompleteTween) {
    int completed = 0;
    // Without automatic removal the tween stays active after its end, complete but not playing, so
    // it can be started again.
    TweenHandle t =
        Tweens::Scale(rt_, 2.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++completed;
        });
    Frames(6);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart shows the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    Frames(2);
    EXPECT_EQ(completed, 2);
    // A tween kept this way does not remove itself, so the test has to.
    t.Kill();
}

TEST_F(TweensTest, SpeedBasedDurationComesFromTheDistance) {
    rt_->set_anchoredPosition({0, 0});
    // With SetSpeedBased the third argument is a speed: 100 units at 50 per second take 2 s.
    TweenHandle t = Tweens::AnchorPos(rt_, {100, 0}, 50.0f).SetSpeedBased().SetEase(Ease::Linear);
    Frames(8);
    EXPECT_FLOAT_EQ(rt_->anchoredPosition().x, 50);
    // Checked after frames have run, because the distance depends on the start value read when the
    // tween begins.
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    Frames(8);
    EXPECT_FALSE(t.IsActive());
}

// --- Targets ---

TEST_F(TweensTest, KillAllOfATargetFindsItsTweensAndSequences) {
    GameObject* other = GameObject::Create("other");
    Tweens::Scale(rt_, 2.0f, 1.0f);
    Tweens::Rotate(rt_, 90, 1.0f);
    float f = 0;
    // A tween made from a getter and setter has no target of its own; SetTarget ties it to the
    // object so that KillAll can find it.
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 1, 1).SetTarget(go_);
    TweenHandle keep = Tweens::Scale(other->transform(), 2.0f, 1.0f);
    Sequence seq = Tweens::NewSequence();
    // A sequence is found through the targets of its tweens and counts once, without its child
    // being counted as well.
    seq.Append(Tweens::AnchorPos(rt_, {5, 5}, 1.0f));
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(rt_));
    EXPECT_EQ(Tweens::KillAll(go_), 4)
        << "the game object's own tween, its rectangle's two, the sequence";
    EXPECT_FALSE(Tweens::IsTweening(rt_));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(keep.IsActive());
    // A second call finds nothing left and answers 0.
    EXPECT_EQ(Tweens::KillAll(rt_), 0);
}

TEST_F(TweensTest, ADestroyedTargetStopsItsTweensSilently) {
    int calls = 0;
    // Neither callback may run when the target disappears, not even OnKill.
    Tweens::Scale(rt_, 2.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    float f = 0;
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 1, 1).SetTarget(go_).OnComplete([&] {
        ++calls;
    });
    Frames(2);
    Object::Destroy(go_);
    Frames(1);  // gone at the end of this frame
    // Destruction takes effect at the end of a frame, so the last value is noted after that frame;
    // from then on it must not change.
    const float frozen = f;
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(f, frozen);
    // The tweens have to be removed, not merely left standing.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, MissingTargetOrSetterIsLoggedAndHarmless) {
    // A null target gives an inactive handle, so the chained calls on the lines below need no
    // check by the caller.
    TweenHandle t = Tweens::Rotate(nullptr, 90, 1);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::OutBack).Kill(true);
    EXPECT_TRUE(log().Contains(LogType::Error, "[Tweens] Rotate needs a target."));
    EXPECT_FALSE(Tweens::To(
                     nullptr, [](float) {}, 1, 1)
                     .IsActive());
    EXPECT_TRUE(log().Contains(LogType::Error, "[Tweens] To needs a getter and a setter."));
}

// --- Callbacks that change the service ---

TEST_F(TweensTest, CallbacksMayStartAndKillTweens) {
    int chain = 0;
    // Declared before it is assigned, so that the callback can refer to the handle of its own
    // tween and kill it during its own update.
    TweenHandle self;
    self = Tweens::Timer(1.0f).OnUpdate([&] { self.Kill(); });
    Tweens::Timer(0.125f).OnComplete([&] {
        // Both timers last one frame. The inner one is made while the service is updating and must
        // not run in that same pass, so the chain reaches 2 only after the second frame.
        ++chain;
        Tweens::Timer(0.125f).OnComplete([&] { ++chain; });
    });
    Frames(1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(chain, 1) << "a tween made by a callback waits for the next frame";
    Frames(1);
    EXPECT_EQ(chain, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, AThrowingCallbackIsLoggedAndOthersGoOn) {
    int completed = 0;
    // Made first, so its exception arises before the second timer gets its turn; that timer must
    // still complete in the same frame.
    Tweens::Timer(0.125f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Timer(0.125f).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log().Contains(LogType::Exception, "[Tweens] A tween callback failed: boom"));
}

// --- Sequences ---

TEST_F(TweensTest, SequenceReadsEachStartValueWhenItGetsThere) {
    Sequence seq = Tweens::NewSequence();
    // Both tweens are made while the scale is 1. If the second had read its start then, it would
    // run from 1 to 1; after 6 frames it is half way from 2 to 1 instead.
    seq.Append(Tweens::Scale(rt_, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(rt_, 1.0f, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f) << "on its way back down from 2";
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, SequenceJoinIntervalCallbacksAndInsert) {
    std::vector<std::string> events;
    float a = 0, b = 0;
    auto tweenA =
        Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f).SetEase(Ease::Linear);
    auto tweenB =
        Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.25f).SetEase(Ease::Linear);
    Sequence seq = Tweens::NewSequence();
    // Timeline: the first callback at 0, A from 0 to 0.5, B joined at the start of A, a gap up to
    // 0.75, then the second callback. InsertCallback takes a fixed time and leaves the following
    // steps where they are.
    seq.AppendCallback([&] { events.push_back("begin"); })
        .Append(tweenA)
        .Join(tweenB)
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("after interval"); })
        .InsertCallback(0.25f, [&] { events.push_back("at 0.25"); })
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_TRUE(tweenA.IsNested());
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    // After 0.125 s A has done a quarter of its 0.5 s and B half of its 0.25 s.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "at 0.25"}));
    // The sixth frame reaches 0.75 s, where the last callback and the end coincide; the callback
    // comes first.
    Frames(4);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "at 0.25", "after interval", "done"}));

    // Insert at a position past the end lengthens the timeline.
    float c = 0;
    Sequence late = Tweens::NewSequence();
    // The start at 1 s plus a length of 0.25 s gives 1.25, with an empty stretch in front.
    late.Insert(1.0f, Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 0.25f));
    EXPECT_FLOAT_EQ(late.Duration(), 1.25f);
}

TEST_F(TweensTest, NestedTweensAreControlledThroughTheirSequence) {
    TweenHandle child = Tweens::Scale(rt_, 2.0f, 1.0f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(child);
    // Refused with a warning: taking a child out on its own would leave a hole in the timeline of
    // its sequence.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(
        log().Contains(LogType::Warning,
                       "[Tweens] A tween inside a sequence is controlled through its sequence."));
    // Refused too; otherwise the sequence would now last 2 s.
    child.SetDelay(1);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive()) << "a sequence takes its tweens with it";

    // Once started a sequence keeps its layout.
    Sequence running = Tweens::NewSequence();
    running.AppendInterval(1);
    Frames(1);
    // The frame above started the sequence, so this addition is turned down and the length stays 1
    // instead of 2.
    running.Append(Tweens::Timer(1));
    EXPECT_FLOAT_EQ(running.Duration(), 1.0f);
    EXPECT_TRUE(log().Contains(
        LogType::Warning,
        "[Tweens] A sequence cannot change once it has started or joined another sequence."));
}

TEST_F(TweensTest, ChildDelayBecomesAGapOnTheTimeline) {
    float v = 0;
    Sequence seq = Tweens::NewSequence();
    // The delay of the child is added to its length: 0.5 + 0.25 = 0.75. Nothing moves for four
    // frames, and the fifth is half way through the movement.
    seq.Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f)
                   .SetEase(Ease::Linear)
                   .SetDelay(0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Frames(4);
    EXPECT_EQ(v, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweensTest, SequenceLoopsRewindAndPlayBackwards) {
    // Pulse: up and back down, three times over, restarting.
    int steps = 0, callbacks = 0;
    Sequence pulse = Tweens::NewSequence();
    // Each loop takes 0.5 s: from 1 up to 2, then down to 1.5.
    pulse.Append(Tweens::Scale(rt_, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(rt_, 1.5f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    Frames(4);
    // A loop ends exactly on this frame. The step is counted and the next loop already shows its
    // first value 1, not the 1.5 that the last one ended with.
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.0f)
        << "each loop starts over from the first start value";
    EXPECT_EQ(steps, 1);
    Frames(3);
    // 7 frames are 0.375 s into the second loop, half way from 2 down to 1.5.
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.75f);
    Frames(5);
    // After 12 frames the last loop is over and nothing rewinds, so its end value stays.
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(pulse.IsActive());

    GameObject* g = GameObject::Create("yoyo");
    Sequence swing = Tweens::NewSequence();
    // Forwards it goes right, then up; backwards the tweens run in reverse order, down first and
    // then left.
    swing.Append(Tweens::AnchorPos(g->transform(), {10, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::AnchorPos(g->transform(), {10, 10}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(8);
    EXPECT_EQ(g->transform()->anchoredPosition(), Vector2(10, 10));
    Frames(2);
    EXPECT_EQ(g->transform()->anchoredPosition(), Vector2(10, 5));
    Frames(4);
    // 14 frames are 1.75 s, 0.75 s into the way back. That is 0.25 s on the timeline, the middle
    // of the first tween.
    EXPECT_EQ(g->transform()->anchoredPosition(), Vector2(5, 0));
    Frames(2);
    EXPECT_EQ(g->transform()->anchoredPosition(), Vector2(0, 0));
    EXPECT_FALSE(swing.IsActive());
}

TEST_F(TweensTest, EndlessBackAndForthSequenceWithUnscaledTime) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(rt_, 1.5f, 0.25f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
    Time::set_timeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.0f);
    // Up and down takes 4 frames, so 401 frames are 100 full rounds and one frame more, half way
    // up to 1.5.
    Frames(401);
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.25f);
    EXPECT_TRUE(seq.IsPlaying());
    Time::set_timeScale(1);
}

TEST_F(TweensTest, NestedSequences) {
    float v = 0;
    Sequence inner = Tweens::NewSequence();
    inner
        .Append(
            Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.25f).Append(inner);
    // The inner sequence counts with both of its loops: 0.25 + 2 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Frames(2);
    EXPECT_FLOAT_EQ(v, 0) << "the inner sequence starts at 0.25 s";
    Frames(1);
    EXPECT_FLOAT_EQ(v, 2);
    Frames(1);
    // The inner sequence turns round here, at 0.5 s on the outer timeline, and is back at 0 when
    // the outer one ends.
    EXPECT_FLOAT_EQ(v, 4);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweensTest, ASequenceOutlivesOneOfItsTargets) {
    GameObject* doomed = GameObject::Create("doomed");
    int started = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(doomed->transform(), 2.0f, 0.25f))
        .Append(Tweens::Scale(rt_, 2.0f, 0.25f).SetEase(Ease::Linear).OnStart([&] { ++started; }));
    // The first target is lost before its tween can finish. Its 0.25 s stay on the timeline, so
    // after 3 frames the second tween is half way, at 1.5.
    Object::Destroy(doomed);
    Frames(3);
    EXPECT_EQ(started, 1) << "the next tween starts when the sequence gets there";
    EXPECT_FLOAT_EQ(rt_->localScale().x, 1.5f);
    Frames(1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, TweensEndWithTheirEngine) {
    TweenHandle t = Tweens::Timer(10).SetLoops(-1);
    Frames(1);
    // The old engine is destroyed before the next one is built, so the two never exist together.
    engine_.reset();
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move on the next line, which leaves the local pointer null.
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    TweenHandle fresh = Tweens::Timer(0.1f);
    EXPECT_TRUE(fresh.IsActive());
    // A handle from the old engine must not pass for a tween of the new one.
    EXPECT_FALSE(t == fresh);
    engine().RunFrames(10);
    EXPECT_FALSE(fresh.IsActive()) << "the new engine's frames run the service";
}

// --- Paths ---

TEST_F(TweensTest, PathMovesAtConstantSpeedAndReportsWaypoints) {
    rt_->set_position({0, 0, 0});
    std::vector<int> reached;
    // The path begins at the current position, which is not listed. Its parts are 100 and 300
    // long, so the speed is 400 units a second and the corner is reached after a quarter of the
    // time.
    Tweens::Path(rt_, {{100, 0, 0}, {100, 300, 0}}, 1.0f)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    Frames(2);  // a quarter of 400 units
    EXPECT_NEAR(rt_->position().x, 100, 1e-3f);
    EXPECT_NEAR(rt_->position().y, 0, 1e-3f);
    Frames(4);
    EXPECT_NEAR(rt_->position().y, 200, 1e-3f);
    Frames(2);
    EXPECT_NEAR(rt_->position().y, 300, 1e-3f);
    // The start position counts as waypoint 0, so two listed points give the indices up to 2.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweensTest, CurvedPathPassesThroughItsPoints) {
    rt_->set_position({0, 0, 0});
    std::vector<Vector3> seen;
    Tweens::Path(rt_, {{100, 100, 0}, {200, 0, 0}}, 1.0f, PathType::CatmullRom)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) {
            // Index 1 is the first listed point, as 0 is the start; it must be reported exactly
            // once.
            if (i == 1) seen.push_back(rt_->position());
        });
    Frames(4);
    // The middle of the curve is allowed a whole unit of error, while the end point has to be met
    // closely.
    EXPECT_NEAR(rt_->position().x, 100, 1.0f) << "symmetric path: half way is the middle point";
    EXPECT_NEAR(rt_->position().y, 100, 1.0f);
    Frames(4);
    EXPECT_NEAR(rt_->position().x, 200, 1e-3f);
    ASSERT_EQ(seen.size(), 1u);
}

}  // namespace
