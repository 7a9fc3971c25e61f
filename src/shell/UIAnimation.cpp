// UIAnimation.cpp: the shell animation's text swap.
#include "shell/UIAnimation.h"

#include <utility>

#include "platform/ui/Text.h"

namespace Orlune {

UIAnimation* UIAnimation::SwapText(Platform::Text* text, std::string newText, float duration) {
    if (!text) return nullptr;
    // Full opacity is taken whatever the text shows now, so a swap begun on a half-faded text
    // still ends fully visible.
    const Platform::Color shown = text->color().WithAlpha(1);
    UIAnimation* out = Color(text, shown, shown.WithAlpha(0), duration / 2);
    if (!out) return nullptr;
    out->style = Style::EaseOut;
    // The handler runs later, when the text may be gone, so it holds a Ref and checks it.
    Platform::Ref<Platform::Text> target(text);
    out->OnAnimationFinished = [target, newText = std::move(newText), shown,
                                duration](Platform::GameObject*) {
        Platform::Text* t = target.get();
        if (!t) return;
        t->set_text(newText);
        UIAnimation* in = Color(t, shown.WithAlpha(0), shown, duration / 2);
        if (!in) return;
        in->style = Style::EaseOut;
        // The fade-in must not carry a finish handler, or the swap could repeat.
        in->OnAnimationFinished = nullptr;
        in->Play();
    };
    out->Play();
    return out;
}

}  // namespace Orlune
