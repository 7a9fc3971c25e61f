// NextFrameCall.h: the queue of actions run on the main thread at the next frame: the only way
// work reaches the main thread from another thread.
//
// Any thread may Add, AddOneTimeCall, Contains and Enqueue; each takes the queue's lock. Once per
// frame the agent (NextFrameCallAgent, a persistent helper under the service container) takes
// the whole queue under the same lock, swapping it with the run buffer, and runs the batch
// outside the lock in the order queued. An action that throws is logged with "NextFrameCall" and
// the rest still run; an action queued while the batch runs waits for the next frame.
//
// The hand-over is race-free: `pending` is an atomic set under the lock after an action is
// appended and cleared under the lock when the queue is taken, so a frame either sees the new
// action now or finds it in the queue next frame; nothing is lost or run twice. The queue and the
// buffer keep their capacity, so a steady load queues and runs without allocating.
//
// The agent is created on the main thread only (scene objects are main-thread state): at the
// framework's start-up, and by an Add made on the main thread. Other threads only queue.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"

namespace Kelda {

class NextFrameCall {
public:
    // Queues the action for the next frame (duplicates allowed). An empty action is refused with
    // the error "NextFrameCall Please remove call to empty Action".
    static void Add(Action action);
    // Queues the action unless an equal action is already queued.
    static void AddOneTimeCall(Action action);
    // True if an equal action is queued (false when no engine is running).
    static bool Contains(const Action& action);
    // Queues, once, the saving of the preference store.
    static void SavePrefs();

    // The thread that runs the frames; set at start-up (the first thread to call this, or the
    // one calling SetMainThread).
    static void SetMainThread(std::thread::id id = std::this_thread::get_id());
    static bool IsMainThread();
    // Creates the agent if it does not exist (main thread only).
    static void EnsureAgent();

    // Runs the queued batch; the agent calls this once per frame.
    static void RunPending();
    // Number of actions waiting (any thread).
    static size_t QueuedCount();
    // Drops everything queued (tests, between engines).
    static void Clear();

    // Editor only: writes a line naming each action as it is queued.
    static bool debugMode();
    static void set_debugMode(bool on);

private:
    static void Queue(Action action, bool oneTime);
};

// Same as NextFrameCall::Add, under the name other code expects.
class MainThreadDispatcher {
public:
    static void Enqueue(Action action) { NextFrameCall::Add(std::move(action)); }
};

// The persistent helper whose Update runs the queue.
class NextFrameCallAgent : public AgentObject<NextFrameCallAgent> {
public:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Kelda
