// Canvas.cpp: root canvas sizing, render modes and the screen mapping of a canvas.
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/services/Screen.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

Vector2 ScreenPixels() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

Canvas::Canvas() {
    if (UIRenderer* r = UIRenderer::Get()) creationIndex_ = r->NextCanvasIndex();
    UpdateRootRect();
}

Canvas::~Canvas() {
    if (UIRenderer* r = UIRenderer::Get()) r->UnregisterCanvas(this);
}

void Canvas::set_renderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateRootRect();
}

void Canvas::set_worldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateRootRect();
}

void Canvas::set_scaleFactor(float factor) {
    scaleFactor_ = factor > 1e-4f ? factor : 1e-4f;
    UpdateRootRect();
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (GameObject* p = gameObject()->parent())
            if (auto* root = p->GetComponentInParent<Canvas>()) return root->scaleFactor();
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ScaleFactorFor(scaler->MeasuredSize(ScreenPixels(), Screen::safeArea()));
    }
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.get();
}

Affine2D Canvas::worldToScreen() const {
    Camera* camera = eventCamera();
    if (!camera) return {};
    Vector2 screen = ScreenPixels();
    float ppu = camera->pixelsPerUnit();
    Vector2 eye = camera->transform()->position().xy();
    Vector2 t = screen * 0.5f - eye * ppu;
    return {ppu, 0, 0, ppu, t.x, t.y};
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = transform();
    if (!rt) return;
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) {
        rt->ClearRootSize();
        return;
    }
    Vector2 screen = ScreenPixels();
    float sf = scaleFactor();
    Vector2 center = screen * 0.5f;
    float worldScale = sf;
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (camera) {
        // Laid over the camera's view: canvas units → pixels → the camera's world units.
        worldScale = sf / camera->pixelsPerUnit();
        center = camera->transform()->position().xy();
    }
    rt->set_pivot({0.5f, 0.5f});
    rt->set_localRotationZ(0);
    rt->set_localScale({worldScale, worldScale, 1});
    rt->set_anchoredPosition(center);
    rt->SetRootSize(screen / sf);
}

void Canvas::ForceUpdateCanvases() {
    if (UIRenderer* r = UIRenderer::Get()) r->RunLayout();
}

void Canvas::Awake() {
    UpdateRootRect();
}

void Canvas::OnEnable() {
    if (UIRenderer* r = UIRenderer::Get()) r->RegisterCanvas(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (UIRenderer* r = UIRenderer::Get()) r->UnregisterCanvas(this);
}

void Canvas::OnTransformParentChanged() {
    UpdateRootRect();
}

}  // namespace Platform
