// Popup.cpp: opening, closing and answering a popup.
#include "shell/Popup.h"

#include "platform/core/GameObject.h"
#include "shell/PopupManager.h"
#include "shell/UIAnimation.h"

namespace Orlune {

void Popup::Show(const std::optional<PopupValues>& inData, PopupClosed callback) {
    // A newer opening takes the callback; the caller it replaces still hears that its popup
    // was closed, as cancelled, instead of waiting for ever.
    PopupClosed replaced = std::move(callback_);
    callback_ = std::move(callback);
    if (isShowing_) {
        if (replaced) replaced(true, std::nullopt);
        return;
    }
    isShowing_ = true;
    gameObject()->SetActive(true);
    PlayOpening();
    SetTutorialActive(false);
    OnShowing(inData);
}

void Popup::Hide(bool cancelled, const std::optional<PopupValues>& outData) {
    if (!isShowing_) return;
    isShowing_ = false;
    // Taken before the call: a callback that opens this popup again stores its own.
    PopupClosed callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(cancelled, outData);
    // Opened again by the callback: it stays open, in the manager's list, fading in.
    if (isShowing_) return;
    PlayClosing();
    OnHiding();
    SetTutorialActive(true);
}

void Popup::HideWithAction(const std::string& action) {
    Hide(false, PopupValues{std::any(action)});
}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(this);
}

void Popup::PlayOpening() {
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), 0, 1, animDuration);
    if (!fade) return;
    fade->startOnFirstFrame = true;
    // The opening restarts a closing fade-out; the closing's switch-off must not follow.
    fade->OnAnimationFinished = nullptr;
    if (animType == AnimType::Zoom) {
        fade->style = UIAnimation::Style::EaseOut;
        fade->Play();
        Platform::RectTransform* panel = animContainer.get();
        if (!panel) return;
        UIAnimation* scales[] = {UIAnimation::ScaleX(panel, 0, 1, animDuration),
                                 UIAnimation::ScaleY(panel, 0, 1, animDuration)};
        for (UIAnimation* scale : scales) {
            if (!scale) continue;
            scale->style = UIAnimation::Style::Custom;
            scale->animationCurve = animCurve;
            scale->startOnFirstFrame = true;
            scale->Play();
        }
        return;
    }
    fade->Play();
}

void Popup::PlayClosing() {
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), 1, 0, animDuration);
    if (!fade) return;
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    const Platform::Ref<Popup> self(this);
    fade->OnAnimationFinished = [self](Platform::GameObject* element) {
        // Checked at the end, not at the start: the popup may have been opened again while
        // it faded out, and an open popup keeps its object.
        if (self && !self->isShowing_ && element) element->SetActive(false);
    };
    fade->Play();
}

void Popup::SetTutorialActive(bool active) {
    if (PopupManager* manager = PopupManager::Instance())
        if (manager->hooks.setTutorialActive) manager->hooks.setTutorialActive(active);
}

}  // namespace Orlune
