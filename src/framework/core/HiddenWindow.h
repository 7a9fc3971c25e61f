// HiddenWindow.h: the diagnostics window: build and device information, the row of test
// controls ("Rate app", "Test Helper", "Clear data", "Close"), the registered extensions'
// controls, rows and blocks, built over several frames (one step a frame) behind a loading bar.
//
// "Clear data" asks before it deletes every preference; "Close" runs the OnClosed extensions and
// loads the scene the menu came from. An extension that throws is logged as "Hidden menu attach
// <type> extension failed. Target: <Class.Method>" and the others still run. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Component.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Kelda {

class HiddenWindow : public Platform::Behaviour {
public:
    static constexpr const char* kCanvasName = "HiddenMenu";
    static constexpr const char* kFrameworkVersion = "7.9.5";
    static constexpr float kRowHeight = 70;
    static constexpr float kLineHeight = 30;

    std::string backToSceneName;
    float safeAreaTopOffset = 0;

    // Builds the window in the active scene; closing it loads backToSceneName.
    static HiddenWindow* Open(std::string backToSceneName);

    // What "Rate app" starts (the store's review flow); unset: the press is logged.
    static std::function<void()>& rateApp();

    // The information text (identifier, version, engine, device, BuildInfo lines).
    static std::string InformationText(const std::vector<Extension>& extensions);

    bool built() const { return step_ > kLastStep; }
    float contentHeight() const { return contentHeight_; }
    Platform::Text* information() const { return information_; }

    void ClearData();         // asks first
    void ConfirmClearData();  // deletes every preference
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    static constexpr int kLastStep = 4;
    void Step();
    void BuildControls();
    void Attach(const Extension& e, const std::function<void()>& call);

    int step_ = 0;
    std::vector<Extension> extensions_;
    float contentHeight_ = 0;
    Platform::GameObject* root_ = nullptr;
    Platform::GameObject* content_ = nullptr;
    Platform::GameObject* loading_ = nullptr;
    Platform::Image* progress_ = nullptr;
    Platform::Text* information_ = nullptr;
    Platform::GameObject* confirm_ = nullptr;
    bool closing_ = false;
};

}  // namespace Kelda
