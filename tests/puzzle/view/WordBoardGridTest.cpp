// WordBoardGridTest.cpp: the crossword board: cell size, placements, the shared crossing cell,
// coins paid once per cell, completed levels without coins, restore from saved progress, the
// reveal animations run to their end, the word shake, taps for targeted hints and recycling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"

using namespace BoardFixtures;
using Tessary::WordBoardGrid;
using State = Tessary::WordBoardCell::State;

namespace {

// 3 × 3: "cat" along row 0, "ant" down column 1; they share the "a" at (0, 1), which carries a
// coin for both words; "ant" has a second coin on its "t" at (2, 1).
std::string CrossLevel() {
    // Builds small crossword levels, reveals their letters through the controller or directly on
    // the grid, and checks the cells, the coin balance and the animations. StartCross connects
    // grid, list and optional counter to the controller before starting the level, so that the
    // start itself sets the board up. Cell states are compared as strings with one character per
    // letter: B for hidden, H for hinted, F for found. Crossing words hold the same cell object,
    // so a reveal in one word shows up in the other word's string too.
    return ModelFixtures::GridLevel("cross", "cant", 3, 3,
                                    {{"cat", false, 0, 0, {1}}, {"ant", true, 0, 1, {0, 2}}});
}

class GridBoardTest : public BoardTest {
protected:
    WordBoardGrid* StartCross(Vector2 boardSize = {1000, 800}, bool withCounter = true,
                              int lastCompleted = 0) {
        // The order matters: the pack colour has to be set and the parts connected before
        // StartLevel, which fills the cells from them. Without a counter, Connect gets a null
        // pointer for it.
        Make(ModelFixtures::PackOf({{CrossLevel()}}));
        gc().PackInfos()[0].color = kPackColor;
        grid_ = MakeGrid(boardSize);
        list_ = MakeList();
        counter_ = withCounter ? MakeCounter() : nullptr;
        Connect(grid_, list_, counter_);
        // Decides whether level 1 counts as a replay. It comes before the start because cells get
        // or miss their coins while the board is set up.
        gc().SetLastCompletedLevelNumber(lastCompleted);
        gc().StartLevel(1, "main");
        return grid_;
    }
    // Returns the cells in letter order, so index 2 of "ant" is its "t", wherever that lies on the
    // board.
    std::vector<WordBoardCell*> Cells(const std::string& word) {
        return grid_->GetWordGridCells(Word(word));
    }

    WordBoardGrid* grid_ = nullptr;
    Tessary::WordBoardList* list_ = nullptr;
    Tessary::CoinController* counter_ = nullptr;
};

struct CellSizeCase {
    const char* name;
    float maxCell, spacing, width, height;
    int rows, cols;
    float expected;
};

// The side is the smallest of the upper bound, the width's share and the height's share, with one
// gap fewer than there are cells in a direction. For 3 rows and 8 columns that is min(200, 116.25,
// 260) = 116.25. The last rows test the lower limit: 20 - 3 x 10 is negative and has to give 0,
// and so does a row count of 0, which cannot be divided by.
TEST(WordBoardGridCellSize, Table) {
    const CellSizeCase cases[] = {
        {"1 x 1 on a large board: the upper bound", 200, 10, 1000, 800, 1, 1, 200},
        {"1 x 1, board lower than the bound", 200, 10, 150, 120, 1, 1, 120},
        {"1 x 1, board narrower than the bound", 200, 10, 100, 150, 1, 1, 100},
        {"rows decide: (800 - 4 x 10) / 5", 200, 10, 1000, 800, 5, 3, 152},
        {"columns decide: (1000 - 7 x 10) / 8", 200, 10, 1000, 800, 3, 8, 116.25f},
        {"no spacing", 500, 0, 900, 900, 3, 3, 300},
        {"spacing eats the whole board", 200, 10, 30, 30, 4, 4, 0},
        {"a board smaller than its spacing stays at 0", 200, 10, 20, 20, 4, 4, 0},
        {"no rows", 200, 10, 1000, 800, 0, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(
            WordBoardGrid::CellSize(c.maxCell, c.spacing, c.width, c.height, c.rows, c.cols),
            c.expected)
            << c.name;
    }
}

TEST_F(GridBoardTest, PlacementsFillTheGridRowByRowAndCellsOnlyWhereWordsAre) {
    StartCross({500, 500});
    // min(200, (500 - 20) / 3, (500 - 20) / 3) = 160.
    EXPECT_FLOAT_EQ(grid_->gridCellSize, 160);
    RectTransform* container = grid_->boardContainer.get();
    ASSERT_NE(container, nullptr);
    auto* layout = container->GetComponent<Platform::GridLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    // With the column count fixed at 3, the layout starts a new row after each third child, so
    // child order alone decides where a placement lands.
    EXPECT_EQ(layout->constraint(), Platform::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(layout->constraintCount(), 3);
    EXPECT_EQ(layout->cellSize(), Vector2(160, 160));
    EXPECT_EQ(layout->spacing(), Vector2(10, 10));
    EXPECT_EQ(layout->padding().top, 40);

    // All nine placements exist, also the four without a letter: the layout goes by child order,
    // and a gap left out would move the later ones forward.
    ASSERT_EQ(container->childCount(), 9);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            RectTransform* child = container->GetChild(r * 3 + c);
            EXPECT_EQ(child->gameObject()->name(),
                      "cell_" + std::to_string(r) + "_" + std::to_string(c));
            EXPECT_EQ(child, grid_->PlacementAt(r, c));
        }
    }
    const std::vector<std::pair<int, int>> used = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const bool expected =
                std::find(used.begin(), used.end(), std::pair(r, c)) != used.end();
            EXPECT_EQ(grid_->CellAt(r, c) != nullptr, expected) << r << "," << c;
        }
    }
    // Cells are scaled from the template's side to the level's cell side.
    EXPECT_FLOAT_EQ(grid_->CellAt(0, 0)->rectTransform()->localScale().x, 160.0f / kCellSide);
    EXPECT_EQ(grid_->CellAt(2, 1)->gameObject()->parent(), grid_->PlacementAt(2, 1)->gameObject());

    // After layout the grid is 170 units a step, row 0 on top.
    engine().Step();
    Platform::Vector3 a = grid_->PlacementAt(0, 0)->position(),
                      b = grid_->PlacementAt(0, 1)->position(),
                      d = grid_->PlacementAt(1, 0)->position();
    EXPECT_NEAR(b.x - a.x, 170, 1e-3);
    EXPECT_NEAR(a.y - d.y, 170, 1e-3);
}

TEST_F(GridBoardTest, CrossingWordsShareOneCellWithTheirLetters) {
    StartCross();
    std::vector<WordBoardCell*> cat = Cells("cat"), ant = Cells("ant");
    ASSERT_EQ(cat.size(), 3u);
    ASSERT_EQ(ant.size(), 3u);
    // The same object, not two equal cells: state, coin and animations of the crossing are
    // therefore shared.
    EXPECT_EQ(cat[1], ant[0]);
    std::string letters;
    for (auto* c : cat) letters += c->letterText->text();
    for (auto* c : ant) letters += c->letterText->text();
    EXPECT_EQ(letters, "CATANT");  // shown in capitals
    EXPECT_EQ(cat[0]->letterBackground->color(), kPackColor);
    // Six characters for five cells, as the crossing is counted once in each word.
    EXPECT_EQ(States(cat) + States(ant), "BBBBBB");
    // The text is already in the cell before it is found; only its alpha of 0 hides it.
    EXPECT_EQ(LetterAlpha(cat[0]), 0);
    EXPECT_EQ(ant[2]->Row, 2);
    EXPECT_EQ(ant[2]->Col, 1);
}

TEST_F(GridBoardTest, SharedCrossingCellIsRevealedOnceAndPaysItsCoinOnce) {
    StartCross();
    std::vector<WordBoardCell*> cat = Cells("cat"), ant = Cells("ant");
    EXPECT_TRUE(cat[1]->HasCoin && CoinShown(cat[1]));
    EXPECT_TRUE(ant[2]->HasCoin && CoinShown(ant[2]));
    EXPECT_FALSE(cat[0]->HasCoin || CoinShown(cat[0]));
    EXPECT_EQ(gc().Coins(), 500);

    gc().OnWordSelected("cat");
    EXPECT_EQ(States(cat), "FFF");
    // "ant" has not been selected yet; its first letter is found because it is the "a" of "cat".
    EXPECT_EQ(States(ant), "FBB");
    EXPECT_EQ(gc().Coins(), 501);
    EXPECT_FALSE(CoinShown(cat[1]));
    // Lets the reveal of "cat" finish. An animation left over on the crossing cell would otherwise
    // spoil the check after "ant" that it is not animated again.
    engine().RunFor(1.0f);
    EXPECT_EQ(AnimationCount(cat[1]), 0u);

    gc().OnWordSelected("ant");
    EXPECT_EQ(States(ant), "FFF");
    // Only the "t" at (2, 1) still paid.
    EXPECT_EQ(gc().Coins(), 502);
    // The crossing cell is not animated a second time; the two new ones are.
    EXPECT_EQ(AnimationCount(ant[0]), 0u);
    EXPECT_GT(AnimationCount(ant[1]), 0u);
    // One sound for each cell that paid, though the two words list three coins between them.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coins-awarded"), 2);
}

TEST_F(GridBoardTest, HintLetterPaysItsCoinWhenACounterExistsAndNeverTwice) {
    StartCross({1000, 800}, /*withCounter=*/true);
    // Called on the grid itself, so no hint price is taken and the balance moves by coins alone.
    grid_->ShowLetterForHint(Word("ant"), 2);
    EXPECT_EQ(States(Cells("ant")), "BBH");
    EXPECT_EQ(gc().Coins(), 501);
    EXPECT_FALSE(CoinShown(Cells("ant")[2]));
    grid_->ShowWord(Word("ant"));
    // The crossing "a" pays; the hinted "t" already had its turn.
    EXPECT_EQ(gc().Coins(), 502);
    // Both coin cells are already revealed by now, so repeating either kind of reveal must leave
    // the balance at 502.
    grid_->ShowWord(Word("ant"));
    grid_->ShowLetterForHint(Word("ant"), 0);
    EXPECT_EQ(gc().Coins(), 502);
}

TEST_F(GridBoardTest, HintLetterPaysNoCoinWithoutACounterButTheWordStillPays) {
    StartCross({1000, 800}, /*withCounter=*/false);
    grid_->ShowLetterForHint(Word("ant"), 2);
    EXPECT_EQ(gc().Coins(), 500);
    // The coin disappears with the hint although nothing was paid, so it is no longer there to be
    // won later.
    EXPECT_FALSE(CoinShown(Cells("ant")[2]));
    grid_->ShowWord(Word("ant"));
    // Only the crossing "a" pays here: 500 + 1, not 502.
    EXPECT_EQ(gc().Coins(), 501);
}

TEST_F(GridBoardTest, HintButtonsRevealOnTheBoardAndCompleteCrossingWords) {
    StartCross();
    // Sorted words: "ant" before "cat"; both start with hint index 0, so "ant" wins: its "a" is
    // the crossing coin cell.
    gc().ShowHint();
    EXPECT_EQ(States(Cells("ant")), "HBB");
    EXPECT_EQ(States(Cells("cat")), "BHB");
    EXPECT_EQ(gc().Coins(), 500 - gc().coinCostPerHint + 1);
    // The coin won with the hint is in the balance already, but not yet in the displayed text, so
    // the two differ by 1 at this moment.
    EXPECT_EQ(counter_->coinsText->text(), std::to_string(500 - gc().coinCostPerHint));

    // Revealing "cat" leaves "ant" with only "n" and "t" hidden; hints on them finish it.
    gc().OnWordSelected("cat");
    EXPECT_EQ(States(Cells("cat")), "FFF");
    EXPECT_EQ(States(Cells("ant")), "FBB");  // the hinted crossing letter is found with "cat"
    // With "cat" complete, both hints can only go to the "n" and the "t" of "ant".
    gc().ShowHint();
    gc().ShowHint();
    EXPECT_EQ(States(Cells("ant")), "FFF");
    // A word finished by hints alone has to be recorded as found, just like one that was drawn.
    EXPECT_TRUE(Record().IsWordFound("ant"));
}

TEST_F(GridBoardTest, ReplayingACompletedLevelShowsNoCoins) {
    // Level 1 is the last completed level, so starting it again is a replay.
    StartCross({1000, 800}, true, /*lastCompleted=*/1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (WordBoardCell* cell = grid_->CellAt(r, c)) {
                EXPECT_FALSE(cell->HasCoin);
                EXPECT_FALSE(CoinShown(cell));
            }
    grid_->ShowWord(Word("ant"));
    EXPECT_EQ(gc().Coins(), 500);
}

TEST_F(GridBoardTest, RestoreShowsFoundWordsAndHintsAtOnceWithoutCoins) {
    StartCross();
    // Progress is written straight into the record and the board set up a second time, because the
    // setup inside StartCross ran while the record was still empty.
    Record().foundWords.push_back("cat");
    Record().HintFlagsFor(Word("ant"))[2] = true;
    grid_->Setup(*gc().CurrentActiveLevel());

    std::vector<WordBoardCell*> cat = Cells("cat"), ant = Cells("ant");
    EXPECT_EQ(States(cat), "FFF");
    // The "F" comes from the crossing with "cat", the "H" from the stored flag at index 2, and the
    // "n" between them stays hidden.
    EXPECT_EQ(States(ant), "FBH");
    // Lists each used cell once; ant[0] is missing because it is cat[1].
    for (auto* cell : {cat[0], cat[1], cat[2], ant[1], ant[2]}) {
        EXPECT_EQ(AnimationCount(cell), 0u);
    }
    EXPECT_EQ(LetterAlpha(cat[0]), 1);
    EXPECT_EQ(LetterScale(cat[0]), 1);
    EXPECT_TRUE(BackgroundShown(cat[0]));
    // A hinted letter is shown without the coloured background that a found one has.
    EXPECT_FALSE(BackgroundShown(ant[2]));
    EXPECT_EQ(LetterAlpha(ant[1]), 0);
    EXPECT_FALSE(CoinShown(ant[2]));
    EXPECT_EQ(gc().Coins(), 500);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
}

TEST_F(GridBoardTest, RevealRunsTheAuthoredCurveToItsEnd) {
    StartCross();
    // Overshoots to 1.2 at 60 % and settles at 1.
    grid_->animationCurve = Platform::AnimationCurve(
        {Platform::Keyframe(0, 0), Platform::Keyframe(0.6f, 1.2f), Platform::Keyframe(1, 1)});
    // Gives the word both kinds of transition: "c" and "a" go from hidden to found, "t" from hint
    // to found.
    grid_->ShowLetterForHint(Word("cat"), 2);  // "t" becomes a hint letter first
    grid_->ShowWord(Word("cat"));
    std::vector<WordBoardCell*> cat = Cells("cat");

    // Every reveal shows its start at once, also while its start is delayed.
    EXPECT_EQ(LetterAlpha(cat[1]), 0);
    EXPECT_EQ(LetterScale(cat[1]), 0);
    EXPECT_EQ(cat[1]->letterBackground->color().a, 0);
    EXPECT_EQ(cat[2]->letterBackground->color().a, 0);

    float peak = 0;
    Sample(60, [&] { peak = std::max(peak, LetterScale(cat[0])); });
    // A linear reveal would not rise above 1, so a higher peak proves that the curve is followed.
    // The limit lies below 1.2 because the sampled frames may miss the exact top.
    EXPECT_GT(peak, 1.1f);
    for (auto* cell : cat) {
        EXPECT_FLOAT_EQ(LetterAlpha(cell), 1);
        EXPECT_FLOAT_EQ(LetterScale(cell), 1);
        EXPECT_FLOAT_EQ(cell->letterBackground->color().a, 1);
        EXPECT_EQ(AnimationCount(cell), 0u);
    }
    // Hint → found turned the letter from the hint colour to the found colour.
    EXPECT_EQ(cat[2]->letterText->color(), cat[2]->foundTextColor);
    EXPECT_EQ(cat[2]->letterBackground->color(), kPackColor);
}

TEST_F(GridBoardTest, WithoutACurveRevealsRunLinearlyAndFinish) {
    StartCross();
    ASSERT_EQ(grid_->animationCurve.length(), 0);
    grid_->ShowWord(Word("cat"));
    // The first letter is used because the reveals of later ones may start with a delay, which
    // would shift the halfway point.
    WordBoardCell* first = Cells("cat")[0];
    engine().RunFor(0.25f);
    // After 0.25 s the scale should be about half way; the wide range leaves room for frame
    // rounding.
    EXPECT_GT(LetterScale(first), 0.3f);
    EXPECT_LT(LetterScale(first), 0.7f);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(LetterScale(first), 1);
    EXPECT_FLOAT_EQ(LetterAlpha(first), 1);
}

TEST_F(GridBoardTest, WithAnimationsOffEveryRevealIsImmediate) {
    StartCross();
    grid_->animateInCells = false;
    grid_->ShowWord(Word("cat"));
    grid_->ShowLetterForHint(Word("ant"), 1);
    for (auto* cell : Cells("cat")) {
        EXPECT_EQ(AnimationCount(cell), 0u);
        EXPECT_EQ(LetterAlpha(cell), 1);
        EXPECT_EQ(LetterScale(cell), 1);
    }
    // "F" is the crossing found with "cat", "H" the "n" just hinted: both take effect without a
    // frame being run.
    EXPECT_EQ(States(Cells("ant")), "FHB");
    EXPECT_EQ(AnimationCount(Cells("ant")[1]), 0u);
}

TEST(WordBoardShakeOffset, AlternatesBetweenNeighboursAndRounds) {
    // Rows are rounds 0 … 4, columns letters 0 … 3.
    const float expected[5][4] = {{10, -10, 10, -10},
                                  {-10, 10, -10, 10},
                                  {10, -10, 10, -10},
                                  {-10, 10, -10, 10},
                                  {0, 0, 0, 0}};
    // The sign follows the parity of round plus letter: round 1, letter 2 gives 3, which is odd,
    // hence -10. Round 4 is 0 for each letter, which brings the word back to rest.
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Tessary::WordBoard::ShakeOffset(r, i), expected[r][i]) << r << "," << i;
}

TEST_F(GridBoardTest, ShakeMovesHorizontalWordsUpAndDownAndVerticalWordsSideways) {
    // "cats" runs along row 0 and "ship" down column 3, sharing the "s", so one board has a word
    // in each direction.
    Make(ModelFixtures::PackOf({{ModelFixtures::GridLevel(
        "shake", "cats", 4, 4, {{"cats", false, 0, 0}, {"ship", true, 0, 3}})}}));
    grid_ = MakeGrid();
    list_ = MakeList();
    Connect(grid_, list_);
    gc().StartLevel(1, "main");
    std::vector<WordBoardCell*> cats = Cells("cats"), ship = Cells("ship");
    ASSERT_EQ(cats.size(), 4u);

    gc().OnWordSelected("cats");
    // The reveal has to be over before the repeat, so that the samples contain nothing but the
    // shake.
    engine().RunFor(1.0f);
    gc().OnWordSelected("cats");  // already found: the board shakes it
    std::vector<std::vector<float>> ys(4);
    std::vector<float> xs;
    float elapsed = 0, lastMove = 0;
    // Thirty frames are half a second, about twice the length of the shake, so the return to rest
    // is recorded as well.
    Sample(30, [&] {
        elapsed += 1.0f / 60;
        bool moved = false;
        for (int i = 0; i < 4; ++i) {
            const float y = cats[i]->rectTransform()->anchoredPosition().y;
            // The first sample has no predecessor to compare with. The time of the last change on
            // any letter is taken as the end of the shake.
            if (!ys[i].empty() && ys[i].back() != y) moved = true;
            ys[i].push_back(y);
        }
        xs.push_back(cats[0]->rectTransform()->anchoredPosition().x);
        if (moved) lastMove = elapsed;
    });
    for (int i = 0; i < 4; ++i) {
        // Neighbours move in opposite directions: letter 0 goes 10, -10, 10, -10, 0 and letter 1
        // starts at -10.
        const float s = i % 2 == 0 ? 1 : -1;
        EXPECT_EQ(Marks(ys[i], {10, -10, 0}),
                  (std::vector<float>{10 * s, -10 * s, 10 * s, -10 * s, 0}))
            << "letter " << i;
        EXPECT_EQ(ys[i].back(), 0);
    }
    EXPECT_TRUE(std::all_of(xs.begin(), xs.end(), [](float x) { return x == 0; }));
    // Five rounds of 0.05 s; each round may end up to a frame late.
    EXPECT_GE(lastMove, 0.25f - 0.5f / 60);
    EXPECT_LE(lastMove, 0.25f + 5.5f / 60);

    // The second letter of "ship" is sampled because it belongs to that word only. Its index is
    // odd, so its track begins at -10.
    grid_->ShakeWord(Word("ship"));
    std::vector<float> shipX;
    Sample(30, [&] { shipX.push_back(ship[1]->rectTransform()->anchoredPosition().x); });
    EXPECT_EQ(Marks(shipX, {10, -10, 0}), (std::vector<float>{-10, 10, -10, 10, 0}));
    EXPECT_EQ(ship[1]->rectTransform()->anchoredPosition().y, 0);
}

TEST_F(GridBoardTest, TappingAHiddenCellInTargetedHintModeRevealsIt) {
    StartCross({1000, 800}, /*withCounter=*/false);
    // The tap has to pass through the event system to reach the cell, so this test adds one to the
    // scene.
    GameObject::Create("EventSystem")->AddComponent<Platform::EventSystem>();
    engine().Step();  // layout
    gc().TogglePlayerSelectingHint();
    ASSERT_TRUE(gc().PlayerSelectingHint());

    WordBoardCell* target = grid_->CellAt(2, 1);
    const Vector2 screen = Platform::RectTransformUtility::WorldToScreenPoint(
        nullptr, target->rectTransform()->position());
    // The injected tap is handled in the step that follows, not in this call.
    Platform::Input::InjectTap(screen);
    engine().Step();

    EXPECT_EQ(target->CurrentState, State::Hint);
    // This cell carries a coin, but a hint pays none without a counter, so the balance drops by
    // exactly the price.
    EXPECT_EQ(gc().Coins(), 500 - gc().coinCostPerTargetHint);
    // The mode ends with the reveal, so a further tap needs the hint to be switched on again.
    EXPECT_FALSE(gc().PlayerSelectingHint());
}

TEST_F(GridBoardTest, ClearReturnsPlacementsAndCellsAndSetupReusesThem) {
    StartCross();
    const size_t placements = grid_->cellPlacementPool.objects().size();
    const size_t cells = grid_->wordBoardCellPool.objects().size();
    EXPECT_EQ(placements, 9u);
    EXPECT_EQ(cells, 9u);  // 5 in use, none made beyond the 9 pre-made

    // A second setup without a Clear in between must reuse what is on the board; pools that grew
    // here would grow with each level played.
    grid_->Setup(*gc().CurrentActiveLevel());
    EXPECT_EQ(grid_->cellPlacementPool.objects().size(), placements);
    EXPECT_EQ(grid_->wordBoardCellPool.objects().size(), cells);

    grid_->Clear();
    EXPECT_EQ(grid_->boardContainer->childCount(), 0);
    EXPECT_EQ(grid_->rows(), 0);
    EXPECT_EQ(grid_->CellAt(0, 0), nullptr);
    // Goes through all the pooled cells, not just the five that were in use: each must be inactive
    // and back under the pool's container.
    for (const auto& obj : grid_->wordBoardCellPool.objects()) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent()->name(), "pool_container");
    }
    // The word's list of cells has to be emptied as well, or it would still point to cells that
    // the pool may hand out again.
    EXPECT_TRUE(grid_->GetWordGridCells(Word("cat")).empty());
}

TEST_F(GridBoardTest, InitializeBuildsTheBoardTree) {
    StartCross();
    GameObject* board = grid_->gameObject();
    EXPECT_NE(board->FindChild("cell_template"), nullptr);
    EXPECT_NE(board->FindChild("pool_container"), nullptr);
    EXPECT_NE(board->FindChild("board_container"), nullptr);
    // The field must refer to the very object found by name, not to another container.
    EXPECT_EQ(grid_->boardContainer->gameObject(), board->FindChild("board_container"));
}

}  // namespace
