// RoutineTest.cpp: every kind of routine wait, nesting, stopping, and failure isolation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Drives coroutines on a Host behaviour through engine frames and checks at which point each one
// resumes. SetUp makes a new host for each test; a test starts a routine on it, which runs at once
// up to its first yield, then calls RunFrames or Step and reads what the routine left behind. The
// routines report through pointers to the test's locals, so those must outlive the frames being
// run. The timing tests count in frames of 1/60 s.
class Host : public Behaviour {};

class RoutineTest : public TestSupport::EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
};

// Never ends by itself, so the counter shows how often the body ran before something stopped it.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, RunsToFirstYieldAtOnceThenOncePerFrame) {
    int n = 0;
    host->StartCoroutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    engine().RunFrames(3);
    EXPECT_EQ(n, 4);
}

Routine WaitScaled(float s, bool* done) {
    co_yield WaitForSeconds{s};
    *done = true;
}
Routine WaitReal(float s, bool* done) {
    co_yield WaitForSecondsRealtime{s};
    *done = true;
}

TEST_F(RoutineTest, ScaledWaitStopsUnderZeroTimeScaleButRealtimeGoesOn) {
    bool scaled = false, real = false;
    host->StartCoroutine(WaitScaled(0.5f, &scaled));
    host->StartCoroutine(WaitReal(0.5f, &real));
    Time::set_timeScale(0);
    engine().RunFrames(40);  // 0.67 s of real time
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::set_timeScale(1);
    // The scaled wait made no progress at scale 0, so all of its 0.5 s is still due: 30 frames,
    // plus one to spare for rounding.
    engine().RunFrames(31);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    bool done = false;
    Time::set_timeScale(2);
    host->StartCoroutine(WaitScaled(1.0f, &done));
    // At scale 2 a frame adds 1/30 s of game time: 29 frames give 0.97 s, short of the 1 s wait,
    // and 31 give 1.03 s.
    engine().RunFrames(29);
    EXPECT_FALSE(done);
    engine().RunFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitOfWholeFramesEndsOnTheFrameItIsDue) {
    engine().RunFrames(37);  // an uneven start time, as in a running game
    // Rounds start at frames 37, 40, 43 and so on, so the due time is summed from different float
    // values. A plain comparison could fall a rounding error short on the third frame and end the
    // wait one frame late; twenty starts make such a slip likely to show.
    for (int round = 0; round < 20; ++round) {
        bool done = false;
        host->StartCoroutine(WaitScaled(0.05f, &done));  // three 60 Hz frames
        engine().RunFrames(2);
        EXPECT_FALSE(done) << "round " << round;
        engine().Step();
        EXPECT_TRUE(done) << "round " << round;
    }
}

TEST_F(RoutineTest, ConditionWaits) {
    bool flag = false;
    std::vector<int> order;
    // State comes in as parameters because a coroutine copies those into its own frame. Captures
    // of the outer lambda would stay in the closure object and dangle if it died before the
    // routine resumed.
    auto r = [](bool* f, std::vector<int>* o) -> Routine {
        co_yield WaitUntil{[f] { return *f; }};
        o->push_back(1);
        co_yield WaitWhile{[f] { return *f; }};
        o->push_back(2);
    };
    host->StartCoroutine(r(&flag, &order));
    engine().RunFrames(5);
    EXPECT_TRUE(order.empty());
    flag = true;
    engine().Step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The routine has moved on to WaitWhile, which must hold through these frames while flag is
    // still true.
    engine().RunFrames(3);
    flag = false;
    engine().Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

struct Latch : CustomYieldInstruction {
    bool open = false;
    bool keepWaiting() override { return !open; }
};

TEST_F(RoutineTest, CustomWaitAndAsyncOperation) {
    auto latch = std::make_shared<Latch>();
    auto op = std::make_shared<AsyncOperation>();
    std::vector<int> order;
    // The shared pointers are taken by value, so the suspended routine keeps both waits alive
    // while the test changes them from outside.
    auto r = [](std::shared_ptr<Latch> l, std::shared_ptr<AsyncOperation> a, std::vector<int>* o) -> Routine {
        co_yield l;
        o->push_back(1);
        co_yield a;
        o->push_back(2);
    };
    host->StartCoroutine(r(latch, op, &order));
    engine().RunFrames(2);
    latch->open = true;
    engine().Step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    op->Complete();
    engine().Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateAndFixedStepAfterFixedUpdate) {
    std::vector<std::string> log;
    struct Probe : Behaviour {
        std::vector<std::string>* log;
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    Time::set_fixedDeltaTime(1.0f / 60.0f);  // one fixed step per frame
    auto* p = GameObject::Create("probe")->AddComponent<Probe>();
    // Must be set before the first Step, since both callbacks write through the pointer unchecked.
    p->log = &log;
    engine().Step();  // Start runs
    log.clear();
    auto r = [](std::vector<std::string>* l) -> Routine {
        co_yield WaitForEndOfFrame{};
        l->push_back("EndOfFrame");
        co_yield WaitForFixedUpdate{};
        l->push_back("AfterFixed");
    };
    host->StartCoroutine(r(&log));
    engine().Step();
    engine().Step();
    // First frame: FixedUpdate, LateUpdate, then the end-of-frame wait resumes. The fixed-step
    // wait begins only after that frame's fixed step, so it resumes in the second frame, between
    // FixedUpdate and LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "LateUpdate", "EndOfFrame", "FixedUpdate",
                                             "AfterFixed", "LateUpdate"}));
}

Routine Inner(std::vector<int>* o) {
    o->push_back(1);
    co_yield nullptr;
    o->push_back(2);
}
Routine Outer(std::vector<int>* o) {
    // Inner starts within the same call, which is why 1 is logged before any frame. When Inner
    // ends, Outer goes on in that same frame, with no frame lost between 2 and 3.
    co_yield Inner(o);
    o->push_back(3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> order;
    host->StartCoroutine(Outer(&order));
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine().Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

class CountDown : public IEnumerator {
public:
    explicit CountDown(int* n) : n_(n) {}
    // Returning false ends the routine. From 4, the start call leaves 3 and the next three frames
    // leave 2, 1 and 0, the last one returning false.
    bool MoveNext() override { return --*n_ > 0; }
    Yield& Current() override { return current_; }

private:
    int* n_;
    Yield current_;
};

TEST_F(RoutineTest, HandWrittenEnumeratorAndWaitingOnAnotherRoutine) {
    int n = 4;
    Coroutine c = host->StartCoroutine(std::make_unique<CountDown>(&n));
    EXPECT_EQ(n, 3);
    bool after = false;
    auto waiter = [](Coroutine other, bool* flag) -> Routine {
        co_yield other;
        *flag = true;
    };
    host->StartCoroutine(waiter(c, &after));
    engine().RunFrames(3);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(c.IsRunning());
    // One more frame lets the waiter notice that the other routine has ended; the test leaves open
    // whether it already did so in the frame before.
    engine().Step();
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
    int a = 0, b = 0;
    Coroutine ca = host->StartCoroutine(CountFrames(&a));
    host->StartCoroutine(CountFrames(&b));
    host->StopCoroutine(ca);
    engine().RunFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->set_enabled(false);
    engine().Step();
    EXPECT_EQ(b, 4) << "disabling the behaviour alone keeps its routines";
    // Unlike disabling, deactivating the object ends the routine for good: activating it again
    // does not bring it back, so b stays at 4.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    engine().RunFrames(2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveHostCannotStartAndDestroyedHostStops) {
    int n = 0;
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(CountFrames(&n)).IsValid());
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Coroutine couldn't be started because the game object 'host' is inactive!"));
    host->gameObject()->SetActive(true);
    host->StartCoroutine(CountFrames(&n));
    Object::Destroy(host->gameObject());
    engine().RunFrames(3);
    // One count from the start call and one from the next frame, as Destroy does not stop the
    // routine at once. The refused start added nothing, or this would be 3.
    EXPECT_EQ(n, 2);
}

TEST_F(RoutineTest, ThrowingRoutineStopsAloneAndIsLogged) {
    int n = 0;
    auto bad = []() -> Routine {
        // Yielding first makes the throw happen inside a frame, alongside the other routine, and
        // not inside StartCoroutine.
        co_yield nullptr;
        throw std::runtime_error("bad step");
    };
    host->StartCoroutine(bad());
    host->StartCoroutine(CountFrames(&n));
    engine().RunFrames(3);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(log().ContainsSubstring("bad step"));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    Coroutine self;
    int steps = 0;
    // The handle is passed by address because it is assigned only after StartCoroutine returns,
    // when the first pass has already run. The body reads it on the second pass, when it is set;
    // it then still reaches its co_yield and is not resumed again.
    auto r = [](Host* h, Coroutine* me, int* s) -> Routine {
        for (;;) {
            if (++*s == 2) h->StopCoroutine(*me);
            co_yield nullptr;
        }
    };
    self = host->StartCoroutine(r(host, &self, &steps));
    engine().RunFrames(4);
    EXPECT_EQ(steps, 2);
}

}  // namespace
