// DelayedCallHandlerTest.cpp: delayed and repeating calls on the routine runner: game and real
// time, handles for every call (short ones included), scene binding, and the argument errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/DelayedCallHandler.h"
#include "framework/core/RoutineRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::Coroutine;

namespace {

class DelayedCallHandlerTest : public TestSupport::FrameworkFixture {
protected:
    // Both scenes must be registered before use. Each test starts with "One" loaded and one frame
    // run, so scene-bound calls have a scene to belong to.
    void SetUp() override {
        Platform::SceneManager::RegisterScene("One", [](Platform::Scene) {});
        Platform::SceneManager::RegisterScene("Two", [](Platform::Scene) {});
        Platform::SceneManager::LoadScene("One");
        engine().Step();
    }
    // Callbacks add 1, 10 or 100, so the total tells which of them ran: 110 is the 10 and the 100
    // without the 1.
    int calls = 0;
};

TEST_F(DelayedCallHandlerTest, ScaledCallRunsOnceAfterItsTime) {
    DelayedCallHandler::DelayedCallScaled([this] { ++calls; }, 0.5f);
    engine().RunFor(0.4f);
    EXPECT_EQ(calls, 0);
    // 0.6 s have passed by now, beyond the 0.5 s delay; the further second below shows that the
    // call does not repeat.
    engine().RunFor(0.2f);
    EXPECT_EQ(calls, 1);
    engine().RunFor(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallHandlerTest, RealtimeCallIgnoresTheTimeScale) {
    // Stops game time, so the scaled call below can never come due, while real time still runs
    // with the frames.
    Platform::Time::set_timeScale(0);
    DelayedCallHandler::DelayedCall([this] { ++calls; }, 0.25f);
    DelayedCallHandler::DelayedCallScaled([this] { calls += 100; }, 0.25f);
    engine().RunFrames(30);  // half a second of frames
    // The real-time call came due at 0.25 s; had the scaled one run too, the total would be 101.
    EXPECT_EQ(calls, 1);
    Platform::Time::set_timeScale(1);
}

TEST_F(DelayedCallHandlerTest, RepeatingCallRepeatsUntilStopped) {
    Coroutine handle = DelayedCallHandler::InvokeRepeating([this] { ++calls; }, 0.1f);
    // Holds three whole periods of 0.1 s; the fourth would end at 0.4 s.
    engine().RunFor(0.35f);
    EXPECT_EQ(calls, 3);
    DelayedCallHandler::StopDelayedCall(handle);
    engine().RunFor(0.5f);
    EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallHandlerTest, RepeatingRealtimeCallRestartsItsClock) {
    DelayedCallHandler::InvokeRepeating([this] { ++calls; }, 0.1f, true);
    // Each period starts when the callback ran, so at 60 frames a second a period takes 7 frames.
    engine().RunFrames(31);
    // Four periods of 7 frames take 28 and a fifth would need 35. At 6 frames a period, 30 frames
    // would already give five calls.
    EXPECT_EQ(calls, 4);
}

// A call shorter than one frame runs on the next frame, and still answers a handle.
TEST_F(DelayedCallHandlerTest, CallShorterThanAFrameRunsNextFrameAndCanBeCancelled) {
    Coroutine shortCall = DelayedCallHandler::Invoke([this] { ++calls; }, 0.001f);
    ASSERT_TRUE(shortCall.IsValid());
    engine().Step();
    EXPECT_EQ(calls, 1);

    // Even a zero delay is not run inside Invoke, which leaves time to cancel it before the next
    // frame.
    Coroutine cancelled = DelayedCallHandler::Invoke([this] { calls += 10; }, 0.0f);
    ASSERT_TRUE(cancelled.IsValid());
    DelayedCallHandler::StopDelayedCall(cancelled);
    engine().RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallHandlerTest, ArgumentErrorsNameTheParameter) {
    struct Case {
        const char* what;
        const char* param;
        std::function<void()> call;
    };
    // A negative repeat rate is refused with the same message and parameter as zero.
    const Case cases[] = {
        {"Value cannot be null.", "callback", [] { DelayedCallHandler::Invoke(Action{}, 1.0f); }},
        {"Value cannot be null.", "callback",
         [] { DelayedCallHandler::InvokeRepeating(Action{}, 1.0f); }},
        {"cannot be zero", "repeat_rate", [] { DelayedCallHandler::InvokeRepeating([] {}, 0.0f); }},
        {"cannot be zero", "repeat_rate",
         [] { DelayedCallHandler::InvokeRepeating([] {}, -1.0f); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returns without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "expected " << c.what;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.what);
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
}

TEST_F(DelayedCallHandlerTest, SceneBoundCallDiesWithItsSceneAndPersistentOneGoesOn) {
    // The last argument decides the owner: false ties the call to the current scene, true lets it
    // outlive a scene load.
    DelayedCallHandler::DelayedCallScaled([this] { ++calls; }, 0.5f, false);
    DelayedCallHandler::DelayedCallScaled([this] { calls += 10; }, 0.5f, true);
    Platform::SceneManager::LoadScene("Two");
    engine().RunFor(1.0f);
    EXPECT_EQ(calls, 10);
    // The scene-bound call must vanish quietly, with no error or exception logged for it.
    EXPECT_EQ(log().Count(Platform::LogType::Error) + log().Count(Platform::LogType::Exception),
              0u);

    // The next scene gets its own host on demand.
    DelayedCallHandler::DelayedCallScaled([this] { calls += 100; }, 0.1f);
    engine().RunFor(0.2f);
    EXPECT_EQ(calls, 110);
}

TEST_F(DelayedCallHandlerTest, ThrowingCallbackIsLoggedAndARepeatingCallGoesOn) {
    // Counts before throwing, so three calls in 0.35 s prove that the repetition went on after
    // each throw.
    DelayedCallHandler::InvokeRepeating(
        [this] {
            ++calls;
            throw std::runtime_error("tick");
        },
        0.1f);
    engine().RunFor(0.35f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(log().Contains(Platform::LogType::Exception, "RoutineRunner runtime_error - tick"));
}

TEST_F(DelayedCallHandlerTest, StopAllOnSceneStopsOnlySceneRoutines) {
    DelayedCallHandler::InvokeRepeating([this] { ++calls; }, 0.1f, false, false);
    DelayedCallHandler::InvokeRepeating([this] { calls += 100; }, 0.1f, false, true);
    // Both calls are pending here. One period fits in the 0.15 s that follow, so a scene call left
    // running would make the total 101.
    RoutineRunner::StopAllOnScene();
    engine().RunFor(0.15f);
    EXPECT_EQ(calls, 100);
}

TEST_F(DelayedCallHandlerTest, InstructionCallbackIsNotStartedUntilAsked) {
    // With false as the last argument the wait comes back unstarted and owned by the caller. The
    // two frames below change nothing until Start takes it over.
    std::unique_ptr<Wait> wait = RoutineRunner::InstructionCallback(
        WaitNextFrame{}, [this] { ++calls; }, false);
    EXPECT_FALSE(wait->callAction());
    engine().RunFrames(2);
    EXPECT_EQ(calls, 0);
    RoutineRunner::Start(std::move(wait), false);
    engine().Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallHandlerTest, RoutineInstructionIsMadeAfreshForEachRepeat) {
    int made = 0;
    // Holds a factory instead of a coroutine, because a finished coroutine cannot be run again.
    // The counter records how many were built.
    WaitRoutine twoFrames{[&made]() -> std::unique_ptr<Platform::IEnumerator> {
        ++made;
        // The lambda is called at once and its closure is gone after this statement, so the
        // coroutine must not use captures.
        return std::make_unique<Platform::Routine>([]() -> Platform::Routine {
            co_yield nullptr;
            co_yield nullptr;
        }());
    }};
    RoutineRunner::Start(
        twoFrames, [this] { ++calls; }, true, true);
    engine().RunFrames(10);
    EXPECT_GE(calls, 3);
    // One routine for each finished wait, plus the one still waiting when the frames run out.
    EXPECT_EQ(made, calls + 1);
}

}  // namespace
