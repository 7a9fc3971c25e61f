// Canvas.h: the root of a drawn interface tree. A root canvas sizes its rectangle to the screen
// (divided by its scale factor) and decides, by sorting order, where its tree is drawn among
// the other canvases.
//
// Overlay canvases (the game's) draw straight onto the screen: their world units are screen
// pixels, so a RectTransform's world position is its screen position. A screen-space camera
// canvas with a camera is laid over that camera's view; without a camera it behaves as an
// overlay. A world-space canvas keeps its own rectangle and is seen through its camera (or, with
// none, with world units as pixels).
//
// Drawing order: root canvases by sortingOrder, ties by creation order; each canvas's tree
// depth-first, parents before children. A Canvas below another Canvas is drawn inline as part
// of the enclosing one (its sorting order is not used).
//
// The first Canvas of an engine installs the interface layer's layout and render systems
// (UIRenderer), so a scene with a canvas is laid out and drawn every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void set_worldCamera(Camera* camera);
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit: the scaler's result, or the value set here when the
    // object has no enabled CanvasScaler (1 by default). Nested canvases answer their root's.
    float scaleFactor() const;
    void set_scaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Creation order among all canvases; breaks sorting-order ties.
    unsigned creationIndex() const { return creationIndex_; }

    // World (canvas-root space) → screen pixels for this canvas's render mode, and back.
    Affine2D worldToScreen() const;
    Affine2D screenToWorld() const { return worldToScreen().Inverse(); }
    // The camera conversions of this canvas's graphics go through: null for overlay canvases.
    Camera* eventCamera() const;

    // Sizes a root canvas's rectangle to the current screen and scale factor. Runs every frame
    // before layout; call it after changing a scaler setting if the new size is needed at once.
    void UpdateRootRect();
    // Runs every pending layout rebuild now (and the canvas sizes before it).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    unsigned creationIndex_ = 0;
};

}  // namespace Platform
