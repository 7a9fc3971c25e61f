// NextFrameCall.cpp: the locked queue, its per-frame hand-over to the run buffer, and the agent.
#include "framework/core/NextFrameCall.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda {
namespace {

struct State {
    std::mutex lock;
    std::vector<Action> queue;   // guarded by lock
    std::vector<Action> buffer;  // main thread only: the batch being run
    std::atomic<bool> pending{false};
    std::atomic<bool> debugMode{false};
    std::atomic<std::thread::id> mainThread{};
    bool running = false;  // main thread only
    int lastFrame = -1;    // main thread only: the frame whose batch already ran

    State() {
        queue.reserve(8);
        buffer.reserve(8);
    }
};

State& S() {
    static State s;
    return s;
}

void SavePreferenceStore() {
    Platform::PlayerPrefs::Save();
}

}  // namespace

void NextFrameCall::SetMainThread(std::thread::id id) {
    S().mainThread.store(id);
}

bool NextFrameCall::IsMainThread() {
    State& s = S();
    const std::thread::id self = std::this_thread::get_id();
    const std::thread::id main = s.mainThread.load(std::memory_order_acquire);
    if (main != std::thread::id{}) return main == self;
    // The first thread that asks, when no one said otherwise, is the one running the frames.
    std::thread::id expected{};
    s.mainThread.compare_exchange_strong(expected, self);
    return s.mainThread.load() == self;
}

void NextFrameCall::EnsureAgent() {
    if (!Platform::Engine::Current() || !IsMainThread()) return;
    try {
        NextFrameCallAgent::CheckAgent();
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "NextFrameCall");
    }
}

void NextFrameCall::Queue(Action action, bool oneTime) {
    State& s = S();
    if (!action) {
        Platform::Debug::LogError("NextFrameCall Please remove call to empty Action");
        return;
    }
    if (s.debugMode.load(std::memory_order_relaxed) && Platform::Application::isEditor())
        Platform::Debug::Log("NextFrameCall " +
                             (action.type() ? TypeName(*action.type()) : std::string("?")));
    {
        std::lock_guard guard(s.lock);
        if (oneTime)
            for (const Action& queued : s.queue)
                if (queued == action) return;
        s.queue.push_back(std::move(action));
        s.pending.store(true, std::memory_order_release);
    }
    EnsureAgent();
}

void NextFrameCall::Add(Action action) {
    Queue(std::move(action), false);
}

void NextFrameCall::AddOneTimeCall(Action action) {
    Queue(std::move(action), true);
}

bool NextFrameCall::Contains(const Action& action) {
    if (!Platform::Engine::Current()) return false;
    State& s = S();
    std::lock_guard guard(s.lock);
    for (const Action& queued : s.queue)
        if (queued == action) return true;
    return false;
}

void NextFrameCall::SavePrefs() {
    AddOneTimeCall(Action(&SavePreferenceStore));
}

void NextFrameCall::RunPending() {
    State& s = S();
    // The flag only spares the lock on idle frames; the hand-over itself happens under the lock,
    // so an action queued after this read is found next frame.
    if (!s.pending.load(std::memory_order_acquire)) return;
    if (s.running) return;  // a nested run would reuse the buffer being walked
    // One batch per frame: actions queued by this batch wait for the next frame.
    const int frame = Platform::Time::frameCount();
    if (Platform::Engine::Current() && frame == s.lastFrame) return;
    s.lastFrame = frame;
    {
        std::lock_guard guard(s.lock);
        s.buffer.swap(s.queue);  // both keep their capacity
        s.pending.store(false, std::memory_order_relaxed);
    }
    s.running = true;
    for (Action& action : s.buffer) {
        try {
            action();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "NextFrameCall");
        }
    }
    s.buffer.clear();
    s.running = false;
}

size_t NextFrameCall::QueuedCount() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.queue.size();
}

void NextFrameCall::Clear() {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.queue.clear();
    s.pending.store(false);
    s.lastFrame = -1;
}

bool NextFrameCall::debugMode() {
    return S().debugMode.load();
}

void NextFrameCall::set_debugMode(bool on) {
    S().debugMode.store(on);
}

void NextFrameCallAgent::OnEnable() {
    if (Platform::Application::isEditor())
        NextFrameCall::set_debugMode(
            Platform::PlayerPrefs::GetInt("Editor.Nextframe.debugmode", 0) == 1);
}

void NextFrameCallAgent::Update() {
    if (Instance() != this) return;  // a second agent waits for its own destruction
    NextFrameCall::RunPending();
}

}  // namespace Kelda
