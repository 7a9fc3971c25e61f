// AudioEngineBench.cpp: the framework audio engine's cost with 32 voices playing, each fading
// and at its own pitch: one game frame (the fades, the end detection, publishing the voices)
// plus mixing that frame's 1/60 s of 48 kHz stereo. core_percent is the share of one core this
// takes in real time (the goal for the mixing is at most 1); the second run times the mixing
// alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/audio/AudioControllerBase.h"
#include "framework/core/KeldaStartup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

namespace {

using namespace Kelda::Audio;

void BM_AudioEngine32FadingPitchedVoices(benchmark::State& state) {
    auto backend = std::make_unique<Platform::HeadlessBackend>();
    backend->set_frameStep(1.0 / 60);
    Platform::Engine engine(std::move(backend));
    Kelda::KeldaStartup::Run();
    AudioControllerBase::ResetForTests();
    Platform::AudioMixer::Open(48000, 2);

    std::vector<PlayingSound> voices;
    for (int i = 0; i < 32; ++i) {
        // Two seconds of a tone at 44.1 kHz, so the mixer resamples as it does for real clips.
        const int frames = 88200;
        auto clip = Platform::AudioClip::Create("tone" + std::to_string(i), frames, 1, 44100);
        std::vector<float> samples(frames);
        for (int f = 0; f < frames; ++f)
            samples[f] = 0.02f * std::sin(2 * 3.14159265f * (220.0f + 20 * i) * f / 44100);
        clip->SetData(samples, 0);
        PlayingSound s = AudioControllerBase::Play(std::vector<Clip>{clip})
                             .Group(i % 2)  // effects and voice: the music group is solo
                             .Loop(true)
                             .AllowDuplicate(true)
                             .Pitch(0.75f + 0.5f * i / 31)
                             .Start();
        s.FadeVolume(i % 2 ? 0.1f : 1.0f, 1e6f);  // a fade running through the whole run
        voices.push_back(s);
    }
    std::vector<float> buffer(800 * 2);
    const bool mixOnly = state.range(0) == 1;
    for (auto _ : state) {
        if (mixOnly) state.PauseTiming();
        engine.Step();
        if (mixOnly) state.ResumeTiming();
        Platform::AudioMixer::Mix(buffer.data(), 800);
        benchmark::DoNotOptimize(buffer.data());
    }
    int playing = 0;
    for (const PlayingSound& s : voices) playing += s.IsPlaying() ? 1 : 0;
    state.counters["voices"] = playing;
    state.counters["published"] =
        static_cast<double>(Platform::AudioMixer::PublishedVoices().size());
    // Time per frame over the frame's length (1/60 s), in percent.
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Platform::AudioMixer::Close();
    AudioControllerBase::ResetForTests();
}
// Arg 0: the whole frame (engine step and mixing); arg 1: the mixing alone.
BENCHMARK(BM_AudioEngine32FadingPitchedVoices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
