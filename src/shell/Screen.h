// Screen.h: one full-screen panel of the game's interface ("main", "pack", "level", "game"),
// with its show and hide transitions (a fade or a horizontal swipe) and the banner rule.
//
// The screen's scene object stays active while hidden: visibility is its group opacity (1,
// interactable and blocking input, or 0 and neither). A transition makes the screen visible at
// once and animates from there; a hide's animation makes it invisible when it ends, and an
// immediate hide makes it invisible in the same frame. The ScreenManager calls Show and Hide;
// nothing else should.
#pragma once

#include <functional>
#include <string>

#include "platform/tween/AnimationCurve.h"
#include "shell/AdjustRectForSafeArea.h"
#include "shell/UIAnimation.h"

namespace Orlune {

// How a screen enters or leaves.
struct TransitionInfo {
    enum class Type { Fade = 0, Swipe = 1 };

    bool animate = false;  // without it the screen appears or disappears at once
    Type animationType = Type::Fade;
    float animationDuration = 0;  // seconds
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    Platform::AnimationCurve animationCurve;  // for Style::Custom
    std::function<void()> onTransition;       // raised when the transition starts
};

class Screen : public AdjustRectForSafeArea {
public:
    std::string id;
    bool isBannerAllowed = false;  // the banner may stay visible while this screen shows
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    // Called once by the manager at its start, before the first Hide.
    virtual void Initialize() {}
    // `back`: a backward move (swipes run the other way); `immediate`: no visible animation.
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    bool IsVisible();

protected:
    void SetVisible(bool visible);

private:
    void Transition(const TransitionInfo& info, bool show, bool back, bool immediate);
    void HideBannerIfNotAllowed();
};

}  // namespace Orlune
