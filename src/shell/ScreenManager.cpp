// ScreenManager.cpp: switching screens, the back stack and the device back key.
#include "shell/ScreenManager.h"

#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"

namespace Orlune {

// Keeps one current screen and a stack of the ids that forward moves left behind. Back, BackTo and
// Home all end in the three-argument Show, which hides the current screen, tells listeners and
// shows the next. Only a forward Show pushes, so backward callers pop or clear the stack
// themselves. An empty id means no screen is current yet.
std::string ScreenManager::CurrentScreenId() const {
    Screen* current = currentScreen_.get();
    return current ? current->id : std::string();
}

void ScreenManager::Start() {
    backStack_.clear();
    for (const Platform::Ref<Screen>& ref : screens) {
        Screen* screen = ref.get();
        if (!screen) continue;
        // Hide sets opacity and input through this group, so it has to exist first.
        if (!screen->GetComponent<Platform::CanvasGroup>())
            screen->gameObject()->AddComponent<Platform::CanvasGroup>();
        screen->Initialize();
        screen->gameObject()->SetActive(true);
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

void ScreenManager::Show(const std::string& screenId) {
    if (screenId == CurrentScreenId()) return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    Platform::Debug::Log("[ScreenController] Showing screen " + screenId);
    Screen* next = GetScreenById(screenId);
    if (!next) {
        Platform::Debug::LogError(
            "[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    Screen* current = currentScreen_.get();
    // Showing the current screen again would hide it, push it and show it: Back would then
    // "return" to the very screen the player is on.
    if (current == next) return;
    // The first show after start has nothing to leave: no push and no switching event.
    if (current) {
        const std::string currentId = current->id;
        current->Hide(back, immediate);
        if (!back) backStack_.push_back(currentId);
        // Listeners run while the old screen is still current but after the push; OnShowingScreen
        // comes once the new one is current.
        OnSwitchingScreens.Invoke(currentId, screenId);
    }
    next->Show(back, immediate);
    currentScreen_ = next;
    OnShowingScreen.Invoke(screenId);
    if (screenId != kGameScreenId && hooks.logScreen) hooks.logScreen(screenId);
}

void ScreenManager::Back() {
    if (backStack_.empty()) {
        Platform::Debug::LogWarning(
            "[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Copied because pop_back destroys the string that Show still needs.
    const std::string id = backStack_.back();
    backStack_.pop_back();
    if (id == homeScreenId) {
        if (hooks.backToHome) hooks.backToHome();
    } else if (hooks.backFromHome) {
        hooks.backFromHome();
    }
    Show(id, true, false);
}

void ScreenManager::BackTo(const std::string& screenId) {
    // With main, pack, level stacked and pack wanted, level is dropped, then Back pops and shows
    // pack, leaving main. An id not on the stack empties it and leads home.
    while (!backStack_.empty()) {
        if (backStack_.back() == screenId) {
            Back();
            return;
        }
        backStack_.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    // Shown as a backward move, so the screen left is not pushed; the Back hooks do not run here.
    Show(homeScreenId, true, false);
    ClearBackStack();
}

Screen* ScreenManager::GetScreenById(std::string_view id) const {
    for (const Platform::Ref<Screen>& ref : screens)
        if (Screen* screen = ref.get(); screen && screen->id == id) return screen;
    Platform::Debug::LogError("[ScreenTransitionController] No Screen exists with the id " +
                              std::string(id));
    return nullptr;
}

bool ScreenManager::HandleBackKey() {
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->CloseActivePopup())
        return true;
    if (CurrentScreenId() == homeScreenId) {
        if (hooks.quit)
            hooks.quit();
        else
            Platform::Application::Quit();
        return true;
    }
    if (backStack_.empty()) {
        Back();  // logs that there is nowhere to go
        return false;
    }
    Back();
    return true;
}

}  // namespace Orlune
