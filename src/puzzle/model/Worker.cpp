// Worker.cpp: the background job loop and its stop flags.
#include "puzzle/model/Worker.h"

#include <exception>
#include <string>

#include "platform/services/Debug.h"

namespace Tessary {

// A throw from Begin skips the work loop and one from DoWork ends it; either way control reaches
// SetStopped after the handlers.
void Worker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& e) {
        Platform::Debug::LogException(std::string("[Worker] Background work failed: ") + e.what());
    } catch (...) {
        Platform::Debug::LogException("[Worker] Background work failed");
    }
    SetStopped();
}

// Only raises the flag: a unit already running finishes first, because Run looks at the flag
// between units.
void Worker::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
}

bool Worker::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

float Worker::Progress() const {
    std::lock_guard lock(progressLock);
    return progress;
}

void Worker::SetProgress(float value) {
    std::lock_guard lock(progressLock);
    progress = value;
}

void Worker::SetStopped() {
    {
        // The inner scope frees stopLock before the callback, which may then call Stopped or Stop
        // without deadlocking on the non-recursive mutex.
        std::lock_guard lock(stopLock);
        stopped = true;
    }
    if (OnStopped) OnStopped();
}

std::thread Worker::StartThread(const std::shared_ptr<Worker>& job) {
    return std::thread([job] { job->Run(); });
}

}  // namespace Tessary
