// Popup.h: the base of the modal panels that open over the current screen (settings, not
// enough coins, quit, level complete...): the opening and closing animations, the input values
// handed to the concrete popup and the (cancelled, outputs) answer to the caller's callback.
//
// States: closed (object inactive), opening/open (isShowing), closing (not showing while the
// fade-out runs; the object is switched off when it ends, unless the popup was opened again
// meanwhile). Each opening has at most one callback, answered exactly once: at Hide, or as
// cancelled when a newer opening replaces it. The PopupManager opens popups by id; Hide tells
// it through OnHiding.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/UIElement.h"

namespace Orlune {

// Input and output values of a popup; "none" is an empty optional.
using PopupValues = std::vector<std::any>;
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupValues>& outData)>;

class Popup : public UIElement {
public:
    enum class AnimType { Fade = 0, Zoom = 1 };

    bool canAndroidBackClosePopup = true;
    float animDuration = 0.25f;  // seconds, opening and closing
    AnimType animType = AnimType::Fade;
    Platform::AnimationCurve animCurve;                    // the zoom's scale easing
    Platform::Ref<Platform::RectTransform> animContainer;  // the panel the zoom scales
    bool isInitialized = false;

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    bool IsShowing() const { return isShowing_; }

    virtual void Initialize() {}
    // Reads the input values by position; the meaning of each belongs to the popup.
    virtual void OnShowing(const std::optional<PopupValues>& inData) { (void)inData; }
    // Tells the popup manager this popup is closing; overrides call this too.
    virtual void OnHiding();

    void Show() { Show(std::nullopt, nullptr); }
    void Show(const std::optional<PopupValues>& inData, PopupClosed callback);
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    void Hide(bool cancelled, const std::optional<PopupValues>& outData);
    // Closes with one output value: the action's name ("play_next", "back", "ok").
    void HideWithAction(const std::string& action);

private:
    void PlayOpening();
    void PlayClosing();
    void SetTutorialActive(bool active);

    bool isShowing_ = false;
    PopupClosed callback_;
};

}  // namespace Orlune
