// ShellScreensTest.cpp: the shell around the game screen, built headless from the shipped
// pack: the game opens on "main", the play button and the level list start levels on "game",
// the settings popup from its button, "not_enough_coins" from a hint the player cannot pay,
// and the Escape key closing popups, going back and asking to quit on "main".
#include <algorithm>

#include "framework/audio/AudioControllerBase.h"
#include "framework/engagement/AnalyticsManager.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ImageToogle.h"
#include "shell/MenuListItems.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/SettingsPopup.h"
#include "shell/SoundManager.h"

using namespace Platform;
using GameSceneTests::GameSceneFixture;
using Orlune::PopupManager;
using Orlune::ScreenManager;

namespace {

class ShellScreensTest : public GameSceneFixture {
protected:
    ShellScreensTest() {
        // Analytics events reach their listeners on a phone.
        Application::SetPlatform(RuntimePlatform::Android);
        Kelda::AnalyticsManager::OnLogEvent().Add(
            [this](const std::string& name, const Kelda::AnalyticsFields& fields) {
                const Kelda::AnalyticsValue* message = fields.Find("message");
                events_.push_back(name + (message ? " " + Kelda::ToString(*message) : ""));
            });
    }
    ~ShellScreensTest() override {
        Kelda::AnalyticsManager::ResetForTests();
        Application::ResetForTests();
    }
    bool Logged(const std::string& event) const {
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }

    std::vector<std::string> events_;  // name + " " + message, in order

    ScreenManager& screens() { return *Find<ScreenManager>(); }
    PopupManager& popups() { return *Find<PopupManager>(); }
    std::string Current() { return screens().CurrentScreenId(); }
    std::string TopPopup() {
        auto open = popups().ActivePopups();
        return open.empty() ? "none" : popups().IdOf(open.back());
    }
    void Escape() {
        Input::InjectKey(KeyCode::Escape, true);
        engine().Step();
        Input::InjectKey(KeyCode::Escape, false);
        engine().Step();
        Settle();
    }
    void TapSettled(const std::string& path) {
        TapAt(path);
        Settle();
    }
    // The shown entries of a list, in their order on screen.
    template <class Item>
    std::vector<Item*> Entries(const std::string& listPath) {
        std::vector<Item*> out;
        GameObject* list = GameObject::Find(listPath);
        if (!list) return out;
        for (Item* item : list->GetComponentsInChildren<Item>())
            if (item->gameObject()->activeInHierarchy()) out.push_back(item);
        return out;
    }
    void TapSettled(Component* c) {
        Tap(ScreenOf(c));
        Settle();
    }
};

TEST_F(ShellScreensTest, TheGameOpensOnTheHomeScreenWithNoLevelInPlay) {
    LoadOnHome();
    EXPECT_EQ(Current(), "main");
    EXPECT_FALSE(gc().CurrentActiveLevel());
    EXPECT_EQ(GameObject::Find("/GameCanvas/main/play_level")->GetComponent<Text>()->text(),
              "Level 1");
    EXPECT_TRUE(Logged("LogScreen main"));
    // The controller's calls to popups and screens are connected, and the screen views.
    const Tessary::GameControllerHooks& h = gc().hooks;
    for (bool set : {bool(h.showNotEnoughCoinsPopup), bool(h.screenBack), bool(h.screenHome),
                     bool(h.showLevelCompletePopup), bool(h.newLevelStarted), bool(h.updateMenus),
                     bool(h.updatePlayerSelectingHint), bool(h.logScreen), bool(h.logEvent),
                     bool(screens().hooks.logScreen), bool(screens().hooks.quit)})
        EXPECT_TRUE(set);
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(ShellScreensTest, PlayStartsThePlayersLevelOnTheGameScreen) {
    Load();
    EXPECT_EQ(Current(), "game");
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    EXPECT_EQ(screens().BackStack(), std::vector<std::string>{"main"});
    EXPECT_TRUE(Logged("LogScreen game_1"));
    EXPECT_FALSE(Logged("LogScreen game"));
    EXPECT_TRUE(Logged("LevelStarted"));
}

TEST_F(ShellScreensTest, TheLevelListStartsOnlyLevelsThatAreNotLocked) {
    LoadOnHome();
    TapSettled("/GameCanvas/main/Levels");
    EXPECT_EQ(Current(), "pack");
    const auto categories = Entries<Orlune::CategoryItemUI>("/GameCanvas/pack/list");
    ASSERT_EQ(categories.size(), 15u);
    // A locked category opens nothing.
    TapSettled(categories[1]);
    EXPECT_EQ(Current(), "pack");
    TapSettled(categories[0]);
    EXPECT_EQ(Current(), "level");
    EXPECT_EQ(GameObject::Find("/GameCanvas/TopBar/category_name")->GetComponent<Text>()->text(),
              "Seed");
    auto levels = Entries<Orlune::LevelItemUI>("/GameCanvas/level/grid");
    ASSERT_EQ(levels.size(), 20u);
    TapSettled(levels[1]);
    EXPECT_EQ(Current(), "level");
    EXPECT_FALSE(gc().CurrentActiveLevel());
    TapSettled(levels[0]);
    EXPECT_EQ(Current(), "game");
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    EXPECT_EQ(screens().BackStack(), (std::vector<std::string>{"main", "pack", "level"}));

    // Completed, level 1 shows its tick and level 2 opens; the popup's back stays on "game".
    DragWord("saw");
    DragWord("was");
    engine().RunFrames(60);
    EXPECT_EQ(TopPopup(), "level_complete");
    TapSettled("/GameCanvas/Popups/level_complete/panel/Back");
    EXPECT_EQ(TopPopup(), "none");
    EXPECT_EQ(Current(), "game");
    Escape();
    EXPECT_EQ(Current(), "level");
    levels = Entries<Orlune::LevelItemUI>("/GameCanvas/level/grid");
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_TRUE(levels[0]->completedIndicator->activeSelf());
    EXPECT_FALSE(levels[1]->completedIndicator->activeSelf());
    EXPECT_FALSE(levels[1]->lockedIndicator->activeSelf());
    EXPECT_TRUE(levels[2]->lockedIndicator->activeSelf());
    TapSettled(levels[1]);
    EXPECT_EQ(Current(), "game");
    EXPECT_EQ(level().levelData->GameLevelNumber, 2);
}

TEST_F(ShellScreensTest, TheSettingsPopupOpensFromItsButtonAndTheBackKeyClosesIt) {
    Load();
    TapSettled("/GameCanvas/game/Settings");
    EXPECT_EQ(TopPopup(), "settings");
    // The switches show the sound manager's switches and set them.
    auto* settings = Find<Orlune::SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->musicToggle->IsOn());
    TapSettled("/GameCanvas/Popups/settings/panel/music");
    EXPECT_FALSE(settings->musicToggle->IsOn());
    EXPECT_TRUE(settings->soundToggle->IsOn());
    // The switch mutes the framework's music group, saved, and the sound manager follows it.
    EXPECT_TRUE(Kelda::Audio::AudioControllerBase::GetGroup(2)->IsMuted());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("keldagroupmutedMUSIC", 0), 1);
    EXPECT_FALSE(Find<Orlune::SoundManager>()->IsMusicOn());
    Escape();
    EXPECT_EQ(TopPopup(), "none");
    EXPECT_EQ(Current(), "game");
    EXPECT_FALSE(GameObject::Find("/GameCanvas/Popups/settings"));
    // The close button closes it too.
    TapSettled("/GameCanvas/game/Settings");
    TapSettled("/GameCanvas/Popups/settings/panel/Close");
    EXPECT_EQ(TopPopup(), "none");
}

TEST_F(ShellScreensTest, TheSettingsVoiceSwitchMutesTheVoiceGroupAndVibrationNeedsAMotor) {
    Load();
    TapSettled("/GameCanvas/game/Settings");
    auto* voice = GameObject::Find("/GameCanvas/Popups/settings/panel/voice");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->GetComponent<Orlune::ImageToogle>()->IsOn());
    TapSettled("/GameCanvas/Popups/settings/panel/voice");
    EXPECT_TRUE(Kelda::Audio::AudioControllerBase::GetGroup(1)->IsMuted());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("keldagroupmutedVOICE", 0), 1);
    // The headless engine has no vibration motor: no vibration switch to offer.
    EXPECT_EQ(GameObject::Find("/GameCanvas/Popups/settings/panel/vibration"), nullptr);
}

TEST_F(ShellScreensTest, AHintThePlayerCannotPayOpensNotEnoughCoins) {
    Load();
    // The controller offers the popup (with its rewarded coins) only while advertising is on.
    gc().hooks.adsEnabled = [] { return true; };
    gc().SetCoins(3);
    Tap("Hint");
    Settle();
    EXPECT_EQ(TopPopup(), "not_enough_coins");
    TapSettled("/GameCanvas/Popups/not_enough_coins/panel/Ok");
    EXPECT_EQ(TopPopup(), "none");
    EXPECT_EQ(gc().Coins(), 3);
}

TEST_F(ShellScreensTest, EscapeGoesBackAndAsksBeforeQuittingOnTheHomeScreen) {
    Load();
    Escape();
    EXPECT_EQ(Current(), "main");
    EXPECT_TRUE(screens().BackStack().empty());
    Escape();
    EXPECT_EQ(TopPopup(), "quit");
    EXPECT_FALSE(Application::quitRequested());
    // Escape again closes the question: the player stays.
    Escape();
    EXPECT_EQ(TopPopup(), "none");
    EXPECT_FALSE(Application::quitRequested());
    Escape();
    TapSettled("/GameCanvas/Popups/quit/panel/Quit");
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
