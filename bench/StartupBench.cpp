// StartupBench.cpp: the game program's start, as a player starts it: `wordwheel --offscreen
// --timings` run as its own process at 540 × 960 and 1080 × 1920 until its first interactive
// frame, with the time the program reports to that frame and its peak memory as counters; with
// an empty cache folder (the very first start) and with the pictures kept by an earlier start;
// and a start that goes on to play level 1 to its end (tests/game/scripts/play_level1.txt),
// with the peak memory of the whole run beside the start-up's.
// Goals: 80 ms to the first interactive frame, 40 MB peak memory.
//
// Run the Release build: build/<dir>-rel/bench/StartupBench.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double firstFrameMs = 0, peakMb = 0, runPeakMb = 0;
};

// One start of the program; its report read from its output. Without `play` the run quits at
// the home screen's first interactive frame (where a script starts), the moment the start-up
// report is about; with it, the script plays on from there.
Run Start(const std::filesystem::path& data, const std::string& size, std::string play = {}) {
    const std::filesystem::path out = data.parent_path() / "out.txt";
    std::filesystem::path script = data.parent_path() / "quit.txt";
    if (play.empty())
        std::ofstream(script) << "quit\n";
    else
        script = play;
    std::vector<std::string> args = {WW_GAME_PROGRAM,
                                     "--offscreen",
                                     "--script",
                                     script.string(),
                                     "--size",
                                     size,
                                     "--timings",
                                     "--data-dir",
                                     data.string(),
                                     "--content-dir",
                                     WW_SOURCE_DIR "/content"};
    if (!play.empty())  // the same shuffle every run; its screenshots beside the data
        for (std::string a : {std::string("--seed"), std::string("1"),
                              std::string("--screenshot-dir"), data.parent_path().string()})
            args.push_back(std::move(a));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out);
    std::string line;
    bool frame = false, memory = false;
    while (std::getline(in, line)) {
        if (std::sscanf(line.c_str(), "wordwheel: timings: first interactive frame at %lf ms",
                        &run.firstFrameMs) == 1)
            frame = true;
        if (std::sscanf(line.c_str(), "wordwheel: timings: peak memory %lf MB", &run.peakMb) == 1)
            memory = true;
        std::sscanf(line.c_str(), "wordwheel: timings: peak memory over the run %lf MB",
                    &run.runPeakMb);
    }
    run.ok = run.ok && frame && memory;
    return run;
}

void StartUp(benchmark::State& state, bool keptPictures) {
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const auto folder =
        std::filesystem::temp_directory_path() / ("ww-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto data = folder / "data";
    if (keptPictures) Start(data, size);  // an earlier start keeps the pictures
    double frameMs = 0, peakMb = 0;
    for (auto _ : state) {
        if (!keptPictures) {
            state.PauseTiming();
            std::filesystem::remove_all(data);
            state.ResumeTiming();
        }
        const Run run = Start(data, size);
        if (!run.ok) {
            state.SkipWithError("the game program did not report its start-up");
            break;
        }
        frameMs += run.firstFrameMs;
        peakMb = std::max(peakMb, run.peakMb);
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["first_frame_ms"] = frameMs / n;
    state.counters["peak_mb"] = peakMb;
    std::filesystem::remove_all(folder);
}

void BM_StartUpFirstEver(benchmark::State& state) {
    StartUp(state, false);
}
void BM_StartUpPicturesKept(benchmark::State& state) {
    StartUp(state, true);
}
// The peak a played level reaches: the level's screen, its pictures and glyphs, the
// level-complete popup.
void BM_PlayLevelOne(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ww-play-bench-" + std::to_string(::getpid()));
    double peakMb = 0, runPeakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        const Run run =
            Start(folder / "data", "540x960", WW_SOURCE_DIR "/tests/game/scripts/play_level1.txt");
        if (!run.ok || run.runPeakMb <= 0) {
            state.SkipWithError("the game program did not play level 1 to its end");
            break;
        }
        peakMb = std::max(peakMb, run.peakMb);
        runPeakMb = std::max(runPeakMb, run.runPeakMb);
    }
    state.counters["startup_peak_mb"] = peakMb;
    state.counters["run_peak_mb"] = runPeakMb;
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_StartUpFirstEver)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpPicturesKept)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayLevelOne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
