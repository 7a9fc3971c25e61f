// ScreenBackButton.cpp: the back arrow's click and its fades.
#include "shell/ScreenBackButton.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/ScreenManager.h"
#include "shell/UIAnimation.h"

namespace Orlune {

// Starts the arrow transparent and subscribes it to the screen manager's switch event, after which
// a switch onto or off the home screen runs one opacity fade. The manager raises that event only
// when a screen was already current, so its first show of the home screen starts no fade and the
// zero opacity stands.
void ScreenBackButton::Start() {
    const Platform::Ref<ScreenBackButton> self(this);
    if (auto* button = GetComponent<Platform::Button>())
        button->onClick().AddListener([] {
            if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
        });
    CG()->set_alpha(0);
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->OnSwitchingScreens.AddListener(
            [self](const std::string& from, const std::string& to) {
                if (self) self->OnSwitching(from, to);
            });
}

void ScreenBackButton::OnSwitching(const std::string& from, const std::string& to) {
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) return;
    // Opacity runs from a to b: leaving home gives 0 to 1, entering it 1 to 0.
    float a = 0, b = 0;
    if (to == manager->HomeScreenId()) {
        a = 1;
    } else if (from == manager->HomeScreenId()) {
        b = 1;
    } else {
        return;
    }
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), a, b, fadeDuration);
    if (!fade) return;
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

}  // namespace Orlune
