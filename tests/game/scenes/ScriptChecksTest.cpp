// ScriptChecksTest.cpp: the answers a script's check lines get from the game screen, held and
// not held, and a script run against the scene that fails on a check.
#include "game/ScriptRunner.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/ScriptChecks.h"

using GameSceneTests::GameSceneFixture;
using Wordwheel::Scenes::CheckGame;

namespace {

class ScriptChecksTest : public GameSceneFixture {};

}  // namespace

TEST_F(ScriptChecksTest, AnswersFromTheLevelInPlay) {
    EXPECT_EQ(CheckGame("level 1"), "there is no game controller (is the game scene loaded?)");
    Load();
    DragWord("saw");
    struct Case {
        const char* check;
        const char* answer;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"level 1", ""},
             {"level 2", "level 1 is in play"},
             {"found saw", ""},
             {"found was", "'was' is not found; found: saw"},
             {"board-complete", "the board is not complete; found: saw"},
             {"coins 500", ""},
             {"coins 12", "the player has 500 coins"},
             {"coins many", "'many' is not a whole number"},
             {"level",
              "unknown check 'level' (level N, board-complete, found WORD, coins N, finger ...)"},
             {"fly away",
              "unknown check 'fly away' (level N, board-complete, found WORD, coins N, finger "
              "...)"},
         }) {
        EXPECT_EQ(CheckGame(c.check), c.answer) << c.check;
    }
    DragWord("was");
    EXPECT_EQ(CheckGame("board-complete"), "");
}

TEST_F(ScriptChecksTest, AScriptStopsAtTheFirstCheckThatDoesNotHold) {
    Load();
    Wordwheel::ScriptRunner::Options options;
    options.check = [](const std::string& c) { return CheckGame(c); };
    Wordwheel::ScriptRunner script(options);
    std::string error;
    ASSERT_TRUE(
        script.Load("check level 1\nwait 2 frames\ncheck board-complete\ncheck level 1\n", error))
        << error;
    ASSERT_TRUE(script.Start(engine()));
    for (int i = 0; i < 10 && !script.finished(); ++i) engine().Step();
    ASSERT_TRUE(script.failed());
    EXPECT_EQ(script.error(),
              "line 3: check board-complete: the board is not complete; found: none");
    EXPECT_TRUE(log_.Contains(Platform::LogType::Error,
                              "Script line 3: check board-complete: the board is not complete; "
                              "found: none"));

    // Without a game that answers, a check line cannot start.
    Wordwheel::ScriptRunner blind;
    ASSERT_TRUE(blind.Load("check level 1\n", error));
    EXPECT_FALSE(blind.Start(engine()));
    EXPECT_EQ(blind.error(), "line 1: check needs a scene that answers checks (the game's)");
}
