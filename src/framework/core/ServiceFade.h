// ServiceFade.h: the full-screen fade panel that darkens the screen during scene transitions,
// with the loading indicators as its children, and the receivers told when the screen begins to
// get dark and when it has become fully visible again.
//
// The panel is built on first use from the template "FadeScreen" (a Prefab the game registers
// with Resources) as the first child of the service canvas; its root carries a CanvasGroup and
// its background Image, and every child of the root is a loading indicator. It starts inactive.
// Without the template the fade is simulated: the receivers are told by thresholds and the
// callback runs at once.
//
// The receivers are the one list of what follows transition fades (the banner lifecycle keeps
// the banner off while the screen is dark); each is told in registration order.
//
// Fades move the opacity at a constant rate in real time, so a paused game (time scale 0) still
// fades. One fade runs at a time: a new one first finishes the running one (its callback runs).
// Main thread only.
#pragma once

#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Platform {
class CanvasGroup;
class Graphic;
}  // namespace Platform

namespace Kelda {

class IFadeCallbackReceiver {
public:
    virtual ~IFadeCallbackReceiver() = default;
    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;
};

class ServiceFade : public AgentObject<ServiceFade> {
public:
    static constexpr const char* kTemplate = "FadeScreen";
    static constexpr const char* kInterruptedWarning =
        "ServieFade ► The current dimming operation is interrupted to start a new one.";

    // Fades to target_alpha over duration real seconds, then calls callback once. A colour of
    // (0, 0, 0, 0) keeps the panel's own colour.
    static void FadeScreen(float target_alpha, float duration, Action callback,
                           Platform::Color colour = Platform::Color(0, 0, 0, 0));
    // Finishes a running fade and sets the opacity at once.
    static void SetAlpha(float alpha);
    // open: fade to clear; else to dark.
    static void SceneTransition(bool open, Action callback, float fade_time);
    static void ShowLoadingUI();
    static void HideLoadingUI();
    static void AddReceiver(IFadeCallbackReceiver* receiver);
    static void RemoveReceiver(IFadeCallbackReceiver* receiver);

    // The panel's opacity now (0 without a panel); whether a fade is running; whether the panel
    // is active (shown).
    static float alpha();
    static bool IsFading();
    static bool IsShown();
    // The panel, created from the template if needed; null without the template.
    static ServiceFade* GetOrCreate();
    // Forgets the running fade and the receivers (tests; the panel goes with its engine).
    static void ResetForTests();

protected:
    void OnAgentAwake() override;

private:
    friend struct FadeJob;
    static void EndFade(float target, Action callback);
    static void TellDark();
    static void TellVisible();
    static Platform::Routine Run(float target, float speed);

    Platform::CanvasGroup* group_ = nullptr;
    Platform::Graphic* background_ = nullptr;
    Platform::Color backgroundColor_;
};

}  // namespace Kelda
