// main.cpp: wordwheel-sounds, which makes the game's sound effects and music from code and checks
// the shipped files against what it makes.
//
//   wordwheel-sounds generate DIR [--seed N]   writes every sound into DIR
//   wordwheel-sounds check DIR [--seed N]      DIR holds exactly what generate writes, and every
//                                              file passes the level checks; prints the levels
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SoundBank.h"
#include "SoundFiles.h"

namespace {

constexpr double kPeakLimitDb = -1.0;   // no file may come closer to full scale
constexpr double kSilentEdge = 0.002;   // an effect starts and ends at (near) silence
constexpr double kMusicSeconds = 24.0;  // 8 bars at 80 beats a minute

int Usage() {
    std::fprintf(stderr, "usage: wordwheel-sounds generate|check DIR [--seed N]\n");
    return 2;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool CheckLevels(const Sounds::MadeSound& s, const std::string& path) {
    Sounds::Levels l;
    std::string error;
    if (!Sounds::MeasureFile(path, l, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf(
        "%-24s %6.2f s  %d Hz x%d  peak %6.2f dBFS  edges %.4f/%.4f  seam %.4f (step %.4f)\n",
        s.file.c_str(), static_cast<double>(l.frames) / l.frequency, l.frequency, l.channels,
        l.peakDb, l.edgeStart, l.edgeEnd, l.seamJump, l.largestStep);
    bool ok = true;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", s.file.c_str(), why.c_str());
        ok = false;
    };
    if (l.peakDb > kPeakLimitDb) fail("peak above -1 dBFS");
    if (s.music) {
        if (l.frames != static_cast<int64_t>(kMusicSeconds * l.frequency))
            fail("the loop is not exactly 8 bars long");
        // Across the seam the wave must move no more than it does anywhere inside the loop.
        if (l.seamJump > l.largestStep) fail("the loop clicks where it wraps round");
    } else if (l.edgeStart > kSilentEdge || l.edgeEnd > kSilentEdge) {
        fail("does not start and end in silence");
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    const std::filesystem::path dir = argv[2];
    uint64_t seed = Sounds::kDefaultSeed;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (command != "generate" && command != "check") return Usage();

    const auto sounds = Sounds::MakeAllSounds(seed);
    bool ok = true;
    if (command == "generate") std::filesystem::create_directories(dir);
    for (const auto& s : sounds) {
        const auto bytes = Sounds::EncodeSound(s, seed);
        if (bytes.empty()) {
            std::fprintf(stderr, "%s: could not be encoded\n", s.file.c_str());
            return 1;
        }
        const auto path = dir / s.file;
        if (command == "generate") {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        } else if (ReadAll(path) != bytes) {
            std::fprintf(stderr,
                         "%s differs from what seed %llu makes; run wordwheel-sounds generate %s\n",
                         path.c_str(), static_cast<unsigned long long>(seed), dir.c_str());
            ok = false;
            continue;
        }
        ok = CheckLevels(s, path.string()) && ok;
    }
    return ok ? 0 : 1;
}
