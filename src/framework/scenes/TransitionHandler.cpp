// TransitionHandler.cpp: the four transition kinds and their shared steps.
#include "framework/scenes/TransitionHandler.h"

#include <algorithm>
#include <cctype>

#include "framework/core/FrameworkTexts.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/WarningPanel.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/ui/EventSystem.h"

namespace Kelda::SceneManagement {
namespace {

// Drives a transition as a chain of callbacks and routines. IsValid() queues the start for the
// next frame, PrepareTransition() darkens the screen, and the fade's callback consults offers or
// ads before ContinueLoad() starts the kind's LoadAction() routine. Complete() then lights the
// screen and tells the loader. Several paths can reach the same step, so loadState, loadStarted_,
// waitingAds_ and completed_ act as latches that let it run once. Callbacks hold weak pointers,
// while the routines that load or unload scenes hold a shared one.
constexpr KeldaDebug kChannel = KeldaDebug::SceneLoader;
constexpr Platform::Color kOpaqueBlack{0, 0, 0, 1};

// One value shared by all handlers. It is read when a wait begins, so a change does not affect a
// wait already armed.
float& AdsTimeout() {
    static float seconds = 30.0f;
    return seconds;
}

void Log(std::string_view line) {
    KeldaDebugExtensions::Log(kChannel, line);
}

// A negative duration asks for the configured default, while zero is kept: -1 gives
// transition_duration, 0 gives 0.
float SettingsDuration(float seconds) {
    return seconds < 0 ? KeldaSettings::Get().transition_duration : seconds;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold for non-ASCII bytes.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Kept as a double so that differences stay precise after a long session, when a float would lose
// fractions of a second.
double Now() {
    return Platform::Time::realtimeSinceStartupAsDouble();
}

// Input reaches the new scene only through an event system; a scene without one gets one.
void EnsureEventSystem() {
    if (Platform::EventSystem::current()) return;
    Platform::Scene active = Platform::SceneManager::GetActiveScene();
    // Without a loaded active scene there is nowhere to put the new object, so nothing is created.
    if (!active.isLoaded()) return;
    Platform::GameObject::CreateInScene("EventSystem", active)
        ->AddComponent<Platform::EventSystem>();
}

}  // namespace

TransitionHandler::TransitionHandler(std::string scene, float duration)
    : fade_out_duration(SettingsDuration(duration)),
      fade_in_duration(SettingsDuration(duration)),
      target_scene(std::move(scene)) {}

// The listener was registered under this object, so it must go before the object does. A timeout
// still running needs no such care: its weak pointer no longer locks and it returns.
TransitionHandler::~TransitionHandler() {
    if (waitingAds_) FullScreenAdVisibility::OnChanged().Remove(adsListener_);
}

float TransitionHandler::ads_wait_timeout() {
    return AdsTimeout();
}

void TransitionHandler::set_ads_wait_timeout(float seconds) {
    AdsTimeout() = seconds;
}

// --- Fluent setters ---

TransitionHandler& TransitionHandler::VisibleLoading(bool visible) {
    visible_loading_ui = visible;
    return *this;
}

TransitionHandler& TransitionHandler::FadeColor(Platform::Color colour) {
    fade_color = colour;
    return *this;
}

TransitionHandler& TransitionHandler::HandleILoadable(bool handle) {
    handle_loadables = handle;
    return *this;
}

TransitionHandler& TransitionHandler::FadeInDuration(float seconds) {
    fade_in_duration = SettingsDuration(seconds);
    return *this;
}

TransitionHandler& TransitionHandler::FadeOutDuration(float seconds) {
    fade_out_duration = SettingsDuration(seconds);
    return *this;
}

// Silences only the loader's screen-obscured notification. The fade and the offers go on as
// before.
TransitionHandler& TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    Log("Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return *this;
}

// The base only records the flag, which the loading routines poll each frame. The kinds that load
// a scene override this to pass the value on to a running load too.
TransitionHandler& TransitionHandler::AllowSceneActivation(bool allow) {
    Log(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allow_done_transition = allow;
    return *this;
}

// Sets a minimum time for the loading phase, not an added delay: WaitAnimation() subtracts the
// time already spent.
TransitionHandler& TransitionHandler::AnimationDuration(float seconds) {
    animation_duration = seconds;
    return *this;
}

// --- Validation and start ---

bool TransitionHandler::IsValid() {
    // The name of the empty scene is refused as a target, since TransitionViaEmpty creates a scene
    // under that name itself.
    if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
        KeldaDebugExtensions::Error(kChannel, "Switch to Null scene is impossible!");
        return false;
    }
    // Only a fresh handler passes. A second call finds loadState at 1 or higher and is refused, so
    // this check also claims the handler and is not a repeatable query.
    if (loadStarted_ || completed_ || loadState != loadStateAwake) {
        KeldaDebugExtensions::Error(
            kChannel, "The current transition is considered completed and cannot be reused.");
        return false;
    }
    loadState = loadStateWaitOfPrepare;
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    // Waiting a frame leaves the caller time to apply the fluent setters before the durations and
    // flags are read. If the handler has been released by then, the weak pointer yields null and
    // nothing starts.
    NextFrameCall::Add(Action([weak] {
        if (auto self = weak.lock()) self->NextFrameInit();
    }));
    return true;
}

void TransitionHandler::NextFrameInit() {
    // Only state 1 may move on to 2, so a repeated call cannot start a second fade.
    if (loadState != loadStateWaitOfPrepare) {
        Log("The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState = loadStatePrepare;
    PrepareTransition();
}

// --- Shared steps ---

void TransitionHandler::ScreenObscured() {
    if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

// Decides how the load continues once the offers have answered. Only ShowWithAds defers it, until
// the ad closes or the timeout fires; other replies start the load before this returns. The reply
// is passed back so that TransitionViaEmpty can adjust the fade.
OfferReply TransitionHandler::CheckAllOffers(const std::string& current_scene) {
    const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
    if (reply == OfferReply::ShowWithAds)
        WaitForAdsToClose();
    else
        ContinueLoad();
    return reply;
}

void TransitionHandler::WaitForAdsToClose() {
    // A second call while waiting would subscribe again and overwrite the handle of the timeout
    // already armed.
    if (waitingAds_) return;
    waitingAds_ = true;
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    // The listener and the timeout both hold the handler weakly, so a pending wait does not keep
    // it alive.
    adsListener_ = Delegate<void(bool)>(this, 1, [weak](bool visible) {
        if (auto self = weak.lock()) self->ContinueLoadAfterAdsOfferDone(visible);
    });
    FullScreenAdVisibility::OnChanged().Add(adsListener_);
    const float limit = ads_wait_timeout();
    adsTimeout_ = RoutineRunner::Start(
        WaitInstruction(std::make_shared<WaitRealtime>(limit)), Action([weak, limit] {
            auto self = weak.lock();
            // The ad may have closed in the meantime, in which case the wait is over and the load
            // must not be continued from here.
            if (!self || !self->waitingAds_) return;
            KeldaDebugExtensions::Warning(kChannel,
                                          "The full-screen ad did not report its close within " +
                                              std::to_string(static_cast<int>(limit)) +
                                              " s; the transition goes on");
            // Ends the wait before continuing, so that a late close report finds no listener and
            // waitingAds_ already false.
            self->StopWaitingForAds();
            self->ContinueLoad();
        }),
        false, false);
}

// Undoes both halves of WaitForAdsToClose(). It does nothing when no wait is active, so Complete()
// can call it unconditionally.
void TransitionHandler::StopWaitingForAds() {
    if (!waitingAds_) return;
    waitingAds_ = false;
    FullScreenAdVisibility::OnChanged().Remove(adsListener_);
    if (adsTimeout_) RoutineRunner::Stop(adsTimeout_);
    adsTimeout_ = {};
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
    // The listener also hears the ad becoming visible. Only the change to hidden, during an active
    // wait, lets the transition go on.
    if (adsVisible || !waitingAds_) return;
    StopWaitingForAds();
    Log("Continue transition after all offers done");
    ContinueLoad();
}

void TransitionHandler::ContinueLoad() {
    // The offer check, the ad's close and the timeout can each arrive here. The latch keeps a
    // later arrival from starting a second loading routine beside the first.
    if (loadStarted_) {
        Log("The call to continue loading the scene, after processing the Scene Offers, was "
            "ignored since the load already started.");
        return;
    }
    loadStarted_ = true;
    Log("Start loading resources of scene " + target_scene);
    StartLoading(LoadAction());
}

// Keeps the routine's handle in loadAction, which is what Stop() uses to cancel the load.
void TransitionHandler::StartLoading(Platform::Routine routine) {
    loadAction = RoutineRunner::Start(std::move(routine), false);
}

// Does nothing by default. SimulationTransitionOffersHandler overrides it because it can leave an
// offer scene open in the middle of its transition.
void TransitionHandler::CompleteOffer(const std::shared_ptr<ISceneOffer>&) {}

void TransitionHandler::Complete() {
    // The end can be reached from a loading routine, from FailVisible() or from Stop(). The latch
    // makes the fade and the loader's notification happen once.
    if (completed_) return;
    completed_ = true;
    StopWaitingForAds();
    EnsureEventSystem();
    if (visible_loading_ui) ServiceFade::HideLoadingUI();
    // The loader is idle from here: the fade out no longer holds up new transitions.
    auto self = shared_from_this();
    ServiceFade::FadeScreen(0, fade_out_duration, {}, fade_color);
    SceneLoaderBase::CompleteTransition();
}

// Acts on the loader's current handler and does nothing when there is none. The routine is
// cancelled first so that it cannot carry on behind the visible screen, and the zero fade-out
// makes Complete() light the screen without a gradual fade.
void TransitionHandler::Stop() {
    auto handler = SceneLoaderBase::GetTransitionHandler();
    if (!handler) return;
    Log("Stop transition action");
    if (handler->loadAction) RoutineRunner::Stop(handler->loadAction);
    handler->fade_out_duration = 0;
    handler->Complete();
}

Platform::Routine TransitionHandler::ResourcePhase() {
    // A null phase means there is no resource work to run, and the routine then yields one frame
    // instead.
    std::unique_ptr<Platform::IEnumerator> phase = SceneLoaderBase::LoadResourcesAction();
    if (!phase) {
        co_yield nullptr;
        co_return;
    }
    co_yield std::move(phase);
}

// Waits for what is left of animation_duration since start. With a duration of 2 s and 0.5 s
// already spent on loading, it waits 1.5 s; after 3 s of loading it does not wait at all.
Platform::Routine TransitionHandler::WaitAnimation(double start) {
    if (animation_duration <= 0) co_return;
    const double left = animation_duration - (Now() - start);
    if (left > 0) co_yield Platform::WaitForSecondsRealtime{static_cast<float>(left)};
}

// Offers a retry, which switches to the first scene, or quitting the application.
void TransitionHandler::FailVisible(const std::string& scene) {
    KeldaDebugExtensions::Error(kChannel, "First scene " + scene + " are not found.");
    WarningPanel* panel = WarningPanel::ShowNoConnection(true, false);
    panel->SetMessage(FrameworkTexts::Get("panel/no_connection", "No internet connection",
                                          "Нет подключения к интернету"));
    panel->SetButtonTexts(FrameworkTexts::Get("panel/retry", "Retry", "Повторить"),
                          FrameworkTexts::Get("panel/quit", "Quit", "Выйти"));
    panel->OnAccept(Action([] { SceneLoaderBase::SwithToFirstScene(); }), true);
    panel->OnCancel(Action([] { Platform::Application::Quit(); }), true);
    // The transition ends here, with the screen visible, so the notice can be used and a later
    // switch is not refused.
    Complete();
}

std::shared_ptr<Platform::AsyncOperation> TransitionHandler::StartSceneLoad() {
    Log("Load target scene: " + target_scene);
    // An unregistered name is treated like a failed load, so both cases reach the fallback below.
    auto op = Platform::SceneManager::IsRegistered(target_scene)
                  ? Platform::SceneManager::LoadSceneAsync(target_scene)
                  : nullptr;
    if (!op) {
        const std::string first = KeldaSettings::Get().first_scene_name;
        if (target_scene != first) {
            // target_scene itself is replaced, because the loading routines later wait until the
            // scene of that name is current. With the old name that wait would not end after a
            // fallback.
            target_scene = first;
            Log("Load target scene: " + target_scene);
            if (Platform::SceneManager::IsRegistered(target_scene))
                op = Platform::SceneManager::LoadSceneAsync(target_scene);
        }
    }
    // When this returns null the transition has already been completed by FailVisible(), so
    // callers must simply leave their routine.
    if (!op) FailVisible(target_scene);
    return op;
}

// --- TransitionHandlerMain ---

TransitionHandler& TransitionHandlerMain::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    // The load may already be running, having copied the flag when it started, so the new value
    // must reach the operation as well.
    if (operation) operation->set_allowSceneActivation(allow);
    return *this;
}

void TransitionHandlerMain::PrepareTransition() {
    Log("Prepare default transition");
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    // The rest runs from the fade's callback, so that listeners and offers act once the screen is
    // covered.
    ServiceFade::FadeScreen(1, fade_in_duration, Action([weak] {
                                auto self = weak.lock();
                                if (!self) return;
                                self->ScreenObscured();
                                self->CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
                            }),
                            fade_color);
}

Platform::Routine TransitionHandlerMain::LoadAction() {
    auto self = shared_from_this();  // the routine keeps its handler alive
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    SceneLoaderBase::ChangeLoadProgress(0.01f);
    // Taken before the resource phase, so the time spent on resources counts towards the
    // animation's minimum.
    const double start = Now();
    if (handle_loadables) co_yield ResourcePhase();
    operation = StartSceneLoad();
    if (!operation) co_return;
    operation->set_allowSceneActivation(allow_done_transition);
    co_yield WaitAnimation(start);
    while (!operation->isDone()) {
        // Shows progress slightly ahead and caps it at 1: 0.50 is reported as 0.55, and 0.97 as 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() + 0.05f, 1.0f));
        co_yield nullptr;
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    // A finished operation is not enough. The routine also holds until activation is allowed and
    // the current scene's name matches the target, ignoring case, so the screen is not lit over
    // the previous scene.
    while (!allow_done_transition ||
           !EqualsIgnoreCase(SceneLoaderBase::GetCurrentSceneName(), target_scene))
        co_yield nullptr;
    Complete();
}

// --- TransitionViaEmpty ---

TransitionViaEmpty::TransitionViaEmpty(std::string scene)
    : TransitionHandler(std::move(scene), KeldaSettings::Get().transition_duration) {}

TransitionHandler& TransitionViaEmpty::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->set_allowSceneActivation(allow);
    return *this;
}

void TransitionViaEmpty::PrepareTransition() {
    Log("Prepare transition via empty");
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    ServiceFade::FadeScreen(1, fade_in_duration, Action([weak] {
                                auto self =
                                    std::static_pointer_cast<TransitionViaEmpty>(weak.lock());
                                if (!self) return;
                                self->ScreenObscured();
                                if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
                                SceneLoaderBase::ChangeLoadProgress(0.01f);
                                // Must be read before EmptySceneRoutine() makes the empty scene
                                // active, because the name is needed afterwards to unload the old
                                // scene and to tell the offers where the player came from.
                                self->current_scene = SceneLoaderBase::GetCurrentSceneName();
                                RoutineRunner::Start(self->EmptySceneRoutine(), false);
                            }),
                            fade_color);
}

Platform::Routine TransitionViaEmpty::EmptySceneRoutine() {
    auto self = shared_from_this();
    Log("Load empty scene");
    Platform::Scene empty = Platform::SceneManager::CreateScene(SceneLoaderBase::none_scene);
    // The empty scene becomes active before the old one is unloaded, so that an active scene
    // remains throughout.
    if (empty.IsValid()) Platform::SceneManager::SetActiveScene(empty);
    auto unload = Platform::SceneManager::UnloadSceneAsync(current_scene);
    while (unload && !unload->isDone()) {
        // Unloading fills the first half of the bar: an unload progress of 0.8 is reported as 0.4.
        SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
        co_yield nullptr;
    }
    // The offers are asked only after the old scene is gone. If an ad is to be shown, the cover is
    // lifted while the transition waits, and LoadAction() puts it back.
    if (CheckAllOffers(current_scene) == OfferReply::ShowWithAds) ServiceFade::SetAlpha(0);
}

Platform::Routine TransitionViaEmpty::LoadAction() {
    auto self = shared_from_this();
    // Restores the full cover at once, since EmptySceneRoutine() may have cleared it for an ad.
    ServiceFade::SetAlpha(1);
    const double start = Now();
    if (handle_loadables) co_yield ResourcePhase();
    operation = StartSceneLoad();
    if (!operation) co_return;
    operation->set_allowSceneActivation(allow_done_transition);
    co_yield WaitAnimation(start);
    while (!operation->isDone()) {
        // Continues the bar from 0.6, above the unload's share: a load progress of 0.2 gives 0.7,
        // and 0.9 would give 1.05, so it is capped at 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() * 0.5f + 0.6f, 1.0f));
        co_yield nullptr;
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target_scene))
        co_yield nullptr;
    Complete();
}

// --- Shared by the simulated transitions ---

Platform::Routine TransitionHandler::SimulatedDarkPhase(double start) {
    auto self = shared_from_this();
    // Checks for waiting resources first, so that the loading UI does not appear, and no frame is
    // spent, when there is nothing to load.
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible_loading_ui) ServiceFade::ShowLoadingUI();
        co_yield ResourcePhase();
    }
    co_yield WaitAnimation(start);
    while (!allow_done_transition) co_yield nullptr;
}

// Catches whatever the callback throws, so that an error in game code does not escape into the
// routine that called it. An empty callback is accepted.
void TransitionHandler::RaiseScreenChanged(const Action& screen_changed) {
    Log("Simulation call Screen Changed event");
    if (!screen_changed) return;
    try {
        screen_changed();
    } catch (...) {
        KeldaDebugExtensions::Exception(kChannel, "On Screen Changed", std::current_exception());
    }
}

// --- SimulationTransitionHandler ---

SimulationTransitionHandler::SimulationTransitionHandler(Action show_ads_, Action screen_changed_,
                                                         float duration)
    : TransitionHandler(SceneLoaderBase::transition_simulation, duration),
      show_ads(std::move(show_ads_)),
      screen_changed(std::move(screen_changed_)) {
    // Replaces the base defaults, which show the loading UI and use a fully transparent fade
    // colour. The setters can still change these values before the fade starts.
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = kOpaqueBlack;
}

void SimulationTransitionHandler::PrepareTransition() {
    Log("Prepare simulation transition without change scene");
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    ServiceFade::FadeScreen(
        1, fade_in_duration, Action([weak] {
            auto self = std::static_pointer_cast<SimulationTransitionHandler>(weak.lock());
            if (!self) return;
            self->ScreenObscured();
            // With no ad callback, or with a full-screen ad already visible, the ad step is
            // skipped and the dark phase starts directly.
            if (!self->show_ads || FullScreenAdVisibility::IsVisible()) {
                self->ContinueLoad();
                return;
            }
            // Subscribes before calling show_ads, so that a close reported during the call itself
            // is not missed. If the callback throws, the wait stays armed and the timeout carries
            // the transition on.
            self->WaitForAdsToClose();
            try {
                self->show_ads();
            } catch (...) {
                KeldaDebugExtensions::Exception(kChannel, "Show Ads", std::current_exception());
            }
        }),
        fade_color);
}

Platform::Routine SimulationTransitionHandler::LoadAction() {
    auto self = shared_from_this();
    const double start = Now();
    co_yield SimulatedDarkPhase(start);
    // Completes before raising the callback, so that game code runs with this transition already
    // marked as finished.
    Complete();
    RaiseScreenChanged(screen_changed);
}

// --- SimulationTransitionOffersHandler ---

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name,
                                                                     Action screen_changed_,
                                                                     float duration)
    : TransitionHandler(name, duration),
      screen_changed(std::move(screen_changed_)),
      transition_name(std::move(name)) {
    // The base received its own copy of the name before it was moved, so target_scene and
    // transition_name start out equal. LoadAction() relies on this to tell whether an offer scene
    // was opened.
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = kOpaqueBlack;
}

void SimulationTransitionOffersHandler::PrepareTransition() {
    Log("Prepare simulation transition without change scene");
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    ServiceFade::FadeScreen(
        1, fade_in_duration, Action([weak] {
            auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(weak.lock());
            if (!self) return;
            self->ScreenObscured();
            // The simulated name is passed as the scene being left and transition_simulation as
            // the one being entered, the reverse of what the stored target_scene might suggest.
            const OfferReply reply = SceneLoaderBase::CheckAllOffers(
                self->transition_name, SceneLoaderBase::transition_simulation);
            if (reply == OfferReply::Skipped) {
                self->ContinueLoad();
            } else if (reply == OfferReply::ShowWithAds) {
                self->WaitForAdsToClose();
            } else {
                if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
                Log("Load Offer scene: " + self->target_scene);
                auto load = Platform::SceneManager::LoadSceneAsync(
                    self->target_scene, Platform::LoadSceneMode::Additive);
                // Marks the load as started so that a stray ContinueLoad() is ignored while the
                // offer scene is opening or in use. CompleteOffer() clears the mark.
                self->loadStarted_ = true;
                if (load)
                    self->loadAction = RoutineRunner::Start(self->OfferSceneRoutine(load), false);
                else
                    self->StartLoading(self->LoadAction());
            }
        }),
        fade_color);
}

// Brings up the offer scene and lights the screen without calling Complete(), so the transition
// remains open until CompleteOffer() resumes it.
Platform::Routine SimulationTransitionOffersHandler::OfferSceneRoutine(
    std::shared_ptr<Platform::AsyncOperation> load) {
    auto self = shared_from_this();
    if (animation_duration > 0) co_yield Platform::WaitForSecondsRealtime{animation_duration};
    while (!load->isDone()) co_yield nullptr;
    Platform::Scene offer = Platform::SceneManager::GetSceneByName(target_scene);
    if (offer.IsValid()) Platform::SceneManager::SetActiveScene(offer);
    ServiceFade::HideLoadingUI();
    // Drops the handle of this routine, whose waiting is over, so that Stop() does not try to
    // cancel it later.
    loadAction = {};
    ServiceFade::FadeScreen(0, fade_out_duration, {});
    // Comes after the offer scene is made active, because a missing event system is created in the
    // active scene.
    EnsureEventSystem();
}

// Darkens the screen again before resuming, so that the offer scene is unloaded out of sight.
void SimulationTransitionOffersHandler::CompleteOffer(const std::shared_ptr<ISceneOffer>&) {
    Log("Complete offer");
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    ServiceFade::FadeScreen(
        1, fade_in_duration, Action([weak] {
            auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(weak.lock());
            if (!self) return;
            // The offer scene's routine counted as the load; this one is
            // the rest of the transition.
            self->loadStarted_ = false;
            self->ContinueLoad();
        }),
        fade_color);
}

Platform::Routine SimulationTransitionOffersHandler::LoadAction() {
    auto self = shared_from_this();
    const double start = Now();
    // The names differ only when target_scene was changed to an offer scene. That scene is
    // unloaded and the original name restored before the dark phase; without an offer scene there
    // is nothing to unload.
    if (target_scene != transition_name) {
        auto unload = Platform::SceneManager::UnloadSceneAsync(target_scene);
        while (unload && !unload->isDone()) co_yield nullptr;
        target_scene = transition_name;
    }
    co_yield SimulatedDarkPhase(start);
    // The simulated transition stands for a screen of its own in the screen views.
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, transition_name);
    Complete();
    RaiseScreenChanged(screen_changed);
}

}  // namespace Kelda::SceneManagement
