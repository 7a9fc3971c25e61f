// UIRenderer.h: the interface layer's per-engine service: it knows the screen size and the text
// measurer, keeps the canvases and the layout queue, runs the layout pass before drawing and
// builds the frame's DrawList.
//
// One exists per Engine, made by the first call to Get() while an engine runs (a Canvas makes
// it); it registers a FramePhase::Layout system (canvas sizes, then pending layout rebuilds) and
// a FramePhase::Render system (the draw list), and it dies with its engine.
//
// Backends: set the screen size (pixels) when the window changes, install a text measurer with
// real font metrics, and read drawList() after the render systems ran.
// The event system: CollectGraphics gives every drawn graphic, top-most first, with its screen
// corners, its clip and its combined canvas-group state, so a raycast is one pass over it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/TextMeasurer.h"

namespace Platform {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;

// One drawn graphic as the event system sees it.
struct GraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;       // the root canvas it is drawn by
    Camera* eventCamera = nullptr;  // for conversions into its rectangle; null for overlay
    Vector2 corners[4];             // screen pixels: bottom-left, top-left, top-right, bottom-right
    bool clipped = false;           // a RectMask2D above it limits it to `clip`
    Rect clip;                      // screen pixels
    CanvasGroupState group;         // combined canvas-group values at the graphic
    int order = 0;                  // draw position; higher is drawn later (on top)

    // True when the point is inside the graphic's (possibly rotated) rectangle and its clip.
    bool Contains(Vector2 screenPoint) const;
};

class UIRenderer {
public:
    // The current engine's renderer, created on first use; null when no engine runs.
    static UIRenderer* Get();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // --- Screen and fonts (set by the backend) ---
    // Pixels: the Screen service's size (Screen::width/height). SetScreenSize sets it there and
    // resizes the canvases at once; a size set on Screen directly reaches them in the next
    // layout phase.
    Vector2 screenSize() const;
    void SetScreenSize(Vector2 pixels);
    ITextMeasurer& textMeasurer() { return *measurer_; }
    // Null restores the fixed rule (FixedTextMeasurer). Every text is re-measured.
    void SetTextMeasurer(std::unique_ptr<ITextMeasurer> measurer);

    // --- The frame ---
    // The layout phase: canvas sizes, layout-group child checks, pending rebuilds.
    void RunLayout();
    // The render phase: rebuilds dirty meshes and the draw list.
    void BuildDrawList();
    const DrawList& drawList() const { return drawList_; }

    // Every active, enabled graphic under a root canvas, top-most first (the reverse of drawing
    // order), as of now: pending layout runs first. Graphics under a fully transparent group
    // are included (opacity does not stop raycasts; blocksRaycasts does).
    void CollectGraphics(std::vector<GraphicEntry>& out);

    // Root canvases in drawing order (back to front).
    void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);

    // --- For the interface components ---
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    unsigned NextCanvasIndex() { return nextCanvasIndex_++; }
    void RegisterLayoutGroup(LayoutGroup* group);
    void UnregisterLayoutGroup(LayoutGroup* group);
    // Called by LayoutRebuilder.
    void QueueLayoutRoot(RectTransform* root);
    void RebuildLayoutNow(RectTransform* root);
    bool isRebuildingLayout() const { return rebuildingLayout_ > 0; }
    // Bumps when the text measurer or screen changes; texts compare it to re-measure.
    unsigned metricsVersion() const { return metricsVersion_; }

private:
    explicit UIRenderer(Engine* engine);
    void ProcessLayoutQueue();
    void SortCanvases();
    template <class Visit>
    void WalkCanvas(Canvas* canvas, Visit&& visit);

    Engine* engine_;
    std::unique_ptr<ITextMeasurer> measurer_;
    DrawList drawList_;
    unsigned nextCanvasIndex_ = 1;
    unsigned metricsVersion_ = 1;
    int rebuildingLayout_ = 0;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;  // reused
    std::vector<Ref<LayoutGroup>> layoutGroups_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::vector<Ref<RectTransform>> layoutBatch_;
    std::vector<RectTransform*> rebuildingRoots_;

    bool warnedUnsettled_ = false;

    // What the top-down walk carries from a parent to its children.
    struct WalkFrame {
        CanvasGroupState group;
        bool clipped = false;
        Rect clip;
    };
};

}  // namespace Platform
