// AccessGateWindow.h: the access gate in front of the diagnostics window: the window
// "AccessGate" on its own overlay canvas with a masked digits-only field, "Enter" and "Cancel".
//
// "Enter" with the field's text equal to targetValue (never an empty one) closes the gate when
// destroyWindowOnSuccses and calls OnSuccess(returnToSceneOnCancel); a wrong code does nothing.
// "Cancel" loads returnToSceneOnCancel, or only closes the gate when it is empty. The code is
// never logged or shown. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace Platform {
class InputField;
}

namespace Kelda {

class AccessGateWindow : public Platform::Behaviour {
public:
    static constexpr const char* kName = "AccessGate";

    std::string targetValue;
    std::function<void(const std::string& sceneName)> OnSuccess;
    std::string returnToSceneOnCancel;
    bool destroyWindowOnSuccses = true;

    // Builds the gate in the active scene.
    static AccessGateWindow* Open(std::string targetValue, std::string returnToSceneOnCancel,
                                  bool destroyWindowOnSuccses,
                                  std::function<void(const std::string&)> onSuccess);

    void Enter();
    void Cancel();
    Platform::InputField* field() const { return field_; }

private:
    Platform::InputField* field_ = nullptr;
};

}  // namespace Kelda
