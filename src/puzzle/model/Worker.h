// Worker.h: the base of background jobs: a work loop that runs units of work on its own thread
// until asked to stop, and reports once that it has stopped.
//
// Threads: Run is the thread's entry; Stop, Stopping, Stopped and Progress may be called from any
// thread. `stopping` and `stopped` are guarded by stopLock, `progress` by progressLock; no lock is
// held while DoWork runs or while OnStopped is raised. Whatever a job builds before `stopped` turns
// true is visible to a thread that has read Stopped() as true (both go through stopLock).
//
// Ownership: keep the job in a std::shared_ptr and give the thread its own copy (StartThread), so
// the job outlives whichever of the owner and the thread ends first.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Tessary {

class Worker {
public:
    virtual ~Worker() = default;

    // Raised on the worker's thread after `stopped` is set; optional.
    std::function<void()> OnStopped;

    // The thread's body: Begin, then DoWork until a stop is requested, then SetStopped. The stop is
    // recorded on every exit, also when a step throws (the failure is logged).
    void Run();
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float value);

    // Starts Run on a new thread that shares ownership of the job. The caller joins or detaches.
    static std::thread StartThread(const std::shared_ptr<Worker>& job);

protected:
    // One unit of work.
    virtual void DoWork() = 0;
    // Preparation before the first unit.
    virtual void Begin() = 0;
    // Marks the job stopped and raises OnStopped.
    virtual void SetStopped();

private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;
};

}  // namespace Tessary
