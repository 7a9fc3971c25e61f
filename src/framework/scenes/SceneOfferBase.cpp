// SceneOfferBase.cpp: the rules of scene-redirecting offers and their completion.
#include "framework/scenes/SceneOfferBase.h"

#include <typeinfo>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"

namespace Kelda::SceneManagement {

// Each refusal returns before the loader's target is touched, so a skipped offer leaves the
// transition heading where it was. The checks run before OnShow because an override may do real
// work there, and OnShow can still refuse by answering Skipped.
OfferReply SceneOfferBase::TryShow(const std::string& current_scene,
                                   const std::string& target_scene) {
    const std::string offer = OfferScene();
    if (target_scene == offer) {
        KeldaDebugExtensions::Error(KeldaDebug::SceneLoader,
                                    "You can't call transition to " + offer +
                                        "! You must configure offer handler in CustomSettings "
                                        "scripts.");
        return OfferReply::Skipped;
    }
    if (current_scene == offer) return OfferReply::Skipped;
    if (!allowOnSameScene && current_scene == target_scene) return OfferReply::Skipped;
    if (!IsDelayShowPassed(current_scene)) return OfferReply::Skipped;
    if (!CanBeShown(current_scene)) return OfferReply::Skipped;
    const OfferReply reply = OnShow(current_scene);
    if (reply == OfferReply::Skipped) return OfferReply::Skipped;
    SceneLoaderBase::SetTargetScene(offer);
    return reply;
}

// An empty scene list settles the answer at once. Otherwise the offer scene is looked up in the
// build, and a missing scene logs an error on each call.
bool SceneOfferBase::IsEmpty() const {
    return IsInvalidScenesList(ScenesList()) || IsInvalidOfferScene(OfferScene());
}

// An override that does not call this version drops both the network check and the scene-list
// check, as TryShow makes neither itself.
bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
    return Platform::Application::internetReachability() !=
               Platform::NetworkReachability::NotReachable &&
           ScenesList().count(current_scene) > 0;
}

float SceneOfferBase::Interval(const std::string&) {
    return default_interval;
}

OfferReply SceneOfferBase::OnShow(const std::string&) {
    return OfferReply::ShownNoAds;
}

// The time is stamped first because CompleteOffer can start another transition, and an offer asked
// again during it must already be in its pause. The object must be owned by a shared_ptr, or
// shared_from_this throws. OnClose runs last and its reply is ignored.
void SceneOfferBase::OnComplete() {
    last_show_time = Platform::Time::time();
    SceneOfferExtension::CompleteOffer(shared_from_this());
    OnClose();
}

OfferReply SceneOfferBase::OnClose() {
    return OfferReply::Skipped;
}

std::string SceneOfferBase::target_scene() const {
    return SceneLoaderBase::GetTargetSceneName();
}

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
    // The comparison is strict: with a completion at 100 and the default 65, the offer is still
    // held back at 165 and passes just after. Before any completion the sum stays hugely negative,
    // so the first showing is not delayed.
    return Platform::Time::time() > last_show_time + Interval(current_scene);
}

bool SceneOfferBase::IsInvalidOfferScene(const std::string& name) {
    // The empty name and the "None" marker are ruled out before the build lookup, so an offer left
    // unset logs no error.
    return name.empty() || name == SceneLoaderBase::none_scene || !SceneExistInBuild(name);
}

bool SceneOfferBase::IsInvalidScenesList(const std::set<std::string>& scenes) {
    return scenes.empty();
}

bool SceneOfferBase::SceneExistInBuild(const std::string& name) {
    if (Platform::SceneManager::IsRegistered(name)) return true;
    KeldaDebugExtensions::Error(
        KeldaDebug::SceneLoader,
        "SceneOfferBase: scene " + name + " in build not found and offer logic is disabled.");
    return false;
}

void SceneOfferExtension::CompleteOffer(const std::shared_ptr<ISceneOffer>& offer) {
    // A running transition takes precedence, and the suspended scene is read only when there is
    // none.
    if (std::shared_ptr<TransitionHandler> running = SceneLoaderBase::GetTransitionHandler()) {
        running->CompleteOffer(offer);
        return;
    }
    const std::string suspended = SceneLoaderBase::GetSuspendedSceneName();
    if (suspended.empty()) {
        KeldaDebugExtensions::Warning(KeldaDebug::SceneLoader,
                                      "Complete Offer with no scene put aside; loading the first "
                                      "scene " +
                                          SceneLoaderBase::first_scene());
        SceneLoaderBase::SwithToFirstScene();
        return;
    }
    KeldaDebugExtensions::Log(KeldaDebug::SceneLoader,
                              "Complete Offer and continue load: " + suspended);
    SceneLoaderBase::SwitchToScene(suspended, -1);
}

}  // namespace Kelda::SceneManagement
