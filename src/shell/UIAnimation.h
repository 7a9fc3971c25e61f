// UIAnimation.h: the two interface animation types, the puzzle's and the shell's; both are the
// one behaviour of UIAnimationBase.h, and the shell's adds SwapText.
#pragma once

#include <string>

#include "shell/UIAnimationBase.h"

namespace Platform {
class Text;
}

namespace Tessary {

// Animations of the puzzle screens (board cells, strip, wheel, indicators, top bar).
class UIAnimation : public Orlune::UIAnimationOf<UIAnimation> {};

}  // namespace Tessary

namespace Orlune {

// Animations of the shell's screens, popups and controls.
class UIAnimation : public UIAnimationOf<UIAnimation> {
public:
    // Fades the text out over half the duration, swaps in `newText`, and fades it back in over
    // the other half (both halves ease out). Plays at once; returns the fade-out.
    static UIAnimation* SwapText(Platform::Text* text, std::string newText, float duration);
};

}  // namespace Orlune
