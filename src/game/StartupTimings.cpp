// StartupTimings.cpp: the cold-start phases.
#include "game/StartupTimings.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "framework/core/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Wordwheel {

using Kelda::SceneManagement::SceneLoaderBase;

namespace {

// The process's peak resident memory so far, in MB (ru_maxrss is in KiB).
double PeakMemoryMb() {
    struct rusage usage {};
    // `usage` starts zeroed, so a failed call would show as 0 MB rather than as garbage.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

// `last_` copies `start_`, so `start_` has to be declared first in the class: members are
// initialised in declaration order. The first phase is thus measured from construction.
StartupTimings::StartupTimings() : start_(Clock::now()), last_(start_) {}

double StartupTimings::Since(Clock::time_point t) const {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Closes a phase: the name describes the stretch since the previous call, not what comes next.
// Calls at 120 ms and 200 ms make the second phase 80 ms long.
void StartupTimings::Add(const std::string& name, bool fade) {
    const double ms = Since(last_);
    last_ = Clock::now();
    phases_.push_back({name, ms, fade, Platform::Time::frameCount(), PeakMemoryMb()});
    if (fade) fadeMs_ += ms;
}

void StartupTimings::Mark(const std::string& what) {
    if (!done_) Add(what, false);
}

// Both handlers capture `this`, so the object has to outlive the events they listen to. The scene
// name is captured by value because its handler runs after Attach has returned.
void StartupTimings::Attach(const std::string& gameScene) {
    SceneLoaderBase::OnScreenObscured().Add(Kelda::Action(this, 1, [this] {
        // Only the first darkening counts; later transitions raise the same event.
        if (dark_ || done_) return;
        dark_ = true;
        Add("fade in (the start-up scene darkens)", true);
    }));
    listener_ = Platform::SceneManager::AddSceneLoaded(
        [this, gameScene](Platform::Scene scene, Platform::LoadSceneMode) {
            if (done_ || scene.name() != gameScene) return;
            Add("loadables and the game scene's build", false);
        });
}

// Polled to step through three flags in order: a load has begun, it has ended, and the fade panel
// is gone. Each flag is set once. The tests are not exclusive, so one call can pass the last two
// when no fade is showing.
void StartupTimings::Frame() {
    if (done_) return;
    const bool loading = SceneLoaderBase::IsLoadingLevel();
    if (loading && !transitionSeen_) {
        transitionSeen_ = true;
        Add("start-up scene and the framework's start-up methods", false);
    }
    if (transitionSeen_ && !loading && !completed_) {
        completed_ = true;
        Add("activation of the game scene", false);
    }
    if (completed_ && !Kelda::ServiceFade::IsShown()) {
        done_ = true;
        Add("fade out (first interactive frame)", true);
        Platform::SceneManager::RemoveListener(listener_);
    }
}

double StartupTimings::TotalWithoutFadesMs() const {
    double total = 0;
    for (const Phase& p : phases_)
        if (!p.fade) total += p.ms;
    return total;
}

std::string StartupTimings::Report() const {
    std::string out = "wordwheel: cold start to the first interactive frame\n";
    // snprintf cuts what does not fit, line break included, so phase names have to stay well under
    // 160 characters.
    char line[160];
    for (const Phase& p : phases_) {
        std::snprintf(line, sizeof line, "  %8.1f ms  %s%s (to frame %d, peak %.1f MB)\n", p.ms,
                      p.name.c_str(), p.fade ? " [fade, not counted]" : "", p.frame, p.peakMb);
        out += line;
    }
    std::snprintf(line, sizeof line, "  %8.1f ms  total without the fades (%.1f ms of fades)%s\n",
                  TotalWithoutFadesMs(), fadeMs_, done_ ? "" : " [start-up not finished]");
    out += line;
    // The two summary lines in a fixed form, for tools that read them (bench/StartupBench).
    std::snprintf(line, sizeof line, "wordwheel: timings: first interactive frame at %.1f ms\n",
                  TotalWithoutFadesMs());
    out += line;
    // The start-up's peak is the one reached by the first interactive frame; the run may have
    // gone on (a script played a level), and its own peak is reported beside it.
    const double runPeakMb = PeakMemoryMb();
    // Nothing is added once `done_` is set, so the last phase is the final fade and its peak is
    // the start-up's. Before that, the current peak stands in.
    const double startPeakMb = done_ && !phases_.empty() ? phases_.back().peakMb : runPeakMb;
    std::snprintf(line, sizeof line, "wordwheel: timings: peak memory %.1f MB\n", startPeakMb);
    out += line;
    std::snprintf(line, sizeof line, "wordwheel: timings: peak memory over the run %.1f MB\n",
                  runPeakMb);
    out += line;
    return out;
}

}  // namespace Wordwheel
