// SdlBench.cpp: costs of the SDL backend: a whole offscreen frame of the demo scene (and its
// rasterising alone) at 1080 × 1920 and 540 × 960, and mixing one second of audio from 16
// playing sources through the device callback.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/demo/DemoScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/sdl/SdlAudioDevice.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Debug.h"
#include "platform/ui/UIRenderer.h"

using namespace Platform;

namespace {

struct DemoRun {
    SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;

    DemoRun(int width, int height) {
        Debug::SetEchoToConsole(false);
        SdlOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.fixedFrameStep = 1.0 / 60.0;
        options.audio = false;
        auto b = SdlBackend::Create(options);
        backend = b.get();
        if (!b) return;
        engine = std::make_unique<Engine>(std::move(b));
        Wordwheel::Demo::Register();
        SceneManager::LoadScene(Wordwheel::Demo::kSceneName);
        engine->RunFrames(30);  // loaded, laid out, glyphs and textures cached
    }
    ~DemoRun() {
        engine.reset();
        Debug::SetEchoToConsole(true);
    }
};

// One whole frame: events, the demo's updates (the star turns), layout, the draw list and
// rasterising it into the software surface.
void BM_DemoFrame(benchmark::State& state) {
    DemoRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!run.engine) {
        state.SkipWithError("the offscreen SDL backend did not start");
        return;
    }
    for (auto _ : state) run.engine->Step();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Rasterising the frame's draw list alone (what the backend adds to the interface layer's work).
void BM_DemoDraw(benchmark::State& state) {
    DemoRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!run.engine) {
        state.SkipWithError("the offscreen SDL backend did not start");
        return;
    }
    const DrawList& list = UIRenderer::Get()->drawList();
    for (auto _ : state) run.backend->renderer().Draw(list, run.backend->viewport());
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["geometry_calls"] = run.backend->renderer().lastGeometryCalls();
}
BENCHMARK(BM_DemoDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// One second of 48 kHz stereo from 16 sources: mono and stereo clips at 44.1 kHz (so every
// voice is resampled), pitches from 0.5 to 2, all looping, in 20 ms device buffers.
void BM_Mix16Sources(benchmark::State& state) {
    constexpr int kRate = 48000, kBuffer = 960, kSources = 16;  // 50 buffers of 20 ms
    AudioMixer::Open(kRate, 2);
    std::vector<AudioVoice> voices;
    for (int i = 0; i < kSources; ++i) {
        const int channels = i % 2 + 1;
        const int frames = 44100 * 2;
        auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(frames) * channels);
        for (size_t k = 0; k < samples->size(); ++k)
            (*samples)[k] = 0.2f * std::sin(static_cast<float>(k) * 0.01f * (i + 1));
        AudioVoice v;
        v.sourceId = i + 1;
        v.samples = samples;
        v.clipChannels = channels;
        v.clipFrequency = 44100;
        v.clipFrames = frames;
        v.pitch = 0.5 + 1.5 * i / (kSources - 1);
        v.gain = 0.5f;
        v.loop = true;
        voices.push_back(std::move(v));
    }
    AudioMixer::Publish(voices);
    std::vector<float> buffer(static_cast<size_t>(kBuffer) * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer)
            SdlAudioDevice::Fill(nullptr, reinterpret_cast<uint8_t*>(buffer.data()),
                                 static_cast<int>(buffer.size() * sizeof(float)));
        benchmark::DoNotOptimize(buffer.data());
    }
    // Share of one processor the mixing takes while playing in real time.
    state.counters["cpu_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    AudioMixer::Close();
}
BENCHMARK(BM_Mix16Sources)->Unit(benchmark::kMillisecond);

}  // namespace
