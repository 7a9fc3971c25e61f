// AudioCaptureCheck.cpp: checks a run's recorded sound (wordwheel --audio-out) against the
// shipped clips: a clip is present when a stretch of the recording starting in the window
// matches the shape of the clip's onset (normalised correlation of at least 0.7, whatever its
// loudness and the music under it); absent when nothing there comes near (below 0.5); a window is
// silent when every sample is 0, and has sound when its RMS level is above 0.005. A clip at
// another rate than the recording (the voice lines) is first brought to the recording's rate
// with the linear interpolation the engine's mixer plays it with.
//
//   audio_capture_check RUN.wav [--onset S] present CLIP.wav T0 T1 | absent CLIP.wav T0 T1 |
//                                           sound T0 T1 | silent T0 T1 ...
// --onset sets how much of each clip's start is matched (default 0.1 s): a spoken line needs a
// longer stretch than an effect, since two voices of one synthesiser share their first sounds.
// Exits 0 when every check holds, 1 (saying which failed) otherwise, 2 on bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/WavReader.h"

namespace {

bool Load(const std::string& path, Platform::WavData& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error, warning;
    if (!in.eof() && !in.good()) return false;
    if (!Platform::ReadWav(bytes, out, error, warning) || out.channels != 1) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     error.empty() ? "not a mono recording" : error.c_str());
        return false;
    }
    return true;
}

// The clip at `frequency`, read between its frames as the mixer does (linearly).
void Resample(Platform::WavData& clip, int frequency) {
    const std::vector<float>& in = clip.samples;
    if (in.empty() || clip.frequency == frequency) return;
    const double step = double(clip.frequency) / frequency;
    std::vector<float> out;
    for (double pos = 0; pos < double(in.size()); pos += step) {
        const size_t i0 = size_t(pos);
        const size_t i1 = std::min(i0 + 1, in.size() - 1);
        const float frac = float(pos - double(i0));
        out.push_back(in[i0] + (in[i1] - in[i0]) * frac);
    }
    clip.samples = std::move(out);
    clip.frequency = frequency;
}

// The best normalised correlation of the clip's first `onset` seconds (the part no other
// sound shares) with the recording at starts in [t0, t1]: a coarse walk every 8 samples, then
// every sample around the best coarse start.
double BestMatch(const Platform::WavData& run, const Platform::WavData& clip, double onset,
                 double t0, double t1) {
    const std::vector<float>& r = run.samples;
    const size_t n = std::min(clip.samples.size(), size_t(std::lround(onset * clip.frequency)));
    const float* c = clip.samples.data();
    double cn = 0;
    for (size_t i = 0; i < n; ++i) cn += double(c[i]) * c[i];
    cn = std::sqrt(cn);
    auto at = [&](long o) {
        if (o < 0 || o + long(n) > long(r.size()) || cn <= 0) return 0.0;
        double dot = 0, sn = 0;
        for (size_t i = 0; i < n; ++i) {
            dot += double(r[o + i]) * c[i];
            sn += double(r[o + i]) * r[o + i];
        }
        return sn > 0 ? dot / (std::sqrt(sn) * cn) : 0.0;
    };
    const long first = std::lround(t0 * run.frequency), last = std::lround(t1 * run.frequency);
    double best = 0;
    long bestAt = first;
    for (long o = first; o <= last; o += 8)
        if (double m = at(o); m > best) best = m, bestAt = o;
    for (long o = std::max(first, bestAt - 8); o <= std::min(last, bestAt + 8); ++o)
        best = std::max(best, at(o));
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: audio_capture_check RUN.wav [--onset S] CHECK...\n", stderr);
        return 2;
    }
    Platform::WavData run;
    if (!Load(argv[1], run)) return 2;
    int failed = 0;
    int i = 2;
    double onset = 0.1;
    if (i + 1 < argc && std::string(argv[i]) == "--onset") {
        onset = std::atof(argv[i + 1]);
        if (onset <= 0) {
            std::fputs("--onset needs a length in seconds\n", stderr);
            return 2;
        }
        i += 2;
    }
    while (i < argc) {
        const std::string what = argv[i];
        const bool withClip = what == "present" || what == "absent";
        if ((what != "present" && what != "absent" && what != "sound" && what != "silent") ||
            i + (withClip ? 3 : 2) >= argc) {
            std::fprintf(stderr, "bad check at '%s'\n", what.c_str());
            return 2;
        }
        Platform::WavData clip;
        std::string clipName;
        if (withClip) {
            clipName = argv[i + 1];
            if (!Load(clipName, clip)) return 2;
            Resample(clip, run.frequency);
        }
        const double t0 = std::atof(argv[i + (withClip ? 2 : 1)]);
        const double t1 = std::atof(argv[i + (withClip ? 3 : 2)]);
        i += withClip ? 4 : 3;
        bool ok = false;
        std::string detail;
        if (withClip) {
            const double match = BestMatch(run, clip, onset, t0, t1);
            ok = what == "present" ? match >= 0.7 : match < 0.5;
            detail = "best match " + std::to_string(match);
        } else {
            const long a = std::max(0L, std::lround(t0 * run.frequency));
            const long b = std::min(long(run.samples.size()), std::lround(t1 * run.frequency));
            double sum = 0, peak = 0;
            for (long k = a; k < b; ++k) {
                sum += double(run.samples[k]) * run.samples[k];
                peak = std::max(peak, std::abs(double(run.samples[k])));
            }
            const double rms = b > a ? std::sqrt(sum / double(b - a)) : 0;
            ok = b > a && (what == "silent" ? peak == 0 : rms > 0.005);
            detail = "rms " + std::to_string(rms) + ", peak " + std::to_string(peak);
        }
        std::printf("%s %s %s %.2f-%.2f s: %s (%s)\n", ok ? "ok  " : "FAIL", what.c_str(),
                    clipName.c_str(), t0, t1, ok ? "holds" : "does not hold", detail.c_str());
        if (!ok) ++failed;
    }
    return failed ? 1 : 0;
}
