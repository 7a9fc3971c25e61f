// InputAudioBench.cpp: the cost of pointer input on a screen of 2,000 graphics (one raycast,
// and a whole frame with a drag event), of moving and publishing 64 audio sources per frame,
// and of mixing one device buffer of 32 voices.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace Platform;

// 2,000 images in a 40 × 50 grid over a 1080 × 1920 canvas, with one drag handler beneath.
struct PointerScene {
    std::unique_ptr<Engine> engine;
    EventSystem* events = nullptr;

    // Counts the drag events that reach it, so the benchmark can show that its input was really
    // delivered.
    struct Pad : Behaviour, IDragHandler {
        int drags = 0;
        void OnDrag(PointerEventData&) override { ++drags; }
    };
    Pad* pad = nullptr;

    PointerScene() {
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        UIRenderer::Get()->SetScreenSize({1080, 1920});
        events = GameObject::Create("events")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* back = GameObject::Create("back", canvas);
        back->transform()->StretchToParent();
        back->AddComponent<Image>();
        pad = back->AddComponent<Pad>();
        for (int i = 0; i < 2000; ++i) {
            GameObject* cell = GameObject::Create("cell", back);
            RectTransform* rt = cell->transform();
            rt->set_anchorMin({0, 0});
            rt->set_anchorMax({0, 0});
            rt->set_sizeDelta({20, 30});
            // The steps are 1080 / 40 = 27 and 1920 / 50 = 38.4. The integer division i / 40 gives
            // the row: i = 1999 is column 39, row 49, at (1066.5, 1900.6), still on the screen.
            // Cells of 20 × 30 leave gaps between them.
            rt->set_anchoredPosition({13.5f + 27 * (i % 40), 19 + 38.4f * (i / 40)});
            auto* image = cell->AddComponent<Image>();
            // Rows hold an even 40 cells, so the targets fill alternate columns: 1,000 cells take
            // raycasts and 1,000 don't.
            image->set_raycastTarget(i % 2 == 0);
        }
        // Runs the first frames here, so their set-up work stays out of the timings.
        engine->RunFrames(2);
    }
};

void BM_RaycastAll2000Graphics(benchmark::State& state) {
    PointerScene scene;
    // Declared outside the loop so that its storage can be reused from one raycast to the next.
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        scene.events->RaycastAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll2000Graphics)->Unit(benchmark::kMicrosecond);

void BM_FrameWithADragEvent(benchmark::State& state) {
    PointerScene scene;
    // The press has to be handled in a frame of its own before the loop, so that the moves that
    // follow belong to a drag.
    Input::InjectPointer(PointerEventKind::Down, {3, 3});
    scene.engine->Step();
    float x = 3;
    for (auto _ : state) {
        // x runs 18, 33 and so on up to 1008, then returns to 3, so the pointer moves in each
        // iteration and stays within the width of 1080.
        x = x > 1000 ? 3 : x + 15;
        Input::InjectPointer(PointerEventKind::Move, {x, 3});
        scene.engine->Step();
    }
    state.counters["drags"] = scene.pad->drags;
}
BENCHMARK(BM_FrameWithADragEvent)->Unit(benchmark::kMicrosecond);

void BM_AudioFrame64Sources(benchmark::State& state) {
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    AudioMixer::Open(48000, 2);
    auto clip = AudioClip::Create("tone", 48000, 2, 48000);
    for (int i = 0; i < 64; ++i) {
        auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
        source->set_clip(clip);
        source->set_loop(true);
        // Pitches run from 0.5 to about 1.48, a different one for each source.
        source->set_pitch(0.5f + i / 64.0f);
        source->Play();
    }
    // The loop itself calls only Step, not Mix, so this is the per-frame cost of the sources.
    for (auto _ : state) engine->Step();
    AudioMixer::Close();
}
BENCHMARK(BM_AudioFrame64Sources)->Unit(benchmark::kMicrosecond);

void BM_Mix32VoicesOneBuffer(benchmark::State& state) {
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    AudioMixer::Open(48000, 2);
    std::vector<float> tone(44100);
    // A sawtooth from -0.5 to 0.49 that repeats every 100 samples, 441 times a second at 44,100
    // Hz.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
    auto clip = AudioClip::Create("tone", 44100, 1, 44100);
    clip->SetData(tone, 0);
    for (int i = 0; i < 32; ++i) {
        auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
        source->set_clip(clip);
        source->set_loop(true);
        // Keeps the sum small: 32 voices × 0.03 × a peak of 0.5 is at most 0.48, below full scale.
        source->set_volume(0.03f);
        source->set_pitch(0.75f + i / 64.0f);
        source->Play();
    }
    // One frame publishes the started sources to the mixer; Mix is then called with no further
    // frames in between.
    engine->Step();
    // 1,024 frames of two channels make 2,048 floats, while Mix is given the count in frames.
    std::vector<float> buffer(1024 * 2);
    for (auto _ : state) {
        AudioMixer::Mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    // The playing time of one buffer, about 21,333 µs. Mixing must take less than this to keep up
    // with the device.
    state.counters["budget_us"] = 1024.0 / 48000 * 1e6;
    // The mixer is opened through static calls, so it is closed here before another benchmark
    // opens it again.
    AudioMixer::Close();
}
BENCHMARK(BM_Mix32VoicesOneBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
