// RateMeModule.h: the rating prompt: a star dialog shown over the current scene (or as the
// content of an offer scene) that sends satisfied players to the review step (InAppReview.h)
// and stops asking after one positive rating, two negative ratings or three dismissals. The
// three answer counters are kept in the preference store ("RateMeModule:closed",
// "RateMeModule:negative", "RateMeModule:positive"), so the limits hold across restarts.
//
// The dialog panel is the resource "RateMeModuleRes/RateMeCanvas" (a prefab the game supplies,
// holding the parts of RateMeComponents.h); its text comes from "RateMeModuleRes/RateMeText"
// (one line per language: the language's name, one separator, the text). Its voice line is the
// clip "rateme" of the current language, found through localization like every voice clip
// ("sounds/MultiLanguage/<Language>/rateme.wav"), played once in the voice group; a language
// without one speaks the English line.
//
// Connection: the components raise their static events; Startup (a framework start-up method)
// connects the module's handlers to them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/audio/AudioHandler.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {
class AudioClip;
class GameObject;
}  // namespace Platform

namespace Kelda {

enum class DialogState : int32_t { Hide = 0, ShowWithScene = 1, ShowPanelOnly = 2 };

class RateMeModule {
public:
    static constexpr int blockDialogAfterNegativeReviewLimit = 2;
    static constexpr int blockDialogAfterCloseLimit = 3;
    static constexpr const char* resourcesFolderName = "RateMeModuleRes/";
    static constexpr const char* kVoiceClipName = "rateme";
    static constexpr const char* kClosedKey = "RateMeModule:closed";
    static constexpr const char* kNegativeKey = "RateMeModule:negative";
    static constexpr const char* kPositiveKey = "RateMeModule:positive";

    // Connects the handlers to the components' events and reads the stored counters.
    static void Startup();

    static bool ShowDialogue(bool show, bool ignoreInternalDelay = false, bool load_scene = false);
    static bool SetDialogueState(DialogState state);
    static bool IsVisible() { return dialogState() != DialogState::Hide; }
    static DialogState dialogState();
    static bool CanShow(float t);
    static bool IsValidEvaluation();
    static bool IsOnline();
    static void SetInterval(float delay);
    static void SetIntervalNotScene(float delay);
    static float dialogInterval();
    static float lastDialogTime();

    // The review step, with no callback.
    static void RateApplication();
    // The game's own rating popup was answered with its rate button: the rating counts as
    // positive (stored, so the prompt is not offered again) and the review step starts.
    static void RateFromGamePopup();
    // Marks the current rating positive (the game's own rating popup).
    static void SetPositive(bool positive);
    static bool positive();

    static std::string GetLocalisedText();
    // The voice line of the current language; the English one (with an error line) when the
    // language has none; null when English has none either.
    static std::shared_ptr<Platform::AudioClip> GetLocalisedAudio();
    // The language's voice line read from its clip folder, or null (logged).
    static std::shared_ptr<Platform::AudioClip> LoadAudioFromResources(const std::string& language);
    static void PlaySound(bool play);
    static Platform::GameObject* LoadPanel();
    static Platform::GameObject* panel();

    static int countOfCloseDialog();
    static int countOfNegativeReview();
    static int countOfPositiveReview();

    // Raised when a rating ends, with whether it was positive.
    static SafeEvent<void(bool)>& OnCloseDialogue();

    // The handlers the components' events reach.
    static void OnRateButtonClicked();
    static void OnDialogClosed();
    static void OnRateStarClicked(bool positive, float xOffset);

    static void ResetForTests();

private:
    static void OnReviewCompleted();
    static void Store(const char* key, int& counter);
};

}  // namespace Kelda
