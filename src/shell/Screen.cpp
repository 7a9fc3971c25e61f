// Screen.cpp: a screen's fade and swipe transitions, its visibility and the banner on show.
#include "shell/Screen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Orlune {

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, true, back, immediate);
    HideBannerIfNotAllowed();
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, false, back, immediate);
}

bool Screen::IsVisible() {
    return CG()->alpha() > 0 && CG()->blocksRaycasts();
}

void Screen::SetVisible(bool visible) {
    Platform::CanvasGroup* group = CG();
    group->set_alpha(visible ? 1.0f : 0.0f);
    group->set_interactable(visible);
    group->set_blocksRaycasts(visible);
}

void Screen::Transition(const TransitionInfo& info, bool show, bool back, bool immediate) {
    if (!info.animate) {
        SetVisible(show);
    } else {
        SetVisible(true);
        const float duration = immediate ? 0.0f : info.animationDuration;
        UIAnimation* animation = nullptr;
        if (info.animationType == TransitionInfo::Type::Swipe) {
            const float w = RectT()->rect().width;
            // Forward: the old screen leaves to the left, the new one comes from the right.
            const float from = show ? (back ? -w : w) : 0.0f;
            const float to = show ? 0.0f : (back ? w : -w);
            animation = UIAnimation::PositionX(RectT(), from, to, duration);
        } else {
            animation =
                UIAnimation::Alpha(gameObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
        }
        if (animation) {
            animation->style = info.animationStyle;
            animation->animationCurve = info.animationCurve;
            animation->startOnFirstFrame = true;
            // A show re-targets a running hide of the same property: its finish must not fire.
            animation->OnAnimationFinished = nullptr;
            if (!show) {
                const Platform::Ref<Screen> self(this);
                animation->OnAnimationFinished = [self](Platform::GameObject*) {
                    if (self) self->SetVisible(false);
                };
            }
            animation->Play();
        }
        if (immediate && !show) SetVisible(false);
    }
    if (info.onTransition) info.onTransition();
}

void Screen::HideBannerIfNotAllowed() {
    // Without advertising there is no banner to look for (and none missing).
    if (!adsEnabled || !adsEnabled()) return;
    Platform::GameObject* banner = FindBannerView();
    if (banner && !isBannerAllowed) banner->SetActive(false);
}

}  // namespace Orlune
