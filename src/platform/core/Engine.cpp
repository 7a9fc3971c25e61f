// Engine.cpp: the frame loop, update lists, deferred destruction and the routine scheduler.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"

namespace Platform {
namespace {

// Drives the game one frame at a time. Step advances the clocks, then runs input, starts, fixed
// steps, updates, routines, layout and rendering in a fixed order, and leaves destruction and list
// clean-up to the end. Behaviours sit in an update list by slot, and routines in a list of shared
// states that are marked finished first and erased later, so hooks can change either during a
// pass. Activation scopes nest through this counter, and objects queued meanwhile are woken when
// the outermost scope closes.
int g_activationHold = 0;
// Holds references, not raw pointers, so an object destroyed before the scope closes reads as null
// and is skipped.
std::vector<Ref<GameObject>> g_activationQueue;

// Contains an exception to the one behaviour that threw it: it is logged with the hook and object
// name, and the caller's loop goes on.
template <class F>
void Guarded(const char* what, Behaviour* b, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of " + b->gameObject()->name() + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(what) + " of " + b->gameObject()->name() + " threw");
    }
}

}  // namespace

// --- Activation holding ---

Engine::ActivationScope::ActivationScope() {
    ++g_activationHold;
}

Engine::ActivationScope::~ActivationScope() {
    if (--g_activationHold > 0) return;
    // Wake in the order the objects were queued, parents before children, each once.
    auto queue = std::move(g_activationQueue);
    // Emptied before anything is woken, so objects queued by a later scope start a fresh list.
    g_activationQueue.clear();
    std::vector<GameObject*> roots;
    for (auto& ref : queue) {
        GameObject* go = ref.get();
        if (!go) continue;
        bool covered = std::any_of(roots.begin(), roots.end(),
                                   [go](GameObject* r) { return go->IsChildOf(r); });
        if (covered) continue;
        // A parent queued after its child takes the child's place: for a queue of child, parent,
        // the list ends as just the parent.
        std::erase_if(roots, [go](GameObject* r) { return r->IsChildOf(go); });
        roots.push_back(go);
    }
    // Waking one object can run code that destroys another, so each is looked up again through a
    // reference before its turn.
    std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (h) h->RefreshActivation();
}

bool Engine::ActivationHeld() {
    return g_activationHold > 0;
}

void Engine::QueueActivation(GameObject* go) {
    g_activationQueue.emplace_back(go);
}

// --- Construction ---

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // The newer engine becomes current even though this is logged.
    if (current_) Debug::LogError("A second Engine was created; the first one is replaced.");
    current_ = this;
    Time::state() = Time::State{};
    // Time was just reset, so the real-time clock is seeded from the backend; otherwise it would
    // read zero until the first Step.
    Time::state().realtime = backend_->RealtimeSeconds();
    SceneManager::Reset();
    enabled_.reserve(4096);
    iterating_.reserve(4096);
    routines_.reserve(512);
}

Engine::~Engine() {
    // The scenes go while this engine is still current, so teardown code that asks for the current
    // engine can find it. The pointer is cleared last, and only if a later engine has not replaced
    // it.
    SceneManager::Reset();
    routines_.clear();
    if (current_ == this) current_ = nullptr;
}

// --- Update lists ---

void Engine::RegisterEnabled(Behaviour* b) {
    // A slot of -1 means not listed, so registering twice leaves one entry.
    if (b->updateSlot_ >= 0) return;
    b->updateSlot_ = static_cast<int>(enabled_.size());
    enabled_.push_back(b);
}

void Engine::UnregisterEnabled(Behaviour* b) {
    if (b->updateSlot_ < 0) return;
    // Leaves a hole instead of erasing, so the slots of the other behaviours stay valid; Step
    // closes the holes at the end of the frame.
    enabled_[b->updateSlot_] = nullptr;
    b->updateSlot_ = -1;
    ++enabledHoles_;
}

void Engine::QueueStart(Behaviour* b) {
    // The flag keeps a behaviour that is switched off and on again before the start phase from
    // being queued twice.
    if (b->startQueued_) return;
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
}

template <class F>
void Engine::ForEachEnabled(F&& f) {
    // Only behaviours enabled when the pass began take part; each is re-checked before its call.
    iterating_.assign(enabled_.begin(), enabled_.end());
    for (Behaviour* b : iterating_) {
        // Skips behaviours switched off earlier in this pass, and those whose Start has not run,
        // such as one enabled during Update; they join in after the next start phase.
        if (!b || b->updateSlot_ < 0 || !b->startCalled_) continue;
        f(b);
    }
}

void Engine::RunStarts() {
    // A Start hook may enable other behaviours. They land in the emptied queue, and the outer loop
    // starts them in the same frame.
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        startQueue_.clear();
        for (auto& ref : startBatch_) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the enabled check, so a behaviour skipped for being disabled can be
            // queued again.
            b->startQueued_ = false;
            if (b->startCalled_) continue;
            if (!b->enabledState_) continue;  // queued again when next enabled
            // Set before the call, so a Start that throws is not retried and the update hooks
            // still follow.
            b->startCalled_ = true;
            Guarded("Start", b, [b] { b->Start(); });
        }
        startBatch_.clear();
    }
}

// --- Destruction ---

void Engine::ScheduleDestroy(Object* object, float delay) {
    // Due times use scaled game time: a delay of 2 at time 10 falls due at 12, and never while the
    // time scale is zero. Without a delay the object is marked now, and the stored -1 makes it due
    // at the next processing.
    double due = Time::state().time + std::max(0.0f, delay);
    if (delay <= 0) object->MarkDestroyPending();
    destroys_.push_back({Ref<Object>(object), delay <= 0 ? -1.0 : due});
}

void Engine::ProcessDestroys(bool all) {
    if (destroys_.empty()) return;
    double now = Time::state().time;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) {
        if (!d.object) continue;
        if (all || d.dueTime < 0 || d.dueTime <= now)
            due.push_back(d);
        else
            later.push_back(d);
    }
    // The list is replaced before anything is destroyed, so requests made by destruction hooks go
    // into it and wait for the next call.
    destroys_ = std::move(later);
    // Destroying one object may take others in this batch with it, hence the second check.
    for (auto& d : due)
        if (d.object) Object::DestroyImmediate(d.object.get());
}

// --- Routines ---

Coroutine Engine::StartRoutine(Behaviour* host, std::unique_ptr<IEnumerator> routine) {
    auto state = std::make_shared<RoutineState>();
    state->host = Ref<Behaviour>(host);
    state->hostKey = host;
    state->stack.push_back(std::move(routine));
    // Listed before its first run, so a routine that stops all routines of its host during that
    // run also stops itself.
    routines_.push_back(state);
    AdvanceRoutine(*state);
    return Coroutine(state);
}

void Engine::StopRoutine(const Coroutine& routine) {
    // Only marks the state. The frames are freed in CompactRoutines, which lets a routine stop
    // itself while it is executing.
    if (routine.state()) routine.state()->finished = true;
}

void Engine::StopRoutinesOf(const Behaviour* host) {
    // Compares the host's address only, without going through the host reference.
    for (auto& r : routines_)
        if (r->hostKey == host) r->finished = true;
}

size_t Engine::runningRoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished; });
}

// Runs the top of the stack until something has to wait or the stack is empty. A nested routine is
// pushed and entered at once; when it ends it is popped and its parent continues in the same call.
void Engine::AdvanceRoutine(RoutineState& state) {
    const Time::State& t = Time::state();
    state.running = true;
    while (!state.finished && !state.stack.empty()) {
        IEnumerator* top = state.stack.back().get();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (const std::exception& e) {
            std::string host = state.host ? state.host->gameObject()->name() : std::string("?");
            Debug::LogException("Routine of " + host + " stopped: " + e.what());
            // An exception ends the whole stack, so the parents of a nested routine do not
            // continue either.
            state.finished = true;
            break;
        } catch (...) {
            Debug::LogException("Routine stopped by an unknown exception.");
            state.finished = true;
            break;
        }
        // The routine may have stopped itself during MoveNext, in which case its yield is ignored.
        if (state.finished) break;
        if (!more) {
            state.stack.pop_back();
            continue;  // the parent routine carries on at once
        }
        Yield& y = top->Current();
        // The default is to wait one frame, which a yielded null keeps, as does an empty nested
        // routine. Old conditions are cleared so that nothing from the previous wait is kept
        // alive.
        state.wait = RoutineState::Wait::Frame;
        state.waitFrame = t.frameCount;
        state.waitFixedStep = fixedStepCount_;
        state.predicate = nullptr;
        state.custom.reset();
        state.async.reset();
        state.other.reset();
        bool nested = false;
        std::visit(
            [&](auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                } else if constexpr (std::is_same_v<V, WaitForSeconds>) {
                    state.wait = RoutineState::Wait::Seconds;
                    // At time 3.0 a wait of 0.5 gives 3.5; with frames of 0.2 the routine resumes
                    // at 3.6, the first frame at or past it.
                    state.resumeAt = t.time + v.seconds;
                } else if constexpr (std::is_same_v<V, WaitForSecondsRealtime>) {
                    state.wait = RoutineState::Wait::Realtime;
                    state.resumeAt = t.realtime + v.seconds;
                } else if constexpr (std::is_same_v<V, WaitForEndOfFrame>) {
                    state.wait = RoutineState::Wait::EndOfFrame;
                } else if constexpr (std::is_same_v<V, WaitForFixedUpdate>) {
                    state.wait = RoutineState::Wait::FixedStep;
                } else if constexpr (std::is_same_v<V, WaitUntil>) {
                    state.wait = RoutineState::Wait::Until;
                    state.predicate = v.predicate;
                } else if constexpr (std::is_same_v<V, WaitWhile>) {
                    state.wait = RoutineState::Wait::While;
                    state.predicate = v.predicate;
                } else if constexpr (std::is_same_v<V, std::shared_ptr<CustomYieldInstruction>>) {
                    state.wait = RoutineState::Wait::Custom;
                    state.custom = v;
                } else if constexpr (std::is_same_v<V, std::shared_ptr<AsyncOperation>>) {
                    state.wait = RoutineState::Wait::Async;
                    state.async = v;
                } else if constexpr (std::is_same_v<V, Yield::Nested>) {
                    if (v) {
                        state.stack.push_back(std::move(v));
                        nested = true;
                    }
                } else if constexpr (std::is_same_v<V, Coroutine>) {
                    state.wait = RoutineState::Wait::Other;
                    state.other = v.state();
                }
            },
            y.value);
        if (nested) continue;  // a nested routine starts at once
        break;
    }
    state.running = false;
    if (state.stack.empty()) state.finished = true;
}

void Engine::ResumeRoutines(ResumePoint point) {
    const Time::State& t = Time::state();
    // Routines started while resuming wait for the next pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& r = *routines_[i];
        if (r.finished) continue;
        // Deactivating the object ends its routines for good; activating it again does not resume
        // them. The behaviour's enabled flag plays no part.
        if (!r.host || !r.host->gameObject()->activeInHierarchy()) {
            r.finished = true;
            continue;
        }
        bool resume = false;
        using W = RoutineState::Wait;
        if (point == ResumePoint::EndOfFrame) {
            // Needs no frame check, so a wait made during Update ends in the same frame.
            resume = r.wait == W::EndOfFrame;
        } else if (point == ResumePoint::AfterFixedStep) {
            // A wait made during step 7 records 7, so it is not met by the pass that follows step
            // 7, only by the one after step 8.
            resume = r.wait == W::FixedStep && fixedStepCount_ > r.waitFixedStep;
        } else if (t.frameCount > r.waitFrame) {
            // Reached only in a later frame than the yield, so even a wait of zero seconds or a
            // condition already true costs one frame.
            switch (r.wait) {
                case W::Frame:
                    resume = true;
                    break;
                case W::Seconds:
                    resume = t.time >= r.resumeAt;
                    break;
                case W::Realtime:
                    resume = t.realtime >= r.resumeAt;
                    break;
                case W::Until:
                    resume = !r.predicate || r.predicate();
                    break;
                case W::While:
                    resume = !r.predicate || !r.predicate();
                    break;
                case W::Custom:
                    resume = !r.custom || !r.custom->keepWaiting();
                    break;
                case W::Async:
                    resume = !r.async || r.async->isDone();
                    break;
                case W::Other:
                    // If the awaited routine stands earlier in the list and finishes in this pass,
                    // the waiter resumes in the same pass; otherwise a frame later.
                    resume = !r.other || r.other->finished;
                    break;
                default:
                    break;
            }
        }
        if (resume) AdvanceRoutine(*routines_[i]);
    }
}

void Engine::CompactRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) {
        // A running state still has MoveNext on the call stack, so it is left for a later frame.
        if (!r->finished || r->running) return false;
        r->stack.clear();  // coroutine frames die here, never inside their own resumption
        return true;
    });
}

// --- Systems ---

int Engine::AddSystem(FramePhase phase, std::function<void()> system) {
    int id = nextSystemId_++;
    systems_.push_back(
        {id, phase, std::make_shared<const std::function<void()>>(std::move(system))});
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::RunSystems(FramePhase phase) {
    // The size is read again each turn, so a system added during the pass runs in this pass if its
    // phase matches.
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        // A system may add systems (a click handler making the first audio source hooks the
        // audio system), which moves the list: hold the function, never the element itself.
        const std::shared_ptr<const std::function<void()>> run = systems_[i].run;
        try {
            (*run)();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Engine system failed: ") + e.what());
        }
    }
}

// --- The frame ---

void Engine::RunFixedSteps(float scaledDelta) {
    // Pays off elapsed time in whole steps and carries the rest: with steps of 0.02, a frame of
    // 0.05 runs two and keeps 0.01 for the next. A frame shorter than a step may run none.
    Time::State& t = Time::state();
    fixedAccumulator_ += scaledDelta;
    // A step is owed once the accumulated time reaches it (with a little tolerance for
    // float drift, so 0.02 s frames give one step each).
    while (fixedAccumulator_ + 1e-6 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++fixedStepCount_;
        t.inFixedStep = true;
        ForEachEnabled([](Behaviour* b) { Guarded("FixedUpdate", b, [b] { b->FixedUpdate(); }); });
        t.inFixedStep = false;
        ResumeRoutines(ResumePoint::AfterFixedStep);
    }
}

void Engine::Step() {
    Time::State& t = Time::state();
    // A clock that goes backwards counts as no time passed.
    double raw = std::max(0.0, backend_->FrameDeltaSeconds());
    t.realtime = backend_->RealtimeSeconds();
    ++t.frameCount;
    float unscaled = static_cast<float>(raw);
    // Limits how far one long frame moves the game, and so how many fixed steps it owes. With a
    // limit of 0.1 and a scale of 1, a 2 second stall adds 0.1 to game time but 2 to unscaled
    // time.
    float capped = std::min(unscaled, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += raw;
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;

    // Scene changes come before the start phase, so behaviours they queue get Start before their
    // first update in this frame.
    SceneManager::ProcessPending();
    backend_->PollEvents();
    RunSystems(FramePhase::Input);
    RunStarts();
    RunFixedSteps(t.deltaTime);
    ForEachEnabled([](Behaviour* b) { Guarded("Update", b, [b] { b->Update(); }); });
    ResumeRoutines(ResumePoint::AfterUpdate);
    ForEachEnabled([](Behaviour* b) { Guarded("LateUpdate", b, [b] { b->LateUpdate(); }); });
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Render);
    backend_->Present();
    ResumeRoutines(ResumePoint::EndOfFrame);
    // Runs after presenting, so an object destroyed during Update still exists for the rest of the
    // frame.
    ProcessDestroys(false);
    CompactRoutines();
    RunSystems(FramePhase::AfterFrame);

    if (enabledHoles_ > 0) {
        // Closes the gaps in place and keeps the order: A, hole, C becomes A, C, with C's slot
        // moving from 2 to 1.
        size_t w = 0;
        for (Behaviour* b : enabled_) {
            if (!b) continue;
            b->updateSlot_ = static_cast<int>(w);
            enabled_[w++] = b;
        }
        enabled_.resize(w);
        enabledHoles_ = 0;
    }
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunFor(float gameSeconds) {
    // Measured in scaled time, so the number of frames depends on the time scale, and the last
    // frame may overshoot the end.
    double end = Time::state().time + gameSeconds;
    int guard = 0;
    while (Time::state().time + 1e-6 < end && !quitRequested_) {
        Step();
        if (Time::timeScale() <= 0 && ++guard > 100000) break;  // time cannot advance
    }
}

void Engine::Run() {
    while (!quitRequested_) Step();
}

void Engine::Quit() {
    if (quitSent_) return;
    // Set before the hooks run, so a hook that calls Quit again returns at once.
    quitSent_ = true;
    iterating_.assign(enabled_.begin(), enabled_.end());
    for (Behaviour* b : iterating_)
        if (b && b->updateSlot_ >= 0)
            Guarded("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
    // Saved after the hooks, so preferences they write are included. The loops stop once the
    // current Step has returned.
    PlayerPrefs::Save();
    quitRequested_ = true;
}

void Engine::SendApplicationPause(bool paused) {
    iterating_.assign(enabled_.begin(), enabled_.end());
    for (Behaviour* b : iterating_)
        if (b && b->updateSlot_ >= 0)
            Guarded("OnApplicationPause", b, [b, paused] { b->OnApplicationPause(paused); });
    // A paused mobile app may be killed without another word, so preferences reach the disk now.
    if (paused) PlayerPrefs::Save();
}

void Engine::SendApplicationFocus(bool focused) {
    iterating_.assign(enabled_.begin(), enabled_.end());
    for (Behaviour* b : iterating_)
        if (b && b->updateSlot_ >= 0)
            Guarded("OnApplicationFocus", b, [b, focused] { b->OnApplicationFocus(focused); });
}

}  // namespace Platform
