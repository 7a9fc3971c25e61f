// GameControllerHintsTest.cpp: charging, the single-hint choice, multi-hints on
// grid and list, targeted hints and GiveCoins.
#include <gtest/gtest.h>

#include "platform/services/Random.h"
#include "puzzle/model/ControllerHarness.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

using Hints = ControllerTest;

// cat across row 1 from column 0; oc down column 0 and na down column 1 from
// row 0, so both of cat's first two cells belong to crossing words; bird far
// away at row 3.
std::string CrossedGrid(const std::string& id = "crossed") {
    // Each entry gives word, down flag, start row and start column. Nine distinct cells hold
    // letters: three of cat, four of bird, and the o and n above cat; the c and a are shared with
    // oc and na. The expected indices and counts in the grid tests depend on these crossings, so
    // moving a word changes them.
    return GridLevel(
        id, "catonbird", 5, 5,
        {{"cat", false, 1, 0}, {"oc", true, 0, 0}, {"na", true, 0, 1}, {"bird", false, 3, 0}});
}

// Counts cells, not letters of words, so a crossing cell adds 1 and not 2. A list level has an
// empty grid and gives 0.
int CountHidden(const LevelSaveData& record) {
    int n = 0;
    for (const auto& row : record.characterGrid)
        for (char32_t c : row) n += c == kHiddenCell;
    return n;
}

// Sums the hinted letters of all words. Finding a word sets no flag, so the result reflects hints
// alone.
int CountFlags(const LevelSaveData& record) {
    int n = 0;
    for (const auto& [word, flags] : record.hintIndicesUsed)
        for (bool f : flags) n += f;
    return n;
}

}  // namespace

TEST_F(Hints, NotEnoughCoinsOffersThePopupOnlyWithAdvertising) {
    for (bool ads : {true, false}) {
        SCOPED_TRACE(ads);
        events.clear();
        adsEnabled = ads;
        // Nine coins is one short of the cheapest hint, which costs 10, so all three kinds must
        // refuse: no charge, no flag, no selecting mode.
        GameController& c = Make(PackOf({{ListLevel("a", "antx", {"ant"})}}),
                                 [](GameController& g) { g.coinsToStart = 9; });
        c.StartLevel(1, "main");
        Take();
        c.ShowHint();
        c.ShowMultiHint();
        c.TogglePlayerSelectingHint();
        EXPECT_EQ(c.Coins(), 9);
        EXPECT_FALSE(c.PlayerSelectingHint());
        EXPECT_EQ(CountFlags(Record()), 0);
        // One popup for each of the three refused attempts; with advertising off the same attempts
        // leave no event at all.
        const std::vector<std::string> popup(3, "popup not_enough_coins");
        EXPECT_EQ(Take(), ads ? popup : std::vector<std::string>{});
        // The loop makes a second controller, so the first is removed before the next pass begins.
        Platform::Object::DestroyImmediate(c.gameObject());
    }
}

TEST_F(Hints, HintsDoNothingWithoutALevelOrOnAFinishedBoard) {
    GameController& c =
        Make(PackOf({{ListLevel("a", "abx", {"ab"}), ListLevel("b", "abx", {"ab"})}}));
    // Drops the events raised by setup, so the later emptiness check sees only what the hint calls
    // did. No level has been started at this point.
    Take();
    c.ShowHint();
    c.ShowMultiHint();
    c.TogglePlayerSelectingHint();
    c.OnWordGridCellClicked(0, 0);
    EXPECT_EQ(c.Coins(), 500);
    EXPECT_TRUE(Take().empty());
    c.StartLevel(1, "main");
    // ab is the only word, so finding it finishes the board while the level is still the one last
    // started.
    c.OnWordSelected("ab");
    Take();
    c.ShowHint();
    c.TogglePlayerSelectingHint();
    EXPECT_EQ(c.Coins(),
              500 + 0);  // no reward here: coinsAwarded 0, no extra words
    EXPECT_TRUE(Take().empty());
}

TEST_F(Hints, SingleHintChargesAndRevealsTheEarliestLetter) {
    GameController& c = Make(PackOf({{ListLevel("a", "antbex", {"bee", "ant", "tan"})}}),
                             [](GameController& g) { g.coinsToStart = 10; });
    c.StartLevel(1, "main");
    // With its first letter already hinted, the next hidden letter of bee is at index 1, while ant
    // and tan both still start at 0. The choice goes by lowest index first and sorted order
    // second. The starting balance of 10 also shows that having exactly the price is enough.
    Record().HintFlagsFor(Word("bee"))[0] = true;
    Take();
    c.ShowHint();
    EXPECT_EQ(c.Coins(), 0);
    // ant (index 0) beats bee (index 1); ant also precedes tan in sorted order.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"coins 0", "showLetterForHint ant 0", "sound hint-used"}));
    EXPECT_TRUE(Record().FindHintFlags("ant")->at(0));
}

TEST_F(Hints, HintIndexRules) {
    GameController& c = Make(PackOf({{CrossedGrid()}}));
    c.StartLevel(1, "main");
    // The cases share one controller and run in order, so words found by one case stay found in
    // the next. None of them finishes the level, because cat is never found.
    struct Case {
        const char* name;
        void (*prepare)(ControllerTest&, GameController&);
        const char* word;
        int index;
    };
    const Case cases[] = {
        {"fresh word", [](ControllerTest&, GameController&) {}, "bird", 0},
        {"first letters revealed by crossing words",
         [](ControllerTest&, GameController& g) {
             // oc uncovers the c at (1,0) and na the a at (1,1). No hint was used on cat, yet its
             // first hidden letter is now index 2, so on a grid the visible cells count and not
             // just the flags.
             g.OnWordSelected("oc");
             g.OnWordSelected("na");
         },
         "cat", 2},
        {"found word", [](ControllerTest&, GameController& g) { g.OnWordSelected("bird"); }, "bird",
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.prepare(*this, c);
        EXPECT_EQ(c.GetHintIndex(Word(k.word)), k.index);
    }
}

TEST_F(Hints, HintIndexOnAListLevel) {
    GameController& c = Make(PackOf({{ListLevel("l", "abcx", {"abc", "cab"})}}));
    c.StartLevel(1, "main");
    LevelSaveData& r = Record();
    // A list level has no cells to look at, so the flags alone decide. With every flag set there
    // is nothing left to reveal and the index is -1, even though abc was not entered as a found
    // word.
    r.HintFlagsFor(Word("abc")) = {true, true, true};
    EXPECT_EQ(c.GetHintIndex(Word("abc")), -1);
    r.HintFlagsFor(Word("cab")) = {true, false, false};
    EXPECT_EQ(c.GetHintIndex(Word("cab")), 1);
    // A word with no flag entry is treated as wholly hidden, so the index goes back to 0.
    r.hintIndicesUsed.clear();
    EXPECT_EQ(c.GetHintIndex(Word("cab")), 0);
}

TEST_F(Hints, ASingleHintThatFinishesTheLastWordCompletesTheLevel) {
    GameController& c =
        Make(PackOf({{ListLevel("l", "abx", {"ab"}), ListLevel("m", "abx", {"ab"})}}));
    c.StartLevel(1, "main");
    // Leaves b as the only hidden letter, so the hint both completes the word and ends the level.
    Record().HintFlagsFor(Word("ab"))[0] = true;
    Take();
    c.ShowHint();
    // The order matters: the charge comes first, then the word is shown as found, then the letter,
    // then the level ends, and the sound comes last.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"coins 490", "showWord ab", "showLetterForHint ab 1",
                                        "event LevelFinished", "sound hint-used"}));
    EXPECT_EQ(c.LastCompletedLevelNumber(), 1);
    ASSERT_TRUE(c.LastLevelCompleteData());
}

TEST_F(Hints, MultiHintOnAGridRevealsTheLastHiddenCells) {
    GameController& c = Make(PackOf({{CrossedGrid(), CrossedGrid("second")}}));
    Platform::Random::InitState(7);
    c.StartLevel(1, "main");
    c.OnWordSelected("cat");
    c.OnWordSelected("bird");
    c.OnWordSelected("oc");
    // cat has already uncovered the a that na shares, so only the cell at (0,1) remains.
    EXPECT_EQ(CountHidden(Record()), 1);  // n of na
    // Asks for more letters than are left. The hint reveals what there is and still costs the full
    // 50, and the last letter completes na and with it the level.
    c.numToShowForMultiHint = 5;
    Take();
    c.ShowMultiHint();
    EXPECT_EQ(c.Coins(), 450);
    EXPECT_EQ(CountHidden(Record()), 0);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 1);
}

TEST_F(Hints, MultiHintOnAGridRevealsExactlyNLetters) {
    GameController& c = Make(PackOf({{CrossedGrid()}}));
    Platform::Random::InitState(11);
    c.StartLevel(1, "main");
    const int hidden = CountHidden(Record());
    c.numToShowForMultiHint = 3;
    c.ShowMultiHint();
    EXPECT_EQ(CountHidden(Record()), hidden - 3);
    // One flag per revealed cell: hidden falls from 9 to 6 and the flags rise from 0 to 3, so no
    // cell is drawn twice.
    EXPECT_EQ(CountFlags(Record()), 3);
    EXPECT_EQ(c.Coins(), 450);
}

TEST_F(Hints, MultiHintIsRepeatableWithTheSameSeed) {
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        events.clear();
        GameController& c = Make(PackOf({{ListLevel("l", "abcdefgh", {"abc", "defg", "hab"})}}));
        // Seeded before StartLevel, so whatever the start of a level draws is repeated too, and
        // the hint begins from the same generator state in both runs.
        Platform::Random::InitState(1234);
        c.StartLevel(1, "main");
        c.numToShowForMultiHint = 4;
        Take();
        c.ShowMultiHint();
        // Keeps only the events that begin with the letter prefix, in the order shown, so the
        // comparison covers both the choice of letters and their sequence.
        for (const std::string& e : Take())
            if (e.rfind("showLetterForHint", 0) == 0) run.push_back(e);
        Platform::Object::DestroyImmediate(c.gameObject());
    }
    EXPECT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(Hints, MultiHintOnAListWithFewerHiddenLettersRevealsAllAndFindsTheWords) {
    GameController& c =
        Make(PackOf({{ListLevel("l", "abcx", {"ab", "ca"}), ListLevel("z", "abx", {"ab"})}}));
    Platform::Random::InitState(3);
    c.StartLevel(1, "main");
    c.OnWordSelected("ab");
    // ab is found and the c of ca is hinted, so the a at index 1 is the single letter left to
    // draw. Its reveal finds ca and finishes the level, again at full price.
    Record().HintFlagsFor(Word("ca"))[0] = true;
    Take();
    c.ShowMultiHint();
    std::vector<std::string> seen = Take();
    EXPECT_EQ(seen, (std::vector<std::string>{"coins 450", "showWord ca", "showLetterForHint ca 1",
                                              "event LevelFinished", "sound hint-used"}));
}

TEST_F(Hints, TargetedHintOnAGrid) {
    GameController& c = Make(PackOf({{CrossedGrid()}}));
    c.StartLevel(1, "main");
    c.OnWordSelected("oc");  // reveals (0,0) and (1,0)
    Take();
    c.OnWordGridCellClicked(3, 0);  // mode off: ignored
    c.TogglePlayerSelectingHint();
    EXPECT_TRUE(c.PlayerSelectingHint());
    EXPECT_EQ(c.Coins(), 500);      // nothing charged on entering the mode
    c.OnWordGridCellClicked(1, 0);  // revealed cell
    c.OnWordGridCellClicked(4, 4);  // outside every word
    EXPECT_TRUE(c.PlayerSelectingHint());
    EXPECT_EQ(c.Coins(), 500);
    c.OnWordGridCellClicked(3, 2);  // r of bird
    EXPECT_FALSE(c.PlayerSelectingHint());
    EXPECT_EQ(c.Coins(), 475);
    EXPECT_EQ(Record().Cell(3, 2), U'r');
    // The mode event appears twice, on entering and on leaving, with the charge between them. The
    // ignored clicks add nothing to the list.
    EXPECT_EQ(Take(), (std::vector<std::string>{"updatePlayerSelectingHint", "coins 475",
                                                "updatePlayerSelectingHint",
                                                "showLetterForHint bird 2", "sound hint-used"}));
    c.TogglePlayerSelectingHint();
    c.TogglePlayerSelectingHint();
    EXPECT_FALSE(c.PlayerSelectingHint());
    // The mode is already off here, so ending it again raises no third event.
    c.EndPlayerSelectingHint();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"updatePlayerSelectingHint", "updatePlayerSelectingHint"}));
}

TEST_F(Hints, TargetedHintOnAList) {
    GameController& c = Make(PackOf({{ListLevel("l", "abcx", {"cab", "ab"})}}));
    c.StartLevel(1, "main");
    c.OnWordSelected("ab");
    c.TogglePlayerSelectingHint();
    Take();
    // On a list the row is the word's place in sorted order and the column the letter within it:
    // ab is row 0 and cab row 1.
    c.OnWordGridCellClicked(0, 0);  // ab (sorted first) is found
    c.OnWordGridCellClicked(1, 3);  // past the end of cab
    c.OnWordGridCellClicked(5, 0);  // no such word
    EXPECT_TRUE(c.PlayerSelectingHint());
    // The player may pick letters in any order: this takes the b at index 2 while c and a stay
    // hidden.
    c.OnWordGridCellClicked(1, 2);
    EXPECT_FALSE(c.PlayerSelectingHint());
    EXPECT_EQ(c.Coins(), 475);
    EXPECT_TRUE(Record().FindHintFlags("cab")->at(2));
    c.TogglePlayerSelectingHint();
    Take();
    c.OnWordGridCellClicked(1, 2);  // already hinted
    EXPECT_TRUE(c.PlayerSelectingHint());
    EXPECT_TRUE(Take().empty());
}

TEST_F(Hints, TargetedPriceIsTestedOnEntryOnly) {
    GameController& c = Make(PackOf({{ListLevel("l", "abcx", {"cab"})}}),
                             [](GameController& g) { g.coinsToStart = 30; });
    c.StartLevel(1, "main");
    c.TogglePlayerSelectingHint();
    // Brings the balance from 30 to 10 after the price of 25 was checked. The click charges
    // without a second check, giving 10 - 25 = -15, so a balance can be negative.
    c.GiveCoins(-20, false);
    c.OnWordGridCellClicked(0, 0);
    EXPECT_EQ(c.Coins(), -15);
}

TEST_F(Hints, GiveCoinsAppliesTheMultiplierOnRequest) {
    GameController& c = Make(PackOf({{ListLevel("l", "abx", {"ab"})}}), [](GameController& g) {
        g.coinsMultiplier = 2;
        g.coinsToStart = 0;
    });
    struct Case {
        int amount;
        bool multiply;
        int after;
    };
    // The balance carries over between rows: 0 + 7*2 = 14, then 14 + 7 = 21, then 21 - 1*2 = 19.
    // Negative amounts are multiplied as well.
    const Case cases[] = {{7, true, 14}, {7, false, 21}, {-1, true, 19}};
    for (const Case& k : cases) {
        c.GiveCoins(k.amount, k.multiply);
        EXPECT_EQ(c.Coins(), k.after);
    }
    Take();
    // One below the limit, so adding 10*2 would overflow 32 bits; the sum stops at the maximum
    // instead of wrapping.
    c.SetCoins(std::numeric_limits<int32_t>::max() - 1);
    c.GiveCoins(10, true);
    EXPECT_EQ(c.Coins(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(Take().empty());  // the balance only: no counter refresh
}
