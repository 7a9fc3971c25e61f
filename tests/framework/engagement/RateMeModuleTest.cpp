// RateMeModuleTest.cpp: the rating prompt's answers and limits: the three counters are stored
// and read back after a restart, so a positive rating, two negative ones or three dismissals end
// the prompt for good; the game popup's rating counts as positive; a positive star alone goes on
// after a second; the close button with nobody listening only hides the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engagement/RateMeComponents.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Resources.h"
#include "support/FrameworkFixture.h"

namespace {

using Kelda::DialogState;
using Kelda::RateMeModule;

class RateMeModuleTest : public TestSupport::FrameworkFixture {
protected:
    RateMeModuleTest() {
        Platform::PlayerPrefs::DeleteAll();
        RateMeModule::ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        Platform::Application::SetInternetReachability(
            Platform::NetworkReachability::ReachableViaCarrierDataNetwork);
        RateMeModule::Startup();
        RateMeModule::OnCloseDialogue().Add(
            Kelda::Delegate<void(bool)>(this, 1, [this](bool p) { closed.push_back(p); }));
    }
    ~RateMeModuleTest() override {
        Platform::PlayerPrefs::DeleteAll();
        RateMeModule::ResetForTests();
        Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
    }
    // The program ends (preferences saved) and starts again.
    void Restart() {
        Platform::PlayerPrefs::Save();
        Platform::PlayerPrefs::Reload();
        RateMeModule::ResetForTests();
        RateMeModule::Startup();
    }
    void Show() { ASSERT_TRUE(RateMeModule::ShowDialogue(true, true, true)); }
    std::vector<bool> closed;
};

enum class Answer { NegativeStarThenRate, CloseWithoutStar, PositiveStarThenRate };
struct LimitCase {
    Answer answer;
    int answersUntilBlocked;
};

class RateMeLimits : public RateMeModuleTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(RateMeLimits, TheLimitHoldsAcrossRestarts) {
    const LimitCase c = GetParam();
    for (int i = 0; i < c.answersUntilBlocked; ++i) {
        ASSERT_TRUE(RateMeModule::IsValidEvaluation()) << "answer " << i;
        Show();
        switch (c.answer) {
            case Answer::NegativeStarThenRate:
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
        EXPECT_FALSE(RateMeModule::IsVisible());
        Restart();
    }
    EXPECT_FALSE(RateMeModule::IsValidEvaluation());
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
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("RateMeModule:closed"), 1);
    Show();
    RateMeModule::OnRateStarClicked(true, 0);
    RateMeModule::OnDialogClosed();  // a positive star then close is a positive rating
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("RateMeModule:positive"), 1);
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    // After the dialog closes it waits its interval before it may show again.
    EXPECT_GT(RateMeModule::lastDialogTime(), 59.0f);
}

TEST_F(RateMeModuleTest, TheGamePopupsRatingIsKeptSoThePlayerIsNotAskedAfterARestart) {
    RateMeModule::RateFromGamePopup();
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    Restart();
    EXPECT_FALSE(RateMeModule::IsValidEvaluation());
    EXPECT_FALSE(RateMeModule::ShowDialogue(true));
}

TEST_F(RateMeModuleTest, APositiveStarAloneGoesOnToTheReviewAfterASecond) {
    Show();
    RateMeModule::OnRateStarClicked(true, 0);
    for (int i = 0; i < 30; ++i) engine().Step();  // half a second
    EXPECT_TRUE(RateMeModule::IsVisible());
    for (int i = 0; i < 60; ++i) engine().Step();
    EXPECT_FALSE(RateMeModule::IsVisible());
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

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
    panel->FindChild("Close")->GetComponent<Kelda::CloseButton>()->Click();
    EXPECT_FALSE(RateMeModule::IsVisible());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Kelda::SceneManagement::SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 0);
}

TEST_F(RateMeModuleTest, TheDialogTextIsTheCurrentLanguagesLineOfTheShippedFile) {
    EXPECT_EQ(RateMeModule::GetLocalisedText(),
              "Do you enjoy the game? Please rate us with five stars!");
}

}  // namespace
