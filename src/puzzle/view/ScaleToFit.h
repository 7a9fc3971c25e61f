// ScaleToFit.h: shrinks its element uniformly so that it fits inside its parent whenever the
// element's own rectangle changes size; it never enlarges.
//
// The list board puts it on its content-sized "board_container", so a board that grew with
// long words is scaled down to the board's rectangle.
#pragma once

#include "platform/core/Component.h"

namespace Tessary {

class ScaleToFit : public Platform::Behaviour {
public:
    // scale = min(1, parent width / own width, parent height / own height), as (s, s, 1).
    // Does nothing without a parent rectangle or when either rectangle has no area.
    void Fit();

    // min(1, parentWidth / width, parentHeight / height); 1 when a size is not positive.
    static float ScaleFor(float width, float height, float parentWidth, float parentHeight);

    void OnRectTransformDimensionsChange() override;
};

}  // namespace Tessary
