// DialoguePanel.h: the base of the framework's dialogue panels, which scale in and out over a
// full-screen blocker (a tap on the blocker closes them), optionally competing in the
// ordered-views registry; and PausePanel, a dialogue panel that follows the pause manager.
//
// Authored references: `pannel` (the rectangle that scales between 0 and 1) and `blocker`. Taps
// on the blocker during the opening animation are ignored. Animations run in real time.
// Main thread only.
#pragma once

#include <functional>

#include "framework/core/IOrderedView.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Kelda {

class DialoguePanel : public Platform::Behaviour, public IOrderedView {
public:
    Platform::Ref<Platform::RectTransform> pannel;
    Platform::Ref<Platform::GameObject> blocker;
    float anim_duration = 0.2f;
    bool contains_external_links = false;
    bool disable_on_overlap_view = true;
    int32_t order_of_view = 0;
    bool pannelVisible = false;
    float timeAllowBlocker = 0;
    SafeEvent<void(bool)> OnVisibleChanged;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    virtual void OnBlockerClick();
    virtual void ShowPannel(bool param, bool use_tween);
    void TogglePannel() { ShowPannel(!pannelVisible, true); }
    void OpenSettingsPannel() { TogglePannel(); }
    bool isVisible() const { return pannelVisible; }
    void OnVisibilityChanged(bool visible) override;

protected:
    virtual void TweenAnimation(bool show, std::function<void()> complete);
    virtual void NoTweenAction(bool show);
    virtual void ActivatePanelObjects(bool param);
    void Register();
    void Unregister();

private:
    Platform::Coroutine anim_;
    bool registered_ = false;
};

// A dialogue panel whose events are the settings panel's.
class SettingsPanel : public DialoguePanel {
public:
    SafeEvent<void(bool)>& OnSettingsShown() { return OnVisibleChanged; }
};

class PausePanel : public DialoguePanel {
public:
    bool show_on_esc = true;
    bool ignore_application_pause = true;
    PausePanel() { disable_on_overlap_view = true; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBlockerClick() override;
    void ShowPannel(bool param, bool use_tween) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPauseChanged(bool paused);
    int backHandler_ = 0;
    bool sleepSaved_ = false;
    int savedSleep_ = 0;
};

}  // namespace Kelda
