// NextFrameCallTest.cpp: the next-frame queue: order, one-time calls, failures, actions queued
// while a batch runs, and the hand-over from other threads (also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <filesystem>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/NextFrameCall.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"

using namespace Kelda;

namespace {

// Queues actions and steps the engine to see when, how often and in what order they run. Actions
// from any thread go into one queue, which an agent object empties on the main thread once per
// frame; what is added during that pass waits for the next. This counter is global because Count
// is a plain function without captures.
int g_counter = 0;
// A plain function, because its address can be compared; the one-time and Contains checks need to
// recognise the same action again.
void Count() {
    ++g_counter;
}

class NextFrameCallTest : public TestSupport::FrameworkFixture {
protected:
    // The counter outlives a fixture, so each test starts it from 0.
    NextFrameCallTest() { g_counter = 0; }
    std::vector<std::string> calls;
};

TEST_F(NextFrameCallTest, ActionsRunOnTheNextFrameInOrder) {
    NextFrameCall::Add([this] { calls.push_back("a"); });
    // Both entry points feed the same queue, so "b" keeps its place behind "a".
    MainThreadDispatcher::Enqueue([this] { calls.push_back("b"); });
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(NextFrameCallAgent::Instance(),
              nullptr);  // queuing on the main thread made the agent
    engine().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // A second frame shows that the batch was removed after running and does not run again.
    engine().Step();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NextFrameCallTest, OneTimeCallRunsOnceWhileAddRunsTwice) {
    NextFrameCall::AddOneTimeCall(&Count);
    // The same function is already queued, so this call adds nothing.
    NextFrameCall::AddOneTimeCall(&Count);
    EXPECT_TRUE(NextFrameCall::Contains(&Count));
    engine().Step();
    EXPECT_EQ(g_counter, 1);
    EXPECT_FALSE(NextFrameCall::Contains(&Count));

    NextFrameCall::Add(&Count);
    NextFrameCall::Add(&Count);
    engine().Step();
    // 1 from the one-time call plus 2 from the plain adds, which keep duplicates.
    EXPECT_EQ(g_counter, 3);
}

TEST_F(NextFrameCallTest, EmptyActionIsRefusedWithItsError) {
    NextFrameCall::Add(Action{});
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "NextFrameCall Please remove call to empty Action"));
    // The empty action is turned away when it is added, so it never reaches a frame.
    EXPECT_EQ(NextFrameCall::QueuedCount(), 0u);
}

TEST_F(NextFrameCallTest, ThrowingActionIsLoggedAndTheRestStillRun) {
    NextFrameCall::Add([] { throw std::logic_error("bad"); });
    NextFrameCall::Add([this] { calls.push_back("after"); });
    engine().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log().Contains(Platform::LogType::Exception, "NextFrameCall logic_error - bad"));
}

TEST_F(NextFrameCallTest, ActionQueuedWhileTheBatchRunsWaitsForTheNextFrame) {
    NextFrameCall::Add([this] {
        calls.push_back("first");
        // Added while the batch is running. If it ran in the same frame, an action that queues
        // itself again would keep that frame from ending.
        NextFrameCall::Add([this] { calls.push_back("second"); });
    });
    engine().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    engine().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NextFrameCallTest, ContainsIsFalseWithoutARunningEngine) {
    NextFrameCall::Add(&Count);
    // Ends the engine with Count still queued, so the false result comes from the engine being
    // gone and not from an empty queue.
    engine_.reset();
    EXPECT_FALSE(NextFrameCall::Contains(&Count));
}

TEST_F(NextFrameCallTest, SavePrefsQueuesOneSave) {
    const TestSupport::TempFolder folder("nextframe-prefs");
    Platform::Application::SetPersistentDataPath(folder.string());
    Platform::PlayerPrefs::Reload();
    Platform::PlayerPrefs::SetInt("queued", 7);
    NextFrameCall::SavePrefs();
    NextFrameCall::SavePrefs();
    EXPECT_EQ(NextFrameCall::QueuedCount(), 1u);
    engine().Step();
    // Reads the values from disk again, so 7 can come back only if the queued save has written it.
    Platform::PlayerPrefs::Reload();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("queued"), 7);
    Platform::PlayerPrefs::Reload();
}

// Worker threads queue while the main thread keeps running frames: every action runs exactly
// once, on the main thread, and each thread's actions run in the order that thread queued them.
TEST_F(NextFrameCallTest, ThreadsQueueWhileFramesRunNothingLostOrRunTwice) {
    NextFrameCall::EnsureAgent();  // as the framework's start-up does before the first scene
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Has no lock, which holds only as long as every action runs on the main thread.
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    // One slot for each action, at t * 2000 + i: action 5 of thread 3 uses slot 6005.
    std::vector<int> runs(kThreads * kPerThread, 0);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                NextFrameCall::Add([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) offMain = true;
                    seen[t].push_back(i);
                    ++runs[t * kPerThread + i];
                });
            // Raised after the thread's last Add, so once it reaches 4 every action has been
            // queued.
            ++finished;
        });
    while (finished.load() < kThreads) engine().Step();
    for (auto& w : workers) w.join();
    // Runs the actions that were queued after the loop's last frame had taken its batch.
    engine().Step();
    EXPECT_FALSE(offMain.load());
    for (int r : runs) ASSERT_EQ(r, 1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        // A thread's own numbers must come out as 0, 1, 2 and so on; the order between threads is
        // left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(NextFrameCallTest, ActionFromAWorkerRunsAfterTheActionsQueuedBeforeIt) {
    NextFrameCall::Add([this] { calls.push_back("main"); });
    std::thread worker([this] { NextFrameCall::Add([this] { calls.push_back("worker"); }); });
    // Joining before the step makes sure that both actions are queued, so the order checked does
    // not depend on thread timing.
    worker.join();
    engine().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"main", "worker"}));
}

}  // namespace
