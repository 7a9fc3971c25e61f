// AccessGateWindow.cpp: building the gate and its two buttons.
#include "framework/core/AccessGateWindow.h"

#include "framework/core/CanvasBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Kelda {
namespace {

// Builds a code prompt and acts on its two buttons. Open creates the canvas, fills the gate's
// fields and places the three rows with this helper, whose zero offsets make a rectangle match its
// anchor fractions exactly. The buttons then lead to Enter, which compares the text and runs the
// callback, or to Cancel, which loads a scene or closes the gate.
void Anchor(Platform::GameObject* go, Platform::Vector2 min, Platform::Vector2 max) {
    Platform::RectTransform* t = go->transform();
    t->set_anchorMin(min);
    t->set_anchorMax(max);
    t->set_offsetMin({0, 0});
    t->set_offsetMax({0, 0});
}

}  // namespace

AccessGateWindow* AccessGateWindow::Open(std::string targetValue, std::string returnToSceneOnCancel,
                                         bool destroyWindowOnSuccses,
                                         std::function<void(const std::string&)> onSuccess) {
    Platform::GameObject* canvas =
        CanvasBuilder::Canvas(kName, 100, Platform::SceneManager::GetActiveScene());
    auto* gate = canvas->AddComponent<AccessGateWindow>();
    gate->targetValue = std::move(targetValue);
    gate->returnToSceneOnCancel = std::move(returnToSceneOnCancel);
    gate->destroyWindowOnSuccses = destroyWindowOnSuccses;
    gate->OnSuccess = std::move(onSuccess);

    Platform::GameObject* window =
        CanvasBuilder::Stretched("Window", canvas, {0.2f, 0.25f}, {0.8f, 0.65f});
    CanvasBuilder::Panel(window, {0.12f, 0.12f, 0.14f, 0.95f});
    // Three rows 10 units apart, as a vertical layout would place them.
    gate->field_ = CanvasBuilder::CodeField(window, {}, 4);
    Anchor(gate->field_->gameObject(), {0.05f, 0.68f}, {0.95f, 0.95f});
    // The button callbacks hold a Ref instead of a raw pointer, so a press that arrives after the
    // gate is destroyed does nothing.
    Platform::Ref<AccessGateWindow> self(gate);
    Platform::Button* enter = CanvasBuilder::Button(window, "Enter", {}, [self] {
        if (self) self->Enter();
    });
    Anchor(enter->gameObject(), {0.05f, 0.37f}, {0.95f, 0.63f});
    Platform::Button* cancel = CanvasBuilder::Button(window, "Cancel", {}, [self] {
        if (self) self->Cancel();
    });
    Anchor(cancel->gameObject(), {0.05f, 0.06f}, {0.95f, 0.32f});
    return gate;
}

void AccessGateWindow::Enter() {
    // An empty target is refused because it would equal an untouched field. Without a callback the
    // gate also stays open, even for a matching code.
    if (!OnSuccess || !field_ || targetValue.empty() || field_->text() != targetValue) return;
    // Callback and scene name are copied first because both belong to the component that the next
    // step may destroy.
    std::function<void(const std::string&)> success = OnSuccess;
    const std::string scene = returnToSceneOnCancel;
    if (destroyWindowOnSuccses) Platform::Object::Destroy(gameObject());
    // Runs last and uses only the local copies, so the callback may itself load a scene or destroy
    // the gate.
    success(scene);
}

void AccessGateWindow::Cancel() {
    // With no scene to return to, closing the window is all that cancelling does.
    if (returnToSceneOnCancel.empty()) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    Platform::SceneManager::LoadScene(returnToSceneOnCancel);
}

}  // namespace Kelda
