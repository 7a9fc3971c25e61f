// ScreenBackButton.h: the back arrow of the top bar: a click goes back one screen; it fades out
// when the home screen is shown and in when the home screen is left, so it is invisible exactly
// while the home screen is current. Uses the Button and the group-opacity control on its own
// object; the manager is reached through ScreenManager::Instance when it starts.
#pragma once

#include "platform/core/Object.h"
#include "shell/UIElement.h"

namespace Orlune {

class ScreenBackButton : public UIElement {
public:
    float fadeDuration = 0.5f;

    void Start() override;

private:
    void OnSwitching(const std::string& from, const std::string& to);
};

}  // namespace Orlune
