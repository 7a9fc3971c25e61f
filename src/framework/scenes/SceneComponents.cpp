// SceneComponents.cpp: the scene loader's small components.
#include "framework/scenes/SceneComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/core/BackKeyDispatcher.h"
#include "framework/engagement/AnalyticsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelda::SceneManagement {

// Ties objects in a scene to the scene loader: a click or the back key starts a switch, and three
// displays follow the load progress. Each display subscribes in OnEnable with itself as the owner
// key and unsubscribes in OnDisable; the pair must stay matched, because the listeners capture a
// raw pointer to the component.
void GoToSceneButton::OnPointerClick(Platform::PointerEventData&) {
    // Leaving a mode's screens: later screen views are logged without the mode's suffix.
    if (resetGameMode) AnalyticsManager::game_mode = 0;
    SceneLoaderBase::SwitchToScene(!safeTarget.empty() ? safeTarget : SceneLoader::Name(target),
                                   -1);
}

void SwitchBackToScene::OnEnable() {
    handler_ = BackKeyDispatcher::Register(this, BackKeyDispatcher::kScreens, [this] {
        SceneLoaderBase::SwitchToScene(
            !sceneName.empty() ? sceneName : SceneLoader::Name(target_scene), -1);
        return true;
    });
}

void SwitchBackToScene::OnDisable() {
    // Zero means nothing is registered, so disabling twice unregisters only once.
    if (handler_) BackKeyDispatcher::Unregister(handler_);
    handler_ = 0;
}

void Runner::Load() {
    SceneLoader::SwitchToScene(Scenes::Main_Grid, -1);
}

std::string LoadingPercent::Format(float progress) {
    // "P1": the fraction as a percent with one decimal, written without the locale's separators.
    char buffer[32];
    // Clamping first keeps the text between "0.0%" and "100.0%": 0.425 gives "42.5%" and 1.2 gives
    // "100.0%".
    std::snprintf(buffer, sizeof buffer, "%.1f%%", std::clamp(progress, 0.0f, 1.0f) * 100.0);
    std::string s(buffer);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

void LoadingPercent::OnEnable() {
    // The text stays blank until the first progress report, so a percent from an earlier load is
    // not shown.
    if (auto* text = gameObject()->GetComponent<Platform::Text>()) text->set_text("");
    SceneLoaderBase::AddOnLoadProgressChange(
        [this](float p) {
            // The component is looked up at each report, so an object without a Text is simply
            // passed over.
            if (auto* text = gameObject()->GetComponent<Platform::Text>())
                text->set_text(Format(p));
        },
        this);
}

void LoadingPercent::OnDisable() {
    SceneLoaderBase::RemoveOnLoadProgressChange(this);
}

void LoadingIndicator::OnEnable() {
    SceneLoaderBase::AddOnLoadProgressChange(
        [this](float p) {
            if (auto* image = gameObject()->GetComponent<Platform::Image>())
                image->set_fillAmount(p);
        },
        this);
}

void LoadingIndicator::OnDisable() {
    SceneLoaderBase::RemoveOnLoadProgressChange(this);
}

void LoadingProgressRect::OnEnable() {
    SceneLoaderBase::AddOnLoadProgressChange(
        [this](float p) {
            // A progress of 0.25 sets the maximum anchor to (0.25, 1); the clamp keeps the bar
            // from reaching past its parent.
            gameObject()->transform()->set_anchorMax({std::clamp(p, 0.0f, 1.0f), 1.0f});
        },
        this);
}

void LoadingProgressRect::OnDisable() {
    SceneLoaderBase::RemoveOnLoadProgressChange(this);
}

}  // namespace Kelda::SceneManagement
