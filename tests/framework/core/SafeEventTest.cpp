// SafeEventTest.cpp: listener order and identity, a throwing listener logged and dropped, changes
// during a raise, raise-and-clear, and the refusal of non-callable types.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/SafeEvent.h"
#include "support/LogCapture.h"

using namespace Kelda;

namespace {

std::vector<std::string>* g_calls = nullptr;
void Free(int v) {
    g_calls->push_back("free" + std::to_string(v));
}

struct Target {
    std::vector<std::string>* calls;
    void Method(int v) { calls->push_back("method" + std::to_string(v)); }
};

class SafeEventTest : public ::testing::Test {
protected:
    SafeEventTest() { g_calls = &calls; }
    ~SafeEventTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    TestSupport::LogCapture log;
};

TEST_F(SafeEventTest, NonCallableTypeIsRefusedWithTheArgumentError) {
    try {
        SafeEvent<int> bad;
        FAIL() << "expected an argument error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Supported Delegate types only.");
    }
}

TEST_F(SafeEventTest, EmptyEventIsFalseAndFillsOnAdd) {
    SafeEvent<void(int)> e;
    EXPECT_FALSE(e);
    e -= Delegate<void(int)>(&Free);  // removing from an empty field does nothing
    EXPECT_FALSE(e);
    e += Delegate<void(int)>{};  // an empty listener is ignored
    EXPECT_FALSE(e);
    e += &Free;
    EXPECT_TRUE(e);
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(SafeEventTest, EqualListenerIsKeptOnceAndCalledOnce) {
    Target t{&calls};
    Delegate<void(int)> lambda([this](int v) { calls.push_back("lambda" + std::to_string(v)); });
    SafeEvent<void(int)> e;
    // The same function, the same method on the same object, and copies of one lambda.
    for (int i = 0; i < 2; ++i) {
        e += &Free;
        e += Delegate<void(int)>::Bind(&t, &Target::Method);
        e += lambda;
    }
    EXPECT_EQ(e.Count(), 3u);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"free1", "method1", "lambda1"}));

    e -= Delegate<void(int)>::Bind(&t, &Target::Method);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"free2", "lambda2"}));
}

TEST_F(SafeEventTest, ThrowingListenerIsLoggedDroppedAndTheOthersStillRun) {
    SafeEvent<void(int)> e;
    e += [this](int) { calls.push_back("a"); };
    e += [](int) { throw std::runtime_error("boom"); };
    e += [this](int) { calls.push_back("c"); };
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(log.Contains(Platform::LogType::Exception, "SafeEvent runtime_error - boom"));
    EXPECT_EQ(e.Count(), 2u);

    calls.clear();
    log.Clear();
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(log.Count(Platform::LogType::Exception), 0u);
}

TEST_F(SafeEventTest, ListenersAddedDuringTheWalkRunInTheSameWalkRemovedOnesDoNot) {
    SafeEvent<void()> e;
    Delegate<void()> late([this] { calls.push_back("late"); });
    Delegate<void()> removed([this] { calls.push_back("removed"); });
    e += [&] {
        calls.push_back("first");
        e += late;
        e -= removed;
    };
    e += removed;
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST_F(SafeEventTest, InvokeAndClearCallsTheDetachedListAndKeepsReAddedListeners) {
    SafeEvent<void()> e;
    Delegate<void()> self;
    self = Delegate<void()>(nullptr, 1, [&] {
        calls.push_back("self");
        e += self;  // lands in the new list
    });
    e += self;
    e += [this] { calls.push_back("once"); };
    e.InvokeAndClear();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "once"}));
    EXPECT_EQ(e.Count(), 1u);

    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST_F(SafeEventTest, ClearDuringTheWalkStopsTheRest) {
    SafeEvent<void()> e;
    e += [&] {
        calls.push_back("a");
        e.Clear();
    };
    e += [this] { calls.push_back("b"); };
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(e);
}

TEST_F(SafeEventTest, InvocationListCopiesInOrder) {
    SafeEvent<void(int)> e{Delegate<void(int)>(&Free)};
    Target t{&calls};
    e += Delegate<void(int)>::Bind(&t, &Target::Method);
    auto list = e.GetInvocationList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == Delegate<void(int)>(&Free));
    EXPECT_EQ(e.CopyToList().size(), 2u);
    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
}

// A listener that raises-and-clears the event it is called from: the outer walk still holds the
// detached entries, which must stay alive until it ends (AddressSanitizer watches this).
TEST_F(SafeEventTest, InvokeAndClearFromInsideARaiseKeepsTheWalkSafe) {
    SafeEvent<void()> e;
    e += [&] {
        calls.push_back("outer");
        e.InvokeAndClear();
    };
    e += [this] { calls.push_back("second"); };
    e.Invoke();
    // The detached list ran once inside the first listener: "outer" (re-entered, now cleared
    // again) then "second"; the outer walk then finds the list empty.
    EXPECT_EQ(calls.front(), "outer");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second"), 1);
    EXPECT_FALSE(e);
}

}  // namespace
