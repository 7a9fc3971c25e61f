// HiddenInformation.cpp: counting taps and leaving for the gate and the window.
#include "framework/core/HiddenInformation.h"

#include <cctype>

#include "framework/core/AccessGateWindow.h"
#include "framework/core/CanvasBuilder.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/HiddenWindow.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Kelda {
namespace {

// Counts taps on a target and, once a series is long enough, swaps the current scene for a menu
// scene that holds a code gate or, in the editor, the window itself. Each target keeps its own
// count and timer, while the opened flag and both events are shared by the whole process. A click
// runs Tap, which ends in ShowAccessWindow; the gate receives ShowWindow as its callback, and that
// opens the window with the name of the scene to go back to.
bool g_opened = false;

bool IsAccessCode(const std::string& code) {
    if (code.size() != 4) return false;
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : code)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool HiddenInformation::isOpened() {
    return g_opened;
}

void HiddenInformation::set_isOpened(bool open) {
    g_opened = open;
}

SafeEvent<void(Platform::GameObject*, Platform::Rect)>& HiddenInformation::onCreateGUI() {
    static SafeEvent<void(Platform::GameObject*, Platform::Rect)> event;
    return event;
}

SafeEvent<void()>& HiddenInformation::onOpening() {
    static SafeEvent<void()> event;
    return event;
}

void HiddenInformation::OnPointerClick(Platform::PointerEventData&) {
    Tap();
}

void HiddenInformation::Tap() {
    if (!active) return;
    // Only the first tap of a series starts the timer, so later taps do not extend it. The
    // callback holds a Ref and tests it, since the target may be gone by then.
    if (clicksInRow == 0) {
        Platform::Ref<HiddenInformation> self(this);
        clearing_ = DelayedCallHandler::DelayedCall(
            [self] {
                if (self) self->ClearCountClicks();
            },
            kSeriesSeconds);
    }
    ++clicksInRow;
    const int32_t limit = Platform::Application::isEditor() ? 3 : 5;
    if (clicksInRow <= limit) return;
    // Without this stop the old timer could still fire and zero the count of the next series.
    DelayedCallHandler::StopDelayedCall(clearing_);
    clicksInRow = 0;
    ShowAccessWindow();
}

void HiddenInformation::OnDestroy() {
    DelayedCallHandler::StopDelayedCall(clearing_);
}

void HiddenInformation::ShowAccessWindow() {
    onOpening().Invoke();
    // The name is read before SetActiveScene, after which the active scene would be the menu
    // itself.
    const std::string back = Platform::SceneManager::GetActiveScene().name();
    Platform::Scene menu = Platform::SceneManager::CreateScene(kSceneName);
    Platform::SceneManager::SetActiveScene(menu);
    if (!back.empty()) Platform::SceneManager::UnloadSceneAsync(back);
    Platform::GameObject::CreateInScene("Camera", menu)->AddComponent<Platform::Camera>();
    // The camera's clear colour: the menu scene's backdrop.
    Platform::GameObject* backdrop = CanvasBuilder::Canvas("Backdrop", -10, menu);
    CanvasBuilder::Panel(CanvasBuilder::Stretched("Colour", backdrop, {0, 0}, {1, 1}),
                         {140 / 255.0f, 57 / 255.0f, 57 / 255.0f, 1}, false);
    Platform::GameObject::CreateInScene("EventSystem", menu)->AddComponent<Platform::EventSystem>();
    if (Platform::Application::isEditor()) {
        ShowWindow(back);
        return;
    }
    std::string code = KeldaSettings::Get().diagnostics_access_code;
    if (!IsAccessCode(code)) {
        KeldaDebugExtensions::Warning(KeldaDebug::Game,
                                      "The diagnostics access code is not set to four digits in "
                                      "the settings; the menu stays closed");
        code.clear();
    }
    AccessGateWindow::Open(std::move(code), back, true, &HiddenInformation::ShowWindow);
}

void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
    HiddenWindow::Open(backToSceneName);
}

void HiddenInformation::ResetForTests() {
    g_opened = false;
    onCreateGUI().Clear();
    onOpening().Clear();
}

}  // namespace Kelda
