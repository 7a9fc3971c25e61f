// Engine.h: the frame loop and the owner of the engine's run-time state.
//
// One frame, in order:
//   1. scene loads and unloads that are due
//   2. input events (the backend delivers them; Input systems run)
//   3. Start of behaviours enabled since the last Start phase
//   4. fixed steps (FixedUpdate, then routines waiting for a fixed step), as many as time owes
//   5. Update
//   6. routines waiting on a frame, a time or a condition
//   7. LateUpdate
//   8. layout, then render (systems registered by the interface layer and the backend)
//   9. routines waiting for the end of the frame
//  10. deferred destroys that are due
// Tests and bots drive it through Step / RunFrames / RunFor on the headless backend.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {

class Behaviour;
class GameObject;
struct RoutineState;

// A backend gives the engine its frame timing, its events and its output.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Unscaled seconds that this frame covers (before the maximum delta cut).
    virtual double FrameDeltaSeconds() = 0;
    // Seconds since start-up on the backend's real clock.
    virtual double RealtimeSeconds() = 0;
    // Delivers pending window and input events (phase 2).
    virtual void PollEvents() {}
    // Shows the frame (after the render systems ran).
    virtual void Present() {}
};

enum class FramePhase { Input, Layout, Render, AfterFrame };

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (there is one at a time); null when none exists.
    static Engine* Current() { return current_; }
    Backend& backend() { return *backend_; }

    // --- Driving ---
    void Step();                     // one frame
    void RunFrames(int frames);      // frames in a row
    void RunFor(float gameSeconds);  // frames until this much scaled time has passed
    // Frames until a quit is requested (Application::Quit or the window closing).
    void Run();
    bool quitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit to every behaviour, then ends Run().
    void Quit();

    // Application notifications, sent to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Subsystems (input, layout, rendering, audio) hook into the frame. Returns an id.
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);

    // --- For the object model ---
    // While held, new objects are not woken; the outermost release wakes them in tree order.
    class ActivationScope {
    public:
        ActivationScope();
        ~ActivationScope();
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;
    };
    static bool ActivationHeld();
    static void QueueActivation(GameObject* go);

    void RegisterEnabled(Behaviour* b);
    void UnregisterEnabled(Behaviour* b);
    void QueueStart(Behaviour* b);
    void ScheduleDestroy(Object* object, float delay);
    void ProcessDestroys(bool all);

    // Routines.
    Coroutine StartRoutine(Behaviour* host, std::unique_ptr<IEnumerator> routine);
    void StopRoutine(const Coroutine& routine);
    void StopRoutinesOf(const Behaviour* host);
    size_t runningRoutineCount() const;

private:
    enum class ResumePoint { AfterUpdate, AfterFixedStep, EndOfFrame };
    void RunStarts();
    void RunFixedSteps(float scaledDelta);
    void ResumeRoutines(ResumePoint point);
    void AdvanceRoutine(RoutineState& state);
    void CompactRoutines();
    void RunSystems(FramePhase phase);
    template <class F>
    void ForEachEnabled(F&& f);

    static inline Engine* current_ = nullptr;
    std::unique_ptr<Backend> backend_;
    bool quitRequested_ = false;
    bool quitSent_ = false;

    std::vector<Behaviour*> enabled_;    // update list; holes are null until compaction
    std::vector<Behaviour*> iterating_;  // reused snapshot
    size_t enabledHoles_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startBatch_;

    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<PendingDestroy> destroys_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    size_t routineCursor_ = 0;
    int fixedStepCount_ = 0;
    double fixedAccumulator_ = 0;

    struct System {
        int id;
        FramePhase phase;
        // Shared, so a run holds the function alive and in place while it may add or remove
        // systems, without copying it every frame.
        std::shared_ptr<const std::function<void()>> run;
    };
    std::vector<System> systems_;
    int nextSystemId_ = 1;
};

}  // namespace Platform
