// HiddenInformation.h: the hidden tap target that opens the diagnostics menu: six taps within
// 8 seconds of the first (four in the editor) leave the current scene for the scene
// "HiddenMenu" and its access gate; the right code opens the diagnostics window there.
//
// The target needs a raycast graphic on its object (an invisible image). The access code is the
// settings' diagnostics_access_code; without a valid one the gate never opens the window.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/SafeEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventSystemHandlers.h"

namespace Platform {
class GameObject;
}

namespace Kelda {

class HiddenInformation : public Platform::Behaviour, public Platform::IPointerClickHandler {
public:
    static constexpr const char* kSceneName = "HiddenMenu";
    static constexpr float kSeriesSeconds = 8.0f;

    bool active = true;
    int32_t clicksInRow = 0;

    // A diagnostics window is open.
    static bool isOpened();
    static void set_isOpened(bool open);
    // Raised just before the current scene is left for the gate (what the menu shows of that
    // scene must be taken now).
    static SafeEvent<void()>& onOpening();
    // Code that wants a row in the control area: called with the area and the row's rectangle.
    static SafeEvent<void(Platform::GameObject* area, Platform::Rect row)>& onCreateGUI();

    void OnPointerClick(Platform::PointerEventData& eventData) override;
    // One tap (what a click does); public for the mouse path and tests.
    void Tap();
    void ClearCountClicks() { clicksInRow = 0; }

    // Leaves the current scene for the gate.
    static void ShowAccessWindow();
    // Opens the diagnostics window in the current scene; closing it loads backToSceneName.
    static void ShowWindow(const std::string& backToSceneName);

    static void ResetForTests();

    void OnDestroy() override;

private:
    Platform::Coroutine clearing_;
};

}  // namespace Kelda
