// RateMeModule.cpp: the rating prompt's limits, states, answers, text and voice line.
#include "framework/engagement/RateMeModule.h"

#include <sstream>

#include "framework/audio/AudioControllerBase.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ServiceContainer.h"
#include "framework/engagement/InAppReview.h"
#include "framework/engagement/RateMeComponents.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Resources.h"

namespace Kelda {
namespace {

constexpr KeldaDebug kChannel = KeldaDebug::Game;
constexpr float kAutoReviewDelay = 1.0f;  // real seconds after a positive star

// The module's whole state. The three counters mirror values kept in PlayerPrefs and are valid
// once started is true. Despite its name, lastDialogTime holds the earliest time for the next
// dialog: closing at 100 s with an interval of 60 stores 160. hasDelay tells whether
// delayToAutoReview holds a call to stop.
struct State {
    bool started = false;
    int closed = 0, negative = 0, positive = 0;
    float dialogInterval = 60;
    float lastDialogTime = 0;
    DialogState state = DialogState::Hide;
    Audio::PlayingSound activeSound;
    Platform::Coroutine delayToAutoReview;
    bool hasDelay = false;
    bool positiveRating = false;
    Platform::Ref<Platform::GameObject> panel;
    SafeEvent<void(bool)> onClose;
};

State& S() {
    static State s;
    return s;
}

void ReadCounters() {
    State& s = S();
    s.closed = Platform::PlayerPrefs::GetInt(RateMeModule::kClosedKey, 0);
    s.negative = Platform::PlayerPrefs::GetInt(RateMeModule::kNegativeKey, 0);
    s.positive = Platform::PlayerPrefs::GetInt(RateMeModule::kPositiveKey, 0);
    s.started = true;
}

// Access for code that needs the counters: they are read on first use, so the limits hold even
// when Startup has not run. Code that leaves the counters alone uses S() directly.
State& Ready() {
    if (!S().started) ReadCounters();
    return S();
}

void CancelAutoReview() {
    State& s = S();
    if (s.hasDelay) DelayedCallHandler::StopDelayedCall(s.delayToAutoReview);
    s.hasDelay = false;
}

// Finds the line that begins with the language name and returns what follows, skipping one
// separator character. For "English Enjoying it?" the name has 7 characters and the text starts at
// index 8. The size check keeps substr within the line; the first match wins, and no match gives
// an empty string.
std::string TextFor(const std::string& file, const std::string& language) {
    std::istringstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of files with Windows line ends, which would
        // otherwise end up in the dialog's text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > language.size() && line.compare(0, language.size(), language) == 0)
            return line.substr(language.size() + 1);
    }
    return {};
}

std::string CurrentLanguageName() {
    return std::string(
        Localization::Languages::Name(Localization::LocalizationManager::GetLanguage()));
}

}  // namespace

// Each handler is removed before it is added, so calling Startup again does not make one click
// count twice.
void RateMeModule::Startup() {
    ReadCounters();
    RateButtonScript::OnRateClicked().Remove(&RateMeModule::OnRateButtonClicked);
    RateButtonScript::OnRateClicked().Add(&RateMeModule::OnRateButtonClicked);
    CloseButton::OnClose().Remove(&RateMeModule::OnDialogClosed);
    CloseButton::OnClose().Add(&RateMeModule::OnDialogClosed);
    StarScript::OnStarClicked().Remove(&RateMeModule::OnRateStarClicked);
    StarScript::OnStarClicked().Add(&RateMeModule::OnRateStarClicked);
}

// --- Limits ---

bool RateMeModule::IsValidEvaluation() {
    // One positive answer ends the prompts for good. The other two limits are exclusive: with a
    // limit of 3, the third such answer blocks the dialog.
    const State& s = Ready();
    return s.positive <= 0 && s.negative < blockDialogAfterNegativeReviewLimit &&
           s.closed < blockDialogAfterCloseLimit;
}

bool RateMeModule::IsOnline() {
    return Platform::Application::internetReachability() !=
           Platform::NetworkReachability::NotReachable;
}

// t must come from the same clock as Time::time(), which SetDialogueState uses to compute
// lastDialogTime. The comparison is strict, so at exactly that moment the answer is still no.
bool RateMeModule::CanShow(float t) {
    return IsOnline() && t > Ready().lastDialogTime && IsValidEvaluation();
}

void RateMeModule::SetInterval(float delay) {
    // Takes effect at the next close; a waiting time already stored in lastDialogTime is not
    // recomputed.
    S().dialogInterval = delay;
}
void RateMeModule::SetIntervalNotScene(float delay) {
    S().dialogInterval = delay;
}
float RateMeModule::dialogInterval() {
    return S().dialogInterval;
}
float RateMeModule::lastDialogTime() {
    return S().lastDialogTime;
}
DialogState RateMeModule::dialogState() {
    return S().state;
}
int RateMeModule::countOfCloseDialog() {
    return Ready().closed;
}
int RateMeModule::countOfNegativeReview() {
    return Ready().negative;
}
int RateMeModule::countOfPositiveReview() {
    return Ready().positive;
}
SafeEvent<void(bool)>& RateMeModule::OnCloseDialogue() {
    return S().onClose;
}
void RateMeModule::SetPositive(bool positive) {
    S().positiveRating = positive;
}
bool RateMeModule::positive() {
    return S().positiveRating;
}
Platform::GameObject* RateMeModule::panel() {
    return S().panel.get();
}

// --- Showing and hiding ---

bool RateMeModule::ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene) {
    if (!show) return SetDialogueState(DialogState::Hide);
    // ignoreInternalDelay skips the whole of CanShow, so the online check and the answer limits
    // are passed over along with the delay.
    if (ignoreInternalDelay || CanShow(Platform::Time::time()))
        return SetDialogueState(load_scene ? DialogState::ShowWithScene
                                           : DialogState::ShowPanelOnly);
    return false;
}

// The one place where the state changes outside the test reset. It returns true only on entering a
// shown state. Outside mobile and the editor it returns false and changes nothing.
bool RateMeModule::SetDialogueState(DialogState state) {
    if (!Platform::Application::isMobilePlatform() && !Platform::Application::isEditor())
        return false;
    State& s = Ready();
    if (state != DialogState::Hide) {
        // Every opening starts unanswered; a positive rating left from the last dialog would turn
        // a plain close into a positive answer.
        s.positiveRating = false;
        // ShowWithScene only records the state here; no panel is loaded for it. If the panel
        // cannot be loaded, the previous state stays.
        if (state == DialogState::ShowPanelOnly) {
            Platform::GameObject* go = LoadPanel();
            if (!go) return false;
            go->SetActive(true);
        }
        s.state = state;
        return true;
    }
    // Must run before the state is overwritten: only a real close starts the waiting time, and
    // hiding an already hidden dialog does not extend it.
    if (s.state != DialogState::Hide) s.lastDialogTime = Platform::Time::time() + s.dialogInterval;
    PlaySound(false);
    CancelAutoReview();
    if (s.state == DialogState::ShowPanelOnly)
        if (Platform::GameObject* go = s.panel.get()) go->SetActive(false);
    s.state = DialogState::Hide;
    return false;
}

// Instantiates the panel once and reuses it while the Ref still finds it. It is handed over
// inactive when new, and SetDialogueState activates it. Null means that it could not be made.
Platform::GameObject* RateMeModule::LoadPanel() {
    State& s = S();
    if (Platform::GameObject* existing = s.panel.get()) return existing;
    const std::string path = std::string(resourcesFolderName) + "RateMeCanvas";
    std::shared_ptr<Platform::Prefab> prefab;
    // With no prefab loader registered, this ends in the same logged error as a missing panel.
    if (Platform::Resources::HasLoader<Platform::Prefab>())
        prefab = Platform::Resources::Load<Platform::Prefab>(path);
    if (!prefab || !*prefab) {
        KeldaDebugExtensions::Error(
            kChannel, "RateMeModule: the panel " + path + " is not found in the resource folder.");
        return nullptr;
    }
    // Under the framework's persistent canvas, so the panel outlives scene changes.
    Platform::GameObject* go = prefab->Instantiate(ServiceContainer::canvas()->gameObject());
    if (!go) return nullptr;
    go->SetActive(false);
    s.panel = Platform::Ref<Platform::GameObject>(go);
    return go;
}

// --- Answers ---

void RateMeModule::Store(const char* key, int& counter) {
    ++counter;
    Platform::PlayerPrefs::SetInt(key, counter);
    // Written now, and made durable on the next frame (a phone may kill a paused app).
    NextFrameCall::Add(Action([] { Platform::PlayerPrefs::Save(); }));
}

// A positive star sends the answer by itself after kAutoReviewDelay. Each click first cancels the
// pending call, so a second positive star restarts the wait and a negative one leaves the decision
// to the rate button.
void RateMeModule::OnRateStarClicked(bool positive, float) {
    State& s = Ready();
    s.positiveRating = positive;
    CancelAutoReview();
    if (positive) {
        s.delayToAutoReview =
            DelayedCallHandler::DelayedCall(&RateMeModule::OnRateButtonClicked, kAutoReviewDelay);
        s.hasDelay = true;
    }
}

// Reached from the rate button, from the delayed call after a positive star, and from closing with
// a positive star chosen. Cancelling first keeps a click on the button from being followed by the
// delayed call.
void RateMeModule::OnRateButtonClicked() {
    State& s = Ready();
    CancelAutoReview();
    if (!IsVisible()) return;  // an answer arriving after the dialog closed counts nothing
    if (s.positiveRating) {
        Store(kPositiveKey, s.positive);
        // The answer is counted before the store page opens, so it stands even if the page cannot
        // be shown. The callback then hides the dialog and reports.
        InAppReview::Launch([] { OnReviewCompleted(); });
    } else {
        Store(kNegativeKey, s.negative);
        OnReviewCompleted();
    }
}

void RateMeModule::OnDialogClosed() {
    State& s = Ready();
    if (!IsVisible()) return;
    // Closing within the delay after a positive star still counts as a positive answer. Closing
    // after a negative star counts as a close, not as a negative review.
    if (s.positiveRating) {
        OnRateButtonClicked();
        return;
    }
    CancelAutoReview();
    Store(kClosedKey, s.closed);
    OnReviewCompleted();
}

// The answer is copied and the dialog hidden before listeners run. A listener may therefore open a
// new dialog, which resets positiveRating, without it being hidden again or changing what later
// listeners receive.
void RateMeModule::OnReviewCompleted() {
    const bool wasPositive = S().positiveRating;
    SetDialogueState(DialogState::Hide);
    S().onClose.Invoke(wasPositive);
}

// Opens the store page without touching the counters, the dialog or OnCloseDialogue.
void RateMeModule::RateApplication() {
    InAppReview::Launch(nullptr);
}

// For a rating asked for outside this dialog: counting it as positive makes IsValidEvaluation
// false, so the prompt no longer comes up by itself.
void RateMeModule::RateFromGamePopup() {
    State& s = Ready();
    s.positiveRating = true;
    Store(kPositiveKey, s.positive);
    RateApplication();
}

// --- Text and voice ---

std::string RateMeModule::GetLocalisedText() {
    const std::optional<std::string> file =
        Platform::Resources::LoadText(std::string(resourcesFolderName) + "RateMeText");
    if (!file) {
        KeldaDebugExtensions::Error(
            kChannel, "RateMeText not found in Resources/RateMeModuleRes/ directory.");
        return "";
    }
    std::string language = CurrentLanguageName();
    std::string text = TextFor(*file, language);
    // A language without a line falls back to English. language is changed along with it, so the
    // error below names English when that is missing too.
    if (text.empty() && language != "English") {
        language = "English";
        text = TextFor(*file, language);
    }
    if (text.empty())
        KeldaDebugExtensions::Error(kChannel,
                                    "RateMeText have no text for " + language + " language.");
    return text;
}

std::shared_ptr<Platform::AudioClip> RateMeModule::LoadAudioFromResources(
    const std::string& language) {
    return Platform::Resources::Load<Platform::AudioClip>(
        std::string(Localization::LocalizationResources::kMultiLanguageFolder) + language + "/" +
        kVoiceClipName);
}

// May return null when the English clip cannot be loaded either; PlaySound then stays silent.
std::shared_ptr<Platform::AudioClip> RateMeModule::GetLocalisedAudio() {
    // The clip localization holds for the current language (or, without one, the clip every
    // language shares), so the line follows a language switch without loading anything.
    if (auto clip = Localization::LocalizationManager::GetSound(kVoiceClipName)) return clip;
    const std::string language = CurrentLanguageName();
    KeldaDebugExtensions::Error(
        kChannel, std::string("Sound ") + kVoiceClipName + " not found for " + language + " in " +
                      Localization::LocalizationResources::kMultiLanguageFolder + language +
                      "/; the English line plays.");
    return LoadAudioFromResources("English");
}

// The running line is stopped first, so two never overlap. Stopping twice is expected: hiding
// calls this directly and again through the panel's OnDisable, when activeSound is already empty.
void RateMeModule::PlaySound(bool play) {
    State& s = S();
    s.activeSound.Stop();
    s.activeSound = Audio::PlayingSound::Empty();
    if (!play) return;
    if (auto clip = GetLocalisedAudio())
        s.activeSound = Audio::AudioControllerBase::Play(std::vector<Audio::Clip>{std::move(clip)})
                            .LikeVoice()
                            .Play();
}

// The values in PlayerPrefs are kept; with started false, the next Ready() reads them again.
// Clearing the events also drops the module's own handlers, so Startup must run again before
// clicks are handled.
void RateMeModule::ResetForTests() {
    State& s = S();
    // Comes while hasDelay is still set, so a pending call cannot fire into the next test.
    CancelAutoReview();
    s.activeSound.Stop();
    if (Platform::GameObject* go = s.panel.get()) Platform::Object::Destroy(go);
    s.started = false;
    s.closed = s.negative = s.positive = 0;
    s.dialogInterval = 60;
    s.lastDialogTime = 0;
    s.state = DialogState::Hide;
    s.activeSound = Audio::PlayingSound::Empty();
    s.positiveRating = false;
    s.panel = {};
    s.onClose.Clear();
    RateButtonScript::OnRateClicked().Clear();
    CloseButton::OnClose().Clear();
    StarScript::OnStarClicked().Clear();
}

}  // namespace Kelda
