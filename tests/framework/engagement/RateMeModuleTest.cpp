// RateMeModuleTest.cpp: the rating prompt's answers and limits: the three counters are stored
// and read back after a restart, so a positive rating, two negative ones or three dismissals end
// the prompt for good; the game popup's rating counts as positive; a positive star alone goes on
// after a second; the close button with nobody listening only hides the dialog; the voice line
// follows the language, an unvoiced language speaking English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ads/AdsInterop.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/engagement/RateMeComponents.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Resources.h"
#include "support/FrameworkFixture.h"
#include "support/LocalizationFixture.h"
#include "support/WavFile.h"

namespace {

using Kelda::DialogState;
using Kelda::RateMeModule;

// The module's state is static and its counters live in the preferences, so both are cleared
// before and after a test. Android with a carrier network is set because ShowDialogue refuses on
// the desktop or offline.
class RateMeModuleTest : public TestSupport::FrameworkFixture {
protected:
    RateMeModuleTest() {
        // The preferences are emptied before Startup, so that counters left by an earlier test
        // can't be read back and block the prompt.
        Platform::PlayerPrefs::DeleteAll();
        RateMeModule::ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        Platform::Application::SetInternetReachability(
            Platform::NetworkReachability::ReachableViaCarrierDataNetwork);
        RateMeModule::Startup();
        // Records what the close event reports: true for a positive rating, false for a dismissal.
        RateMeModule::OnCloseDialogue().Add(
            Kelda::Delegate<void(bool)>(this, 1, [this](bool p) { closed.push_back(p); }));
    }
    // The null loader takes away the prefab loader that one test registers, so later tests don't
    // get its canvas.
    ~RateMeModuleTest() override {
        Platform::PlayerPrefs::DeleteAll();
        RateMeModule::ResetForTests();
        Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
    }
    // The program ends (preferences saved) and starts again.
    void Restart() {
        // Saving and reloading puts the values through storage, and the reset drops the module's
        // own state. What Startup finds afterwards can therefore come from the preferences alone.
        Platform::PlayerPrefs::Save();
        Platform::PlayerPrefs::Reload();
        RateMeModule::ResetForTests();
        RateMeModule::Startup();
    }
    void Show() { ASSERT_TRUE(RateMeModule::ShowDialogue(true, true, true)); }
    std::vector<bool> closed;
};

enum class Answer { NegativeStarThenRate, CloseWithoutStar, PositiveStarThenRate };
// answersUntilBlocked is the number of identical answers after which the prompt is refused; the
// prompt must still be allowed before the last of them.
struct LimitCase {
    Answer answer;
    int answersUntilBlocked;
};

class RateMeLimits : public RateMeModuleTest, public testing::WithParamInterface<LimitCase> {};

// Traced for CloseWithoutStar with 3: the prompt is allowed with 0, 1 and 2 dismissals stored and
// refused once the third is. The restart after each answer means the total has to build up across
// runs, not within one.
TEST_P(RateMeLimits, TheLimitHoldsAcrossRestarts) {
    const LimitCase c = GetParam();
    for (int i = 0; i < c.answersUntilBlocked; ++i) {
        ASSERT_TRUE(RateMeModule::IsValidEvaluation()) << "answer " << i;
        Show();
        switch (c.answer) {
            case Answer::NegativeStarThenRate:
                // The star alone doesn't end the prompt here; the rate button that follows makes
                // it a negative rating. A negative star followed by closing is counted as a
                // dismissal instead.
                RateMeModule::OnRateStarClicked(false, 0);
                RateMeModule::OnRateButtonClicked();
                break;
            case Answer::CloseWithoutStar:
                RateMeModule::OnDialogClosed();
                break;
            case Answer::PositiveStarThenRate:
                RateMeModule::OnRateStarClicked(true, 0);
                RateMeModule::OnRateButtonClicked();
                break;
        }
        // No frame has been stepped since the answer, so the dialog must hide within the call
        // itself.
        EXPECT_FALSE(RateMeModule::IsVisible());
        Restart();
    }
    EXPECT_FALSE(RateMeModule::IsValidEvaluation());
    // The huge value rules out the interval between prompts as the reason for the refusal, leaving
    // the stored counters.
    EXPECT_FALSE(RateMeModule::CanShow(1e9f));
}

INSTANTIATE_TEST_SUITE_P(Answers, RateMeLimits,
                         testing::Values(LimitCase{Answer::NegativeStarThenRate, 2},
                                         LimitCase{Answer::CloseWithoutStar, 3},
                                         LimitCase{Answer::PositiveStarThenRate, 1}));

TEST_F(RateMeModuleTest, ClosingCountsByTheStarChosenAndTheAnswerIsStoredAtOnce) {
    Show();
    RateMeModule::OnRateStarClicked(false, 0);
    RateMeModule::OnDialogClosed();  // a negative star then close is a dismissal
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
    EXPECT_EQ(RateMeModule::countOfNegativeReview(), 0);
    // Read straight after the answer, with no save or restart between, so the module itself must
    // have written the counter while handling the close.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("RateMeModule:closed"), 1);
    // Showing again succeeds although the dialog has just closed: a call with these three flags
    // isn't held back by the interval.
    Show();
    RateMeModule::OnRateStarClicked(true, 0);
    RateMeModule::OnDialogClosed();  // a positive star then close is a positive rating
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("RateMeModule:positive"), 1);
    // One report per closing, in order: the dismissal, then the positive rating.
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    // After the dialog closes it waits its interval before it may show again.
    EXPECT_GT(RateMeModule::lastDialogTime(), 59.0f);
}

TEST_F(RateMeModuleTest, TheGamePopupsRatingIsKeptSoThePlayerIsNotAskedAfterARestart) {
    // The dialog is never shown here; the rating given elsewhere in the game feeds the same
    // positive counter, and one such rating is the limit.
    RateMeModule::RateFromGamePopup();
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    Restart();
    EXPECT_FALSE(RateMeModule::IsValidEvaluation());
    // Platform and network still allow the dialog after the restart, so the refusal comes from the
    // stored rating.
    EXPECT_FALSE(RateMeModule::ShowDialogue(true));
}

TEST_F(RateMeModuleTest, APositiveStarAloneGoesOnToTheReviewAfterASecond) {
    Show();
    RateMeModule::OnRateStarClicked(true, 0);
    // At 60 frames a second, 30 frames are 0.5 s, short of the one-second wait. The next 60 bring
    // the total to 1.5 s, well past it, so the exact frame of closing doesn't matter.
    for (int i = 0; i < 30; ++i) engine().Step();  // half a second
    EXPECT_TRUE(RateMeModule::IsVisible());
    for (int i = 0; i < 60; ++i) engine().Step();
    EXPECT_FALSE(RateMeModule::IsVisible());
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    // A single entry shows that the delayed step closes the dialog once, with no second report in
    // the remaining frames.
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

// One condition fails at a time: first Android without a network, then a network on the desktop.
// The desktop call passes the same flags as Show, so they don't override the platform check.
TEST_F(RateMeModuleTest, OffAPhoneOrOfflineTheDialogIsNotShown) {
    Platform::Application::SetInternetReachability(Platform::NetworkReachability::NotReachable);
    EXPECT_FALSE(RateMeModule::ShowDialogue(true));
    Platform::Application::SetInternetReachability(
        Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Desktop);
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, true));
    EXPECT_FALSE(RateMeModule::IsVisible());
}

TEST_F(RateMeModuleTest, TheCloseButtonWithNobodyListeningOnlyHidesTheDialog) {
    Platform::Resources::RegisterLoader<Platform::Prefab>([](const std::string& path) {
        return std::make_shared<Platform::Prefab>(path, [](Platform::GameObject* parent) {
            Platform::GameObject* root = Platform::GameObject::Create("RateMeCanvas", parent);
            Platform::GameObject::Create("Close", root)->AddComponent<Kelda::CloseButton>();
            return root;
        });
    });
    RateMeModule::ResetForTests();  // the module's handlers are not connected
    ASSERT_TRUE(RateMeModule::ShowDialogue(true, true, false));
    Platform::GameObject* panel = RateMeModule::panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    // The click goes through the button component and not OnDialogClosed, so hiding must work
    // without the module's handlers. The panel is read again afterwards: it is deactivated, not
    // destroyed.
    panel->FindChild("Close")->GetComponent<Kelda::CloseButton>()->Click();
    EXPECT_FALSE(RateMeModule::IsVisible());
    EXPECT_FALSE(panel->activeSelf());
    // The click must not start a scene change, and with no handler connected it isn't counted as a
    // dismissal either.
    EXPECT_FALSE(Kelda::SceneManagement::SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 0);
}

TEST_F(RateMeModuleTest, TheDialogTextIsTheCurrentLanguagesLineOfTheShippedFile) {
    EXPECT_EQ(RateMeModule::GetLocalisedText(),
              "Do you enjoy the game? Please rate us with five stars!");
}

// English and Russian have their voice line (1 s and 2 s long, so a clip's length tells which
// it is); German is offered but has none.
class RateMeVoiceTest : public TestSupport::LocalizationFixture {
protected:
    // The settings and sound files are written before Initialize, so they are in place when the
    // manager starts, and the static audio and module state is cleared first.
    RateMeVoiceTest() {
        Settings(R"({"available_languages": [10, 30, 15], "locale_text_format": 0})");
        // 1000 samples at 1000 a second last 1 s; the Russian file's 2000 at the same rate last 2
        // s.
        WriteContent("sounds/MultiLanguage/English/rateme.wav",
                     TestSupport::ConstantWav(0.25f, 1000, 1000));
        WriteContent("sounds/MultiLanguage/Russian/rateme.wav",
                     TestSupport::ConstantWav(0.5f, 2000, 1000));
        WriteContent("sounds/NonLanguage/tick.wav", TestSupport::ConstantWav(0.5f, 100, 1000));
        ResetAudio();
        RateMeModule::ResetForTests();
        Kelda::Localization::LocalizationManager::Initialize(
            std::make_shared<Kelda::Localization::LocalizationResources>(),
            Kelda::Localization::Language::English);
    }
    ~RateMeVoiceTest() override {
        RateMeModule::ResetForTests();
        ResetAudio();
    }
    // These three keep static state that would otherwise carry sounds or handlers from one test
    // into the next.
    static void ResetAudio() {
        Kelda::Audio::AudioControllerBase::ResetForTests();
        Kelda::SceneTransitionEvents::ResetForTests();
        Kelda::ADS::AdsInterop::ResetForTests();
    }
};

struct VoiceCase {
    Kelda::Localization::Language language;
    float seconds;  // the length of the line spoken
    bool english;   // the English line stands in
};

class RateMeVoiceLanguages : public RateMeVoiceTest,
                             public testing::WithParamInterface<VoiceCase> {};

// For German the clip must be 1 s long, the English length, and the error must be logged. For
// English and Russian the comparison with c.english demands that the error is absent, so a
// needless fallback fails too.
TEST_P(RateMeVoiceLanguages, TheLineOfTheCurrentLanguagePlaysInTheVoiceGroup) {
    const VoiceCase c = GetParam();
    Kelda::Localization::Languages::SetLanguage(c.language);
    const auto clip = RateMeModule::GetLocalisedAudio();
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    const std::string name(Kelda::Localization::Languages::Name(c.language));
    EXPECT_EQ(log().Contains(Platform::LogType::Error, "Kelda Game ► Sound rateme not found for " +
                                                           name + " in sounds/MultiLanguage/" +
                                                           name + "/; the English line plays."),
              c.english);
    // Playing and stopping go through the same call. The line is known to the voice group as
    // "rateme" in every language, since the file name is the same and the folder alone differs.
    RateMeModule::PlaySound(true);
    Kelda::Audio::AudioStreamContainer* voice =
        Kelda::Audio::AudioControllerBase::GetGroup(Kelda::Audio::AudioGroupSettings::VOICE);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->IsSoundPlaying("rateme", false));
    RateMeModule::PlaySound(false);
    EXPECT_FALSE(voice->IsSoundPlaying("rateme", false));
}

// German expects 1.0 s like English, so the logged error is what tells the two cases apart.
INSTANTIATE_TEST_SUITE_P(
    Languages, RateMeVoiceLanguages,
    testing::Values(VoiceCase{Kelda::Localization::Language::English, 1.0f, false},
                    VoiceCase{Kelda::Localization::Language::Russian, 2.0f, false},
                    VoiceCase{Kelda::Localization::Language::German, 1.0f, true}));

}  // namespace
