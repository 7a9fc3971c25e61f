// TransitionHandler.h: one scene transition, carried out for the scene loader: darken the
// screen, let the scene offers act while it is dark, run the waiting loadables, load and
// activate the target scene, light the screen again. Four kinds:
//
//   TransitionHandlerMain              fade in, offers, load the target as the only scene, fade out
//   TransitionViaEmpty                 fade in, swap the scene for an empty "None", offers, load
//   SimulationTransitionHandler        fade in, optionally a full-screen ad, loadables, fade out
//   SimulationTransitionOffersHandler  fade in, offers (one may open its scene on top), loadables
//
// A handler is single-use. The loader returns it to the caller of SwitchToScene, who may tune it
// with the fluent setters in the same frame; preparation starts on the next frame. States:
// created (loadState 0), valid and waiting a frame (1), preparing/dark (2), loading (loadAction
// set), waiting for activation while allow_done_transition is false, completed.
//
// Waiting for a full-screen ad to close (FullScreenAdVisibility) gives up after
// ads_wait_timeout real seconds with a warning, so an ad service that never reports the close
// cannot leave the player on a dark screen. Times are real (unscaled). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Delegate.h"
#include "framework/scenes/ISceneOffer.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Platform {
class AsyncOperation;
}

namespace Kelda::SceneManagement {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
public:
    static constexpr uint8_t loadStateAwake = 0;
    static constexpr uint8_t loadStateWaitOfPrepare = 1;
    static constexpr uint8_t loadStatePrepare = 2;

    TransitionHandler(std::string scene, float duration);
    virtual ~TransitionHandler();

    // --- Fluent setters ---
    TransitionHandler& VisibleLoading(bool visible);
    TransitionHandler& FadeColor(Platform::Color colour);
    TransitionHandler& HandleILoadable(bool handle);
    TransitionHandler& FadeInDuration(float seconds);
    TransitionHandler& FadeOutDuration(float seconds);
    TransitionHandler& AllowScreenObscuredEvent(bool allow);
    virtual TransitionHandler& AllowSceneActivation(bool allow);
    TransitionHandler& AllowSceneActivation() { return AllowSceneActivation(true); }
    TransitionHandler& AnimationDuration(float seconds);
    bool IsSceneActivationAllowed() const { return allow_done_transition; }

    // --- Used by the loader ---
    bool IsValid();
    void ScreenObscured();
    OfferReply CheckAllOffers(const std::string& current_scene);
    void ContinueLoadAfterAdsOfferDone(bool adsVisible);
    void ContinueLoad();
    virtual void CompleteOffer(const std::shared_ptr<ISceneOffer>& offer);
    virtual void Complete();
    // Ends the running transition at once with the screen visible.
    static void Stop();

    // Seconds a transition waits for a full-screen ad to close before going on.
    static float ads_wait_timeout();
    static void set_ads_wait_timeout(float seconds);

    const std::string& target_scene_name() const { return target_scene; }
    uint8_t load_state() const { return loadState; }
    bool loading_started() const { return loadStarted_; }
    bool completed() const { return completed_; }
    bool waiting_for_ads() const { return waitingAds_; }

    float fade_out_duration;
    float fade_in_duration;
    float animation_duration = 0;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    bool allow_screen_obscured_event = true;
    Platform::Color fade_color{0, 0, 0, 0};
    std::string target_scene;
    uint8_t loadState = loadStateAwake;
    bool allow_done_transition = true;

protected:
    virtual void PrepareTransition() = 0;
    virtual Platform::Routine LoadAction() = 0;
    // Starts the loading routine on the persistent host (it survives the scene change).
    void StartLoading(Platform::Routine routine);
    // Subscribes to the ad visibility and arms the timeout.
    void WaitForAdsToClose();
    void StopWaitingForAds();
    // Loads target_scene (falling back to the first scene); null when neither can load, after
    // ending the transition visibly with the no-connection notice.
    std::shared_ptr<Platform::AsyncOperation> StartSceneLoad();
    // Runs the loader's resource phase when asked (a one-frame pause when nothing waits).
    Platform::Routine ResourcePhase();
    Platform::Routine WaitAnimation(double start);
    // A simulated transition's time in the dark: the loadables, the rest of its animation, and
    // the hold until it may end.
    Platform::Routine SimulatedDarkPhase(double start);
    // The simulated transition's end callback (an exception is logged).
    static void RaiseScreenChanged(const Action& screen_changed);
    void FailVisible(const std::string& scene);

    Platform::Coroutine loadAction;
    bool loadStarted_ = false;
    bool completed_ = false;
    bool waitingAds_ = false;
    Delegate<void(bool)> adsListener_;
    Platform::Coroutine adsTimeout_;

private:
    void NextFrameInit();
};

class TransitionHandlerMain : public TransitionHandler {
public:
    TransitionHandlerMain(std::string scene, float duration)
        : TransitionHandler(std::move(scene), duration) {}
    TransitionHandler& AllowSceneActivation(bool allow) override;

protected:
    void PrepareTransition() override;
    Platform::Routine LoadAction() override;
    std::shared_ptr<Platform::AsyncOperation> operation;
};

class TransitionViaEmpty : public TransitionHandler {
public:
    explicit TransitionViaEmpty(std::string scene);
    TransitionHandler& AllowSceneActivation(bool allow) override;

protected:
    void PrepareTransition() override;
    Platform::Routine LoadAction() override;
    Platform::Routine EmptySceneRoutine();
    std::string current_scene;
    std::shared_ptr<Platform::AsyncOperation> operation;
};

class SimulationTransitionHandler : public TransitionHandler {
public:
    SimulationTransitionHandler(Action show_ads, Action screen_changed, float duration);

protected:
    void PrepareTransition() override;
    Platform::Routine LoadAction() override;
    Action show_ads;
    Action screen_changed;
};

class SimulationTransitionOffersHandler : public TransitionHandler {
public:
    SimulationTransitionOffersHandler(std::string transition_name, Action screen_changed,
                                      float duration);
    void CompleteOffer(const std::shared_ptr<ISceneOffer>& offer) override;

protected:
    void PrepareTransition() override;
    Platform::Routine LoadAction() override;
    Platform::Routine OfferSceneRoutine(std::shared_ptr<Platform::AsyncOperation> load);
    Action screen_changed;
    std::string transition_name;
};

}  // namespace Kelda::SceneManagement
