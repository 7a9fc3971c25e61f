// LoadableObject.cpp: the self-loading loadable.
#include "framework/scenes/LoadableObject.h"

#include <algorithm>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/RoutineRunner.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"

namespace Kelda::SceneManagement {

// Lets a loadable run its own steps, either at once through RoutineRunner or inside the scene
// loader's resource phase through GetEnumerator. DefaultLoader sets loadPrepared when the steps
// begin and isDone_ when they succeed, and the other methods read these flags so that steps
// already under way are not started twice. An object tied to scenes waits among the loader's
// offers, and TryShow puts it on the loadable list when a transition heads for one of those
// scenes.
std::string LoadableObject::GetProgressBytesString() const {
    if (content_length == 0) return "";
    const double total = static_cast<double>(content_length);
    return BytesToString(progress() * total, total);
}

Platform::Routine LoadableObject::DefaultLoader() {
    // The coroutine holds its own reference, so the object outlives its removal from the
    // registries while the steps are suspended.
    auto self = shared_from_this();
    isDone_ = false;
    loadPrepared = true;
    co_yield GetInstruction();
    // A step that clears loadPrepared reports failure: isDone_ stays false and a later LoadAsync
    // can start again.
    if (loadPrepared) isDone_ = true;
}

std::unique_ptr<Platform::IEnumerator> LoadableObject::GetEnumerator() {
    loadMode = modeLoadForNextScene;
    // Steps already begun by LoadAsync must not run twice, so the transition only waits for
    // isDone(), which Dispose also satisfies. The reference is passed as a parameter because
    // parameters are kept in the coroutine frame, while captures would die with the lambda.
    if (loadPrepared) {
        auto self = shared_from_this();
        auto wait = [](std::shared_ptr<LoadableObject> me) -> Platform::Routine {
            while (!me->isDone()) co_yield nullptr;
        };
        return std::make_unique<Platform::Routine>(wait(self));
    }
    return std::make_unique<Platform::Routine>(DefaultLoader());
}

void LoadableObject::LoadForNextScene() {
    if (isDone_) {
        KeldaDebugExtensions::Error(
            KeldaDebug::SceneLoader,
            "LoadableObject already loaded, but you try call LoadForNextScene().");
        return;
    }
    SceneLoaderBase::AddLoadable(shared_from_this());
}

void LoadableObject::LoadAsync() {
    if (isDone_ || loadPrepared) return;
    loadMode = modeLoadAsync;
    RoutineRunner::Start(DefaultLoader(), false);
}

void LoadableObject::LoadOnZeroScene() {
    if (isDone_) {
        KeldaDebugExtensions::Error(
            KeldaDebug::SceneLoader,
            "LoadableObject already loaded, but you try call LoadOnZeroScene().");
        return;
    }
    // Outside the zero scene the steps start now and the next transition waits for whatever is
    // left; on the zero scene they are left to that transition's resource phase.
    if (!loadPrepared && SceneLoaderBase::GetCurrentSceneName() != SceneLoaderBase::zero_scene)
        LoadAsync();
    SceneLoaderBase::AddLoadable(shared_from_this());
}

void LoadableObject::SetNecessaryFor(std::vector<std::string> scenes) {
    if (isDone_) return;
    auto handler = SceneLoaderBase::GetTransitionHandler();
    // A transition already heading for one of these scenes is joined directly, without waiting for
    // TryShow. An empty list stands for every scene.
    const bool matches =
        handler && (scenes.empty() ||
                    std::find(scenes.begin(), scenes.end(), handler->target_scene) != scenes.end());
    if (matches) {
        SceneLoaderBase::AddLoadable(shared_from_this());
        if (dependent_scenes) SceneLoaderBase::RemoveOffer(shared_from_this());
    } else {
        SceneLoaderBase::AddOffer(shared_from_this());
    }
    dependent_scenes = std::move(scenes);
}

void LoadableObject::ClearNecessaryAll() {
    if (isDone_) return;
    SceneLoaderBase::RemoveOffer(shared_from_this());
    // Removal goes by identifier, so other unfinished entries under the same identifier leave the
    // list too.
    SceneLoaderBase::RemoveLoadable(std::static_pointer_cast<ILoadable>(shared_from_this()));
    dependent_scenes.reset();
}

bool LoadableObject::IsValidURL() const {
    const std::string prefix = "https://";
    if (identifier_.size() <= prefix.size() || identifier_.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = identifier_.substr(prefix.size());
    const size_t end = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, end);
    if (host.empty()) return false;
    for (char c : identifier_)
        if (static_cast<unsigned char>(c) <= ' ') return false;
    return true;
}

OfferReply LoadableObject::TryShow(const std::string& current, const std::string& target) {
    // Staying in the same scene adds nothing. The reply is Skipped in either case, so offers of
    // lower priority are still asked.
    if (current != target && dependent_scenes &&
        (dependent_scenes->empty() || std::find(dependent_scenes->begin(), dependent_scenes->end(),
                                                target) != dependent_scenes->end()))
        SceneLoaderBase::AddLoadable(shared_from_this());
    return OfferReply::Skipped;
}

}  // namespace Kelda::SceneManagement
