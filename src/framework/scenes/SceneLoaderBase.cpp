// SceneLoaderBase.cpp: the scene loader's registries, transitions and start-up.
#include "framework/scenes/SceneLoaderBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "framework/core/FrameworkTexts.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/KeyListener.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/core/ServiceMessage.h"
#include "framework/scenes/TransitionHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Kelda::SceneManagement {
namespace {

// Runs one scene transition at a time and keeps the two lists it draws on: offers asked on the way
// and loadables that must finish first. The switching and simulating calls build a handler, and
// ApplyTransition stores it in the shared State, which refuses further transitions until
// CompleteTransition clears it. CheckAllOffers has to come before LoadResourcesAction, because an
// offer may redirect the target or add loadables. LoadResources then works through the loadables
// under a time limit and reports progress. State has no lock, so all of this belongs on one
// thread.
constexpr KeldaDebug kChannel = KeldaDebug::SceneLoader;

void Log(std::string_view line) {
    KeldaDebugExtensions::Log(kChannel, line);
}

// The factory is kept rather than an offer, so nothing is built until the offer list is first
// needed; the name serves the error line when the factory yields nothing.
struct OfferType {
    std::string name;
    std::function<std::shared_ptr<ISceneOffer>()> factory;
};

struct State {
    // Finished entries keep their place until the whole phase ends, because the progress fraction
    // is worked out from index and count.
    std::vector<std::shared_ptr<ILoadable>> loaddable_list;
    std::vector<std::shared_ptr<ISceneOffer>> offers_list;
    // False means offers_list is not built yet; the next offers() call builds it from offerTypes.
    bool offersCreated = false;
    std::vector<OfferType> offerTypes;
    SafeEvent<void()> screenObscured;
    // One listener per owner, the pointer serving only as a key for replacing and removing.
    std::vector<std::pair<const void*, std::function<void(float)>>> progressListeners;
    // The scene the user asked for while an offer's redirect is in force; empty after any other
    // outcome of the check.
    std::string suspended_scene;
    std::string previous_scene = SceneLoaderBase::none_scene;
    std::shared_ptr<TransitionHandler> transition_handler;
    std::string fallbackFirstScene;
    float loadableTimeout = 10.0f;
    int sceneLoadedListener = 0;
};

State& S() {
    static State s;
    return s;
}

// The casts to unsigned char are required: passing a negative char to std::tolower is undefined.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// typeid of a reference to a polymorphic type gives the object's real class, so the log shows the
// concrete offer.
std::string OfferName(const ISceneOffer& offer) {
    return ShortTypeName(typeid(offer)) + ":" + offer.offer_scene();
}

// The list is kept in ascending priority and asked from its end. A new offer goes in front of
// those of equal priority, so equal offers are asked in the order they were registered.
void InsertByPriority(std::vector<std::shared_ptr<ISceneOffer>>& list,
                      std::shared_ptr<ISceneOffer> offer) {
    const int32_t priority = offer->priority();
    // With priorities 10, 40, 40 in the list, a new 40 lands at index 1 and is asked last of the
    // three 40s. The search relies on the list being sorted already, so an offer's priority must
    // not change while it is registered.
    auto at = std::lower_bound(
        list.begin(), list.end(), priority,
        [](const std::shared_ptr<ISceneOffer>& o, int32_t p) { return o->priority() < p; });
    list.insert(at, std::move(offer));
}

// Lets the current frame finish before the first switch begins.
Platform::Routine SwitchAtEndOfFrame() {
    co_yield Platform::WaitForEndOfFrame{};
    SceneLoaderBase::SwithToFirstScene();
}

// --- The resource phase ---

struct ResourceProgress {
    // The fraction shown, which trails the real one so that the bar moves smoothly; it carries
    // over from one loadable to the next.
    float load_percent = 0;
    std::string loading_message;
    bool messageShown = false;
    bool failed = false;  // the loadable being handled threw from its steps
};

// Shows or updates the service message while a loadable gives a byte count, and hides it once the
// text is empty. It hides only when messageShown says this phase put text there, so a message from
// elsewhere is left alone.
void HandleMessage(ResourceProgress& state, const std::string& text) {
    if (!text.empty()) {
        ServiceMessage* message = ServiceMessage::Current();
        if (!message) {
            message = ServiceMessage::Show(text + state.loading_message, 0);
            if (message) {
                message->SetPosition(7);
                message->SetAlligment(Platform::TextAnchor::UpperRight);
            }
        } else {
            message->SetMessage(text + state.loading_message);
        }
        // Show may give nothing; the flag then stays false and the next call tries again.
        state.messageShown = message != nullptr;
    } else if (state.messageShown) {
        // The message is fetched anew, since it may have gone since the last update.
        if (ServiceMessage* message = ServiceMessage::Current()) message->Hide(0);
        state.messageShown = false;
    }
}

void UpdatePercent(ResourceProgress& state, float done_percent, float progress, size_t count) {
    // Each loadable owns an equal share: the third of four, half done, aims at 0.5 + 0.5 / 4 =
    // 0.625.
    const float goal = done_percent + progress / static_cast<float>(std::max<size_t>(count, 1));
    // The frame time is also the largest step, so the bar needs at least a second for its full
    // length: in a 0.02 s frame it goes from 0.5 to 0.52. Unscaled time keeps it moving when game
    // time is stopped.
    const float step = Platform::Time::unscaledDeltaTime();
    const float diff = goal - state.load_percent;
    // Within one step the goal is taken exactly, which avoids swinging around it. The sign of diff
    // also lets the bar move back when a longer list lowers the goal.
    state.load_percent =
        std::fabs(diff) <= step ? goal : state.load_percent + std::copysign(step, diff);
    SceneLoaderBase::ChangeLoadProgress(state.load_percent);
}

// Runs one loadable's steps on a stack of enumerators of its own instead of yielding nested ones
// to the runner, so the deadline is checked before each step at any depth. `state` belongs to
// LoadResources, which stays suspended while this runs.
Platform::Routine HandleLoadable(std::shared_ptr<ILoadable> loadable, ResourceProgress& state,
                                 float done_percent, size_t count, double deadline) {
    Log("Load resources for scene: " + loadable->identifier());
    std::unique_ptr<Platform::IEnumerator> root;
    try {
        root = loadable->GetEnumerator();
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Loadable");
        // A coroutine may not yield inside a catch block, so the handler only raises the flag and
        // the code below does the waiting.
        state.failed = true;
    }
    // Reached both after an exception and when the loadable has no steps; the pause keeps the
    // caller's loop from spinning within one frame.
    if (!root) {
        co_yield Platform::WaitForEndOfFrame{};
        co_return;
    }
    std::vector<std::unique_ptr<Platform::IEnumerator>> stack;
    stack.reserve(5);
    stack.push_back(std::move(root));
    while (!stack.empty()) {
        // Leaves the loadable undisposed: LoadResources finds the same deadline passed on its next
        // round and gives it up there.
        if (Platform::Time::realtimeSinceStartupAsDouble() >= deadline) co_return;
        bool more = false;
        try {
            more = stack.back()->MoveNext();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "Loadable");
            state.failed = true;
            // A throwing step ends only its own level here; the levels below it go on, and the
            // caller acts on the flag afterwards.
            more = false;
        }
        if (!more) {
            // The enumerator below resumes at once, without losing a frame between levels.
            stack.pop_back();
            continue;
        }
        UpdatePercent(state, done_percent, loadable->progress(), count);
        // The value is moved out because it may own a nested enumerator, which the stack takes
        // over.
        Platform::Yield yielded = std::move(stack.back()->Current());
        if (auto* nested = std::get_if<Platform::Yield::Nested>(&yielded.value)) {
            // A null nested enumerator counts as finished, so its parent simply advances.
            if (*nested) stack.push_back(std::move(*nested));
            continue;
        }
        // Real waits go up to the runner; the byte count is read after the wait, when it is fresh.
        co_yield std::move(yielded);
        HandleMessage(state, loadable->GetProgressBytesString());
    }
    co_yield Platform::WaitForEndOfFrame{};
}

// Takes the first unfinished loadable again and again until none is left. Searching from the front
// each round copes with entries added or removed while a loadable was running.
Platform::Routine LoadResources(std::string loading_message) {
    ResourceProgress state;
    state.loading_message = std::move(loading_message);
    // When each loadable was first taken up, for its time limit.
    std::map<const ILoadable*, double> started;
    while (true) {
        auto& list = S().loaddable_list;
        const size_t count = list.size();
        std::shared_ptr<ILoadable> next;
        size_t index = 0;
        for (size_t i = 0; i < count; ++i) {
            if (list[i] && !list[i]->isDone()) {
                next = list[i];
                index = i;
                break;
            }
        }
        if (!next) break;
        const double now = Platform::Time::realtimeSinceStartupAsDouble();
        // try_emplace keeps the first time, so taking a loadable up again does not extend its
        // limit: first taken at 100 s with a limit of 10 s, it is still due at 110 s when retried
        // at 104 s.
        auto [it, fresh] = started.try_emplace(next.get(), now);
        const double deadline = it->second + SceneLoaderBase::loadable_timeout();
        if (now >= deadline) {
            char seconds[32];
            // "%g" writes a limit of 10 as "10", without trailing zeros.
            std::snprintf(seconds, sizeof seconds, "%g", SceneLoaderBase::loadable_timeout());
            KeldaDebugExtensions::Warning(kChannel, "Loadable " + next->identifier() +
                                                        " did not finish within " + seconds +
                                                        " s; the transition goes on without it");
            try {
                next->Dispose();
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "Loadable");
            }
            // A loadable that stays not done after disposing is dropped from the list.
            if (!next->isDone()) std::erase(S().loaddable_list, next);
            continue;
        }
        // The entries before the first unfinished one are done or null, so the index is the
        // finished part: index 2 of 4 gives 0.5.
        const float done_percent = static_cast<float>(index) / static_cast<float>(count);
        // Cleared for each run, so one loadable's failure is not charged to the next.
        state.failed = false;
        co_yield HandleLoadable(next, state, done_percent, count, deadline);
        // Steps that threw would throw again: the loadable is given up rather than retried
        // every frame until its time runs out.
        if (state.failed && !next->isDone()) {
            try {
                next->Dispose();
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "Loadable");
            }
            if (!next->isDone()) std::erase(S().loaddable_list, next);
            continue;
        }
        // Steps that ended with the work still running (waiting on a thread, say) are taken up
        // again next frame.
        if (!next->isDone()) co_yield nullptr;
    }
    co_yield nullptr;
    // The empty text takes down the download message if this phase showed one.
    HandleMessage(state, "");
    S().loaddable_list.clear();
    Log("Load resources for scene done!");
}

}  // namespace

// --- Start-up ---

void SceneLoaderBase::Startup() {
    // Loadables registered through LoadableRegistry land in the same list as those added here
    // directly.
    LoadableRegistry::SetSink([](std::shared_ptr<ILoadable> l) { AddLoadable(std::move(l)); });
    auto onFirstLoad = [] {
        // The name is tested again because the first scene to load may be another one, in which
        // case no automatic switch is made.
        if (GetCurrentSceneName() == zero_scene) RoutineRunner::Start(SwitchAtEndOfFrame(), false);
    };
    if (GetCurrentSceneName() == zero_scene) {
        onFirstLoad();
        return;
    }
    // The first scene has not loaded yet: wait for it once.
    State& s = S();
    // A repeated Startup replaces the pending hook instead of adding a second, which would start
    // the first switch twice.
    if (s.sceneLoadedListener) Platform::SceneManager::RemoveListener(s.sceneLoadedListener);
    s.sceneLoadedListener = Platform::SceneManager::AddSceneLoaded(
        [onFirstLoad](Platform::Scene, Platform::LoadSceneMode) {
            State& st = S();
            if (!st.sceneLoadedListener) return;
            Platform::SceneManager::RemoveListener(st.sceneLoadedListener);
            st.sceneLoadedListener = 0;
            onFirstLoad();
        });
}

void SceneLoaderBase::SetFallbackFirstScene(std::string name) {
    S().fallbackFirstScene = std::move(name);
}

// Tries the configured scene, then the fallback, each only if registered in the build. An empty
// answer tells SwithToFirstScene that there is nowhere to go.
std::string SceneLoaderBase::ResolveFirstScene() {
    const std::string& name = KeldaSettings::Get().first_scene_name;
    if (!name.empty() && Platform::SceneManager::IsRegistered(name)) return name;
    const std::string& fallback = S().fallbackFirstScene;
    if (!fallback.empty() && Platform::SceneManager::IsRegistered(fallback)) {
        KeldaDebugExtensions::Error(
            kChannel, "First scene " + name + " is not in the build; starting " + fallback + ".");
        return fallback;
    }
    KeldaDebugExtensions::Error(kChannel, "First scene " + name + " are not found.");
    return {};
}

// --- Transitions ---

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene,
                                                                  float fade_duration) {
    return ApplyTransition(std::make_shared<TransitionHandlerMain>(target_scene, fade_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene,
                                                                  TransitionMethod transition_type,
                                                                  float fade_duration) {
    // Default is resolved before the test for None, so a None that comes from the settings also
    // sets the duration to zero.
    if (transition_type == TransitionMethod::Default)
        transition_type = static_cast<TransitionMethod>(KeldaSettings::Get().transition_method);
    if (transition_type == TransitionMethod::None) fade_duration = 0;
    return SwitchToScene(target_scene, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene,
                                                                  float fade_duration,
                                                                  Platform::LoadSceneMode) {
    return SwitchToScene(target_scene, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene,
                                                                  TransitionMethod transition_type,
                                                                  float fade_duration,
                                                                  Platform::LoadSceneMode) {
    return SwitchToScene(target_scene, transition_type, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchViaEmpty(
    const std::string& target_scene) {
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(target_scene));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(Action on_screen_obscured,
                                                                       Action show_ads,
                                                                       float override_duration) {
    // The simulation handler takes the ad action first and the obscured action second, the reverse
    // of this method's parameters.
    return ApplyTransition(std::make_shared<SimulationTransitionHandler>(
        std::move(show_ads), std::move(on_screen_obscured), override_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(const std::string& name,
                                                                       Action on_screen_obscured,
                                                                       float override_duration) {
    return ApplyTransition(std::make_shared<SimulationTransitionOffersHandler>(
        name, std::move(on_screen_obscured), override_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::ApplyTransition(
    std::shared_ptr<TransitionHandler> handler) {
    State& s = S();
    // A second request is refused, not queued, so callers must be ready for a null handler.
    if (s.transition_handler) {
        KeldaDebugExtensions::Error(
            kChannel,
            "There is still a transition to the scene, so the next transition is impossible!");
        // The caller gets nothing to tune: the running handler is someone else's.
        return nullptr;
    }
    if (!handler || !handler->IsValid()) return nullptr;
    // The handler is stored before the flags go up, so code that reacts to them already finds the
    // transition through GetTransitionHandler.
    s.transition_handler = handler;
    KeyListener::SetSceneLoading(true);
    // The services that follow transitions (the audio engine) see the switch begin here.
    SceneTransitionEvents::SetLoadingLevel(true);
    Log("Apply " + HandlerTypeName(*handler) + ": " + handler->target_scene);
    return s.transition_handler;
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwithToFirstScene() {
    const std::string first = ResolveFirstScene();
    if (first.empty()) {
        // Nothing to go to: the start-up scene stays, visible, with the notice's retry and quit.
        auto handler =
            std::make_shared<TransitionHandlerMain>(KeldaSettings::Get().first_scene_name, -1);
        return ApplyTransition(handler);
    }
    return SwitchToScene(first, -1);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::GetTransitionHandler() {
    return S().transition_handler;
}

bool SceneLoaderBase::IsLoadingLevel() {
    return S().transition_handler != nullptr;
}

void SceneLoaderBase::CompleteTransition() {
    State& s = S();
    if (!s.transition_handler) return;
    Log("Complete " + HandlerTypeName(*s.transition_handler) + ": " +
        s.transition_handler->target_scene);
    // Released before the flags drop, so whoever reacts to them finds IsLoadingLevel() already
    // false. The log line above has to come first, as it reads the handler.
    s.transition_handler.reset();
    KeyListener::SetSceneLoading(false);
    SceneTransitionEvents::SetLoadingLevel(false);
}

void SceneLoaderBase::SetTargetScene(const std::string& scene) {
    if (!S().transition_handler) {
        KeldaDebugExtensions::Error(
            kChannel, "You can set the target scene only when switching the scene transition.");
        return;
    }
    // Redirects the running transition in place; a new SwitchToScene would be refused at this
    // point.
    S().transition_handler->target_scene = scene;
}

std::string SceneLoaderBase::GetTargetSceneName() {
    if (S().transition_handler) return S().transition_handler->target_scene;
    return GetCurrentSceneName();
}

// --- Scene queries ---

std::string SceneLoaderBase::GetCurrentSceneName() {
    return Platform::SceneManager::GetActiveScene().name();
}

std::string SceneLoaderBase::GetSuspendedSceneName() {
    return S().suspended_scene;
}

std::string SceneLoaderBase::GetPreviousSceneName() {
    return S().previous_scene;
}

bool SceneLoaderBase::IsSceneActive(std::string_view scene_name) {
    Platform::Scene active = Platform::SceneManager::GetActiveScene();
    if (EqualsIgnoreCase(active.name(), scene_name)) return true;
    // The scene with build index 0 answers to none_scene as well as to its own name.
    return active.buildIndex() == 0 && EqualsIgnoreCase(scene_name, none_scene);
}

std::string SceneLoaderBase::first_scene() {
    return KeldaSettings::Get().first_scene_name;
}

float SceneLoaderBase::transition_duration() {
    return KeldaSettings::Get().transition_duration;
}

// --- Events ---

SafeEvent<void()>& SceneLoaderBase::OnScreenObscured() {
    return S().screenObscured;
}

void SceneLoaderBase::ScreenObscured() {
    Log("Call Screen Obscured event");
    // The loader's own listeners run before those of SceneTransitionEvents.
    S().screenObscured.Invoke();
    SceneTransitionEvents::OnScreenObscured().Invoke();
}

void SceneLoaderBase::AddOnLoadProgressChange(std::function<void(float)> listener,
                                              const void* owner) {
    if (!listener) return;
    auto& list = S().progressListeners;
    for (auto& [o, l] : list)
        if (o == owner) {
            // A second registration by the same owner replaces the first, so a component enabled
            // twice is still told only once.
            l = std::move(listener);
            return;
        }
    list.emplace_back(owner, std::move(listener));
}

void SceneLoaderBase::RemoveOnLoadProgressChange(const void* owner) {
    std::erase_if(S().progressListeners, [owner](const auto& e) { return e.first == owner; });
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
    SceneTransitionEvents::OnLoadProgressChange().Invoke(percent);
    // Listeners may register or remove others while being called, so the round uses a copy. One
    // removed during the round is still called in it, so its owner must live until the round ends.
    auto snapshot = S().progressListeners;
    for (auto& [owner, listener] : snapshot) {
        // An exception from one listener is logged and the others still hear of the progress; it
        // does not reach the loading routine that reported it.
        try {
            listener(percent);
        } catch (...) {
            KeldaDebugExtensions::Exception(kChannel, "OnLoadProgressChange",
                                            std::current_exception());
        }
    }
}

// --- Loadables ---

std::vector<std::shared_ptr<ILoadable>>& SceneLoaderBase::loadables() {
    return S().loaddable_list;
}

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
    // Finished loadables are refused, but duplicates are not looked for: an object added twice
    // takes two places in the progress fraction.
    if (!loadable || loadable->isDone()) return;
    S().loaddable_list.push_back(std::move(loadable));
}

void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
    if (!loadable || loadable->isDone()) return;
    const std::string id = loadable->identifier();
    // Matches by identifier rather than by pointer and does not dispose, unlike the overload that
    // takes a string.
    std::erase_if(S().loaddable_list,
                  [&](const std::shared_ptr<ILoadable>& l) { return l && l->identifier() == id; });
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
    if (identifier.empty()) return;
    auto& list = S().loaddable_list;
    // Walks from the back so that removing an entry does not shift those still to be visited.
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i] || list[i]->identifier() != identifier) continue;
        // This reference keeps the loadable alive through its own Dispose, even if that call takes
        // it off the list.
        std::shared_ptr<ILoadable> entry = list[i];
        try {
            entry->Dispose();
        } catch (...) {
            KeldaDebugExtensions::Exception(kChannel, "Loadable", std::current_exception());
        }
        // Disposing may have changed the list; remove the entry wherever it is now.
        std::erase(list, entry);
        // If disposing shrank the list, the index is pulled back into range: from 4 with two
        // entries left it becomes 2, and the loop goes on at 1.
        i = std::min(i, list.size());
    }
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
    auto& list = S().loaddable_list;
    for (auto& l : list)
        if (l && !l->isDone()) return true;
    // The query also tidies up: once nothing is waiting, the finished entries are thrown away.
    list.clear();
    return false;
}

float SceneLoaderBase::loadable_timeout() {
    return S().loadableTimeout;
}

void SceneLoaderBase::set_loadable_timeout(float seconds) {
    // LoadResources reads the limit at each round, so a change also reaches loadables already
    // being waited for.
    S().loadableTimeout = seconds;
}

std::unique_ptr<Platform::IEnumerator> SceneLoaderBase::LoadResourcesAction() {
    // Null tells the caller that there is nothing to wait for and no routine to run.
    if (!IsResourcesAreWaiting()) {
        Log("Not found waiting respurces for target scene");
        return nullptr;
    }
    std::string waiting =
        FrameworkTexts::Get("panel/update_downloading", " Please wait, the update is downloading.",
                            " Пожалуйста, подождите, скачивается обновление.");
    Log("Load resources for scene count: " + std::to_string(S().loaddable_list.size()));
    return std::make_unique<Platform::Routine>(LoadResources(std::move(waiting)));
}

// --- Offers ---

std::vector<std::shared_ptr<ISceneOffer>>& SceneLoaderBase::offers() {
    if (!S().offersCreated) InitializeSceneOffers();
    return S().offers_list;
}

void SceneLoaderBase::RegisterOfferType(std::string type_name,
                                        std::function<std::shared_ptr<ISceneOffer>()> factory) {
    // Types count only if registered before the first offers() call, which builds the list once;
    // later ones stay uncreated until a reset.
    S().offerTypes.push_back({std::move(type_name), std::move(factory)});
}

void SceneLoaderBase::InitializeSceneOffers() {
    State& s = S();
    // Set before the factories run: one that calls AddOffer would otherwise come back here through
    // offers() without end.
    s.offersCreated = true;
    s.offers_list.clear();
    s.offers_list.reserve(4);
    for (auto& type : s.offerTypes) {
        try {
            // A type without a factory is treated like a factory that returned null: it is
            // reported and passed over.
            std::shared_ptr<ISceneOffer> offer = type.factory ? type.factory() : nullptr;
            if (!offer) {
                KeldaDebugExtensions::Error(kChannel,
                                            "Offer " + type.name + " are not ISceneOffer");
                continue;
            }
            if (!offer->IsEmpty()) InsertByPriority(s.offers_list, std::move(offer));
        } catch (...) {
            // A factory that throws costs only its own offer; the remaining types are still
            // created.
            KeldaDebugExtensions::LogException(std::current_exception(), "Offer");
        }
    }
    Log("Initialize Scene Offers count: " + std::to_string(s.offers_list.size()));
}

bool SceneLoaderBase::SortByPriority(const std::shared_ptr<ISceneOffer>& x,
                                     const std::shared_ptr<ISceneOffer>& y) {
    return x->priority() < y->priority();
}

void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
    if (!offer || offer->IsEmpty()) return;
    // Going through offers() builds the list first if needed; otherwise the later build would
    // clear this offer away.
    auto& list = offers();
    // Sameness is by pointer, so two separate offers of one class can both be registered.
    if (std::find(list.begin(), list.end(), offer) != list.end()) return;
    InsertByPriority(list, offer);
    Log("Add Scene Offer: " + OfferName(*offer));
}

void SceneLoaderBase::RemoveOffer(const std::shared_ptr<ISceneOffer>& offer) {
    // Before the list is built there is nothing to remove, and building it just for this would run
    // every factory.
    if (!offer || !S().offersCreated) return;
    auto& list = S().offers_list;
    auto it = std::find(list.begin(), list.end(), offer);
    if (it == list.end()) return;
    Log("Remove Scene Offer: " + OfferName(*offer));
    list.erase(it);
}

// The list must already be built and the index must be below its size.
void SceneLoaderBase::RemoveOfferAt(size_t index) {
    auto& list = S().offers_list;
    Log("Remove Scene Offer: " + OfferName(*list[index]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

bool SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
    // An offer's own scene is not recorded, so the previous scene stays the one the player was in
    // before the offer.
    for (auto& offer : offers())
        if (offer && offer->offer_scene() == scene) return false;
    S().previous_scene = scene;
    return true;
}

// Asks the offers from the highest priority down and stops at the first that acts. Each outcome
// settles both suspended_scene and the previous scene, so neither keeps a value from an earlier
// check by accident.
OfferReply SceneLoaderBase::CheckAllOffers(const std::string& current_scene,
                                           const std::string& requested_target) {
    // A copy: the caller may pass the running handler's own target, which a redirecting offer
    // changes, and the scene put aside must be the one the user asked for.
    const std::string target_scene = requested_target;
    auto& list = offers();
    State& s = S();
    if (list.empty()) {
        Log("Check Scene Offers skipped, offers not found");
        s.suspended_scene.clear();
        TrySetPreviousSceneName(current_scene);
        Log("All Offers are checked and skipped");
        return OfferReply::Skipped;
    }
    Log("Check Scene Offers found: " + std::to_string(list.size()));
    for (size_t i = list.size(); i-- > 0;) {
        // An offer may remove others while it is asked, leaving the index past the end; it then
        // counts down until it is valid again.
        if (i >= list.size()) continue;
        // The copy keeps the offer alive if it takes itself off the list during TryShow.
        std::shared_ptr<ISceneOffer> offer = list[i];
        if (!offer->IsValid()) {
            Log("Check Scene Offers removed invalid: " + OfferName(*offer));
            // Going backwards, the erase moves only entries already asked. A LoadableObject that
            // has finished loading leaves the offers here.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        OfferReply reply = OfferReply::Skipped;
        try {
            reply = offer->TryShow(current_scene, target_scene);
        } catch (...) {
            KeldaDebugExtensions::Exception(kChannel, "offer", std::current_exception());
            reply = OfferReply::Skipped;
        }
        if (reply == OfferReply::ShownNoAds) {
            Log("Scene Offer redirect to " + GetTargetSceneName() + ": " + OfferName(*offer));
            // If the user asked for "Main_Grid" and the offer redirected to its own scene,
            // "Main_Grid" is put aside here while GetTargetSceneName already gives the offer's
            // scene.
            s.suspended_scene = target_scene;
            TrySetPreviousSceneName(current_scene);
            return reply;
        }
        if (reply == OfferReply::ShowWithAds) {
            // An ad leaves the target as it was, so there is no scene to put aside.
            s.suspended_scene.clear();
            Log("Scene Offer Shown with Ads: " + OfferName(*offer));
            TrySetPreviousSceneName(current_scene);
            return reply;
        }
    }
    s.suspended_scene.clear();
    TrySetPreviousSceneName(current_scene);
    Log("All Offers are checked and skipped");
    return OfferReply::Skipped;
}

void SceneLoaderBase::ResetForTests() {
    State& s = S();
    if (s.sceneLoadedListener) Platform::SceneManager::RemoveListener(s.sceneLoadedListener);
    s.loaddable_list.clear();
    s.offers_list.clear();
    // Makes the next offers() call build the list again from the types registered after the reset.
    s.offersCreated = false;
    s.offerTypes.clear();
    s.screenObscured.Clear();
    s.progressListeners.clear();
    s.suspended_scene.clear();
    s.previous_scene = SceneLoaderBase::none_scene;
    // The shared loading flag is lowered only if a transition was cut short, since it was raised
    // together with the handler.
    if (s.transition_handler) SceneTransitionEvents::SetLoadingLevel(false);
    s.transition_handler.reset();
    s.fallbackFirstScene.clear();
    s.loadableTimeout = 10.0f;
    s.sceneLoadedListener = 0;
    LoadableRegistry::ResetForTests();
}

// --- Helpers ---

std::string BytesToString(double current, double total) {
    static const char* const kUnits[] = {"b", "Kb", "Mb", "Gb"};
    int e = 0;
    // The unit comes from the total and serves both numbers: 1572864 of 3145728 gives exponent 2
    // and "1.5/3 Mb". Totals below 1 skip the logarithm and stay in bytes.
    if (total >= 1) e = static_cast<int>(std::floor(std::log(total) / std::log(1024.0)));
    // Totals beyond the last unit stay in "Gb" with a larger number instead of indexing past the
    // table.
    e = std::clamp(e, 0, 3);
    const double scale = std::pow(1024.0, e);
    auto text = [](double v) {
        v = std::round(v * 100.0) / 100.0;
        // Written by hand so the result never takes the locale's decimal comma.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", v);
        std::string s(buffer);
        for (char& c : s)
            if (c == ',') c = '.';
        while (!s.empty() && s.back() == '0') s.pop_back();
        // Two decimals are always written, so the stripping of zeros stops at the point at the
        // latest: "100.00" becomes "100." and then "100", never "1".
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return text(current / scale) + "/" + text(total / scale) + " " + kUnits[e];
}

std::string HandlerTypeName(const TransitionHandler& handler) {
    return ShortTypeName(typeid(handler));
}

}  // namespace Kelda::SceneManagement
