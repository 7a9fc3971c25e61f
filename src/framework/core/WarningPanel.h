// WarningPanel.h: the framework's modal notice (no connection, please wait, update available,
// something broke, quit confirmation), built per Show from the template "WarningPanel" under the
// service canvas, filled through fluent setters, closed once.
//
// Template parts, found by name under its root (each optional): "Panel" (the box, whose
// CanvasGroup plays the "Show" and "Hide" animations), "Title", "Message" (Texts), "Toggle" (a
// Toggle with a Text child), "Image" (an Image), "Progress" (a filled Image), "Accept" and
// "Cancel" (Buttons). A tap on the root outside the box is the fade click. Without the template
// an empty placeholder stands in and the setters do nothing.
//
// Ownership: each panel owns itself until it closes (destroyed 0.5 real seconds after "Hide").
// At most one is the current panel; a new Show does not close the previous one, which stays open
// and becomes current again when the newer one closes. Times are real time. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/Delegate.h"
#include "framework/core/IOrderedView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace Platform

namespace Kelda {

class WarningPanel : public Platform::Behaviour, public IOrderedView {
public:
    static constexpr const char* kTemplate = "WarningPanel";
    static constexpr const char* kNoInternetPicture = "Nointernet";

    // A new panel (the previous one stays open but stops being current). layer_above_fade puts
    // it above the fade panel (last child of the canvas); otherwise it is the first child and,
    // with isOrderedView, registers with the ordered-views registry one above the top.
    static WarningPanel* Show(bool layer_above_fade, bool isOrderedView);
    static WarningPanel* Show(const std::string& message, bool layer_above_fade,
                              bool isOrderedView);
    // The current panel, or null.
    static WarningPanel* Current();
    static bool IsShown();

    // Standard notices (texts from the text tables, with built-in English and Russian).
    static WarningPanel* ShowUpdateApplication();
    static WarningPanel* ShowWarningTryLater(bool layer_above_fade = true,
                                             bool isOrderedView = true);
    static WarningPanel* ShowPleaseWait(bool layer_above_fade, bool externalLink);
    static WarningPanel* ShowNoConnection(bool layer_above_fade = true, bool isOrderedView = true);
    // The "Please wait" text of a language number.
    static std::string PleaseWaitText(int32_t language);

    WarningPanel* SetTitle(const std::string& title);
    WarningPanel* SetMessage(const std::string& message);
    WarningPanel* SetToggle(const std::string& text, std::function<void(bool)> on_toggle,
                            bool defaultValue);
    WarningPanel* SetImage(std::shared_ptr<const Platform::Sprite> sprite, bool isBlinking);
    WarningPanel* OnAccept(Action action, bool close);
    WarningPanel* OnCancel(Action action, bool close);
    WarningPanel* OnFadeClick(Action action, bool close);
    WarningPanel* SetEndlessProgress(bool with_rotation);
    // The labels of the accept and cancel buttons (the template's own when empty).
    WarningPanel* SetButtonTexts(const std::string& accept, const std::string& cancel);
    // Closes after delay real seconds.
    WarningPanel* HideMessage(float delay);
    void SetProgress(float percent);
    void HideProgressIndicator();
    bool TryGetToggleValue(bool& value) const;
    // Closes the panel (once).
    void Hide();

    // Inspection (tests, scripts).
    std::string title() const;
    std::string message() const;
    std::string acceptText() const;
    std::string cancelText() const;
    bool acceptShown() const;
    bool cancelShown() const;
    bool imageShown() const;
    bool progressShown() const;
    float progressFill() const;
    void PressAccept();
    void PressCancel();
    void PressFade();

    bool is_empty_template = false;
    bool endless_process_enabled = false;
    float close_delay = -20;  // seconds left before closing; at or below -10: not timed
    bool disposed = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override;

private:
    static WarningPanel* Create(bool layer_above_fade);
    // Shows the button; a click runs the action (an exception is logged) and may hide the panel.
    WarningPanel* OnButton(Platform::Button* button, Action action, bool close);
    void PlayShow();
    Platform::Routine Blink();
    Platform::Routine EndlessFill();

    Platform::CanvasGroup* panelGroup_ = nullptr;
    Platform::Text* title_ = nullptr;
    Platform::Text* message_ = nullptr;
    Platform::Toggle* toggle_ = nullptr;
    Platform::Text* toggleText_ = nullptr;
    Platform::Image* image_ = nullptr;
    Platform::Image* progress_ = nullptr;
    Platform::Button* accept_ = nullptr;
    Platform::Button* cancel_ = nullptr;
    Action fadeClick_;
    bool fadeCloses_ = false;
    bool registered_ = false;
    bool rotate_ = false;
    Platform::Coroutine blink_, fill_, show_;
};

}  // namespace Kelda
