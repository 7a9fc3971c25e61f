// SceneComponents.h: the small scene components around the scene loader: a button that switches
// scene, the back key that switches back, a runner for the start scene, and the three loading
// indicators that follow the loader's progress (percent text, fill image, progress bar).
#pragma once

#include <string>

#include "framework/scenes/SceneLoader.h"
#include "platform/core/Component.h"
#include "platform/ui/EventSystemHandlers.h"

namespace Kelda::SceneManagement {

// On click switches to safeTarget (or the name of target) with the default duration.
class GoToSceneButton : public Platform::Behaviour, public Platform::IPointerClickHandler {
public:
    std::string safeTarget;
    bool resetGameMode = false;
    Scenes target = Scenes::Main_Grid;
    void OnPointerClick(Platform::PointerEventData&) override;
};

// While enabled, the back key switches to sceneName (or target_scene) with the default duration.
class SwitchBackToScene : public Platform::Behaviour {
public:
    std::string sceneName;
    Scenes target_scene = Scenes::Main_Grid;
    void OnEnable() override;
    void OnDisable() override;

private:
    int handler_ = 0;
};

class Runner : public Platform::Behaviour {
public:
    // Switches to "Main_Grid" with the default duration.
    void Load();
};

// The Text on its object shows the progress as a percent with one decimal ("42.5%").
class LoadingPercent : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    static std::string Format(float progress);
};

// The Image on its object is filled to the progress.
class LoadingIndicator : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Its rectangle's maximum anchor follows (progress, 1): a bar growing from the left.
class LoadingProgressRect : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kelda::SceneManagement
