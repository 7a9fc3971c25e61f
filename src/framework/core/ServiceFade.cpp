// ServiceFade.cpp: the fade panel and its fade job.
#include "framework/core/ServiceFade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/RoutineRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Kelda {

// The running fade: its target, the callback still owed and the routine moving the opacity.
struct FadeJob {
    // True from the moment a timed fade is set up until Run or FinishRunningJob resets the job. A
    // fade that completes at once leaves it false.
    bool active = false;
    float target = 0;
    Action callback;
    Platform::Coroutine routine;
};

namespace {

// Lives apart from the panel, so receivers can register before a panel exists and stay registered
// when one is gone.
struct State {
    std::vector<IFadeCallbackReceiver*> receivers;
    FadeJob job;
};

State& S() {
    static State s;
    return s;
}

bool IsClear(Platform::Color c) {
    // All four components must be zero: (0, 0, 0, 0) means "keep the panel's colour", while opaque
    // black (0, 0, 0, 1) is a real colour and gets applied.
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

void RunCallback(const Action& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        // An exception ends here in the log, so a failing callback cannot unwind into the fade
        // routine or the caller of FadeScreen.
        KeldaDebugExtensions::LogException(std::current_exception(), "Service Fade Callback");
    }
}

// Ends the running job now: its opacity lands on the target and its callback runs.
void FinishRunningJob() {
    FadeJob& job = S().job;
    if (!job.active) return;
    RoutineRunner::Stop(job.routine);
    // Callback and target are taken out and the job reset before anything is notified. A receiver
    // or callback then sees no running fade and can start a new one without this job being
    // finished twice.
    Action callback = std::move(job.callback);
    const float target = job.target;
    job = FadeJob{};
    if (ServiceFade* panel = ServiceFade::Instance())
        if (auto* group = panel->gameObject()->GetComponent<Platform::CanvasGroup>())
            group->set_alpha(target);
    // The end of a fade (deactivation, receivers, callback) belongs to it even when cut short.
    if (target < 0.01f) {
        if (ServiceFade* panel = ServiceFade::Instance()) panel->gameObject()->SetActive(false);
        // Walks a copy, since a receiver may add or remove entries while it is being told, which
        // would invalidate iterators of the real list.
        for (IFadeCallbackReceiver* r : std::vector<IFadeCallbackReceiver*>(S().receivers)) {
            try {
                r->OnScreenBecameFullyVisible();
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "ServiceFade");
            }
        }
    }
    RunCallback(callback);
}

}  // namespace

void ServiceFade::OnAgentAwake() {
    group_ = gameObject()->GetComponent<Platform::CanvasGroup>();
    // The opacity is driven through the group, so one is added when the template has none. The
    // background may stay null, and its uses are guarded for that.
    if (!group_) group_ = gameObject()->AddComponent<Platform::CanvasGroup>();
    background_ = gameObject()->GetComponent<Platform::Graphic>();
    // Remembered so that a later fade without a colour can restore the panel's own after another
    // fade has tinted it.
    if (background_) backgroundColor_ = background_->color();
    group_->set_alpha(0);
    gameObject()->SetActive(false);
}

ServiceFade* ServiceFade::GetOrCreate() {
    if (ServiceFade* live = Instance()) return live;
    if (!CheckUIAgent(kTemplate, true)) return nullptr;
    return Instance();
}

void ServiceFade::TellDark() {
    for (IFadeCallbackReceiver* r : std::vector<IFadeCallbackReceiver*>(S().receivers)) {
        try {
            r->OnScreenBeganToGetDark();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "ServiceFade");
        }
    }
}

void ServiceFade::TellVisible() {
    for (IFadeCallbackReceiver* r : std::vector<IFadeCallbackReceiver*>(S().receivers)) {
        try {
            r->OnScreenBecameFullyVisible();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "ServiceFade");
        }
    }
}

void ServiceFade::EndFade(float target, Action callback) {
    // Only a fade ending practically clear hides the panel and tells the receivers; one ending at
    // 0.5 just runs its callback. Hiding comes first, so receivers find the panel already
    // inactive.
    if (target < 0.01f) {
        if (ServiceFade* panel = Instance()) panel->gameObject()->SetActive(false);
        TellVisible();
    }
    RunCallback(callback);
}

Platform::Routine ServiceFade::Run(float target, float speed) {
    // The first step is the next frame's: the call that starts a fade does not move it.
    co_yield nullptr;
    while (true) {
        // Looked up anew each step because the panel can disappear between frames. The loop then
        // ends early, but the code below still releases the job and runs the callback.
        ServiceFade* panel = Instance();
        if (!panel || !panel->group_) break;
        const float a = panel->group_->alpha();
        // Unscaled time keeps the fade moving while the game is paused.
        const float step = speed * Platform::Time::unscaledDeltaTime();
        // The last step lands exactly on the target instead of overshooting, which is what lets
        // the equality test below end the loop. At speed 2 and a 0.1 s frame the step is 0.2: from
        // 0.9 towards 1 only 0.1 remains, so next is 1.
        const float next =
            std::fabs(target - a) <= step ? target : a + std::copysign(step, target - a);
        panel->group_->set_alpha(next);
        if (next == target) break;
        co_yield nullptr;
    }
    FadeJob& job = S().job;
    Action callback = std::move(job.callback);
    // Reset before EndFade, so that a callback starting the next fade is not treated as
    // interrupting this one.
    job = FadeJob{};
    EndFade(target, std::move(callback));
}

void ServiceFade::FadeScreen(float target_alpha, float duration, Action callback,
                             Platform::Color colour) {
    if (S().job.active) {
        KeldaDebugExtensions::Warning(KeldaDebug::SceneLoader, kInterruptedWarning);
        // Runs the old fade's callback before the new fade touches the panel, so callbacks keep
        // the order in which their fades were requested.
        FinishRunningJob();
    }
    const float target = std::clamp(target_alpha, 0.0f, 1.0f);
    ServiceFade* panel = GetOrCreate();
    if (!panel) {
        // With no panel to show, the outcome is immediate: a target of 1 tells dark, 0 tells
        // visible, 0.5 tells neither, and the callback runs before this call returns.
        if (target > 0.99f) TellDark();
        if (target < 0.1f) TellVisible();
        RunCallback(callback);
        return;
    }
    if (panel->background_)
        panel->background_->set_color(IsClear(colour) ? panel->backgroundColor_ : colour);
    if (target > 0.9f) {
        // Receivers hear of the darkness before the panel is activated and before the opacity
        // starts to move.
        TellDark();
        panel->gameObject()->SetActive(true);
    }
    const float start = panel->group_->alpha();
    // A zero or negative duration, or an opacity already on target, skips the routine and ends the
    // fade within this call. The test also keeps the division below from dividing by zero.
    if (duration > 0 && start != target) {
        FadeJob& job = S().job;
        job.active = true;
        job.target = target;
        job.callback = std::move(callback);
        job.routine =
            RoutineRunner::Start(Run(target, std::fabs(target - start) / duration), false);
        return;
    }
    panel->group_->set_alpha(target);
    EndFade(target, std::move(callback));
}

void ServiceFade::SetAlpha(float alpha) {
    // Must come first: a routine still running would overwrite the new opacity on its next step.
    // The interrupted fade's callback therefore runs before the value is set.
    FinishRunningJob();
    ServiceFade* panel = GetOrCreate();
    if (!panel) return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    panel->group_->set_alpha(a);
    if (a > 0) panel->gameObject()->SetActive(true);
}

void ServiceFade::SceneTransition(bool open, Action callback, float fade_time) {
    FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

void ServiceFade::ShowLoadingUI() {
    ServiceFade* panel = GetOrCreate();
    if (!panel) return;
    Platform::GameObject* go = panel->gameObject();
    // Each direct child counts as a loading indicator. The panel's own active state and opacity
    // are left alone.
    for (int i = 0; i < go->childCount(); ++i) go->GetChild(i)->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    ServiceFade* panel = Instance();
    if (!panel) return;
    Platform::GameObject* go = panel->gameObject();
    for (int i = 0; i < go->childCount(); ++i) go->GetChild(i)->SetActive(false);
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
    if (!receiver) return;
    auto& list = S().receivers;
    // A receiver added twice is kept once, at its first position, so it is told once per change.
    if (std::find(list.begin(), list.end(), receiver) == list.end()) list.push_back(receiver);
}

void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) {
    std::erase(S().receivers, receiver);
}

float ServiceFade::alpha() {
    ServiceFade* panel = Instance();
    return panel && panel->group_ ? panel->group_->alpha() : 0.0f;
}

bool ServiceFade::IsFading() {
    return S().job.active;
}

bool ServiceFade::IsShown() {
    ServiceFade* panel = Instance();
    return panel && panel->gameObject()->activeSelf();
}

void ServiceFade::ResetForTests() {
    S() = State{};
}

}  // namespace Kelda
