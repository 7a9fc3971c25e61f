// DialoguePanel.cpp: the scaling dialogue panels and the pause panel.
#include "framework/core/DialoguePanel.h"

#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/DoSmoothInstruction.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/OrderedViewsManager.h"
#include "framework/core/PauseManager.h"
#include "framework/core/TapCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Screen.h"

namespace Kelda {

// Opens and closes panels by scaling them, with ShowPannel as the entry point: it notes the wanted
// state, drops the running animation and picks the animated or the instant path. Opening registers
// the view and activates the objects before the scaling; closing does the reverse only once the
// scaling is done. PausePanel turns taps and the back key into pause changes and opens or closes
// when the pause manager reports them.
void DialoguePanel::Awake() {
    Platform::GameObject* b = blocker.get();
    if (!b) return;
    auto* tap = b->GetComponent<TapCatcher>();
    if (!tap) tap = b->AddComponent<TapCatcher>();
    // The handler keeps a Ref and tests it at each tap, so a tap after the panel is gone does
    // nothing.
    Platform::Ref<DialoguePanel> self(this);
    tap->onTap = [self] {
        DialoguePanel* p = self.get();
        if (!p || !p->isActiveAndEnabled()) return;
        if (Platform::Time::realtimeSinceStartup() > p->timeAllowBlocker) p->OnBlockerClick();
    };
}

void DialoguePanel::Start() {
    ShowPannel(false, false);
}

void DialoguePanel::OnDisable() {
    Unregister();
}

void DialoguePanel::OnBlockerClick() {
    ShowPannel(false, true);
}

void DialoguePanel::Register() {
    // The flag pairs each AddView with one RemoveView, although several paths, OnDisable among
    // them, may call these methods repeatedly.
    if (!contains_external_links || registered_) return;
    registered_ = true;
    OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::Unregister() {
    if (!registered_) return;
    registered_ = false;
    OrderedViewsManager::RemoveView(this);
}

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
    pannelVisible = param;
    // Opened at 10 s with a 0.2 s animation and a 0.016 s frame, the panel takes blocker taps only
    // after 10.216 s.
    timeAllowBlocker = Platform::Time::realtimeSinceStartup() + anim_duration +
                       Platform::Time::unscaledDeltaTime();
    // Without this stop, the completion of an earlier close could hide a panel that has just been
    // reopened.
    if (anim_) StopCoroutine(anim_);
    anim_ = {};
    if (!use_tween || !gameObject()->activeInHierarchy()) {
        NoTweenAction(param);
        return;
    }
    Platform::Ref<DialoguePanel> self(this);
    // Only a close has work left at the end; an opening did its part before the first step.
    TweenAnimation(param, [self, param] {
        if (DialoguePanel* p = self.get(); p && !param) {
            p->Unregister();
            p->ActivatePanelObjects(false);
        }
    });
}

void DialoguePanel::TweenAnimation(bool show, std::function<void()> complete) {
    Platform::RectTransform* rect = pannel.get();
    if (!rect) {
        NoTweenAction(show);
        return;
    }
    if (show) {
        Register();
        ActivatePanelObjects(true);
    }
    Platform::Ref<Platform::RectTransform> ref(rect);
    // The move starts from the present scale, so a close interrupted at 0.4 grows again from 0.4
    // without a jump, still taking the full anim_duration.
    auto move = std::make_unique<DoSmoothInstruction>(
        rect->localScale(), show ? Platform::Vector3(1, 1, 1) : Platform::Vector3(0, 0, 0),
        anim_duration, Delegate<void(Platform::Vector3)>([ref](Platform::Vector3 s) {
            if (auto* r = ref.get()) r->set_localScale(s);
        }));
    // With game time stopped the scaled frame time is 0, and the panel would never reach its
    // target.
    move->SetUnscaleTime(true);
    if (complete) move->OnComplete(Action([complete] { complete(); }));
    anim_ = StartCoroutine(std::move(move));
}

void DialoguePanel::NoTweenAction(bool show) {
    if (Platform::RectTransform* rect = pannel.get())
        rect->set_localScale(show ? Platform::Vector3(1, 1, 1) : Platform::Vector3(0, 0, 0));
    if (show)
        Register();
    else
        Unregister();
    ActivatePanelObjects(show);
}

void DialoguePanel::ActivatePanelObjects(bool param) {
    if (Platform::RectTransform* rect = pannel.get()) rect->gameObject()->SetActive(param);
    if (Platform::GameObject* b = blocker.get()) b->SetActive(param);
    // Listeners hear repeats too: Start reports false for a panel that was never opened.
    OnVisibleChanged.Invoke(param);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    if (!disable_on_overlap_view) {
        // pannelVisible stays untouched, so an open panel returns when uncovered and a closed one
        // stays hidden.
        ActivatePanelObjects(visible && pannelVisible);
        return;
    }
    // Covered by a higher view: close; uncovered: stay as it is.
    if (!visible && pannelVisible) ShowPannel(false, true);
}

// --- PausePanel ---

void PausePanel::Start() {
    ShowPannel(false, false);
}

void PausePanel::OnEnable() {
    // Catches up with the current pause state, since changes made while the panel was disabled
    // were not heard.
    OnPauseChanged(PauseManager::IsPaused());
    PauseManager::AddOnPause(Delegate<void(bool)>::Bind(this, &PausePanel::OnPauseChanged));
    if (show_on_esc)
        backHandler_ = BackKeyDispatcher::Register(this, BackKeyDispatcher::kPanels, [] {
            PauseManager::TogglePause();
            return true;
        });
}

void PausePanel::OnDisable() {
    // Bind takes its identity from object and method, so this new delegate equals the one added in
    // OnEnable. Removing it before SetPause(false) below keeps that change from starting a close
    // on a panel being disabled.
    PauseManager::RemoveOnPause(Delegate<void(bool)>::Bind(this, &PausePanel::OnPauseChanged));
    if (backHandler_) BackKeyDispatcher::Unregister(backHandler_);
    backHandler_ = 0;
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
    DialoguePanel::OnDisable();
}

void PausePanel::OnPauseChanged(bool paused) {
    if (FullScreenAdVisibility::IsVisible()) return;
    // A repeated report of the same state must not restart the animation.
    if (paused != pannelVisible) ShowPannel(paused, true);
}

void PausePanel::OnBlockerClick() {
    // The panel is not closed here; the pause change comes back through OnPauseChanged, which
    // keeps panel and pause state together.
    PauseManager::SetPause(false);
}

void PausePanel::ShowPannel(bool param, bool use_tween) {
    // sleepSaved_ guards the saved value: if the timeout was 300, the first opening saves 300 and
    // sets 60, a second saves nothing, and closing restores 300. Without it the second would save
    // 60.
    const bool wasOpen = sleepSaved_;
    DialoguePanel::ShowPannel(param, use_tween);
    // An open pause panel lets the phone sleep after a minute; closing gives back the rule the
    // scene had before.
    if (param && !wasOpen) {
        savedSleep_ = Platform::Screen::sleepTimeout();
        sleepSaved_ = true;
        Platform::Screen::set_sleepTimeout(60);
    } else if (!param && wasOpen) {
        sleepSaved_ = false;
        Platform::Screen::set_sleepTimeout(savedSleep_);
    }
}

void PausePanel::OnApplicationPause(bool paused) {
    // Returning to the application does not lift the pause.
    if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

}  // namespace Kelda
