// GameControllerTest.cpp: creation, level starts, judging, crossing words,
// completion and rewards, the level-complete popup, next level and the
// interstitial countdown.
#include "puzzle/model/GameController.h"

#include <gtest/gtest.h>

#include "puzzle/model/ControllerHarness.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

// cat across row 2 from column 1, tap down column 3 from row 2 (sharing (2,
// 3)), no at (0, 0).
std::string CrossingGrid(const std::string& id = "grid1") {
    // The letters cover all three words. The word no touches neither cat nor tap, so a test can
    // find both crossing words and still have one word open, which keeps the level in play and its
    // record readable.
    return GridLevel(id, "catpno", 5, 5,
                     {{"cat", false, 2, 1}, {"tap", true, 2, 3}, {"no", false, 0, 0}});
}

// With the default arguments the level has one target word, "ab", so a single correct selection
// completes it. Its four letters give 4 points at level number 1.
std::string List(const std::string& id, const std::string& letters = "abcd",
                 std::vector<std::string> words = {"ab"}) {
    return ListLevel(id, letters, words);
}

// Ids count from 1, so Lists(2, "a") gives a1 and a2. Saved records are found by level id, so
// tests with several categories pass different prefixes to keep the ids apart.
std::vector<std::string> Lists(int count, const std::string& prefix = "l") {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) files.push_back(List(prefix + std::to_string(i)));
    return files;
}

using ControllerCreation = ControllerTest;
using LevelStarts = ControllerTest;
using Judging = ControllerTest;
using Completion = ControllerTest;

}  // namespace

TEST_F(ControllerCreation, NewPlayerGetsStartingCoinsAndTheDictionaryArrivesLater) {
    // One category of two levels, no category coins and a one-word dictionary. The dictionary is
    // only checked at the end, because it is handed over some frames after creation.
    GameController& c = Make(PackOf({Lists(2)}, 0, "ten\n"));
    EXPECT_EQ(c.Coins(), 500);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 0);
    EXPECT_EQ(c.GamePoints(), 0);
    EXPECT_EQ(c.NumLevelsTillAdShows(), 5);
    // Take() returns the events recorded so far and starts a new list, so later checks see only
    // what happened after it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"coins 500"}));
    // GetLevelData takes zero-based pack, category and level indices, while GameLevelNumber counts
    // from 1 through the whole game. Index 1 of the first category is therefore level number 2.
    ASSERT_NE(c.GetLevelData(0, 0, 1), nullptr);
    EXPECT_EQ(c.GetLevelData(0, 0, 1)->GameLevelNumber, 2);
    EXPECT_EQ(c.CurrentActiveLevel(), nullptr);
    EXPECT_EQ(GameController::Instance(), &c);

    WaitForDictionary();
    EXPECT_FALSE(c.IsDictionaryLoading());
    EXPECT_TRUE(c.allWords()->Contains("ten"));
    EXPECT_TRUE(Saw("language 10"));  // before the first frame's updates
}

TEST_F(ControllerCreation, DestroyedWhileTheDictionaryLoads) {
    std::string big;
    // The list is this long so that the worker is still busy when the controller is destroyed; a
    // short one could be finished before the race is exercised.
    for (int i = 0; i < 200000; ++i) big += "word" + std::to_string(i) + "\n";
    GameController& c = Make(PackOf({Lists(1)}, 0, big));
    EXPECT_TRUE(c.IsDictionaryLoading());
    // The object is torn down inside this call, not at the end of a frame, so c dangles from here
    // on. The frames run afterwards would expose a hand-over that still reached for the
    // controller.
    Platform::Object::DestroyImmediate(c.gameObject());
    // The worker's thread was joined; nothing of the controller is touched
    // afterwards.
    engine().RunFrames(2);
}

TEST_F(LevelStarts, ByNumberByIndexAndOutOfRange) {
    // The middle category is empty: it takes no level numbers but keeps its index. Numbers 1 and 2
    // are a1 and a2, and 3 to 5 are b1 to b3.
    GameController& c = Make(PackOf({Lists(2, "a"), {}, Lists(3, "b")}));
    Take();
    // With nothing completed yet, the last completed number is 0, so this starts level 1, the way
    // a new player begins.
    c.StartLevel(c.LastCompletedLevelNumber() + 1, "main");
    ASSERT_NE(c.CurrentActiveLevel(), nullptr);
    EXPECT_EQ(Level().Id(), "a1");
    // The whole list is compared, so the order counts as well: the boards are set up before the
    // letter wheel, and newLevelStarted comes last, after the screen change.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"setUpListBoard", "clearGridBoard", "extraWords 0",
                                        "setUpLetterWheel", "event LevelStarted", "screen game_1",
                                        "startHintTipTimer", "newLevelStarted"}));
    // Number 4 passes a1, a2 and b1 and lands on b2, the second level of the third category.
    c.StartLevel(4, "main");
    EXPECT_EQ(Level().Id(), "b2");
    c.StartLevel(6, "main");  // no such level: nothing starts
    EXPECT_EQ(Level().Id(), "b2");
    // Starting by index goes through the category itself, so b is categoryInfos[2] although the
    // category before it has no levels. Its valid level indices are 0 to 2; index 3 starts nothing
    // and leaves b2 in play.
    PackInfo& pack = c.PackInfos()[0];
    c.StartLevel(pack, pack.categoryInfos[2], 3, "levelSelected");
    EXPECT_EQ(Level().Id(), "b2");
    c.StartLevel(pack, pack.categoryInfos[2], 0, "levelSelected");
    EXPECT_EQ(Level().Id(), "b1");
    EXPECT_NE(c.GetLevelSaveData("a1"), nullptr);  // started levels keep a record
}

TEST_F(LevelStarts, GridLevelSetsUpTheGridBoard) {
    GameController& c = Make(PackOf({{CrossingGrid()}}));
    Take();
    c.StartLevel(1, "main");
    std::vector<std::string> seen = Take();
    // An ASSERT, because the lines below index into the list and a shorter one would be read past
    // its end.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "setUpGridBoard");
    EXPECT_EQ(seen[1], "clearListBoard");
}

TEST_F(LevelStarts, UnknownLevelTypeTouchesNoBoard) {
    // Type 7 is neither a grid (0) nor a list (1). The start then skips both boards, so the first
    // event is the extra-word count, yet the words are still judged as usual.
    GameController& c =
        Make(PackOf({{R"({"id":"odd","type":7,"letters":"ab","words":[{"word":"ab"}]})"}}));
    Take();
    c.StartLevel(1, "main");
    EXPECT_EQ(Take().front(), "extraWords 0");
    EXPECT_EQ(c.OnWordSelected("ab"), SelectionVerdict::Correct);
}

// The length set at a level start drops as the letters grow: 5 for three or four letters, 3 for
// five, 2 for six and 1 from seven on.
TEST_F(LevelStarts, CountdownLengthFollowsTheLetterCount) {
    struct Case {
        std::string letters;
        int length;
    };
    // The Cyrillic word has five letters in ten bytes. It must give 3 like "abcde"; counting bytes
    // would give 1.
    const std::vector<Case> cases = {{"abc", 5},     {"abcd", 5},      {"abcde", 3}, {"abcdef", 2},
                                     {"abcdefg", 1}, {"abcdefghi", 1}, {"кошка", 3}};
    std::vector<std::string> files;
    for (size_t i = 0; i < cases.size(); ++i)
        files.push_back(List("c" + std::to_string(i), cases[i].letters));
    GameController& c = Make(PackOf({files}));
    int expectedShows = 5;
    for (size_t i = 0; i < cases.size(); ++i) {
        PackInfo& pack = c.PackInfos()[0];
        c.StartLevel(pack, pack.categoryInfos[0], static_cast<int>(i), "levelSelected");
        EXPECT_EQ(c.numLevelsTillAd, cases[i].length) << cases[i].letters;
        // Starting a level changes the length but does not restart the running count, which just
        // loses one per start. Over the seven cases it goes from 5 down to -2.
        EXPECT_EQ(c.NumLevelsTillAdShows(), --expectedShows);
    }
}

// An interstitial needs both conditions: the level is entered through PlayNextLevel, and it is at
// least the fourth. From index 2, play next enters index 3, which is level 4, and requests one;
// from index 1 it enters level 3 and does not.
TEST_F(LevelStarts, InterstitialOnlyThroughPlayNextFromLevelFour) {
    struct Case {
        const char* name;
        int from;  // level index played before (0-based), then "play next" into from
                   // + 1
        bool viaPlayNext;
        bool requested;
    };
    const Case cases[] = {
        {"play next into level 4", 2, true, true},
        {"play next into level 3", 1, true, false},
        {"level list into level 4", 2, false, false},
        {"play next into level 5", 3, true, true},
    };
    GameController& c = Make(PackOf({Lists(6)}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PackInfo& pack = c.PackInfos()[0];
        CategoryInfo& category = pack.categoryInfos[0];
        // PlayNextLevel moves on from the level in play, so the level before the target has to be
        // started first. This start comes from the level list and requests no interstitial itself.
        c.StartLevel(pack, category, k.from, "levelSelected");
        // Drops the events of the first start, so that the check for "interstitial" below judges
        // the second start alone.
        Take();
        if (k.viaPlayNext) {
            c.PlayNextLevel(*c.CurrentActiveLevel());
        } else {
            c.StartLevel(pack, category, k.from + 1, "levelSelected");
        }
        EXPECT_EQ(Level().LevelIndex, k.from + 1);
        EXPECT_EQ(Saw("interstitial"), k.requested);
        // After a request the count stands at its full length again, although it had not run out:
        // in the first case it had only gone from 5 to 4 when play next was chosen.
        if (k.requested) EXPECT_EQ(c.NumLevelsTillAdShows(), c.numLevelsTillAd);
    }
    // The length is changed by hand to a value the four-letter levels do not give, which shows
    // that OnInterstellarShown restarts the count from the current length and not from a fixed 5.
    c.numLevelsTillAd = 4;
    c.OnInterstellarShown();
    EXPECT_EQ(c.NumLevelsTillAdShows(), 4);
}

TEST_F(LevelStarts, AnalyticsFieldsAndLogLine) {
    GameController& c = Make(PackOf({Lists(1), Lists(2, "m")}));
    // Number 3 is the second level of the second category, since the first category holds only
    // number 1. The reported level_index is 2, so it counts from 1, unlike LevelIndex in the code.
    c.StartLevel(3, "main");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].first, "LevelStarted");
    const AnalyticsFields expected = {{"pack", std::string("Starter")},
                                      {"category", std::string("Cat2")},
                                      {"level_index", 2},
                                      {"level_number", 3}};
    EXPECT_EQ(analytics[0].second, expected);
    EXPECT_TRUE(log().Contains(Platform::LogType::Log,
                               "LevelStarted pack: Starter; category: Cat2; "
                               "level_index: 2; level_number: 3"));
    EXPECT_TRUE(Saw("screen game_3"));
    // SendLevelAnalytics returns the fields it sent. They depend on the level and not on the event
    // name, so the same set is expected for another event.
    EXPECT_EQ(c.SendLevelAnalytics("LevelFinished", *c.CurrentActiveLevel()), expected);
}

// The steps build on each other and must stay in order: a word is AlreadyFound only because an
// earlier step found it. The target "at" is never selected, so the level stays open throughout.
TEST_F(Judging, OrderBeforeAndAfterTheDictionary) {
    GameController& c =
        Make(PackOf({{List("j", "tacx", {"cat", "act", "at"})}}, 0, "tac\ncat\nta\n"));
    c.StartLevel(1, "main");
    struct Step {
        const char* selection;
        SelectionVerdict verdict;
        std::vector<std::string> feedback;
    };
    // "tac" is in the dictionary text but is Wrong here, because without a handed-over dictionary
    // only target words can be recognised. The target "cat" needs no dictionary. A correct word
    // also stops and restarts the hint tip timer.
    const std::vector<Step> before = {
        {"tac", SelectionVerdict::Wrong, {"mark wrong", "sound word-invalid"}},
        {"cat",
         SelectionVerdict::Correct,
         {"showWord cat", "hintButtonTip", "mark correct", "stopHintTipTimer", "startHintTipTimer",
          "sound word-correct"}},
        {"cat",
         SelectionVerdict::AlreadyFound,
         {"mark already-found", "shakeWord cat", "sound word-already-found"}},
    };
    // The worker may not have finished yet; judging before the hand-over must not
    // see it.
    ASSERT_EQ(c.allWords(), nullptr);
    // Events are emptied before each selection, so each feedback list holds the complete reaction
    // to one word, in order.
    for (const Step& s : before) {
        Take();
        EXPECT_EQ(c.OnWordSelected(s.selection), s.verdict) << s.selection;
        EXPECT_EQ(Take(), s.feedback) << s.selection;
    }
    // The level is not restarted, so the dictionary must take effect for a level already in play.
    WaitForDictionary();
    // The dictionary lookup ignores case, but extra words already found are compared by their
    // exact text. "TAC" therefore counts once and is then already found, while "tac" counts as a
    // second extra word.
    const std::vector<Step> after = {
        {"TAC", SelectionVerdict::Extra, {"extraWords 1", "mark extra", "sound word-extra"}},
        {"TAC",
         SelectionVerdict::AlreadyFound,
         {"mark already-found", "shakeExtraWords", "sound word-already-found"}},
        {"tac", SelectionVerdict::Extra, {"extraWords 2", "mark extra", "sound word-extra"}},
        {"ACT",
         SelectionVerdict::Correct,
         {"showWord act", "hintButtonTip", "mark correct", "stopHintTipTimer", "startHintTipTimer",
          "sound word-correct"}},
        {"xyz", SelectionVerdict::Wrong, {"mark wrong", "sound word-invalid"}},
    };
    for (const Step& s : after) {
        Take();
        EXPECT_EQ(c.OnWordSelected(s.selection), s.verdict) << s.selection;
        EXPECT_EQ(Take(), s.feedback) << s.selection;
    }
    // Targets and extra words share one list in the order they were found. Extra words keep the
    // spelling of the selection, while a target is stored as the level file spells it, so "ACT"
    // becomes "act".
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"cat", "TAC", "tac", "act"}));
    EXPECT_EQ(Record().extraWords, 2);
}

TEST_F(Judging, ATargetWordIsNeverAnExtraWord) {
    // Both targets are also dictionary words. Targets have to be looked up first, or "ten" would
    // be counted as an extra word and the level could not be completed with it.
    GameController& c = Make(PackOf({{List("t", "tenx", {"ten", "net"})}}, 0, "ten\nnet\n"));
    WaitForDictionary();
    c.StartLevel(1, "main");
    EXPECT_EQ(c.OnWordSelected("ten"), SelectionVerdict::Correct);
    EXPECT_EQ(Record().extraWords, 0);
}

TEST_F(Judging, ExtraWordsSurviveLeavingAndResumingALevel) {
    // The target "xx" of r1 is never selected, so r1 is left unfinished and keeps its record when
    // r2 starts.
    GameController& c = Make(PackOf({{List("r1", "tenx", {"xx"}), List("r2")}}, 0, "ten\n"));
    WaitForDictionary();
    c.StartLevel(1, "main");
    c.OnWordSelected("ten");
    c.StartLevel(2, "main");
    Take();
    // Resuming takes up the stored record: the counter is shown with 1 at once, and "ten" is still
    // known as found, so it cannot be counted twice.
    c.StartLevel(1, "main");
    EXPECT_TRUE(Saw("extraWords 1"));
    EXPECT_EQ(Record().extraWords, 1);
    EXPECT_EQ(c.OnWordSelected("ten"), SelectionVerdict::AlreadyFound);
}

TEST_F(Judging, SelectionUpdatesGoToTheStripWithThePackColour) {
    GameController& c = Make(PackOf({Lists(1)}));
    Platform::Color seen;
    // Replaces the hook to keep the colour as well as the text, since the recorded events are
    // plain strings.
    c.hooks.setSelectedLettersText = [&](const std::string& text, const Platform::Color& color) {
        events.push_back("strip " + text);
        seen = color;
    };
    // The colour is set on the controller's own pack data after creation, so the value seen later
    // can only come from the pack of the level in play.
    c.PackInfos()[0].color = Platform::Color(0.5f, 0.25f, 1.0f);
    c.StartLevel(1, "main");
    c.OnSelectedLettersUpdated("ab");
    EXPECT_TRUE(Saw("strip ab"));
    EXPECT_EQ(seen, Platform::Color(0.5f, 0.25f, 1.0f));
}

TEST_F(Judging, FindingAWordCompletesACrossingWordWhoseLastHiddenCellItFills) {
    GameController& c = Make(PackOf({{CrossingGrid()}}));
    c.StartLevel(1, "main");
    // Reveal tap's a and p: only the crossing cell (its t) stays hidden.
    Record().SetCell(3, 3, U'a');
    Record().SetCell(4, 3, U'p');
    Take();
    // Finding cat fills (2, 1), (2, 2) and (2, 3). The last of these is the t of tap, whose other
    // cells are already open, so tap has no hidden cell left and counts as found too.
    EXPECT_EQ(c.OnWordSelected("cat"), SelectionVerdict::Correct);
    std::vector<std::string> seen = Take();
    ASSERT_GE(seen.size(), 2u);
    // The crossing word is shown before the selected one, but the record below lists cat first.
    // The two orders differ, so neither can be derived from the other.
    EXPECT_EQ(seen[0], "showWord tap");
    EXPECT_EQ(seen[1], "showWord cat");
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"cat", "tap"}));
    EXPECT_EQ(Record().Cell(2, 3), U't');
    EXPECT_EQ(Record().Cell(2, 1), U'c');
}

TEST_F(Judging, AHintLetterCompletesTheWordAndItsCrossing) {
    GameController& c = Make(PackOf({{CrossingGrid()}}));
    c.StartLevel(1, "main");
    // Opens every cell of cat and tap except (2, 3), the one they share. The next hint there is
    // the last letter for both words.
    for (auto [r, col, ch] : {std::tuple{2, 1, U'c'}, {2, 2, U'a'}, {3, 3, U'a'}, {4, 3, U'p'}}) {
        Record().SetCell(r, col, ch);
    }
    Take();
    // Letter 2 of cat lies at column 1 + 2 = 3 in row 2, the shared cell. Both words are completed
    // and shown before the hint letter itself is reported.
    c.ShowLetterForHint(Word("cat"), 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"showWord cat", "showWord tap",
                                                "showLetterForHint cat 2"}));
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"cat", "tap"}));
}

TEST(GamePoints, RootOfTheLevelNumberTimesLetters) {
    struct Case {
        int level, letters, points;
    };
    const Case cases[] = {{10, 5, 15}, {1, 4, 4},  {16, 7, 28},
                          {2, 3, 3},   {3, 6, 12}, {1000, 5, 160}};
    for (const Case& k : cases) {
        // The words are left empty because only the number of letters and the level number enter
        // the result.
        LevelData level(ModelFixtures::ListLevel("p", std::string(k.letters, 'a'), {}));
        level.GameLevelNumber = k.level;
        EXPECT_EQ(GameController::CalculateGamePointsAwardedForLevel(level), k.points) << k.level;
    }
}

TEST_F(Completion, FirstCompletionPaysPointsCategoryAndExtraWords) {
    // The category's only level is also the last one in the game, so a single completion triggers
    // the points, the category coins, the extra-word coins and the last-level flag together.
    GameController& c = Make(PackOf({{List("only", "abcd", {"ab"})}}, 20, "ba\n"));
    c.SetCoins(100);
    WaitForDictionary();
    c.StartLevel(1, "main");
    // Written straight into the record to have three extra words to pay for. This has to follow
    // StartLevel, because Record() belongs to the level in play.
    Record().extraWords = 3;
    Take();
    c.OnWordSelected("ab");
    ASSERT_TRUE(c.LastLevelCompleteData().has_value());
    const LevelCompleteData& d = *c.LastLevelCompleteData();
    EXPECT_EQ(d.activeLevel, c.CurrentActiveLevel());
    EXPECT_FALSE(d.alreadyCompleted);
    EXPECT_EQ(d.oldPoints, 0);
    // Level 1 has root 1, times four letters. Coins are paid in two steps, the category first: 100
    // + 20 = 120, then one coin for each of the three extra words gives 123.
    EXPECT_EQ(d.pointsAwarded, 4);
    EXPECT_EQ(d.categoryCoins, 20);
    EXPECT_EQ(d.coinsBeforeCategory, 100);
    EXPECT_EQ(d.coinsAfterCategory, 120);
    EXPECT_EQ(d.extraWords, 3);
    EXPECT_EQ(d.coinsBeforeExtra, 120);
    EXPECT_EQ(d.coinsAfterExtra, 123);
    EXPECT_TRUE(d.isLastLevel);
    EXPECT_EQ(c.Coins(), 123);
    EXPECT_EQ(c.GamePoints(), 4);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 1);
    // The finished level is dropped from the saved records, but the active level still holds its
    // own, which the popup data relies on.
    EXPECT_EQ(c.GetLevelSaveData("only"), nullptr);
    EXPECT_TRUE(log().Contains(Platform::LogType::Log, "[GameController] Level 1 complete"));
    EXPECT_TRUE(Saw("event LevelFinished"));
    EXPECT_TRUE(c.IsLastLevelInGameCompleted());
    // The record stays readable through the completed level.
    EXPECT_EQ(d.activeLevel->levelSaveData->foundWords, (std::vector<std::string>{"ab"}));

    // Replay: nothing is paid, the extra words found again included.
    c.StartLevel(1, "levelSelected");
    // The old record is gone, so the replay starts afresh and "ba" is accepted as an extra word
    // again, yet it must not earn coins.
    c.OnWordSelected("ba");
    c.OnWordSelected("ab");
    const LevelCompleteData& again = *c.LastLevelCompleteData();
    EXPECT_TRUE(again.alreadyCompleted);
    EXPECT_EQ(again.oldPoints, 4);
    // Even the before and after balances stay 0 when nothing is paid; they do not repeat the
    // current balance of 123.
    for (int32_t v : {again.pointsAwarded, again.categoryCoins, again.coinsBeforeCategory,
                      again.coinsAfterCategory, again.extraWords, again.coinsBeforeExtra,
                      again.coinsAfterExtra}) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(c.Coins(), 123);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 1);
}

TEST_F(Completion, MultiplierAppliesAndCategoryCoinsOnlyOnItsLastLevel) {
    // The callback sets the values before the controller reads them: the player begins with 10
    // coins, as the first balance below shows.
    GameController& c = Make(PackOf({{List("m1"), List("m2")}}, 20, "ba\n"), [](GameController& g) {
        g.coinsMultiplier = 2;
        g.coinsToStart = 10;
    });
    WaitForDictionary();
    c.StartLevel(1, "main");
    c.OnWordSelected("ba");
    c.OnWordSelected("ab");
    const LevelCompleteData& first = *c.LastLevelCompleteData();
    // m1 is not the last level of its category, so the category fields stay 0. The one extra word
    // pays 1 * 2 coins, taking the balance from 10 to 12.
    EXPECT_EQ(first.categoryCoins, 0);
    EXPECT_EQ(first.coinsBeforeCategory, 0);
    EXPECT_EQ(first.extraWords, 1);
    EXPECT_EQ(first.coinsBeforeExtra, 10);
    EXPECT_EQ(first.coinsAfterExtra, 12);
    EXPECT_FALSE(first.isLastLevel);
    c.StartLevel(2, "main");
    c.OnWordSelected("ab");
    const LevelCompleteData& second = *c.LastLevelCompleteData();
    // categoryCoins keeps the amount before the multiplier, while the balance moves by 20 * 2 =
    // 40. A display of the paid amount has to use the difference or apply the multiplier.
    EXPECT_EQ(second.categoryCoins, 20);
    EXPECT_EQ(second.coinsAfterCategory - second.coinsBeforeCategory, 40);
    EXPECT_EQ(second.extraWords, 0);
    EXPECT_EQ(second.coinsBeforeExtra, 0);
}

TEST_F(Completion, PopupShowsHalfASecondLater) {
    GameController& c = Make(PackOf({Lists(2)}));
    c.StartLevel(1, "main");
    c.OnWordSelected("ab");
    EXPECT_TRUE(c.LevelCompletePopupPending());
    // The two runs end at about 0.4 and 0.6 seconds, on either side of the half second, so frame
    // steps do not decide the result.
    engine().RunFor(0.4f);
    EXPECT_TRUE(popups.empty());
    engine().RunFor(0.2f);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].pointsAwarded, 4);
    EXPECT_FALSE(c.LevelCompletePopupPending());
}

// Only an uncancelled popup with exactly one value can lead on: "play_next" starts the next level,
// and another single value does nothing. Cancelling, no output or two values go back a screen,
// even if "play_next" is among them.
TEST_F(Completion, PopupClosedChoices) {
    struct Case {
        const char* name;
        bool cancelled;
        std::optional<std::vector<std::any>> output;
        std::vector<std::string> expected;
        int levelAfter;  // game level number in play afterwards
    };
    const std::vector<Case> cases = {
        {"no output", false, std::nullopt, {"screenBack"}, 1},
        {"cancelled", true, std::vector<std::any>{std::string("play_next")}, {"screenBack"}, 1},
        {"two values",
         false,
         std::vector<std::any>{std::string("play_next"), 1},
         {"screenBack"},
         1},
        {"other value", false, std::vector<std::any>{std::string("stay")}, {}, 1},
        {"play next", false, std::vector<std::any>{std::string("play_next")}, {}, 2},
    };
    GameController& c = Make(PackOf({Lists(2)}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from level 1 again, so the case that moves on to level 2 cannot affect
        // another.
        c.StartLevel(1, "main");
        Take();
        c.OnLevelCompletePopupClosed(k.cancelled, k.output);
        std::vector<std::string> seen = Take();
        if (k.levelAfter == 2) {
            // Moving on brings all the events of a level start, so only the one that names the new
            // screen is looked for.
            EXPECT_TRUE(std::find(seen.begin(), seen.end(), "screen game_2") != seen.end());
        } else {
            EXPECT_EQ(seen, k.expected);
        }
        EXPECT_EQ(Level().GameLevelNumber, k.levelAfter);
    }
}

TEST_F(Completion, PlayNextAfterTheLastLevelGoesHome) {
    GameController& c = Make(PackOf({Lists(1)}));
    c.StartLevel(1, "main");
    c.OnWordSelected("ab");
    Take();
    // There is no next level to start, so the choice leads to the home screen and the menus are
    // refreshed there. The handler is called directly, without waiting for the popup.
    c.OnLevelCompletePopupClosed(false, std::vector<std::any>{std::string("play_next")});
    EXPECT_EQ(Take(), (std::vector<std::string>{"screenHome", "updateMenus"}));
}
