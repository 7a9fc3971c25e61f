// SceneOfferBase.h: the common ground of offers that open a scene of their own between two
// scenes (a rating prompt, a promotion): the rules for when they may act (not towards or from
// their own scene, not on a same-scene transition unless allowed, a pause after each showing,
// network and scene-list checks), the redirection of the running transition, and
// SceneOfferExtension::CompleteOffer, by which a finished offer lets the user go on.
//
// Connection: a subclass supplies priority, OfferScene and ScenesList and calls OnComplete when
// its work is done; the scene loader asks it through ISceneOffer. Main thread only.
#pragma once

#include <cfloat>
#include <memory>
#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace Kelda::SceneManagement {

class SceneOfferBase : public ISceneOffer, public std::enable_shared_from_this<SceneOfferBase> {
public:
    static constexpr float default_interval = 65.0f;

    // Game time of the last completion; the lowest float until then.
    float last_show_time = -FLT_MAX;
    // Whether the offer may act when the current and the target scene are the same.
    bool allowOnSameScene = false;

    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::set<std::string> ScenesList() const override = 0;
    virtual std::string OfferScene() const = 0;
    std::string offer_scene() const override { return OfferScene(); }
    bool IsValid() const override { return true; }
    bool IsEmpty() const override;

    virtual bool CanBeShown(const std::string& current_scene);
    virtual float Interval(const std::string& current_scene);
    virtual OfferReply OnShow(const std::string& current_scene);
    // The offer's work is done: the pause starts and the transition (or the user) goes on.
    virtual void OnComplete();
    virtual OfferReply OnClose();

    std::string target_scene() const;
    bool IsDelayShowPassed(const std::string& current_scene);
    static bool IsInvalidOfferScene(const std::string& name);
    static bool IsInvalidScenesList(const std::set<std::string>& scenes);
    static bool SceneExistInBuild(const std::string& name);
};

class SceneOfferExtension {
public:
    // Lets the transition go on after `offer`: the running handler continues, or, with no
    // transition running, the user leaves the offer scene for the target put aside. With no
    // target put aside either, the first scene is loaded, so nobody is left on an offer scene.
    static void CompleteOffer(const std::shared_ptr<ISceneOffer>& offer);
};

}  // namespace Kelda::SceneManagement
