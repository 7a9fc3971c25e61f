// StartupTimings.h: the program's own measure of a cold start, from entering main() to the first
// interactive frame of the home screen (the start-up transition finished and the fade panel
// gone), split into its phases, with the two fades' own time kept apart so the figure says what
// the start costs beyond the authored fade durations.
//
// Connection: main() calls Mark at its own points, Attach once the engine and the framework are
// up (it listens to the scene loader and the scene manager), and Frame after every engine step;
// Done() turns true on the first interactive frame, and Report() prints the phases (--timings),
// each with the peak memory reached by its end, which shows where the peak is made, and the
// peak of the whole run so far (a script may have played on after the start-up).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Wordwheel {

class StartupTimings {
public:
    using Clock = std::chrono::steady_clock;

    StartupTimings();
    // A phase boundary reached now, named by what ended.
    void Mark(const std::string& what);
    // Listens to the loader's darkening and the game scene's load.
    void Attach(const std::string& gameScene);
    // After each frame: notices the transition's end and the screen becoming visible.
    void Frame();
    bool Done() const { return done_; }
    // Milliseconds from start to the first interactive frame, without the fades' time.
    double TotalWithoutFadesMs() const;
    double FadeMs() const { return fadeMs_; }
    std::string Report() const;

private:
    double Since(Clock::time_point t) const;
    struct Phase {
        std::string name;
        double ms;
        bool fade;
        int frame;      // the frame count when it ended
        double peakMb;  // the process's peak resident memory when it ended
    };
    void Add(const std::string& name, bool fade);

    Clock::time_point start_, last_;
    std::vector<Phase> phases_;
    double fadeMs_ = 0;
    bool transitionSeen_ = false, completed_ = false, done_ = false, dark_ = false;
    int listener_ = 0;
};

}  // namespace Wordwheel
