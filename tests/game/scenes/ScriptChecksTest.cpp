// ScriptChecksTest.cpp: the answers a script's check lines get from the game and its screens,
// held and not held, and a script run against the scene that fails on a check.
#include "game/ScriptRunner.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/ScriptChecks.h"
#include "platform/ui/Canvas.h"
#include "shell/SoundManager.h"

using GameSceneTests::GameSceneFixture;
using Wordwheel::Scenes::CheckGame;

namespace {

// Adds nothing to the base fixture; its own name groups the tests below, which start from the
// headless game scene that GameSceneFixture builds.
class ScriptChecksTest : public GameSceneFixture {};

}  // namespace

TEST_F(ScriptChecksTest, AnswersFromTheLevelInPlay) {
    // Asked before Load, when no scene exists: the check must answer with a reason and not reach
    // for a missing controller. An empty answer means the check holds; any other text is why it
    // does not.
    EXPECT_EQ(CheckGame("level 1"), "there is no game controller (is the game scene loaded?)");
    Load();
    // One of the level's two words is found here, so the table meets a half-played board: "found
    // saw" holds while "found was" and "board-complete" do not.
    DragWord("saw");
    struct Case {
        const char* check;
        const char* answer;
    };
    // Most checks appear twice, once held with an empty answer and once not held with the exact
    // message, which names the real state. A text path ends at the first space, so
    // "/GameCanvas/nothing here" looks up "/GameCanvas/nothing" and expects "here". A known word
    // with a missing or unknown argument, such as "level" or "music loud", gets the full usage
    // text, whereas "coins many" gets its own message about the number. The usage text is compared
    // whole, so a change to the list of checks must be made in all three rows.
    for (const Case& c : std::initializer_list<Case>{
             {"level 1", ""},
             {"level 2", "level 1 is in play"},
             {"found saw", ""},
             {"found was", "'was' is not found; found: saw"},
             {"board-complete", "the board is not complete; found: saw"},
             {"coins 500", ""},
             {"coins 12", "the player has 500 coins"},
             {"coins many", "'many' is not a whole number"},
             {"screen game", ""},
             {"screen main", "the screen 'game' is shown"},
             {"popup none", ""},
             {"popup settings", "the top popup is 'none'"},
             {"music on", ""},
             {"music off", "music is switched on and playing"},
             {"sound on", ""},
             {"sound off", "sound effects are on"},
             {"ad none", ""},
             {"ad shown", "no full-screen ad is on screen"},
             {"ad banner", "the banner is not on screen"},
             {"scene Main_Grid", ""},
             {"scene InitScene", "the active scene is 'Main_Grid'"},
             {"loading off", ""},
             {"loading on", "no scene transition is running"},
             {"consent none", ""},
             {"consent shown", "no consent dialog is on screen"},
             {"points 0", ""},
             {"points 3", "the player has 0 points"},
             {"text /GameCanvas/game/LevelPill/text Level 1", ""},
             {"text /GameCanvas/game/LevelPill/text Level 2",
              "'/GameCanvas/game/LevelPill/text' shows 'Level 1'"},
             {"text /GameCanvas/nothing here", "there is no element '/GameCanvas/nothing'"},
             {"texts", ""},
             {"shows Level 1", ""},
             {"shows NO SUCH TEXT", "no visible text is 'NO SUCH TEXT'"},
             {"music loud",
              "unknown check 'music loud' (level N, board-complete, found WORD, coins N, points N, "
              "screen ID, popup ID|none, music on|off, sound on|off, ad shown|none|banner, finger "
              "..., language NAME, texts, shows TEXT, scene NAME, loading on|off, consent "
              "shown|none, text KEY TEXT, text /PATH TEXT, layout)"},
             {"level",
              "unknown check 'level' (level N, board-complete, found WORD, coins N, points N, "
              "screen ID, popup ID|none, music on|off, sound on|off, ad shown|none|banner, finger "
              "..., language NAME, texts, shows TEXT, scene NAME, loading on|off, consent "
              "shown|none, text KEY TEXT, text /PATH TEXT, layout)"},
             {"fly away",
              "unknown check 'fly away' (level N, board-complete, found WORD, coins N, points N, "
              "screen ID, popup ID|none, music on|off, sound on|off, ad shown|none|banner, finger "
              "..., language NAME, texts, shows TEXT, scene NAME, loading on|off, consent "
              "shown|none, text KEY TEXT, text /PATH TEXT, layout)"},
         }) {
        // The failing check is printed with the mismatch, because every row shares this one line.
        EXPECT_EQ(CheckGame(c.check), c.answer) << c.check;
    }
    // The second word fills the board, so the same check that was refused in the table now holds.
    DragWord("was");
    EXPECT_EQ(CheckGame("board-complete"), "");
    auto* sounds = Find<Orlune::SoundManager>();
    // Both switches go off, so the four sound answers turn round from the table: what held there
    // is refused here, with the message for the other state.
    sounds->SetSoundTypeOnOff(Orlune::SoundType::Music, false);
    sounds->SetSoundTypeOnOff(Orlune::SoundType::SoundEffect, false);
    EXPECT_EQ(CheckGame("music off"), "");
    EXPECT_EQ(CheckGame("music on"), "music is switched off and silent");
    EXPECT_EQ(CheckGame("sound off"), "");
    EXPECT_EQ(CheckGame("sound on"), "sound effects are off");
}

TEST_F(ScriptChecksTest, ScreenChecksWaitForTheTransitionToEnd) {
    LoadOnHome();
    EXPECT_EQ(CheckGame("screen main"), "");
    TapAt("/GameCanvas/main/Play");
    // Directly after the tap both screens are in transition, so the check is refused and names the
    // one still leaving. A script therefore cannot go on to the new screen too early.
    EXPECT_EQ(CheckGame("screen game"), "the screen 'main' is still visible");
    Settle();
    EXPECT_EQ(CheckGame("screen game"), "");
    TapAt("/GameCanvas/game/Settings");
    // No settling is needed here: a popup counts as the top one from the tap that opens it, unlike
    // a screen.
    EXPECT_EQ(CheckGame("popup settings"), "");
    EXPECT_EQ(CheckGame("popup none"), "the top popup is 'settings'");
}

TEST_F(ScriptChecksTest, AScriptStopsAtTheFirstCheckThatDoesNotHold) {
    Load();
    Wordwheel::ScriptRunner::Options options;
    // The runner knows nothing of the game; this callback is its way to the answers, and an empty
    // string lets the script go on.
    options.check = [](const std::string& c) { return CheckGame(c); };
    Wordwheel::ScriptRunner script(options);
    std::string error;
    ASSERT_TRUE(
        script.Load("check level 1\nwait 2 frames\ncheck board-complete\ncheck level 1\n", error))
        << error;
    ASSERT_TRUE(script.Start(engine()));
    // The limit of ten frames leaves room for the two-frame wait, yet ends the loop if the script
    // never finishes.
    for (int i = 0; i < 10 && !script.finished(); ++i) engine().Step();
    ASSERT_TRUE(script.failed());
    // The error is built from the line number, the check as written and the answer of CheckGame.
    EXPECT_EQ(script.error(),
              "line 3: check board-complete: the board is not complete; found: none");
    EXPECT_TRUE(log_.Contains(Platform::LogType::Error,
                              "Script line 3: check board-complete: the board is not complete; "
                              "found: none"));

    // Without a game that answers, a check line cannot start.
    Wordwheel::ScriptRunner blind;
    // Loading only needs lines that can be read, so it succeeds without a callback; the refusal
    // comes from Start, before any frame has run.
    ASSERT_TRUE(blind.Load("check level 1\n", error));
    EXPECT_FALSE(blind.Start(engine()));
    EXPECT_EQ(blind.error(), "line 1: check needs a scene that answers checks (the game's)");
}

namespace {
// The game screen fits phones, tablets, wide windows and a notch: the board takes a taller
// screen's height while the wheel keeps its distance from the bottom edge; and the layout
// check does catch an element pushed off the screen and two buttons laid over each other.
TEST_F(ScriptChecksTest, TheLayoutFitsEveryShapeAndTheCheckFindsCutOffsAndOverlaps) {
    Load();
    struct Shape {
        float width, height;
        float top, bottom;  // safe insets, pixels
    };
    // The order matters: 540 × 960 must come before 1080 × 2400, because the board height measured
    // on the first is the base for the second. The 1170 × 2532 entry is the one with safe insets.
    const Shape shapes[] = {{540, 960, 0, 0},       {720, 1280, 0, 0},  {1080, 2400, 0, 0},
                            {1170, 2532, 141, 102}, {1600, 2560, 0, 0}, {1000, 600, 0, 0},
                            {600, 800, 0, 0},       {900, 700, 0, 0}};
    Platform::GameObject* board = Object("Board");
    Platform::GameObject* wheel = Object("LetterWheel");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(wheel, nullptr);
    float boardAt1920 = 0;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        Platform::Screen::SetSafeInsets(s.top, s.bottom, 0, 0);
        Platform::UIRenderer::Get()->SetScreenSize({s.width, s.height});
        // The frames let the layout take up the new size and insets before anything is measured.
        engine().RunFrames(2);
        EXPECT_EQ(CheckGame("layout"), "");
        // Pixels divided by this factor give canvas units, so one expected value serves every
        // screen size.
        const float scale = Platform::GameObject::Find("/GameCanvas")
                                ->GetComponent<Platform::Canvas>()
                                ->scaleFactor();
        // The wheel stands on the safe area's bottom edge, as laid out for 1080 × 1920.
        EXPECT_NEAR(ScreenOf(wheel->transform()).y / scale - s.bottom / scale,
                    1920 - Wordwheel::Scenes::Layout::kWheelCenter.y, 0.5f);
        // 540 × 960 has the proportions of 1080 × 1920, so its board height in canvas units is the
        // reference. At 1080 × 2400 the canvas is 2400 - 1920 = 480 units taller, and the board
        // takes all of it.
        if (s.width == 540) boardAt1920 = board->transform()->rect().height;
        if (s.width == 1080 && s.height == 2400)
            EXPECT_NEAR(board->transform()->rect().height, boardAt1920 + 480, 0.5f);
    }
    // Insets and screen size are set globally, so they are put back before the checks below, which
    // count on the usual screen.
    Platform::Screen::SetSafeInsets(0, 0, 0, 0);
    Platform::UIRenderer::Get()->SetScreenSize(kScreen);
    engine().RunFrames(2);

    Platform::RectTransform* hint = Object("Hint")->transform();
    const Platform::Vector2 at = hint->anchoredPosition();
    // Moving the button 200 units sideways pushes it over the edge of the safe area; one frame
    // later the layout check must report it.
    hint->set_anchoredPosition({at.x + 200, at.y});
    engine().RunFrames(1);
    EXPECT_NE(CheckGame("layout").find("is outside the safe area"), std::string::npos)
        << CheckGame("layout");
    // The hint goes back first, so that the next answer is about the overlap and not about this
    // button again.
    hint->set_anchoredPosition(at);
    Platform::RectTransform* shuffle = Object("Shuffle")->transform();
    // The position is copied in world space, which lays one button on the other whatever their
    // parents are.
    shuffle->set_position(Object("TargetHint")->transform()->position());
    engine().RunFrames(1);
    const std::string overlap = CheckGame("layout");
    // Names and verb are looked for separately, so the test does not depend on which button the
    // message puts first.
    EXPECT_NE(overlap.find("Shuffle"), std::string::npos) << overlap;
    EXPECT_NE(overlap.find("TargetHint"), std::string::npos) << overlap;
    EXPECT_NE(overlap.find("overlaps"), std::string::npos) << overlap;
}

}  // namespace
