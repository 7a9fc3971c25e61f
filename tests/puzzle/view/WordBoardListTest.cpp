// WordBoardListTest.cpp: the word-list board: column splits, the container tree, the list coin
// rule, ScaleToFit, taps reported as (word, letter), the shake, restore and recycling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "puzzle/view/ScaleToFit.h"

using namespace BoardFixtures;
using Tessary::WordBoardList;
using State = Tessary::WordBoardCell::State;

namespace {

// A list level; words named in `coinWords` have their awardCoins flag set.
std::string ListLevel(const std::string& id, const std::vector<std::string>& words,
                      const std::vector<std::string>& coinWords = {}) {
    // Words and id go into the JSON as they are, so callers pass plain letters. For id "x" and the
    // word "ab" the result is
    // {"id":"x","type":1,"letters":"abcdefgh","words":[{"word":"ab","awardCoins":false}]}.
    std::string text = "{\"id\":\"" + id + "\",\"type\":1,\"letters\":\"abcdefgh\",\"words\":[";
    for (size_t i = 0; i < words.size(); ++i) {
        bool coins = std::find(coinWords.begin(), coinWords.end(), words[i]) != coinWords.end();
        // The comma goes before each entry except the first. The std::string in the middle makes
        // the whole chain a string concatenation, since two character pointers cannot be added.
        text += (i ? "," : "") + std::string("{\"word\":\"") + words[i] +
                "\",\"awardCoins\":" + (coins ? "true" : "false") + "}";
    }
    return text + "]}";
}

// Start must run before Cells, because Cells reads through list_, which is null until a board has
// been made.
class ListBoardTest : public BoardTest {
protected:
    // The order matters: the model is made first because gc() is used right after it, and the pack
    // colour, the boards and the last completed level are all in place before StartLevel fills the
    // list. A lastCompleted of 1 makes level 1 a replay.
    WordBoardList* Start(const std::string& level, Vector2 boardSize = {1000, 800},
                         int lastCompleted = 0) {
        Make(ModelFixtures::PackOf({{level}}));
        gc().PackInfos()[0].color = kPackColor;
        grid_ = MakeGrid();
        list_ = MakeList(boardSize);
        counter_ = MakeCounter();
        Connect(grid_, list_, counter_);
        gc().SetLastCompletedLevelNumber(lastCompleted);
        gc().StartLevel(1, "main");
        return list_;
    }
    std::vector<WordBoardCell*> Cells(const std::string& word) {
        return list_->GetWordGridCells(Word(word));
    }
    // Goes through the letter holders of one row and reads the cell inside each. A holder without
    // a cell adds "?", so a broken row shows up as a text mismatch instead of a null access.
    std::string RowText(RectTransform* row) {
        std::string s;
        for (int i = 0; i < row->childCount(); ++i) {
            auto* cell = row->GetChild(i)->gameObject()->GetComponentInChildren<WordBoardCell>();
            s += cell ? cell->letterText->text() : "?";
        }
        return s;
    }

    // These stay null until a test makes the boards. The test that connects only a grid and a list
    // leaves counter_ null.
    Tessary::WordBoardGrid* grid_ = nullptr;
    WordBoardList* list_ = nullptr;
    Tessary::CoinController* counter_ = nullptr;
};

struct SplitCase {
    int words, maxColumns, perColumn;
    std::vector<int> expected;
};

TEST(WordBoardListColumns, SplitTable) {
    // The expected sizes follow one rule: as many columns as are needed at perColumn words each,
    // at most maxColumns, with the words spread evenly and the extra ones going to the leftmost
    // columns. For 11 words at 5 per column that is 3 columns of 4, 4 and 3. For 16 words it would
    // be 4 columns, so the cap of 3 gives 6, 5 and 5.
    const SplitCase cases[] = {
        {0, 3, 5, {}},         {1, 3, 5, {1}},        {5, 3, 5, {5}},
        {6, 3, 5, {3, 3}},     {7, 3, 5, {4, 3}},     {10, 3, 5, {5, 5}},
        {11, 3, 5, {4, 4, 3}}, {15, 3, 5, {5, 5, 5}}, {16, 3, 5, {6, 5, 5}},  // capped at 3 columns
        {20, 3, 5, {7, 7, 6}}, {7, 1, 5, {7}},        {4, 3, 1, {2, 1, 1}},
        {3, 0, 0, {3}},  // settings below 1 read as 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordBoardList::ColumnSizes(c.words, c.maxColumns, c.perColumn), c.expected)
            << c.words << " words, " << c.maxColumns << " columns max, " << c.perColumn
            << " per column";
    }
}

TEST_F(ListBoardTest, SevenWordsFillTwoColumnsInLevelOrder) {
    Start(ListLevel("seven", {"ab", "bc", "cd", "de", "abc", "bcd", "cde"}));
    RectTransform* container = list_->boardContainer.get();
    // The fatal checks on the child counts stop the test before it reads columns that are not
    // there.
    ASSERT_EQ(container->childCount(), 2);
    RectTransform* first = container->GetChild(0);
    RectTransform* second = container->GetChild(1);
    ASSERT_EQ(first->childCount(), 4);
    ASSERT_EQ(second->childCount(), 3);
    std::vector<std::string> rows;
    for (RectTransform* column : {first, second})
        for (int i = 0; i < column->childCount(); ++i) rows.push_back(RowText(column->GetChild(i)));
    // The level's (sorted) word list, top to bottom, then the next column.
    EXPECT_EQ(rows, (std::vector<std::string>{"AB", "BC", "CD", "DE", "ABC", "BCD", "CDE"}));

    std::vector<WordBoardCell*> bcd = Cells("bcd");
    ASSERT_EQ(bcd.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Row is the word's index in the whole level, not its place within the column: "bcd" is
        // second in the second column but sixth in the level, so 5.
        EXPECT_EQ(bcd[k]->Row, 5);
        EXPECT_EQ(bcd[k]->Col, k);
        EXPECT_EQ(bcd[k]->CurrentState, State::Blank);
        EXPECT_EQ(bcd[k]->letterBackground->color(), kPackColor);
        // The size belongs to the holder around the cell, which is why the check goes through the
        // cell's parent.
        EXPECT_EQ(bcd[k]->gameObject()->parent()->transform()->sizeDelta(),
                  Vector2(kCellSide, kCellSide));
    }
    // Gaps of the layout once it ran: 5 between letters, 10 between rows.
    engine().Step();
    // World positions include the container's scale, so the expected distance is multiplied by it.
    EXPECT_NEAR(bcd[1]->rectTransform()->position().x - bcd[0]->rectTransform()->position().x,
                (kCellSide + 5) * container->localScale().x, 1e-2);
    std::vector<WordBoardCell*> ab = Cells("ab"), bc = Cells("bc");
    // Height grows upwards, so the earlier row has the larger y and the difference is positive.
    EXPECT_NEAR(ab[0]->rectTransform()->position().y - bc[0]->rectTransform()->position().y,
                (kCellSide + 10) * container->localScale().y, 1e-2);
}

TEST_F(ListBoardTest, CoinWordsCarryACoinOnEveryLetterEvenOnReplay) {
    Start(ListLevel("coins", {"ab", "bcd", "cde"}, {"bcd"}), {1000, 800}, /*lastCompleted=*/1);
    for (WordBoardCell* cell : Cells("bcd")) EXPECT_TRUE(cell->HasCoin && CoinShown(cell));
    for (WordBoardCell* cell : Cells("cde")) EXPECT_FALSE(cell->HasCoin || CoinShown(cell));

    // Revealing the word pays one coin per letter: 500 + 3 = 503, with three coins on their way to
    // the counter and none left on the cells. Showing the same word again must not pay a second
    // time.
    list_->ShowWord(Word("bcd"));
    EXPECT_EQ(gc().Coins(), 503);
    EXPECT_EQ(counter_->CoinsInFlight(), 3);
    for (WordBoardCell* cell : Cells("bcd")) EXPECT_FALSE(CoinShown(cell));
    list_->ShowWord(Word("bcd"));
    EXPECT_EQ(gc().Coins(), 503);
}

TEST(ScaleToFitRule, Table) {
    struct Case {
        float w, h, pw, ph, expected;
    };
    // Each expected value is the smallest of 1, pw / w and ph / h. For 2000 x 3200 in 1000 x 800
    // the ratios are 0.5 and 0.25, so the height decides.
    const Case cases[] = {
        {500, 400, 1000, 800, 1},        // fits: never enlarged
        {2000, 400, 1000, 800, 0.5f},    // too wide
        {500, 1600, 1000, 800, 0.5f},    // too high
        {2000, 3200, 1000, 800, 0.25f},  // both: the tighter one
        {1000, 800, 1000, 800, 1},       // exactly
        {0, 400, 1000, 800, 1},          // no area: nothing to fit
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Tessary::ScaleToFit::ScaleFor(c.w, c.h, c.pw, c.ph), c.expected)
            << c.w << " x " << c.h << " in " << c.pw << " x " << c.ph;
    }
}

TEST_F(ListBoardTest, ALongWordShrinksTheBoardToFitAndAShortListIsNotEnlarged) {
    Start(ListLevel("long", {"abc", "abcdefghabcd"}), {1000, 800});
    engine().Step();
    RectTransform* container = list_->boardContainer.get();
    // 12 cells of 200 with 11 gaps of 5.
    const float width = 12 * kCellSide + 11 * 5;
    // The rect is measured before scaling, so it keeps the full 2455 units while the scale drops
    // to 1000 / 2455, about 0.407. Both axes share that scale, so cells stay square.
    EXPECT_NEAR(container->rect().width, width, 1e-2);
    EXPECT_NEAR(container->localScale().x, 1000 / width, 1e-4);
    EXPECT_EQ(container->localScale().x, container->localScale().y);

    // The container is already shrunk here. The scale has to be worked out afresh from the
    // unscaled size; multiplying it onto the old one would give about 0.166.
    list_->Setup(*gc().CurrentActiveLevel());  // the same level again: still fits
    engine().Step();
    EXPECT_NEAR(container->localScale().x, 1000 / width, 1e-4);
}

TEST_F(ListBoardTest, AShortListKeepsScaleOne) {
    Start(ListLevel("short", {"abc"}), {1000, 800});
    engine().Step();
    // The row is 3 * 200 + 2 * 5 = 610 wide and fits in 1000, so the exact comparison with 1
    // holds.
    EXPECT_EQ(list_->boardContainer->localScale().x, 1);
    EXPECT_NEAR(list_->boardContainer->rect().width, 3 * kCellSide + 2 * 5, 1e-2);
}

TEST_F(ListBoardTest, TapReportsWordAndLetterForTheTargetedHint) {
    Start(ListLevel("tap", {"ab", "bcd", "cde"}));
    // The tap below is spent as a targeted hint because this selection mode is on.
    gc().TogglePlayerSelectingHint();
    ASSERT_TRUE(gc().PlayerSelectingHint());
    std::vector<std::pair<int, int>> taps;
    list_->OnWordBoardCellClicked.AddListener([&](int r, int c) { taps.emplace_back(r, c); });

    // "cde" is the third word and its "d" the second letter, so the zero-based report is (2, 1).
    // Only that letter turns to the hint state, its flag is stored in the record, and the cost
    // comes off the starting 500 coins.
    Cells("cde")[1]->OnClick();
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(States(Cells("cde")), "BHB");
    EXPECT_TRUE(Record().HintFlagsFor(Word("cde"))[1]);
    EXPECT_EQ(gc().Coins(), 500 - gc().coinCostPerTargetHint);
}

TEST_F(ListBoardTest, ShakeMovesListLettersVertically) {
    Start(ListLevel("shake", {"abc"}));
    list_->ShowWord(Word("abc"), false, false);
    std::vector<WordBoardCell*> abc = Cells("abc");
    list_->ShakeWord(Word("abc"));
    std::vector<float> y0, y1, x1;
    Sample(30, [&] {
        y0.push_back(abc[0]->rectTransform()->anchoredPosition().y);
        y1.push_back(abc[1]->rectTransform()->anchoredPosition().y);
        x1.push_back(abc[1]->rectTransform()->anchoredPosition().x);
    });
    // The first letter goes up first and its neighbour down first, so the two mirror each other,
    // and both end at rest on 0.
    EXPECT_EQ(Marks(y0, {10, -10, 0}), (std::vector<float>{10, -10, 10, -10, 0}));
    EXPECT_EQ(Marks(y1, {10, -10, 0}), (std::vector<float>{-10, 10, -10, 10, 0}));
    // No sideways mark is reached, so the movement is purely vertical.
    EXPECT_EQ(Marks(x1, {10, -10}), std::vector<float>{});
}

TEST_F(ListBoardTest, RestoreRevealsFoundWordsAndHintLettersWithoutCoins) {
    Start(ListLevel("restore", {"ab", "bcd", "cde"}, {"bcd", "cde"}));
    // Progress is written straight into the record, and the second Setup has to rebuild the board
    // from it.
    Record().foundWords.push_back("bcd");
    Record().HintFlagsFor(Word("cde"))[0] = true;
    list_->Setup(*gc().CurrentActiveLevel());
    // "bcd" comes back found, "cde" has its first letter hinted, and "ab" stays blank.
    EXPECT_EQ(States(Cells("ab")) + "|" + States(Cells("bcd")) + "|" + States(Cells("cde")),
              "BB|FFF|HBB");
    // Both "bcd" and "cde" carry coins, yet restoring pays nothing and sends none flying. The
    // hinted letter no longer shows its coin, while its blank neighbour still does.
    EXPECT_EQ(gc().Coins(), 500);
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
    EXPECT_FALSE(CoinShown(Cells("cde")[0]));
    EXPECT_TRUE(CoinShown(Cells("cde")[1]));
    for (WordBoardCell* cell : Cells("bcd")) EXPECT_EQ(AnimationCount(cell), 0u);
}

TEST_F(ListBoardTest, AGridLevelClearsTheListAndTheListComesBackFromItsPools) {
    // Levels 1 and 3 list the same words around a grid level, so the pool sizes of the two list
    // levels can be compared directly.
    Make(
        ModelFixtures::PackOf({{ListLevel("l1", {"ab", "bcd", "cde", "abcd"}),
                                ModelFixtures::GridLevel("g1", "cat", 1, 3, {{"cat", false, 0, 0}}),
                                ListLevel("l2", {"ab", "bcd", "cde", "abcd"})}}));
    grid_ = MakeGrid();
    list_ = MakeList();
    Connect(grid_, list_);
    gc().StartLevel(1, "main");
    const size_t cells = list_->wordBoardCellPool.objects().size();
    const size_t holders = list_->cellContainerPool.objects().size();
    EXPECT_EQ(cells, 12u);  // 12 letters: 10 pre-made, 2 more
    // Four words fit in one column.
    EXPECT_EQ(list_->boardContainer->childCount(), 1);

    gc().StartLevel(2, "main");
    EXPECT_EQ(list_->boardContainer->childCount(), 0);
    EXPECT_TRUE(list_->wordBoardCells.empty());
    EXPECT_EQ(grid_->boardContainer->childCount(), 3);

    gc().StartLevel(3, "main");
    EXPECT_EQ(grid_->boardContainer->childCount(), 0);
    // Unchanged pool sizes show that level 3 took its cells and holders from the pools instead of
    // making new ones.
    EXPECT_EQ(list_->wordBoardCellPool.objects().size(), cells);
    EXPECT_EQ(list_->cellContainerPool.objects().size(), holders);
    EXPECT_EQ(States(Cells("abcd")), "BBBB");
}

TEST_F(ListBoardTest, ARepeatedWordKeepsItsFirstRowAndSaysSo) {
    Start(ListLevel("twice", {"ab", "ab"}));
    EXPECT_TRUE(
        log().Contains(Platform::LogType::Warning,
                       "[WordBoardList] The level lists \"ab\" twice; only its first row is "
                       "revealed."));
    // Two cells rather than four: the lookup gives the first row alone, without mixing in the
    // repeated one.
    ASSERT_EQ(Cells("ab").size(), 2u);
    EXPECT_EQ(Cells("ab")[0]->Row, 0);
}

}  // namespace
