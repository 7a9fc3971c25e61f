// SceneLoader.h: the game's thin layer over the scene loader, naming its scenes by the Scenes
// enumeration, with the scene-changed event in those terms.
//
// The game has two scenes: "InitScene" (the start-up scene, build index 0) and "Main_Grid" (the
// whole game). A name that is not a member of Scenes reads as None.
//
// It also gives the game two shortcuts into the ads manager: a simulated transition whose dark
// phase shows the interstitial, and the banner's visibility and position for the rest of the
// scene.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ads/AdTypes.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Kelda::SceneManagement {

enum class Scenes : int32_t {
    Main_Grid = 0,
    None = 1,
};

class SceneLoader : public SceneLoaderBase {
public:
    using OnSceneLoadedDelegate = std::function<void(Scenes from, Scenes to)>;

    static std::string Name(Scenes scene);
    static Scenes FromName(std::string_view name);

    using SceneLoaderBase::SwitchToScene;
    static std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, float fade_duration);
    static std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target,
                                                            TransitionMethod transition_type,
                                                            float fade_duration);
    static Scenes GetCurrentScene();

    using SceneLoaderBase::SimulateTransition;
    // Darkens the screen without changing the scene; with show_ads the ads manager's interstitial
    // is shown while it is dark and the screen lightens once the ad has closed (at once when no
    // ad can be shown). on_screen_obscured runs at the end of the dark phase.
    static std::shared_ptr<TransitionHandler> SimulateTransition(Action on_screen_obscured,
                                                                 bool show_ads,
                                                                 float override_duration);
    // Moves the banner to `position` until the end of the scene; when `visible` has a value the
    // small banner is also shown or hidden until then.
    static void OverrideBannerSettings(std::optional<bool> visible, ADS::AdPosition position);

    // Adds a listener of scene changes; the first one hooks the engine's active-scene change,
    // removing the last unhooks it. Answers an id for removal.
    static int AddOnSceneLoaded(OnSceneLoadedDelegate listener);
    static void RemoveOnSceneLoaded(int id);
    static void ResetForTests();
};

}  // namespace Kelda::SceneManagement
