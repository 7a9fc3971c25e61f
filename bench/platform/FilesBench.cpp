// FilesBench.cpp: what one crash-safe save costs: the atomic replace (write, fsync, rename,
// fsync of the folder) of a save file, for a new player's document and for one with 200 levels
// in progress. The game pays it at each level's end and each hint bought.
//
// Run the Release build: build/rel/bench/FilesBench. The figure depends on the disk and its
// file system far more than on the code; the temporary folder is used.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/services/Files.h"

namespace {

void AtomicWrite(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ww-files-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "save.json").string();
    const std::string content(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        if (!Platform::Files::WriteAllTextAtomic(path, content)) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    std::filesystem::remove_all(dir);
}
// 200 bytes: a new player's progress and sound switches; 60 KB: 200 grid levels in progress.
BENCHMARK(AtomicWrite)->Arg(200)->Arg(60 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
