// MusicStreamBench.cpp: the cost of the streamed music: the shipped loop decoded and mixed one
// device buffer at a time, with and without an effect over it, and the decoder alone. The
// "core_percent" counter is the share of one core the music takes while it plays (the time per
// buffer over the buffer's length); the goal is at most 1%. "allocations_per_buffer" counts the
// C++ heap allocations made while mixing (none are expected once the music plays).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbisStream.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Platform;

const std::string kSounds = std::string(WW_SOURCE_DIR) + "/content/sounds/NonLanguage/";
constexpr int kBufferFrames = 1024;  // the SDL device's buffer
constexpr double kBufferSeconds = kBufferFrames / 48000.0;

// CPU seconds spent per buffer over the buffer's length, as a percentage of one core.
// Also the C++ heap allocations per buffer (the mixer must not allocate once a sound plays).
void Report(benchmark::State& state, std::clock_t cpuStart, long allocationsBefore) {
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double perBuffer = cpu / static_cast<double>(state.iterations());
    state.counters["core_percent"] = 100.0 * perBuffer / kBufferSeconds;
    state.counters["allocations_per_buffer"] =
        static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

void MixMusic(benchmark::State& state, bool withEffect) {
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    AudioMixer::Open(48000, 2);
    auto music = AudioClip::LoadOggVorbis(kSounds + "music-loop.ogg");
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->set_clip(music);
    source->set_loop(true);
    source->set_volume(0.35f);
    source->Play();
    if (withEffect) {
        auto effect = AudioClip::LoadWav(kSounds + "win.wav");
        auto* e = GameObject::Create("effect")->AddComponent<AudioSource>();
        e->set_clip(effect);
        e->set_loop(true);  // keeps sounding for the whole run
        e->Play();
    }
    engine->Step();
    std::vector<float> buffer(kBufferFrames * 2);
    const std::clock_t cpuStart = std::clock();
    const long allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) {
        AudioMixer::Mix(buffer.data(), kBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, cpuStart, allocationsBefore);
    AudioMixer::Close();
}

void BM_MixStreamedMusicOneBuffer(benchmark::State& state) {
    MixMusic(state, false);
}
BENCHMARK(BM_MixStreamedMusicOneBuffer)->Unit(benchmark::kMicrosecond);

void BM_MixStreamedMusicAndAnEffectOneBuffer(benchmark::State& state) {
    MixMusic(state, true);
}
BENCHMARK(BM_MixStreamedMusicAndAnEffectOneBuffer)->Unit(benchmark::kMicrosecond);

void BM_DecodeMusicOneBuffer(benchmark::State& state) {
    std::string error;
    auto stream = OggVorbisStream::Open(kSounds + "music-loop.ogg", error);
    std::vector<float> buffer(kBufferFrames * 2);
    const std::clock_t cpuStart = std::clock();
    const long allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) {
        if (stream->Read(buffer.data(), kBufferFrames) < kBufferFrames) stream->Seek(0);
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, cpuStart, allocationsBefore);
}
BENCHMARK(BM_DecodeMusicOneBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
