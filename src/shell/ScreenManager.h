// ScreenManager.h: the game scene's screens: shows one by id with a transition, keeps the back
// stack of the screens left behind, answers the device back key, and tells listeners of every
// switch.
//
// Screens are the scene's (the manager holds Refs). At its start the manager initialises and
// hides every screen at once and shows the home screen at once; the back stack starts empty.
// Showing the screen that is already current changes nothing (the stack never holds the
// current screen on top of itself, so Back always leaves it).
//
// Connections the composition makes (src/game/scenes):
//   hooks.logScreen          the analytics screen-view event (every shown screen but "game")
//   hooks.quit               the quit request on the home screen (unset: the application quits)
//   hooks.backToHome, hooks.backFromHome   the first-play tutorial's tips on a Back move
//   HandleBackKey()          one press of the device back key; true when it was used
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"
#include "shell/SingletonComponent.h"

namespace Orlune {

class Screen;

struct ScreenManagerHooks {
    std::function<void(const std::string& screenId)> logScreen;
    std::function<void()> quit;
    // Back() onto the home screen: the hint tip's timer stops and the play-button tip shows.
    std::function<void()> backToHome;
    // Back() onto any other screen: the first-play tutorial is switched off.
    std::function<void()> backFromHome;
};

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    static constexpr const char* kGameScreenId = "game";  // no screen view: the level logs its own

    std::string homeScreenId = "main";
    std::vector<Platform::Ref<Screen>> screens;
    ScreenManagerHooks hooks;

    Platform::UIEvent<const std::string&, const std::string&> OnSwitchingScreens;  // from, to
    Platform::UIEvent<const std::string&> OnShowingScreen;

    std::string CurrentScreenId() const;
    const std::string& HomeScreenId() const { return homeScreenId; }
    Screen* CurrentScreen() const { return currentScreen_.get(); }
    const std::vector<std::string>& BackStack() const { return backStack_; }

    // Forward to `screenId` (nothing when it is current already).
    void Show(const std::string& screenId);
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    void BackTo(const std::string& screenId);
    void Home();
    void ClearBackStack() { backStack_.clear(); }
    Screen* GetScreenById(std::string_view id) const;

    // One press of the device back key: closes the top popup, else goes back one screen, else
    // (on the home screen) asks to quit. False only when the press did nothing at all.
    bool HandleBackKey();

    void Start() override;

private:
    std::vector<std::string> backStack_;  // the last is the top
    Platform::Ref<Screen> currentScreen_;
};

}  // namespace Orlune
