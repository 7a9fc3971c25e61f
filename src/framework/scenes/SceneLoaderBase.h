// SceneLoaderBase.h: the framework's one scene-switching service. Every change of scene goes
// through it, one transition at a time; between two scenes it runs the registered loadables
// (while the screen is dark) and asks the registered scene offers, through the transition
// handler it holds for the duration of one transition (TransitionHandler.h).
//
// Connection: the composition registers Startup with the framework start-up table
// (StaticStartup "SceneLoaderBase"); once the first scene "InitScene" has loaded it switches to
// the settings' first scene. Startup also makes the loader the sink of LoadableRegistry and
// tells the key listener while a transition runs. All log lines go to the SceneLoader channel.
//
// Faults it guards against: a start-up whose first scene is not in the build (the error
// "First scene " + name + " is not in the build; starting " + fallback + "." names both, and
// the build's first listed game scene is used); a transition that cannot find its scene ends
// with the screen visible and the no-connection notice offering retry and quit; a refused
// transition request answers null, never the running handler. Main thread only.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/Delegate.h"
#include "framework/core/ILoadable.h"
#include "framework/core/SafeEvent.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/scenes/TransitionMethod.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace Kelda::SceneManagement {

class TransitionHandler;

class SceneLoaderBase {
public:
    static constexpr const char* zero_scene = "InitScene";
    static constexpr const char* none_scene = "None";
    static constexpr const char* transition_simulation = "Simulation-Scene";

    // --- Start-up ---
    // The start-up method: sink for loadables, key-listener hook, and the switch from
    // "InitScene" to the first scene once it has loaded.
    static void Startup();
    // The first scene to switch to: the settings' first_scene_name when the build has it, else
    // the fallback (logged as an error). Empty when neither is in the build.
    static std::string ResolveFirstScene();
    // The game's own first scene, used when the settings name a scene the build lacks.
    static void SetFallbackFirstScene(std::string name);

    // --- Transitions ---
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene,
                                                            float fade_duration);
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene,
                                                            TransitionMethod transition_type,
                                                            float fade_duration);
    // The load mode is accepted and not used: the target is always the only scene.
    [[deprecated("the load mode is not used")]] static std::shared_ptr<TransitionHandler>
    SwitchToScene(const std::string& target_scene, float fade_duration,
                  Platform::LoadSceneMode scene_load_mode);
    [[deprecated("the load mode is not used")]] static std::shared_ptr<TransitionHandler>
    SwitchToScene(const std::string& target_scene, TransitionMethod transition_type,
                  float fade_duration, Platform::LoadSceneMode scene_load_mode);
    static std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene);
    static std::shared_ptr<TransitionHandler> SimulateTransition(Action on_screen_obscured,
                                                                 Action show_ads,
                                                                 float override_duration);
    static std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name,
                                                                 Action on_screen_obscured,
                                                                 float override_duration);
    // Runs the handler unless a transition is running. Answers the handler now running on its
    // behalf, or null when it was refused.
    static std::shared_ptr<TransitionHandler> ApplyTransition(
        std::shared_ptr<TransitionHandler> handler);
    static std::shared_ptr<TransitionHandler> SwithToFirstScene();

    static std::shared_ptr<TransitionHandler> GetTransitionHandler();
    static bool IsLoadingLevel();
    // Called by the handler when it has finished.
    static void CompleteTransition();
    static void SetTargetScene(const std::string& scene);
    static std::string GetTargetSceneName();

    // --- Scene queries ---
    static std::string GetCurrentSceneName();
    [[deprecated("use GetCurrentSceneName")]] static std::string GetStringCurrentScene() {
        return GetCurrentSceneName();
    }
    [[deprecated("always false")]] static bool IsSceneLoaded(std::string_view) { return false; }
    static std::string GetSuspendedSceneName();
    static std::string GetPreviousSceneName();
    static bool IsSceneActive(std::string_view scene_name);
    static std::string first_scene();
    static float transition_duration();

    // --- Events ---
    static SafeEvent<void()>& OnScreenObscured();
    static void ScreenObscured();
    static void AddOnLoadProgressChange(std::function<void(float)> listener, const void* owner);
    static void RemoveOnLoadProgressChange(const void* owner);
    static void ChangeLoadProgress(float percent);

    // --- Loadables ---
    static void AddLoadable(std::shared_ptr<ILoadable> loadable);
    static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
    static void RemoveLoadable(const std::string& identifier);
    template <class T>
    static std::shared_ptr<T> FindLoadable() {
        for (auto& l : loadables())
            if (auto t = std::dynamic_pointer_cast<T>(l)) return t;
        return nullptr;
    }
    static bool IsResourcesAreWaiting();
    // The resource phase for the running transition; null when nothing waits.
    static std::unique_ptr<Platform::IEnumerator> LoadResourcesAction();
    static std::vector<std::shared_ptr<ILoadable>>& loadables();
    // A loadable still running after this many real seconds is given up (disposed, with a
    // warning) and the transition goes on without it.
    static float loadable_timeout();
    static void set_loadable_timeout(float seconds);

    // --- Offers ---
    static void AddOffer(std::shared_ptr<ISceneOffer> offer);
    static void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer);
    template <class T>
    static void RemoveOffers() {
        auto& list = offers();
        for (size_t i = list.size(); i-- > 0;)
            if (std::dynamic_pointer_cast<T>(list[i])) RemoveOfferAt(i);
    }
    template <class T>
    static std::shared_ptr<T> FindOffer() {
        for (auto& o : offers())
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
    // Registers the offers the game listed with RegisterOfferType.
    static void InitializeSceneOffers();
    // The offer types the game marks for registration: each factory makes one instance.
    static void RegisterOfferType(std::string type_name,
                                  std::function<std::shared_ptr<ISceneOffer>()> factory);
    static OfferReply CheckAllOffers(const std::string& current_scene,
                                     const std::string& target_scene);
    static bool TrySetPreviousSceneName(const std::string& scene);
    static bool SortByPriority(const std::shared_ptr<ISceneOffer>& x,
                               const std::shared_ptr<ISceneOffer>& y);
    static std::vector<std::shared_ptr<ISceneOffer>>& offers();

    // Forgets every registry, handler and listener (tests).
    static void ResetForTests();

private:
    static void RemoveOfferAt(size_t index);
};

// "1.5/3 Mb": both numbers divided by 1024^e (e from the total, 0 for a total below 1, at most
// the "Gb" step), rounded to two decimals, written without the locale's separators.
std::string BytesToString(double current, double total);
// A handler's type name without namespaces, for log lines.
std::string HandlerTypeName(const TransitionHandler& handler);

}  // namespace Kelda::SceneManagement
