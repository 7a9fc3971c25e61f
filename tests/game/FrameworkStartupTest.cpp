// FrameworkStartupTest.cpp: the game on the framework's core services: the start-up table before
// the first scene named by the shipped settings, progress saved at pause and at quit through the
// application events, the game paused by the application, and the engine's back key reaching the
// back-key dispatcher.
#include <fstream>
#include <sstream>

#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/KeldaStartup.h"
#include "framework/core/PauseManager.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/FrameworkFixture.h"

namespace {

class FrameworkStartupTest : public GameSceneTests::GameSceneFixture {
protected:
    // Static framework state is cleared first, then the content root points at the shipped
    // content, and only then does start-up run. Each test body therefore begins with start-up
    // already done, before it loads any scene.
    FrameworkStartupTest() {
        TestSupport::ResetFrameworkState();
        Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
        Kelda::KeldaStartup::Run();
    }
    // Clears the static state again so that nothing registered or paused here reaches the next
    // test.
    ~FrameworkStartupTest() override { TestSupport::ResetFrameworkState(); }

    // Returns an empty string if the save file cannot be opened, so a missing save shows up as a
    // failed search rather than a crash.
    std::string SaveText() {
        std::ifstream in(saveFile(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(FrameworkStartupTest, ShippedSettingsNameTheGameScene) {
    Wordwheel::Scenes::RegisterGameScene();
    EXPECT_EQ(Kelda::KeldaSettings::Get().first_scene_name, Wordwheel::Scenes::kGameSceneName);
    EXPECT_TRUE(Kelda::StaticStartup::HasRun());
}

TEST_F(FrameworkStartupTest, QuitSavesTheProgressThroughTheQuitEvent) {
    Load();
    DragWord("saw");
    // Dragging a word alone must not write the file. Otherwise the text found below would not
    // prove that quitting saved it.
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    engine().Quit();
    EXPECT_NE(SaveText().find("\"found_words\":[\"saw\"]"), std::string::npos) << SaveText();
}

TEST_F(FrameworkStartupTest, ApplicationPausePausesTheGameAndSaves) {
    Load();
    DragWord("saw");
    engine().SendApplicationPause(true);
    EXPECT_TRUE(Kelda::PauseManager::IsPaused());
    // Pausing has to stop game time as well as set the flag, and resuming has to bring the scale
    // back to 1.
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_NE(SaveText().find("\"found_words\":[\"saw\"]"), std::string::npos);
    engine().SendApplicationPause(false);
    EXPECT_FALSE(Kelda::PauseManager::IsPaused());
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(FrameworkStartupTest, BackKeyReachesTheDispatcherOncePerPress) {
    Load();
    // Both handlers count their calls and return true. The popup handler is registered second yet
    // must be the one called, and the screen handler must not be reached.
    int top = 0, below = 0;
    Kelda::BackKeyDispatcher::Register(Kelda::BackKeyDispatcher::kScreens,
                                       [&] { return ++below > 0; });
    Kelda::BackKeyDispatcher::Register(Kelda::BackKeyDispatcher::kPopups,
                                       [&] { return ++top > 0; });
    Platform::Input::InjectKey(Platform::KeyCode::Escape, true);
    engine().Step();
    Platform::Input::InjectKey(Platform::KeyCode::Escape, false);
    // The extra frames after the key goes up would expose a press that is delivered more than
    // once.
    engine().RunFrames(3);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);
}

}  // namespace
