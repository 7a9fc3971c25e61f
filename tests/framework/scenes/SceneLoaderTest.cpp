// SceneLoaderTest.cpp: the scene loader and its transitions, headless: the four transition kinds
// with loadables that succeed, fail or never finish and with a full-screen ad on screen; the
// start-up switch from "InitScene"; dead ends that must end visible and usable; refusals;
// offers; progress and byte texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/KeyListener.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/core/WarningPanel.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/scenes/LoadableObject.h"
#include "framework/scenes/SceneComponents.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "support/FrameworkFixture.h"
#include "support/PanelTemplates.h"

using namespace Kelda;
using namespace Kelda::SceneManagement;
using Platform::LogType;
using Platform::SceneManager;

namespace {

// A loadable whose steps the test scripts: done after `frames` frames, or throwing, or never.
class FakeLoadable : public ILoadable {
public:
    enum class Kind { Succeeds, Throws, Never };
    FakeLoadable(std::string id, Kind kind, int frames = 3)
        : id_(std::move(id)), kind_(kind), frames_(frames) {}
    std::string identifier() const override { return id_; }
    bool isDone() const override { return done_; }
    // The share of steps taken, such as 2 of 5 giving 0.4. With no frames to wait for it is 1,
    // which also avoids dividing by zero.
    float progress() const override { return frames_ ? static_cast<float>(step_) / frames_ : 1.0f; }
    std::string GetProgressBytesString() const override {
        // The pretended size is 2048 * 1024 bytes, which is 2 Mb. Halfway through, the text is
        // "1/2 Mb", and its "/2 Mb" end is what the byte counter test looks for.
        return BytesToString(progress() * 2048.0 * 1024, 2048.0 * 1024);
    }
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override {
        return std::make_unique<Platform::Routine>(Steps());
    }
    // Giving up also counts as done, so a test can ask isDone() after any outcome and use disposed
    // to tell giving up from finishing.
    void Dispose() override {
        disposed = true;
        done_ = true;
    }
    bool disposed = false;
    int step_ = 0;

private:
    // A throwing loadable fails before its first yield, so step_ stays 0 and done_ stays false
    // until Dispose() is called. One that never ends leaves the loop on no condition of its own;
    // the loader has to stop resuming it.
    Platform::Routine Steps() {
        if (kind_ == Kind::Throws) throw std::runtime_error("download broke");
        while (kind_ == Kind::Never || step_ < frames_) {
            // One step is counted for each pass between two yields, so step_ shows how often the
            // loader really drove the routine.
            ++step_;
            co_yield nullptr;
        }
        done_ = true;
    }
    std::string id_;
    Kind kind_;
    int frames_;
    bool done_ = false;
};

// An offer that starts a "full-screen ad" (sets the visibility) when asked.
class AdOffer : public ISceneOffer {
public:
    int32_t priority() const override { return 80; }
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return true; }
    // The visibility is set before the reply is returned, so the ad already counts as on screen
    // when the loader acts on ShowWithAds. Nothing here clears it: closing the ad is left to the
    // test.
    OfferReply TryShow(const std::string&, const std::string&) override {
        ++asked;
        FullScreenAdVisibility::Set(true);
        return OfferReply::ShowWithAds;
    }
    int asked = 0;
};

class SceneLoaderTest : public TestSupport::FrameworkFixture {
protected:
    SceneLoaderTest() {
        // The scene flow keeps static state, so it is reset before the test as well as after it,
        // and a test does not depend on what ran before.
        TestSupport::ResetSceneFlow();
        TestSupport::RegisterPanelTemplates();
        SceneManager::RegisterScene("InitScene", [](Platform::Scene s) {
            Platform::GameObject::CreateInScene("start", s);
        });
        SceneManager::RegisterScene(
            "Main_Grid", [](Platform::Scene s) { Platform::GameObject::CreateInScene("game", s); });
        KeldaDebugExtensions::SetEnabled(KeldaDebug::SceneLoader, true);
        // Registered before any test body runs, so progress holds the reports from the first
        // transition on, in the order they were made.
        SceneLoaderBase::AddOnLoadProgressChange([this](float p) { progress.push_back(p); }, this);
    }
    ~SceneLoaderTest() override { TestSupport::ResetSceneFlow(); }

    // The scene becomes current during the step, not inside LoadScene(). A failed ASSERT leaves
    // only this helper, not the test that called it.
    void StartIn(const char* scene) {
        SceneManager::LoadScene(scene);
        engine().Step();
        ASSERT_EQ(SceneLoaderBase::GetCurrentSceneName(), scene);
    }
    // Frames until the loader is idle and the fade panel gone; false if that never happens.
    bool RunToVisible(int maxFrames = 2000) {
        // The step comes before the check, so a scene load or switch that is still pending gets a
        // frame to begin. 2000 frames are about 33 s at 60 frames a second, well above the
        // timeouts of 2 s and 3 s that tests set.
        for (int i = 0; i < maxFrames; ++i) {
            engine().Step();
            if (!SceneLoaderBase::IsLoadingLevel() && !ServiceFade::IsShown() &&
                !ServiceFade::IsFading())
                return true;
        }
        return false;
    }
    std::vector<float> progress;
};

// --- The transitions as a table ---

enum class Kind { Fade, ViaEmpty, Simulated };
// None means that no loadable is registered at all; the other values choose the behaviour of the
// FakeLoadable.
enum class Work { None, Succeeds, Throws, Never };

struct Case {
    const char* name;
    Kind kind;
    Work work;
    bool adOnScreen;  // an offer shows a full-screen ad on the way, closed after a while
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class TransitionTable : public SceneLoaderTest, public testing::WithParamInterface<Case> {};

TEST_P(TransitionTable, EndsVisibleOnTheTargetWithTheLoadablesSettled) {
    const Case& c = GetParam();
    StartIn("InitScene");
    // Short enough for the Never rows to run out within RunToVisible(). The value returns in the
    // expected warning as "within 2 s".
    SceneLoaderBase::set_loadable_timeout(2.0f);
    std::shared_ptr<FakeLoadable> loadable;
    if (c.work != Work::None) {
        const auto kind = c.work == Work::Succeeds ? FakeLoadable::Kind::Succeeds
                          : c.work == Work::Throws ? FakeLoadable::Kind::Throws
                                                   : FakeLoadable::Kind::Never;
        // The 5 frames are checked at the end through step_, and the identifier "table" appears in
        // the timeout warning.
        loadable = std::make_shared<FakeLoadable>("table", kind, 5);
        SceneLoaderBase::AddLoadable(loadable);
    }
    std::shared_ptr<AdOffer> ad;
    if (c.adOnScreen) {
        ad = std::make_shared<AdOffer>();
        SceneLoaderBase::AddOffer(ad);
    }
    int obscured = 0, changed = 0;
    // Counts how often the screen is reported dark. One transition must report it once, also when
    // an ad opens and closes a second time on the way.
    SceneLoaderBase::OnScreenObscured().Add(Action([&] { ++obscured; }));
    std::vector<std::string> screens;
    AnalyticsManager::ResetForTests();
    // Analytics events leave the game on phones only.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    AnalyticsManager::OnLogEvent() += AnalyticsManager::LogEventHandler::Listener(
        [&](const std::string& name, const AnalyticsFields& f) {
            if (name != "LogScreen") return;
            const AnalyticsValue* message = f.Find("message");
            // An event without the field is recorded as an empty text, so it still shows up in the
            // comparison instead of being dropped.
            screens.push_back(message ? ToString(*message) : "");
        });

    std::shared_ptr<TransitionHandler> handler;
    switch (c.kind) {
        case Kind::Fade:
            handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0.25f);
            break;
        case Kind::ViaEmpty:
            handler = SceneLoaderBase::SwitchViaEmpty("Main_Grid");
            break;
        case Kind::Simulated:
            handler =
                SceneLoaderBase::SimulateTransition("menu", Action([&] { ++changed; }), 0.25f);
            break;
    }
    ASSERT_NE(handler, nullptr);
    // Both flags are already set when the call returns, before any frame has run, so input and
    // further requests are held off from the start.
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_TRUE(KeyListener::sceneLoading());

    // The offer is asked once the screen is dark, so frames run until then, at most 120 or two
    // seconds. The 30 frames after that show that the wait does not end by itself.
    if (c.adOnScreen) {
        // Dark, the offer's ad is up and the transition waits for it.
        for (int i = 0; i < 120 && ad->asked == 0; ++i) engine().Step();
        ASSERT_EQ(ad->asked, 1);
        engine().RunFrames(30);
        EXPECT_FALSE(handler->loading_started());
        EXPECT_TRUE(handler->waiting_for_ads());
        FullScreenAdVisibility::Set(false);
        // A second "closed" must not start the load again.
        FullScreenAdVisibility::Set(true);
        FullScreenAdVisibility::Set(false);
        // No frame runs between the close and this check: the load is started by the visibility
        // change itself.
        EXPECT_TRUE(handler->loading_started());
    }
    ASSERT_TRUE(RunToVisible());
    EXPECT_TRUE(handler->completed());
    EXPECT_FALSE(KeyListener::sceneLoading());
    EXPECT_EQ(obscured, 1);
    EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
    // A simulated transition runs the caller's action in the dark and leaves the scene as it is,
    // so the change is counted instead of looking for a new scene.
    if (c.kind == Kind::Simulated) {
        EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene");
        EXPECT_EQ(changed, 1);
        // The simulated screen is logged as a screen view of its own.
        EXPECT_EQ(screens, std::vector<std::string>{"menu"});
    } else {
        EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
        ASSERT_FALSE(progress.empty());
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    }
    // Holds for the three kinds of loadable: one finished by itself, the other two were disposed,
    // which also marks them done.
    if (loadable) {
        EXPECT_TRUE(loadable->isDone());
    }
    // Exactly 5 steps mean that the routine was driven to its end once and not started again.
    if (c.work == Work::Succeeds) {
        EXPECT_EQ(loadable->step_, 5);
    }
    if (c.work == Work::Throws) {
        // Logged once and given up, not retried every frame.
        EXPECT_TRUE(loadable->disposed);
        size_t lines = 0;
        // The comparison adds 1 for a matching line and 0 otherwise. A loader that retried the
        // broken loadable each frame would give a count far above 1.
        for (const auto& line : log().Lines())
            lines += line.text == "Loadable runtime_error - download broke";
        EXPECT_EQ(lines, 1u);
    }
    if (c.work == Work::Never) {
        EXPECT_TRUE(loadable->disposed);
        EXPECT_TRUE(log().Contains(LogType::Warning,
                                   "Kelda SceneLoader ► Loadable table did not finish within 2 s; "
                                   "the transition goes on without it"));
    }
    // Settled loadables must leave the list whatever their outcome, or the next transition would
    // wait for them again.
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());
    // The loader is usable again.
    EXPECT_NE(SceneLoaderBase::SimulateTransition(Action(), Action(), 0), nullptr);
    AnalyticsManager::ResetForTests();
}

// Three kinds of transition with five situations each make 15 rows. ViaEmptyAdOnScreen has no
// loadable, so it covers the wait for an ad without any work behind it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTable,
    testing::Values(Case{"FadeNoWork", Kind::Fade, Work::None, false},
                    Case{"FadeLoadable", Kind::Fade, Work::Succeeds, false},
                    Case{"FadeLoadableThrows", Kind::Fade, Work::Throws, false},
                    Case{"FadeLoadableNeverEnds", Kind::Fade, Work::Never, false},
                    Case{"FadeAdOnScreen", Kind::Fade, Work::Succeeds, true},
                    Case{"ViaEmptyNoWork", Kind::ViaEmpty, Work::None, false},
                    Case{"ViaEmptyLoadable", Kind::ViaEmpty, Work::Succeeds, false},
                    Case{"ViaEmptyLoadableThrows", Kind::ViaEmpty, Work::Throws, false},
                    Case{"ViaEmptyLoadableNeverEnds", Kind::ViaEmpty, Work::Never, false},
                    Case{"ViaEmptyAdOnScreen", Kind::ViaEmpty, Work::None, true},
                    Case{"SimulatedNoWork", Kind::Simulated, Work::None, false},
                    Case{"SimulatedLoadable", Kind::Simulated, Work::Succeeds, false},
                    Case{"SimulatedLoadableThrows", Kind::Simulated, Work::Throws, false},
                    Case{"SimulatedLoadableNeverEnds", Kind::Simulated, Work::Never, false},
                    Case{"SimulatedAdOnScreen", Kind::Simulated, Work::Succeeds, true}),
    CaseName);

// --- Full-screen ads ---

TEST_F(SceneLoaderTest, AnAdThatNeverReportsItsCloseIsWaitedForOnlyUpToTheTimeout) {
    StartIn("InitScene");
    // The ad of this test is never closed, so only the timeout can end the wait.
    TransitionHandler::set_ads_wait_timeout(3.0f);
    auto ad = std::make_shared<AdOffer>();
    SceneLoaderBase::AddOffer(ad);
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0.1f);
    // 60 frames are 1 s. The fade takes 0.1 s of it, which leaves about 0.9 s of waiting, still
    // below the 3 s limit.
    engine().RunFrames(60);  // dark, ad up: about 0.9 s
    EXPECT_TRUE(handler->waiting_for_ads());
    EXPECT_FALSE(handler->loading_started());
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "Kelda SceneLoader ► The full-screen ad did not report its close "
                               "within 3 s; the transition goes on"));
}

TEST_F(SceneLoaderTest, SimulationWithAnAdAlreadyOnScreenDoesNotShowAnotherAndGoesOn) {
    StartIn("InitScene");
    // Set before the transition begins. The second action, which would show an ad, must then not
    // be called, and the transition ends although this visibility is never cleared.
    FullScreenAdVisibility::Set(true);
    int shown = 0;
    auto handler = SceneLoaderBase::SimulateTransition(Action(), Action([&] { ++shown; }), 0.1f);
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(handler->completed());
}

TEST_F(SceneLoaderTest, SimulationShowsTheAdAndWaitsForItToClose) {
    StartIn("InitScene");
    int shown = 0;
    auto handler = SceneLoaderBase::SimulateTransition(Action(), Action([&] {
                                                           ++shown;
                                                           FullScreenAdVisibility::Set(true);
                                                       }),
                                                       0.1f);
    // Half a second, well past the fade of 0.1 s, so the action has shown the ad and the
    // transition is held by it.
    engine().RunFrames(30);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(handler->completed());
    FullScreenAdVisibility::Set(false);
    ASSERT_TRUE(RunToVisible());
    EXPECT_TRUE(handler->completed());
}

// --- Start-up and dead ends ---

// The settings' built-in values: a content folder without a settings file.
class BuiltInSettingsTest : public SceneLoaderTest {
protected:
    // The base fixture is already built when this runs. The content root moves to an empty folder
    // first and the settings are dropped after that, so the next Get() finds no file and uses the
    // built-in values.
    BuiltInSettingsTest() {
        // The process id and the test name keep tests that run side by side out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("ww_scene_settings_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        previous_ = Platform::Resources::contentRoot();
        Platform::Resources::SetContentRoot(dir_.string());
        KeldaSettings::ResetForTests();
    }
    // The same order as in the constructor: first the old root, then the reset, so the settings
    // are not read again from the folder about to be removed.
    ~BuiltInSettingsTest() override {
        Platform::Resources::SetContentRoot(previous_);
        KeldaSettings::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::string previous_;
};

TEST_F(SceneLoaderTest, StartUpInTheZeroSceneSwitchesToTheFirstScene) {
    // Startup() comes before the scene load, so the loader is in place when "InitScene" arrives
    // and can begin the switch in the very next frame.
    SceneLoaderBase::Startup();
    SceneManager::LoadScene("InitScene");
    engine().Step();
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

TEST_F(BuiltInSettingsTest, AFirstSceneMissingFromTheBuildFallsBackToTheGamesOwnWithAnError) {
    // The settings' built-in first scene is "MainMenu", which this build does not have.
    ASSERT_EQ(KeldaSettings::Get().first_scene_name, "MainMenu");
    SceneLoaderBase::SetFallbackFirstScene("Main_Grid");
    SceneLoaderBase::Startup();
    SceneManager::LoadScene("InitScene");
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Kelda SceneLoader ► First scene MainMenu is not in "
                               "the build; starting Main_Grid."));
}

TEST_F(BuiltInSettingsTest, TargetAndFirstSceneBothMissingEndVisibleWithRetryAndQuit) {
    StartIn("InitScene");
    auto handler = SceneLoaderBase::SwitchToScene("Nowhere", 0.1f);
    // A target missing from the build is not refused at once. The transition starts, and the dead
    // end is found on the way, which is why it has to be brought back to a visible screen.
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(RunToVisible());
    EXPECT_TRUE(
        log().Contains(LogType::Error, "Kelda SceneLoader ► First scene MainMenu are not found."));
    // With no scene to go to, the old one stays loaded, and the player sees it again with the
    // notice on top.
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene");
    EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
    // The notice is up, above the fade, with its two ways out.
    WarningPanel* notice = WarningPanel::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->imageShown());
    EXPECT_TRUE(notice->acceptShown());
    EXPECT_TRUE(notice->cancelShown());
    EXPECT_EQ(notice->acceptText(), "Retry");
    EXPECT_EQ(notice->cancelText(), "Quit");
    // The loader is idle: a later switch is taken.
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    auto next = SceneLoaderBase::SwitchToScene("Main_Grid", 0.1f);
    EXPECT_NE(next, nullptr);
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
}

TEST_F(BuiltInSettingsTest, TheNoticesRetrySwitchesAgainAndItsQuitQuits) {
    StartIn("InitScene");
    SceneLoaderBase::SwitchToScene("Nowhere", 0);
    ASSERT_TRUE(RunToVisible());
    WarningPanel* notice = WarningPanel::Current();
    ASSERT_NE(notice, nullptr);
    // The fallback is set while the notice is up. Retry asks for "Nowhere" again, finds neither it
    // nor "MainMenu", and this time ends in "Main_Grid".
    SceneLoaderBase::SetFallbackFirstScene("Main_Grid");
    notice->PressAccept();
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");

    SceneLoaderBase::SwitchToScene("Nowhere", 0);
    // Cleared after the request but before any frame. The fallback is looked up when the missing
    // scene is handled, so this switch finds none and ends at the notice.
    SceneLoaderBase::SetFallbackFirstScene("");
    ASSERT_TRUE(RunToVisible());
    ASSERT_NE(WarningPanel::Current(), nullptr);
    WarningPanel::Current()->PressCancel();
    EXPECT_TRUE(Platform::Application::quitRequested());
}

TEST_F(BuiltInSettingsTest, TheDeadEndNoticeSpeaksTheCurrentLanguage) {
    struct Row {
        int32_t language;
        const char *message, *retry, *quit;
    };
    const Row rows[] = {
        {FrameworkTexts::kRussian, "Нет подключения к интернету", "Повторить", "Выйти"},
        {FrameworkTexts::kEnglish, "No internet connection", "Retry", "Quit"},
    };
    StartIn("InitScene");
    for (const Row& row : rows) {
        // The query is asked when a text is needed, so replacing it before the switch is enough to
        // turn the next notice to the row's language.
        FrameworkTexts::SetLanguageQuery([&] { return row.language; });
        SceneLoaderBase::SwitchToScene("Nowhere", 0);
        ASSERT_TRUE(RunToVisible());
        WarningPanel* notice = WarningPanel::Current();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->message(), row.message);
        EXPECT_EQ(notice->acceptText(), row.retry);
        EXPECT_EQ(notice->cancelText(), row.quit);
        // Takes the notice down so that the next round checks a newly shown one and not this one.
        notice->Hide();
    }
}

// --- Refusals ---

TEST_F(SceneLoaderTest, ASecondRequestIsRefusedAndGetsNoHandleOnTheRunningOne) {
    StartIn("InitScene");
    auto first = SceneLoaderBase::SwitchToScene("Main_Grid", 0.1f);
    ASSERT_NE(first, nullptr);
    // No frame has run since the first request. The refusal therefore depends on the loader being
    // busy from the moment a request is taken, not on how far the transition has come.
    auto second = SceneLoaderBase::SwitchToScene("Main_Grid", 0.1f);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(
        log().Contains(LogType::Error,
                       "Kelda SceneLoader ► There is still a transition to the scene, so the "
                       "next transition is impossible!"));
    // The refused request must not replace or disturb the running transition.
    EXPECT_EQ(SceneLoaderBase::GetTransitionHandler(), first);
}

TEST_F(SceneLoaderTest, EmptyOrNoneTargetsAndReusedHandlersAreRefused) {
    StartIn("InitScene");
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("", 0), nullptr);
    // The word "None" as a scene name is treated like an empty one.
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("None", 0), nullptr);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "Kelda SceneLoader ► Switch to Null scene is impossible!"));
    // A refusal leaves the loader idle, so the valid request that follows is taken.
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0);
    ASSERT_TRUE(RunToVisible());
    // A handler serves one transition. Once completed it cannot be applied again, and a new one
    // has to be requested.
    EXPECT_EQ(SceneLoaderBase::ApplyTransition(handler), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Kelda SceneLoader ► The current transition is "
                               "considered completed and cannot be reused."));
}

TEST_F(SceneLoaderTest, HeldActivationStaysDarkAfterFullProgressUntilAllowed) {
    StartIn("InitScene");
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0);
    // Called before the first frame, so the hold is in place before the scene load can finish.
    handler->AllowSceneActivation(false);
    // 30 frames are more than the switch without a fade needs, so it is the hold that keeps
    // "InitScene" current and the screen fully dark.
    engine().RunFrames(30);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene");
    EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1.0f);
    handler->AllowSceneActivation();
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
}

TEST_F(SceneLoaderTest, AMinimumDarkPhaseIsKeptInRealTime) {
    StartIn("InitScene");
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0);
    // Sets a minimum time for the dark phase, here 2 s or 120 frames, although there is no fade
    // and nothing to wait for.
    handler->AnimationDuration(2.0f);
    int frames = 0;
    // The frame bound ends the loop if the loader never becomes idle; the upper check below then
    // fails.
    while (SceneLoaderBase::IsLoadingLevel() && frames < 1000) {
        engine().Step();
        ++frames;
    }
    // 2 s at 60 frames a second, give or take the frames of the start and the scene load.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 130);
}

TEST_F(SceneLoaderTest, ViaEmptyProgressRunsThroughTheUnloadThenFromSixTenths) {
    StartIn("InitScene");
    SceneLoaderBase::SwitchViaEmpty("Main_Grid");
    ASSERT_TRUE(RunToVisible());
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Reports fall into two bands: up to 0.5 for the unload, and from 0.6 for the load. The first
    // value of 0.6 or more switches the check for good, so both a value such as 0.55 and a later
    // drop below 0.6 fail.
    bool sawSecondHalf = false;
    for (float p : progress) {
        if (p >= 0.6f) sawSecondHalf = true;
        if (sawSecondHalf) {
            EXPECT_GE(p, 0.6f);
        } else {
            EXPECT_LE(p, 0.5f);
        }
    }
    // Without this the test would also pass if the progress never left the first band.
    EXPECT_TRUE(sawSecondHalf);
}

TEST_F(SceneLoaderTest, TheResourcePhaseShowsTheByteCounterAndClimbsThroughEveryLoadable) {
    StartIn("InitScene");
    // Three loadables: each third of the bar is one of them, so the progress climbs past two
    // thirds without ever falling back before the scene load reports.
    for (const char* id : {"a", "b", "c"})
        SceneLoaderBase::AddLoadable(
            std::make_shared<FakeLoadable>(id, FakeLoadable::Kind::Succeeds, 20));
    // The resource phase's reports: those made while the loadables are listed.
    std::vector<float> phase;
    SceneLoaderBase::AddOnLoadProgressChange(
        [&](float p) {
            // The scene load reports on the same event and starts low again, so its values are
            // left out by looking at the list, which is empty once the loadables have settled.
            if (!SceneLoaderBase::loadables().empty()) phase.push_back(p);
        },
        &phase);
    SceneLoaderBase::SwitchToScene("Main_Grid", 0);
    bool sawCounter = false;
    // Three loadables of 20 frames need about 60 frames, so 200 leave room for the scene load.
    for (int i = 0; i < 200 && SceneLoaderBase::IsLoadingLevel(); ++i) {
        engine().Step();
        // The message does not exist in every frame, so the result is collected with |= and kept
        // once the counter has been seen.
        if (ServiceMessage* m = ServiceMessage::Current())
            sawCounter |= m->text().find("/2 Mb Please wait, the update is downloading.") !=
                          std::string::npos;
    }
    EXPECT_TRUE(sawCounter);
    ASSERT_FALSE(phase.empty());
    float highest = 0;
    for (size_t i = 1; i < phase.size(); ++i) {
        // Equal neighbours are allowed, since a frame may report the same value twice; a step back
        // is not.
        EXPECT_GE(phase[i], phase[i - 1]) << "step " << i;
        highest = std::max(highest, phase[i]);
    }
    // Two of three finished loadables make 0.667, just above this bound. A bar that started again
    // with each loadable would fail the check for falling values.
    EXPECT_GT(highest, 0.66f);
    EXPECT_EQ(ServiceMessage::Current(), nullptr);
}

TEST_F(SceneLoaderTest, WithoutAFadeTheScreenDarkensAndLightensInOneStepEachAndCallbacksRun) {
    StartIn("InitScene");
    int obscured = 0;
    SceneLoaderBase::OnScreenObscured().Add(Action([&] { ++obscured; }));
    // The 0.5 s is passed on purpose: with TransitionMethod::None both fade durations must come
    // out as 0 all the same.
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", TransitionMethod::None, 0.5f);
    ASSERT_NE(handler, nullptr);
    EXPECT_FLOAT_EQ(handler->fade_in_duration, 0.0f);
    EXPECT_FLOAT_EQ(handler->fade_out_duration, 0.0f);
    engine().Step();  // the preparation's frame: dark at once
    EXPECT_EQ(obscured, 1);
    EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1.0f);
    // 20 frames are a third of a second, too few for a hidden fade of 0.5 s.
    ASSERT_TRUE(RunToVisible(20));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
}

// The services that follow transitions (the audio engine) hear them through the core's events:
// the switch running, the screen dark, and the load's progress.
TEST_F(SceneLoaderTest, TransitionsAreRaisedThroughTheCoresTransitionEvents) {
    StartIn("InitScene");
    int obscured = 0;
    bool loadingWhenObscured = false;
    std::vector<float> seen;
    // The listeners are kept in named objects because the same ones are handed to -= later on.
    // Their numbers tell apart two listeners of one owner.
    const SafeEvent<void()>::Listener onObscured(this, 1, [&] {
        ++obscured;
        loadingWhenObscured = SceneTransitionEvents::IsLoadingLevel();
    });
    const SafeEvent<void(float)>::Listener onProgress(this, 2, [&](float p) { seen.push_back(p); });
    SceneTransitionEvents::OnScreenObscured() += onObscured;
    SceneTransitionEvents::OnLoadProgressChange() += onProgress;
    auto handler = SceneLoaderBase::SwitchToScene("Main_Grid", 0.1f);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(SceneTransitionEvents::IsLoadingLevel());
    // The result is stored and the listeners are removed before the ASSERT. A failed ASSERT
    // returns at once and would leave listeners that refer to dead local variables.
    const bool visible = RunToVisible();
    SceneTransitionEvents::OnScreenObscured() -= onObscured;
    SceneTransitionEvents::OnLoadProgressChange() -= onProgress;
    ASSERT_TRUE(visible);
    EXPECT_EQ(obscured, 1);
    EXPECT_TRUE(loadingWhenObscured);
    // The loader's own event and the core's event must give the same values in the same order.
    EXPECT_EQ(seen, progress);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_FALSE(SceneTransitionEvents::IsLoadingLevel());
}

TEST_F(SceneLoaderTest, GoToSceneButtonClearsTheAnalyticsModeOnlyWhenAskedAndSwitches) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        StartIn("InitScene");
        // Set again in each round, so the round that resets the mode does not depend on the one
        // that keeps it.
        AnalyticsManager::game_mode = 3;
        auto* button = Platform::GameObject::Create("go")->AddComponent<GoToSceneButton>();
        button->safeTarget = "Main_Grid";
        button->resetGameMode = reset;
        Platform::PointerEventData click;
        button->OnPointerClick(click);
        // Checked right after the click, before a frame runs: the mode is cleared at once and does
        // not wait for the new scene.
        EXPECT_EQ(AnalyticsManager::game_mode, reset ? 0 : 3);
        ASSERT_TRUE(RunToVisible());
        EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    }
    // game_mode is static and would otherwise carry over into the next test.
    AnalyticsManager::game_mode = 0;
}

// --- Offers ---

class PriorityOffer : public ISceneOffer {
public:
    PriorityOffer(int32_t p, std::vector<int32_t>* asked, OfferReply reply = OfferReply::Skipped)
        : p_(p), asked_(asked), reply_(reply) {}
    int32_t priority() const override { return p_; }
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return valid; }
    OfferReply TryShow(const std::string&, const std::string&) override {
        // Records the order of the questions; an offer that is not asked leaves no entry.
        asked_->push_back(p_);
        return reply_;
    }
    bool valid = true;

private:
    int32_t p_;
    std::vector<int32_t>* asked_;
    OfferReply reply_;
};

TEST_F(SceneLoaderTest, OffersAreAskedFromTheHighestPriorityAndTheFirstActingOneEndsTheCheck) {
    std::vector<int32_t> asked;
    // Added in the order -300, 80, 40, so the expected 80, 40, -300 can come only from sorting by
    // priority.
    SceneLoaderBase::AddOffer(std::make_shared<PriorityOffer>(-300, &asked));
    SceneLoaderBase::AddOffer(std::make_shared<PriorityOffer>(80, &asked));
    auto middle = std::make_shared<PriorityOffer>(40, &asked);
    SceneLoaderBase::AddOffer(middle);
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("a", "b"), OfferReply::Skipped);
    EXPECT_EQ(asked, (std::vector<int32_t>{80, 40, -300}));
    // The check also takes its first argument as the scene being left.
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "a");

    asked.clear();
    middle->valid = false;
    // The new offer has the highest priority and acts, so the check stops with it and the list of
    // asked offers holds 90 alone.
    SceneLoaderBase::AddOffer(std::make_shared<PriorityOffer>(90, &asked, OfferReply::ShowWithAds));
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("b", "c"), OfferReply::ShowWithAds);
    EXPECT_EQ(asked, (std::vector<int32_t>{90}));
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("b", "c"), OfferReply::ShowWithAds);
    // An offer stays registered after it was shown, and so does one that is not valid at the
    // moment: three from the start and one added later.
    EXPECT_EQ(SceneLoaderBase::offers().size(), 4u);
}

// --- Loadables ---

TEST_F(SceneLoaderTest, RemovingByIdentifierDisposesAndDropsEveryEntry) {
    auto a = std::make_shared<FakeLoadable>("same", FakeLoadable::Kind::Succeeds);
    auto b = std::make_shared<FakeLoadable>("same", FakeLoadable::Kind::Succeeds);
    SceneLoaderBase::AddLoadable(a);
    SceneLoaderBase::AddLoadable(b);
    // An identifier need not be unique, so the removal must go through the whole list and not stop
    // at the first match.
    SceneLoaderBase::RemoveLoadable(std::string("same"));
    EXPECT_TRUE(a->disposed);
    EXPECT_TRUE(b->disposed);
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());
    EXPECT_FALSE(SceneLoaderBase::IsResourcesAreWaiting());
}

TEST_F(SceneLoaderTest, TheCoreRegistryKeepsEarlyLoadablesForTheLoader) {
    // Start-up methods run in any order: a service may hand over its work before the loader.
    auto early = std::make_shared<FakeLoadable>("early", FakeLoadable::Kind::Succeeds);
    // False means that nobody has taken the work yet. The registry keeps it, and Startup() moves
    // it into the loader's list.
    EXPECT_FALSE(LoadableRegistry::Add(early));
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());
    SceneLoaderBase::Startup();
    EXPECT_EQ(SceneLoaderBase::FindLoadable<FakeLoadable>(), early);
    auto late = std::make_shared<FakeLoadable>("late", FakeLoadable::Kind::Succeeds);
    // With the loader started, the hand-over is direct and the call returns true.
    EXPECT_TRUE(LoadableRegistry::Add(late));
    EXPECT_EQ(SceneLoaderBase::loadables().size(), 2u);
}

// --- Texts ---

TEST(BytesToStringTest, ScalesByTheTotalWithClampedUnitsAndNoLocaleSeparators) {
    struct Row {
        double current, total;
        const char* text;
    };
    // The total picks the unit for both numbers. 1536 of 3145728 bytes is 0.0015 Mb and rounds to
    // 0, while of 3072 bytes it is 1.5 Kb. A total below 1 stays in bytes, and the largest unit is
    // Gb, so 3 * 1024 gives 3072.
    const Row rows[] = {
        {1536, 3145728, "0/3 Mb"}, {512, 1000, "512/1000 b"},
        {1536, 3072, "1.5/3 Kb"},  {0, 0, "0/0 b"},
        {5, 0.5, "5/0.5 b"},       {3 * 1099511627776.0, 4 * 1099511627776.0, "3072/4096 Gb"},
    };
    for (const Row& r : rows) EXPECT_EQ(BytesToString(r.current, r.total), r.text) << r.total;
}

TEST(LoadingPercentTest, WritesAPercentWithOneDecimal) {
    // The fraction is multiplied by 100 and keeps one decimal even when it is zero, so 0.425 gives
    // 42.5 and 1 gives 100.0.
    EXPECT_EQ(LoadingPercent::Format(0.425f), "42.5%");
    EXPECT_EQ(LoadingPercent::Format(1.0f), "100.0%");
    EXPECT_EQ(LoadingPercent::Format(0.0f), "0.0%");
}

TEST_F(SceneLoaderTest, TheWaitingTextComesFromTheTablesInBothLanguages) {
    int32_t language = FrameworkTexts::kRussian;
    // The query refers to the local variable, so assigning to it later changes the language
    // without registering anything again.
    FrameworkTexts::SetLanguageQuery([&] { return language; });
    SceneLoaderBase::AddLoadable(std::make_shared<FakeLoadable>("x", FakeLoadable::Kind::Succeeds));
    ASSERT_NE(SceneLoaderBase::LoadResourcesAction(), nullptr);
    // Without a table entry the built-in text of the language is used.
    FrameworkTexts::SetLookup([](std::string_view key, std::string_view fallback) {
        // The lookup puts a mark before the fallback it receives. The mark in the result proves
        // that the table was asked, and the text after it shows which language's built-in text was
        // passed in. The two spaces come from the mark's end and the text's own start.
        return key == "panel/update_downloading" ? std::string(" [table] ") + std::string(fallback)
                                                 : std::string(fallback);
    });
    EXPECT_EQ(
        FrameworkTexts::Get("panel/update_downloading", " Please wait, the update is downloading.",
                            " Пожалуйста, подождите, скачивается обновление."),
        " [table]  Пожалуйста, подождите, скачивается обновление.");
    language = FrameworkTexts::kEnglish;
    EXPECT_EQ(
        FrameworkTexts::Get("panel/update_downloading", " Please wait, the update is downloading.",
                            " Пожалуйста, подождите, скачивается обновление."),
        " [table]  Please wait, the update is downloading.");
}

}  // namespace
