// ScriptRunnerTest.cpp: scripts: the message for every kind of bad line, the frames each
// command takes, reference-to-screen mapping, and a script that drives the demo's controls
// (a click, a toggle, two drags) and takes a screenshot on the offscreen SDL backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/ScriptRunner.h"
#include "game/demo/DemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/UIRenderer.h"
#include "support/EngineFixture.h"
#include "support/SdlFixture.h"

using namespace Platform;
using Wordwheel::ScriptCommand;
using Wordwheel::ScriptRunner;

namespace {

// Compares whole messages, so a change of wording, limit or line number in the parser has to be
// repeated in this table.
TEST(ScriptParseTest, BadLinesSayWhichLineAndWhy) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"tap 10", "line 1: 'tap' needs X Y (reference units, from the top-left)"},
        {"tap 1 2 3", "line 1: 'tap' needs X Y (reference units, from the top-left)"},
        {"\n\n# a comment\nfly 1 2",
         "line 4: unknown command 'fly' (tap, press, drag, release, key, type, wait, screenshot, "
         "check, size, quit)"},
        {"size 100", "line 1: 'size' needs a width and a height in pixels: size W H"},
        {"size 10 900", "line 1: a size is whole pixels from 16 to 8192"},
        {"size 500.5 900", "line 1: a size is whole pixels from 16 to 8192"},
        {"size 500 9000", "line 1: a size is whole pixels from 16 to 8192"},
        {"tap a 10", "line 1: 'a' is not a number"},
        {"tap 10 1e999", "line 1: '1e999' is not a number"},
        {"tap 2000 10", "line 1: point 2000 10 is off the 1080 x 1920 screen"},
        {"tap 10 -1", "line 1: point 10 -1 is off the 1080 x 1920 screen"},
        {"drag 10 10", "line 1: drag with no press before it"},
        {"release 1 1", "line 1: release with no press before it"},
        {"press 1 1\npress 2 2",
         "line 2: press while the pointer is already held down (release it first)"},
        {"press 1 1\ntap 2 2", "line 2: tap while the pointer is held down (release it first)"},
        {"press 1 1\ndrag 1 2 3", "line 2: 'drag' needs points: X Y [X Y ...]"},
        {"press 1 1\nrelease 1 1\nrelease 1 1", "line 3: release with no press before it"},
        {"key", "line 1: 'key' needs one key name"},
        {"key hyper", "line 1: unknown key 'hyper'"},
        {"wait 3", "line 1: 'wait' needs a number and a unit: wait N s, or wait N frames"},
        {"wait 2 hours", "line 1: unknown unit 'hours' (use s or frames)"},
        {"wait 1.5 frames", "line 1: a number of frames is a whole number"},
        {"wait -1 s", "line 1: '-1' is not a number of zero or more"},
        {"wait 1e308 frames",
         "line 1: '1e308' frames is longer than a script may wait (at most 5184000 frames, a day "
         "at 60 frames a second)"},
        {"wait 5184001 frames",
         "line 1: '5184001' frames is longer than a script may wait (at most 5184000 frames, a "
         "day at 60 frames a second)"},
        {"wait 1e308 s",
         "line 1: '1e308' s is longer than a script may wait (at most 86400 s, a day)"},
        {"screenshot", "line 1: 'screenshot' needs a file name"},
        {"quit now", "line 1: 'quit' takes nothing after it"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.Load(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        // A failed load leaves no commands at all, even when earlier lines were good, as with the
        // valid press before a second press.
        EXPECT_TRUE(runner.commands().empty());
    }
}

TEST(ScriptParseTest, ReadsEveryCommandWithCommentsBlankLinesAndWindowsLineEnds) {
    // Mixes upper case, leading spaces, CR LF ends and a last line with no line end, all of which
    // the parser has to accept.
    const char* script =
        "# a tour\r\n"
        "\r\n"
        "TAP 540 960\r\n"
        "  press 0 0\r\n"
        "drag 10 20 30.5 40\r\n"
        "release 1080 1920\r\n"
        "key Escape\r\n"
        "key back\r\n"
        "key 7\r\n"
        "wait 0.5 s\r\n"
        "wait 12 frames\r\n"
        "screenshot shots/my picture.png  \r\n"
        "quit";
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load(script, error)) << error;
    const auto& c = runner.commands();
    // Thirteen lines less one comment and one blank line leave eleven commands.
    ASSERT_EQ(c.size(), 11u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, K::Tap);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].points, (std::vector<Vector2>{{540, 960}}));
    EXPECT_EQ(c[2].kind, K::Drag);
    // One drag holds its whole path as a list of points, and fractions are kept.
    EXPECT_EQ(c[2].points, (std::vector<Vector2>{{10, 20}, {30.5f, 40}}));
    EXPECT_EQ(c[3].kind, K::Release);
    EXPECT_EQ(c[4].key, KeyCode::Escape);
    // "Escape" and "back" are two names for the same key.
    EXPECT_EQ(c[5].key, KeyCode::Escape);
    EXPECT_EQ(c[6].key, KeyCode::Alpha7);
    EXPECT_EQ(c[7].kind, K::WaitSeconds);
    EXPECT_EQ(c[7].amount, 0.5);
    EXPECT_EQ(c[8].kind, K::WaitFrames);
    EXPECT_EQ(c[8].amount, 12);
    // The space inside the file name stays, while the two trailing spaces and the carriage return
    // are dropped.
    EXPECT_EQ(c[9].path, "shots/my picture.png");
    EXPECT_EQ(c[10].kind, K::Quit);
    EXPECT_EQ(c[10].line, 13);
}

// --- Running headless ---

class ScriptRunTest : public TestSupport::EngineFixture {
protected:
    // Runs before the base fixture is torn down and resets the static application state, which a
    // quit in one test would otherwise carry into the next.
    ~ScriptRunTest() override { Application::ResetForTests(); }

    // Steps until the script is done (or a bound is hit); returns the frames stepped.
    int RunToEnd(ScriptRunner& runner, int bound = 1000) {
        // The conditions are checked before each step, so a script that is already finished takes
        // 0 frames. A script that never ends returns the bound, which makes a frame count
        // comparison fail instead of hanging the run.
        int frames = 0;
        while (!runner.finished() && !engine().quitRequested() && frames < bound) {
            engine().Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ScriptRunTest, ReferencePointsMapToScreenPixelsWithYUp) {
    ScriptRunner runner;
    // Half the 1080 x 1920 reference size, so every length halves and y is flipped: reference
    // (540, 480) becomes x 270 and y 960 - 240 = 720.
    UIRenderer::Get()->SetScreenSize({540, 960});
    EXPECT_EQ(runner.ToScreen({0, 0}), Vector2(0, 960));
    EXPECT_EQ(runner.ToScreen({1080, 1920}), Vector2(540, 0));
    EXPECT_EQ(runner.ToScreen({540, 480}), Vector2(270, 720));
}

// Other shapes: x spans the play area (the safe area, at most 9:16, centred), y goes down from
// its top at the same scale; screen to reference is the way back.
TEST_F(ScriptRunTest, ReferencePointsOnOtherShapesFollowThePlayArea) {
    struct Case {
        const char* name;
        Vector2 screen;
        Rect safe;
        Vector2 reference, pixels;
    };
    // In the 1000 x 600 window, 9:16 of the height gives a play area 600 * 9 / 16 = 337.5 wide,
    // centred from 331.25 to 668.75. With the notch, the safe area starts at 102 and is 2289 high,
    // so its top edge, reference y 0, is at pixel 102 + 2289 = 2391.
    const Case cases[] = {
        {"tall phone", {1080, 2400}, {0, 0, 1080, 2400}, {540, 1180}, {540, 2400 - 1180}},
        {"wide window", {1000, 600}, {0, 0, 1000, 600}, {0, 0}, {331.25f, 600}},
        {"wide window, far corner", {1000, 600}, {0, 0, 1000, 600}, {1080, 1920}, {668.75f, 0}},
        {"notch", {1170, 2532}, {0, 102, 1170, 2289}, {1080, 0}, {1170, 2391}},
    };
    for (const Case& c : cases) {
        const Vector2 p =
            ScriptRunner::ReferenceToScreen(c.reference, c.screen, c.safe, {1080, 1920});
        EXPECT_NEAR(p.x, c.pixels.x, 1e-2f) << c.name;
        EXPECT_NEAR(p.y, c.pixels.y, 1e-2f) << c.name;
        // Feeds the computed point back rather than the expected pixels, so the two functions are
        // checked as inverses of each other.
        const Vector2 back = ScriptRunner::ScreenToReference(p, c.screen, c.safe, {1080, 1920});
        EXPECT_NEAR(back.x, c.reference.x, 1e-2f) << c.name;
        EXPECT_NEAR(back.y, c.reference.y, 1e-2f) << c.name;
    }
}

// `size` resizes through the program's hook and the next command sees the new screen; without
// a hook the script fails before it runs.
TEST_F(ScriptRunTest, SizeChangesTheScreenMidRun) {
    std::vector<Vector2> sizes;
    ScriptRunner::Options options;
    // Records each request and applies it to the renderer at once, so the check command that
    // follows reads the new size.
    options.resize = [&](int w, int h) {
        sizes.push_back({static_cast<float>(w), static_cast<float>(h)});
        UIRenderer::Get()->SetScreenSize(sizes.back());
        return true;
    };
    // An empty result means the check holds; otherwise the hook returns the size it found, such as
    // "1000x600".
    options.check = [](const std::string& what) {
        const Vector2 s = UIRenderer::Get()->screenSize();
        const std::string now = std::to_string(int(s.x)) + "x" + std::to_string(int(s.y));
        return what == now ? std::string() : now;
    };
    ScriptRunner runner(options);
    std::string error;
    ASSERT_TRUE(
        runner.Load("size 1000 600\ncheck 1000x600\nsize 1080 2400\ncheck 1080x2400", error))
        << error;
    ASSERT_TRUE(runner.Start(engine()));
    RunToEnd(runner);
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(sizes, (std::vector<Vector2>{{1000, 600}, {1080, 2400}}));

    // Loading accepts the size command because the hooks matter only at the start. Start then
    // looks through the whole script and refuses it, although a valid wait comes first.
    ScriptRunner bare;
    ASSERT_TRUE(bare.Load("wait 1 frames\nsize 100 100", error));
    EXPECT_FALSE(bare.Start(engine()));
    EXPECT_EQ(bare.error(), "line 2: size needs a backend whose screen can change size");
    // Puts the renderer back to 540 x 960 instead of leaving it at the 1080 x 2400 the script
    // ended with.
    UIRenderer::Get()->SetScreenSize({540, 960});
}

TEST_F(ScriptRunTest, CommandsTakeTheFramesTheySay) {
    struct Case {
        const char* script;
        int frames;  // frames stepped until the script is finished
    };
    // Commands that send input do not share a frame: two taps take 2 + 2 frames, and the drag
    // script takes 1 for the press, 10 for the moves and 1 for the release. Waits of zero use no
    // frame, so both finish within the first one.
    const Case cases[] = {
        {"wait 10 frames", 11},  // the first command runs at the end of frame 1
        {"wait 1 s", 61},        // 60 frames of 1/60 s on the headless clock
        {"tap 1 1", 2},          // down, then up a frame later
        {"tap 1 1\ntap 1 1", 4},
        {"key enter", 2},
        {"press 0 0\ndrag 400 0\nrelease 400 0", 12},  // 400 units in 10 steps of 40
        {"wait 0 s\nwait 0 frames", 1},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(c.script, error)) << error;
        ASSERT_TRUE(runner.Start(engine()));
        EXPECT_EQ(RunToEnd(runner), c.frames) << c.script;
        EXPECT_FALSE(runner.failed()) << runner.error();
    }
}

// The path turns a corner, from (0, 960) across to (200, 960) and then down to (200, 1040), to
// show that the pointer follows each leg rather than cutting across.
TEST_F(ScriptRunTest, DragMovesThePointerAFrameAtATimeAlongThePath) {
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load("press 0 960\ndrag 200 960 200 1040\nrelease 200 1040", error))
        << error;
    ASSERT_TRUE(runner.Start(engine()));
    std::vector<PointerInput> seen;
    while (!runner.finished()) {
        engine().Step();
        for (const PointerInput& p : Input::pointerEvents()) seen.push_back(p);
    }
    // The release sent as the script finishes appears in the input only a frame later, so one more
    // step is needed to collect it.
    engine().Step();
    for (const PointerInput& p : Input::pointerEvents()) seen.push_back(p);
    // Down, five steps of 40 to x 200, two to y 1040, up: seen a frame after each was sent.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.front().kind, PointerEventKind::Down);
    EXPECT_EQ(seen.front().position, runner.ToScreen({0, 960}));
    EXPECT_EQ(seen[1].position, runner.ToScreen({40, 960}));
    // The fifth move lands exactly on the corner, 5 * 40 = 200, before the second leg begins.
    EXPECT_EQ(seen[5].position, runner.ToScreen({200, 960}));
    EXPECT_EQ(seen[7].position, runner.ToScreen({200, 1040}));
    EXPECT_EQ(seen.back().kind, PointerEventKind::Up);
    // The bounds leave out the first and last events, which are the down and the up.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].kind, PointerEventKind::Move);
}

TEST_F(ScriptRunTest, QuitEndsTheRunAndRunsTheQuitHooks) {
    // Counts the quit callbacks, so that a hook run twice fails as surely as one not run.
    struct Saver : Behaviour {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto* saver = GameObject::Create("saver")->AddComponent<Saver>();
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load("wait 2 frames\nquit\ntap 1 1", error));
    ASSERT_TRUE(runner.Start(engine()));
    int frames = RunToEnd(runner);
    // The wait starts at the end of frame 1 and lasts two frames, so the quit runs in frame 3. The
    // tap after it would have added frames.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(saver->quits, 1);
}

TEST_F(ScriptRunTest, ScreenshotWithoutPicturesFailsBeforeRunning) {
    ScriptRunner runner;  // no screenshot function: the headless backend draws nothing
    std::string error;
    ASSERT_TRUE(runner.Load("tap 1 1\n\nscreenshot a.png", error));
    EXPECT_FALSE(runner.Start(engine()));
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(),
              "line 3: screenshot needs a backend that draws (--backend sdl, with --offscreen on a "
              "machine without a display)");
    EXPECT_TRUE(log().ContainsSubstring("line 3: screenshot needs a backend that draws"));
}

TEST_F(ScriptRunTest, TheLongestWaitLoadsAndAZeroOneEndsAtOnce) {
    ScriptRunner runner;
    std::string error;
    // These waits are only loaded, not run: both sit exactly on their limits, which are inclusive.
    ASSERT_TRUE(runner.Load("wait 5184000 frames\nwait 86400 s", error)) << error;
    // Loading again on the same runner replaces the long waits, as the count of 2 frames below
    // confirms.
    ASSERT_TRUE(runner.Load("wait 0 frames\ntap 1 1", error)) << error;
    ASSERT_TRUE(runner.Start(engine()));
    // The zero wait ends in frame 1 and the tap's down goes out in that same frame, with its up in
    // frame 2.
    EXPECT_EQ(RunToEnd(runner), 2);
}

// The backend writes a requested picture when it draws the next frame and only then says
// whether it could: the script waits for that, and a picture that was not written fails it.
TEST_F(ScriptRunTest, AScreenshotThatIsNotWrittenFailsTheScript) {
    for (bool writes : {true, false}) {
        SCOPED_TRACE(writes ? "written" : "not written");
        // Holds the callbacks until the render system answers them, which keeps the request and
        // its result in different frames.
        std::vector<std::function<void(bool)>> pending;
        std::vector<std::string> asked;
        ScriptRunner::Options options;
        // The script gives an absolute path, so this folder plays no part and the hook receives
        // /tmp/a.png unchanged.
        options.screenshotDir = "shots-that-are-never-made";
        options.screenshot = [&](const std::string& file, std::function<void(bool)> written) {
            asked.push_back(file);
            pending.push_back(std::move(written));
            return true;
        };
        // Answers a frame after the request, as a backend drawing the next frame does.
        const int answerer = engine().AddSystem(FramePhase::Render, [&] {
            // Calls each waiting callback once and then drops it, so a later frame cannot answer
            // the same request again.
            for (auto& written : pending) written(writes);
            pending.clear();
        });
        ScriptRunner runner(options);
        std::string error;
        ASSERT_TRUE(runner.Load("screenshot /tmp/a.png\ntap 1 1", error)) << error;
        ASSERT_TRUE(runner.Start(engine()));
        const int frames = RunToEnd(runner);
        // The system's lambda refers to locals of this loop pass, so it has to be removed before
        // they go out of scope and the engine steps again.
        engine().RemoveSystem(answerer);
        EXPECT_EQ(asked, std::vector<std::string>{"/tmp/a.png"});
        EXPECT_EQ(runner.failed(), !writes);
        if (writes) {
            // Asked at the end of frame 1, written in frame 2; then the tap's down and up.
            EXPECT_EQ(frames, 3) << "the tap runs once the picture is written";
        } else {
            EXPECT_EQ(runner.error(),
                      "line 1: cannot write the screenshot /tmp/a.png (see the log above)");
            EXPECT_TRUE(log().ContainsSubstring("Script line 1: cannot write the screenshot"));
            EXPECT_EQ(frames, 2) << "nothing runs after it";
        }
    }
}

TEST_F(ScriptRunTest, AScreenshotFolderThatCannotBeMadeFailsTheScript) {
    // The process id in the name keeps test runs going on at the same time from sharing a path.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ww-script-file-" + std::to_string(::getpid()));
    {
        // The inner block closes the file before the script runs. A folder cannot be made beneath
        // a plain file, so creating "sub" has to fail.
        std::ofstream file(dir);  // a file where the screenshot folder should be
    }
    int asked = 0;
    ScriptRunner::Options options;
    options.screenshotDir = dir.string();
    // This hook would report success at once, so a failure can come only from making the folder.
    options.screenshot = [&](const std::string&, std::function<void(bool)> written) {
        ++asked;
        written(true);
        return true;
    };
    ScriptRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.Load("screenshot sub/a.png", error)) << error;
    ASSERT_TRUE(runner.Start(engine()));
    RunToEnd(runner);
    EXPECT_TRUE(runner.failed());
    // Finding the text at position 0 checks only how the message starts, which leaves room for
    // whatever follows the folder's path.
    EXPECT_EQ(runner.error().rfind("line 1: cannot write the screenshot " +
                                       (dir / "sub" / "a.png").string() +
                                       ": cannot make the folder " + (dir / "sub").string(),
                                   0),
              0u)
        << runner.error();
    // The folder is made before the picture is requested, so when that fails the hook is not
    // called.
    EXPECT_EQ(asked, 0);
    std::filesystem::remove(dir);
}

// --- Driving the demo on the SDL backend ---

class ScriptDemoTest : public TestSupport::SdlFixture {
protected:
    ~ScriptDemoTest() override { Application::ResetForTests(); }
};

TEST_F(ScriptDemoTest, ClickToggleAndDragsReachTheDemoHandlers) {
    StartEngine(540, 960);
    Wordwheel::Demo::Register();
    SceneManager::LoadScene(Wordwheel::Demo::kSceneName);
    auto dir = std::filesystem::temp_directory_path() / ("ww-script-" + std::to_string(::getpid()));
    ScriptRunner::Options options;
    options.screenshotDir = dir.string();
    // Hands the callback on to the backend, which calls it once it knows whether the file was
    // written. The true returned here only says that the request was taken.
    options.screenshot = [this](const std::string& file, std::function<void(bool)> written) {
        backend().RequestScreenshot(file, std::move(written));
        return true;
    };
    ScriptRunner runner(options);
    namespace L = Wordwheel::Demo::Layout;
    // Gives a point at a fraction of a rectangle as script text in whole reference units. A
    // rectangle at x 100 with width 200 and fx 0.75 gives 100 + 150 = 250.
    auto at = [](Rect r, float fx, float fy) {
        return std::to_string(int(r.x + r.width * fx)) + " " +
               std::to_string(int(r.y + r.height * fy));
    };
    // Reference y grows downwards, so the scroll drag from 0.9 to 0.3 of the height moves the
    // pointer up and pulls later rows into view. The screenshot comes after all the input, so the
    // picture shows the final state, and the quit comes last.
    const std::string script =
        "wait 2 frames\n"
        "tap " +
        at(L::kButton, 0.5f, 0.5f) +
        "\n"
        "tap " +
        at(L::kToggle, 0.06f, 0.5f) +
        "\n"
        "# the slider's handle sits in the middle; pull it to about three quarters\n"
        "press " +
        at(L::kSlider, 0.5f, 0.5f) +
        "\n"
        "drag " +
        at(L::kSlider, 0.75f, 0.5f) +
        "\n"
        "release " +
        at(L::kSlider, 0.75f, 0.5f) +
        "\n"
        "press " +
        at(L::kScroll, 0.5f, 0.9f) +
        "\n"
        "drag " +
        at(L::kScroll, 0.5f, 0.3f) +
        "\n"
        "release " +
        at(L::kScroll, 0.5f, 0.3f) +
        "\n"
        "screenshot after/demo.png\n"
        "quit\n";
    std::string error;
    ASSERT_TRUE(runner.Load(script, error)) << error;
    ASSERT_TRUE(runner.Start(engine()));
    int frames = 0;
    // Waits for the quit alone, so a script that fails early runs to the 500 frame bound and is
    // then caught by the checks below.
    while (!engine().quitRequested() && frames < 500) {
        engine().Step();
        ++frames;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed()) << runner.error();

    auto* demo = Object::FindObjectOfType<Wordwheel::Demo::DemoController>();
    ASSERT_NE(demo, nullptr);
    // Exactly one click and one toggle change also show that the slider and scroll drags did not
    // set off either control.
    EXPECT_EQ(demo->clicks, 1);
    EXPECT_EQ(demo->toggleChanges, 1);
    EXPECT_TRUE(demo->toggleOn);
    EXPECT_GT(demo->sliderChanges, 0);
    // The tolerance allows for the handle not landing on exactly three quarters, since the points
    // are cut to whole units.
    EXPECT_NEAR(demo->sliderValue, 0.75f, 0.06f);
    EXPECT_GT(demo->scrollChanges, 0);
    EXPECT_LT(demo->scrollPosition.y, 1.0f);  // moved down the list from its top

    // The screenshot shows the toggle's check mark now.
    std::string file = (dir / "after" / "demo.png").string();
    // The test makes neither the folder nor "after" inside it, so the file can exist only if the
    // script run created them.
    ASSERT_TRUE(std::filesystem::exists(file));
    const SdlPicture& pic = Picture();
    // The window is half the reference size, so reference units divide by two to give picture
    // pixels. Both count y from the top, so no flip is needed. The sample lies 50 units in from
    // the toggle's corner.
    int cx = int((L::kToggle.x + 50) / 2), cy = int((L::kToggle.y + 50) / 2);
    EXPECT_TRUE(TestSupport::Near(TestSupport::Rgb::Of(pic.At(cx, cy)),
                                  TestSupport::Rgb::Of(L::kGreenColor), 2));
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptDemoTest, AScreenshotTheBackendCannotWriteFailsTheScript) {
    StartEngine(540, 960);
    Wordwheel::Demo::Register();
    SceneManager::LoadScene(Wordwheel::Demo::kSceneName);
    auto dir =
        std::filesystem::temp_directory_path() / ("ww-script-shot-" + std::to_string(::getpid()));
    // The parent folder is made here as well, so the runner's own folder step succeeds and the
    // failure has to come from the backend's write.
    std::filesystem::create_directories(dir / "taken.png");  // a folder where the file should go
    ScriptRunner::Options options;
    options.screenshotDir = dir.string();
    options.screenshot = [this](const std::string& file, std::function<void(bool)> written) {
        backend().RequestScreenshot(file, std::move(written));
        return true;
    };
    ScriptRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.Load("screenshot taken.png\nquit\n", error)) << error;
    ASSERT_TRUE(runner.Start(engine()));
    int frames = 0;
    while (!runner.finished() && !engine().quitRequested() && frames < 50) {
        engine().Step();
        ++frames;
    }
    EXPECT_TRUE(runner.failed());
    EXPECT_FALSE(engine().quitRequested()) << "the script stops at the failed screenshot";
    EXPECT_EQ(runner.error(), "line 1: cannot write the screenshot " +
                                  (dir / "taken.png").string() + " (see the log above)");
    // The script's error only points to the log, so the backend's own line naming the same file
    // has to be there.
    EXPECT_TRUE(log_.ContainsSubstring("Screenshot " + (dir / "taken.png").string() + ": "));
    std::filesystem::remove_all(dir);
}

}  // namespace
