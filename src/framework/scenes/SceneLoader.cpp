// SceneLoader.cpp: the Scenes names, the scene-changed event and the game's ad shortcuts.
#include "framework/scenes/SceneLoader.h"

#include <vector>

#include "framework/ads/AdsManager.h"

#include "platform/core/Scene.h"

namespace Kelda::SceneManagement {
namespace {

// Translates between the Scenes enumeration and the scene loader's names, and passes the engine's
// active-scene change on in those terms. One engine subscription serves every listener: the first
// AddOnSceneLoaded makes it and the RemoveOnSceneLoaded that empties the list drops it. The
// switching calls only convert their arguments and hand over to SceneLoaderBase, so its rule of
// one transition at a time holds here too.
struct State {
    std::vector<std::pair<int, SceneLoader::OnSceneLoadedDelegate>> listeners;
    int nextId = 1;
    int engineListener = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string SceneLoader::Name(Scenes scene) {
    switch (scene) {
        case Scenes::Main_Grid:
            return "Main_Grid";
        case Scenes::None:
            return "None";
    }
    return "None";
}

// The mapping loses names: "InitScene" becomes None, and Name(None) gives "None", not the name it
// came from.
Scenes SceneLoader::FromName(std::string_view name) {
    if (name == "Main_Grid") return Scenes::Main_Grid;
    return Scenes::None;
}

std::shared_ptr<TransitionHandler> SceneLoader::SwitchToScene(Scenes target, float fade_duration) {
    return SceneLoaderBase::SwitchToScene(Name(target), fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoader::SwitchToScene(Scenes target,
                                                              TransitionMethod transition_type,
                                                              float fade_duration) {
    return SceneLoaderBase::SwitchToScene(Name(target), transition_type, fade_duration);
}

Scenes SceneLoader::GetCurrentScene() {
    return FromName(GetCurrentSceneName());
}

std::shared_ptr<TransitionHandler> SceneLoader::SimulateTransition(Action on_screen_obscured,
                                                                   bool show_ads,
                                                                   float override_duration) {
    Action ads;
    // Without show_ads the action stays empty. The cast fixes the form without parameters, which
    // settles the choice if the function is overloaded.
    if (show_ads) ads = Action(static_cast<void (*)()>(&ADS::AdsManager::ShowInterstitial));
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ads),
                                               override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, ADS::AdPosition position) {
    // The position is applied in every case; a missing `visible` leaves the banner shown or hidden
    // as it was.
    ADS::AdsManager::SetBannerPosition(position);
    if (!visible.has_value()) return;
    if (*visible)
        ADS::AdsManager::ShowSmallBanner();
    else
        ADS::AdsManager::HideSmallBanner();
}

int SceneLoader::AddOnSceneLoaded(OnSceneLoadedDelegate listener) {
    // Ids start at 1, so 0 can tell the caller that nothing was added.
    if (!listener) return 0;
    State& s = S();
    if (!s.engineListener)
        s.engineListener = Platform::SceneManager::AddActiveSceneChanged(
            [](Platform::Scene from, Platform::Scene to) {
                const Scenes a = FromName(from.name()), b = FromName(to.name());
                // Listeners may add or remove others while being called, so the round runs over a
                // copy; one removed during the round is still called in it.
                auto snapshot = S().listeners;
                for (auto& [id, l] : snapshot) l(a, b);
            });
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneLoader::RemoveOnSceneLoaded(int id) {
    State& s = S();
    std::erase_if(s.listeners, [id](const auto& e) { return e.first == id; });
    // The engine hook goes with the last listener, and the zeroed id lets the next
    // AddOnSceneLoaded hook again.
    if (s.listeners.empty() && s.engineListener) {
        Platform::SceneManager::RemoveListener(s.engineListener);
        s.engineListener = 0;
    }
}

void SceneLoader::ResetForTests() {
    State& s = S();
    if (s.engineListener) Platform::SceneManager::RemoveListener(s.engineListener);
    // nextId is left running, so an id handed out before the reset cannot match a listener added
    // after it.
    s.listeners.clear();
    s.engineListener = 0;
}

}  // namespace Kelda::SceneManagement
