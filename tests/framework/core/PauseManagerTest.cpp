// PauseManagerTest.cpp: the game pause (time scale, audio, event), the player's pause over the
// application's, the advertisement rule, the pause buttons and the application events.
#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/KeldaStartup.h"
#include "framework/core/PauseManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"

using namespace Kelda;

namespace {

// Drives the pause from its three sources, direct calls, application events sent through the
// engine and UI buttons, and reads the result from the time scale, the audio listener and the
// pause event. `SetUp` runs the manager's start-up first, so that application pauses reach it. The
// player's pause and the application's are kept apart: a resume from the system ends just the
// pause that the system began. The last test follows focus and quit events to their own listeners.
class PauseManagerTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override { PauseManager::Startup(); }
    std::vector<bool> events;
};

TEST_F(PauseManagerTest, SetPauseStopsTimeAndAudioAndRaisesTheEvent) {
    PauseManager::AddOnPause([this](bool p) { events.push_back(p); });
    PauseManager::SetPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Platform::AudioListener::pause());
    // A repeated value must not raise the event, so three calls leave two entries in `events`.
    PauseManager::SetPause(true);  // no change, no event
    PauseManager::SetPause(false);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Platform::AudioListener::pause());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(PauseManagerTest, PlayerPauseOutlastsAnApplicationPauseAndResume) {
    PauseManager::SetPause(true);
    engine().SendApplicationPause(true);
    // The resume arrives while the player's own pause is in force, so the game stays paused until
    // `SetPause(false)`.
    engine().SendApplicationPause(false);
    EXPECT_TRUE(PauseManager::IsPaused());
    PauseManager::SetPause(false);
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(PauseManagerTest, ApplicationPauseEndsWithTheApplicationsResume) {
    engine().SendApplicationPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    engine().SendApplicationPause(false);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseManagerTest, ApplicationPauseDuringAFullScreenAdvertisementIsIgnored) {
    // The advertisement must be marked visible before the application pause arrives, as the rule
    // is applied when the event comes in.
    FullScreenAdVisibility::Set(true);
    engine().SendApplicationPause(true);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseManagerTest, TimeScaleStaysZeroWhilePausedEvenIfOtherCodeSetsIt) {
    PauseManager::SetPause(true);
    Platform::Time::set_timeScale(1);
    // The zero is put back while frames run, so the check comes after some frames and not right
    // after the outside write.
    engine().RunFrames(5);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    PauseManager::TogglePause();
    engine().RunFrames(5);
    // Resuming restores 1 and the later frames leave it alone: the scale is forced just while
    // paused.
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(PauseManagerTest, PauseButtonsCallThePauseManager) {
    auto* go = Platform::GameObject::Create("pause");
    auto* button = go->AddComponent<Platform::Button>();
    // The flag is the value this button passes on, so a click pauses; the toggle button needs no
    // value, since it reverses the current state.
    go->AddComponent<PauseButton>()->pause = true;
    auto* toggleGo = Platform::GameObject::Create("toggle");
    auto* toggle = toggleGo->AddComponent<Platform::Button>();
    toggleGo->AddComponent<PauseToggleButton>();
    button->onClick().Invoke();
    EXPECT_TRUE(PauseManager::IsPaused());
    toggle->onClick().Invoke();
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseManagerTest, ApplicationEventsReachTheirListenersAndQuitSavesPreferences) {
    const TestSupport::TempFolder folder("app-events");
    Platform::Application::SetPersistentDataPath(folder.string());
    // The path has to be set first: the reload then reads from the temporary folder and drops
    // whatever was held in memory.
    Platform::PlayerPrefs::Reload();
    std::vector<std::string> seen;
    ApplicationEventAgent::AddOnFocus([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    ApplicationEventAgent::AddOnQuit([&] {
        seen.push_back("quit");
        // Written inside the quit listener and not saved here, so it reaches the disk only if
        // preferences are saved after the listeners have run.
        Platform::PlayerPrefs::SetInt("at_quit", 1);
    });
    engine().SendApplicationFocus(false);
    engine().SendApplicationFocus(true);
    engine().Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "focus", "quit"}));
    // Discards the values in memory, so the next read proves that the file holds the 1.
    Platform::PlayerPrefs::Reload();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("at_quit"), 1);
    Platform::PlayerPrefs::Reload();
}

}  // namespace
