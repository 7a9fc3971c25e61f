// CanvasScaler.h: chooses a canvas's scale factor so that layouts authored for a reference
// resolution fit any screen.
//
// ScaleWithScreenSize (the default here, with reference 1080 × 1920 and match 0.5) blends the
// width ratio and the height ratio logarithmically:
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so match 0 follows the width, 1 the height, and 0.5 is the geometric mean of the two; Expand
// takes the smaller ratio, Shrink the larger. ConstantPixelSize uses `scaleFactor` as given.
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

    // The factor for a screen of this size, in pixels.
    float ScaleFactorFor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    float constantScale_ = 1;
};

}  // namespace Platform
