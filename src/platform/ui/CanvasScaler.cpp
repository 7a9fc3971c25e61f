// CanvasScaler.cpp: the scale factor of a canvas from the screen and the reference resolution.
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeAreaFrame.h"

namespace Platform {

void CanvasScaler::set_uiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Apply();
}
void CanvasScaler::set_referenceResolution(Vector2 resolution) {
    // A zero reference would divide by zero; keep the last usable one.
    if (resolution.x <= 0 || resolution.y <= 0) return;
    referenceResolution_ = resolution;
    Apply();
}
void CanvasScaler::set_screenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}
void CanvasScaler::set_matchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}
void CanvasScaler::set_scaleFactor(float factor) {
    constantScale_ = factor > 1e-4f ? factor : 1e-4f;
    Apply();
}

void CanvasScaler::set_fitSafeArea(bool fit) {
    fitSafeArea_ = fit;
    Apply();
}

Vector2 CanvasScaler::MeasuredSize(Vector2 screen, Rect safeArea) const {
    if (!fitSafeArea_) return screen;
    return SafeAreaFrame::AreaPixels(screen, safeArea, 0).size();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (screen.x <= 0 || screen.y <= 0) return 1;
    float wr = screen.x / referenceResolution_.x;
    float hr = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float logW = std::log2(wr), logH = std::log2(hr);
    return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::OnEnable() {
    Apply();
}
void CanvasScaler::OnDisable() {
    Apply();
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
}

}  // namespace Platform
