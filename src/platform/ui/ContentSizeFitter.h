// ContentSizeFitter.h: sizes its own rectangle to the minimum or preferred size of what is on
// its object (a text, an image, a layout group), keeping its anchors.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void set_horizontalFit(FitMode mode);
    void set_verticalFit(FitMode mode);

    void SetLayoutHorizontal() override { HandleAxis(0); }
    void SetLayoutVertical() override { HandleAxis(1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void HandleAxis(int axis);
    void SetDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Platform
