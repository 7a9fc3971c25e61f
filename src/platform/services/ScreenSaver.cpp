// ScreenSaver.cpp: the remembered choice and the backend's switch.
#include "platform/services/ScreenSaver.h"

#include <utility>

#include "platform/services/Screen.h"

namespace Platform {
namespace {

// Remembers whether the screen may sleep and tells the installed switch, once when it is installed
// and then whenever the choice flips.
struct State {
    ScreenSaver::Switch sink;
    bool allowed = true;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void ScreenSaver::SetSwitch(Switch s) {
    S().sink = std::move(s);
    if (S().sink) S().sink(S().allowed);
}

void ScreenSaver::ApplySleepTimeout(int timeout) {
    const bool allowed = timeout != SleepTimeout::NeverSleep;
    const bool changed = allowed != S().allowed;
    S().allowed = allowed;
    // Going from 30 to 60 seconds leaves the choice at true, so the switch is not called.
    if (changed && S().sink) S().sink(allowed);
}

bool ScreenSaver::allowed() {
    return S().allowed;
}

}  // namespace Platform
