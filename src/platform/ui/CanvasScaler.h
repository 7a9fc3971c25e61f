// CanvasScaler.h: chooses a canvas's scale factor so that layouts authored for a reference
// resolution fit any screen.
//
// ScaleWithScreenSize (the default here, with reference 1080 × 1920 and match 0.5) blends the
// width ratio and the height ratio logarithmically:
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so match 0 follows the width, 1 the height, and 0.5 is the geometric mean of the two; Expand
// takes the smaller ratio, Shrink the larger. ConstantPixelSize uses `scaleFactor` as given.
//
// With `fitSafeArea` set, the ratios are taken from the screen's usable area (the safe area,
// left and right made equal, as SafeAreaFrame lays it out) instead of the whole screen, so an
// Expand layout still fits beside a notch or rounded corners.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void set_uiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void set_screenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float match);  // clamped to [0, 1]
    // ConstantPixelSize: the factor used.
    float scaleFactor() const { return constantScale_; }
    void set_scaleFactor(float factor);

    bool fitSafeArea() const { return fitSafeArea_; }
    void set_fitSafeArea(bool fit);

    // The factor for a screen of this size, in pixels (the size measured: the screen's, or its
    // usable area's with fitSafeArea).
    float ScaleFactorFor(Vector2 screenSize) const;
    // The size the factor is measured on for this screen and safe area.
    Vector2 MeasuredSize(Vector2 screenSize, Rect safeArea) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    float constantScale_ = 1;
    bool fitSafeArea_ = false;
};

}  // namespace Platform
