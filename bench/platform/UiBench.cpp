// UiBench.cpp: the interface layer's per-frame cost on a scene of 2,000 elements (half of them
// texts) laid out in rows: layout plus draw-list building with one element moving per frame, one
// text changing per frame, and a full relayout; with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace Platform;

// 100 rows of 10 images and 10 texts, in a vertical list sized to its content.
struct Scene {
    std::unique_ptr<Engine> engine;
    UIRenderer* renderer = nullptr;
    RectTransform* board = nullptr;
    // Icons and labels alternate here, icons at even indices and labels at odd ones, 2,000 in all;
    // texts holds the 1,000 labels' text components in the same order.
    std::vector<RectTransform*> elements;
    std::vector<Text*> texts;

    Scene() {
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        renderer = UIRenderer::Get();
        renderer->SetScreenSize({1080, 1920});
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* boardObject = GameObject::Create("board", canvas);
        board = boardObject->transform();
        // Only the width of 1000 is meant to last: the fitter below takes the height from the
        // rows' preferred size.
        board->set_sizeDelta({1000, 100});
        auto* column = boardObject->AddComponent<VerticalLayoutGroup>();
        column->set_spacing(2);
        column->set_childForceExpandHeight(false);
        auto* fitter = boardObject->AddComponent<ContentSizeFitter>();
        fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < 100; ++r) {
            GameObject* row = GameObject::Create("row", boardObject);
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->set_spacing(4);
            h->set_childForceExpandWidth(true);
            for (int k = 0; k < 10; ++k) {
                GameObject* icon = GameObject::Create("icon", row);
                icon->AddComponent<Image>()->set_color(Color(0.2f, 0.5f, 0.8f, 1));
                elements.push_back(icon->transform());
                GameObject* label = GameObject::Create("label", row);
                auto* text = label->AddComponent<Text>();
                text->set_fontSize(14);
                // Numbers the labels 0 to 999, so no two start with the same string.
                text->set_text("word " + std::to_string(r * 10 + k));
                elements.push_back(label->transform());
                texts.push_back(text);
            }
        }
        // The first layout and the first text meshes are made here, outside the timed loops.
        engine->RunFrames(3);
    }
};

// Runs the two interface passes directly, without the rest of an engine frame. Layout comes first
// because the draw list is built from the rectangles it settles.
void Frame(Scene& s) {
    s.renderer->RunLayout();
    s.renderer->BuildDrawList();
}

// The element index advances by 7 per frame. As 7 and 2,000 share no factor, the walk 0, 7, 14 and
// so on reaches each element once before it repeats, which spreads the moves over all rows.
void BM_OneElementMoving(benchmark::State& state) {
    Scene s;
    long frames = 0;
    long before = 0;
    for (auto _ : state) {
        // One element moves per frame (as a flying coin or a shaking letter does).
        RectTransform* moving = s.elements[static_cast<size_t>(frames * 7) % s.elements.size()];
        Vector2 p = moving->anchoredPosition();
        moving->set_anchoredPosition({p.x, p.y + ((frames & 1) ? 3.0f : -3.0f)});
        Frame(s);
        // The allocation count starts after ten frames, so buffers that grow during the first ones
        // are left out.
        if (++frames == 10) before = BenchSupport::AllocationCount();
    }
    // The divisor leaves out the same ten frames: after 110 frames the difference is divided by
    // 100. Runs of ten frames or fewer report 0, which also avoids dividing by zero.
    state.counters["allocs_per_frame"] =
        frames > 10
            ? static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(frames - 10)
            : 0;
    // Read once after the loop, these two describe the size of the last draw list, to put the time
    // per frame in context.
    state.counters["commands"] = static_cast<double>(s.renderer->drawList().commands().size());
    state.counters["glyphs"] = static_cast<double>(s.renderer->drawList().glyphs().size());
}
BENCHMARK(BM_OneElementMoving)->Unit(benchmark::kMicrosecond);

// The baseline: what both passes cost when no element was touched. Subtracting it from the other
// results shows the price of a change.
void BM_NothingChanges(benchmark::State& state) {
    Scene s;
    for (auto _ : state) Frame(s);
}
BENCHMARK(BM_NothingChanges)->Unit(benchmark::kMicrosecond);

void BM_OneTextChanging(benchmark::State& state) {
    Scene s;
    long frames = 0;
    for (auto _ : state) {
        // A step of 13 shares no factor with the 1,000 texts, so each is picked once before any is
        // picked again.
        Text* t = s.texts[static_cast<size_t>(frames * 13) % s.texts.size()];
        t->set_text((frames & 1) ? "changed" : "word");
        Frame(s);
        ++frames;
    }
}
BENCHMARK(BM_OneTextChanging)->Unit(benchmark::kMicrosecond);

void BM_FullRelayout(benchmark::State& state) {
    Scene s;
    // Its parity picks the width. The scene starts at 1000, so the first iteration sets 980, the
    // next 1000 and so on; the width differs from the previous one each time.
    long frames = 0;
    for (auto _ : state) {
        // A new board width re-lays every row and re-wraps and re-meshes every text.
        s.board->set_sizeDelta({(frames++ & 1) ? 1000.0f : 980.0f, 100});
        Frame(s);
    }
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMicrosecond);

// Moves one element as BM_OneElementMoving does, but times a whole engine step instead of the two
// interface passes, so the gap between the two results hints at what the rest of a frame costs.
void BM_EngineFrame(benchmark::State& state) {
    Scene s;
    long frames = 0;
    for (auto _ : state) {
        RectTransform* moving = s.elements[static_cast<size_t>(frames++ * 7) % s.elements.size()];
        Vector2 p = moving->anchoredPosition();
        moving->set_anchoredPosition({p.x, p.y + 1});
        s.engine->Step();
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
