// RateMeOffer.h: the rating prompt as a scene offer: at a transition out of one of its scenes it
// shows the dialog in its own offer scene and, once the rating ends, completes so the user goes
// on to the scene they asked for. Asked even on a same-scene transition; refused, with a
// warning each time, once the prompt's limits are used up. Only on phones (and the editor).
//
// In this game the scene list is empty, so the offer is empty and never registered; the game
// shows the dialog itself (RateMeModule::ShowDialogue).
#pragma once

#include <set>
#include <string>

#include "framework/scenes/SceneOfferBase.h"

namespace Kelda {

class RataMeBaseOffer : public SceneManagement::SceneOfferBase {
public:
    RataMeBaseOffer() { allowOnSameScene = true; }
    int32_t priority() const override { return 50; }
    bool IsEmpty() const override;
    bool CanBeShown(const std::string& current_scene) override;
    SceneManagement::OfferReply OnShow(const std::string& current_scene) override;

    virtual bool ExtraConditions(const std::string& current, const std::string& target);
    virtual bool IsCanBeShown(const std::string& current);
    virtual void OnShowDialog(const std::string& current, const std::string& target);

private:
    bool listening_ = false;
};

class RateMeOffer : public RataMeBaseOffer {
public:
    std::set<std::string> rate_me_after_end;
    std::string offer_scene_name;
    std::set<std::string> ScenesList() const override { return rate_me_after_end; }
    std::string OfferScene() const override { return offer_scene_name; }
};

}  // namespace Kelda
