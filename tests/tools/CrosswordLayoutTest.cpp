// CrosswordLayoutTest.cpp: the crossword placer lays out every word, connected and readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CrosswordLayout.h"
#include "LevelFileWriter.h"
#include "LevelValidator.h"

namespace {

using LevelTools::CrosswordGrid;
using LevelTools::LayOutCrossword;
using LevelTools::LayoutLimits;
using LevelTools::LayoutOutcome;
using LevelTools::TryLayOutCrossword;

// The grid as a level file, checked by the validator's grid rules (runs, crossings, islands).
std::vector<LevelTools::ValidationProblem> Check(const CrosswordGrid& grid) {
    LevelTools::GeneratedLevel level;
    level.id = "layout";
    level.rows = grid.rows;
    level.cols = grid.cols;
    std::map<char, int> most;
    for (const auto& w : grid.words) {
        std::map<char, int> here;
        for (char c : w.word) most[c] = std::max(most[c], ++here[c]);
        level.words.push_back({w.word, false, w.vertical, w.row, w.col, {}});
    }
    for (auto [c, n] : most) level.letters += std::string(static_cast<size_t>(n), c);
    std::vector<LevelTools::ValidationProblem> problems;
    LevelTools::ValidateLevelText(LevelTools::LevelFileText(level), "layout.json", problems);
    return problems;
}

struct LayoutCase {
    const char* name;
    std::vector<std::string> words;
};

class CrosswordLayoutCases : public testing::TestWithParam<LayoutCase> {};

// The words in the order given, and a readable, connected grid for them.
void ExpectLaidOut(const std::vector<std::string>& words, const LayoutLimits& limits) {
    const auto attempt = TryLayOutCrossword(words, limits);
    ASSERT_EQ(attempt.outcome, LayoutOutcome::LaidOut);
    const auto& grid = attempt.grid;
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->words.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(grid->words[i].word, words[i]);
    EXPECT_LE(grid->rows, limits.maxRows);
    EXPECT_LE(grid->cols, limits.maxCols);
    EXPECT_GE(grid->crossings, static_cast<int>(words.size()) - 1);  // connected needs n - 1
    for (const auto& p : Check(*grid)) ADD_FAILURE() << p.ToString();
}

TEST_P(CrosswordLayoutCases, PlacesEveryWordInOneReadableGrid) {
    // The shipped pack's small boards.
    const auto& words = GetParam().words;
    const auto grid = LayOutCrossword(words, LevelTools::PackLayoutLimits());
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->words.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(grid->words[i].word, words[i]);
    EXPECT_LE(grid->rows, 10);
    EXPECT_LE(grid->cols, 10);
    EXPECT_GE(grid->crossings, static_cast<int>(words.size()) - 1);  // connected needs n - 1
    for (const auto& p : Check(*grid)) ADD_FAILURE() << p.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    WordSets, CrosswordLayoutCases,
    testing::Values(LayoutCase{"anagrams", {"ate", "eat", "tea"}},
                    LayoutCase{"two", {"war", "raw"}},
                    LayoutCase{"four", {"lips", "slip", "lisp", "sip"}},
                    LayoutCase{"seven_letters_ten_words",
                               {"painter", "paint", "train", "pant", "pine", "ripe", "tape", "pier",
                                "rain", "pen"}},
                    LayoutCase{"twelve_words",
                               {"strings", "string", "rings", "sting", "grist", "sign", "sing",
                                "tins", "gist", "its", "sit", "tin"}},
                    LayoutCase{"repeated_letters",
                               {"letters", "settle", "street", "steel", "reset", "tree", "test",
                                "set", "see", "let"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a layout is found never depends on the order the words come in: a word that cannot
// cross the words placed so far may still cross one placed later.
struct OrderCase {
    const char* name;
    std::vector<std::string> words;
};

class CrosswordLayoutOrders : public testing::TestWithParam<OrderCase> {};

TEST_P(CrosswordLayoutOrders, LaysOutTheSetInEveryOrder) {
    ExpectLaidOut(GetParam().words, LayoutLimits{});
}

// "cat" and "bus" share no letter; both cross "tub".
INSTANTIATE_TEST_SUITE_P(CatTubBus, CrosswordLayoutOrders,
                         testing::Values(OrderCase{"cat_tub_bus", {"cat", "tub", "bus"}},
                                         OrderCase{"cat_bus_tub", {"cat", "bus", "tub"}},
                                         OrderCase{"tub_cat_bus", {"tub", "cat", "bus"}},
                                         OrderCase{"tub_bus_cat", {"tub", "bus", "cat"}},
                                         OrderCase{"bus_cat_tub", {"bus", "cat", "tub"}},
                                         OrderCase{"bus_tub_cat", {"bus", "tub", "cat"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fifteen words of one seven-letter set, a set that fits a 21 x 21 grid, in three orders.
INSTANTIATE_TEST_SUITE_P(
    FifteenWords, CrosswordLayoutOrders,
    testing::Values(OrderCase{"alphabetical",
                              {"cane", "canty", "cat", "cyan", "each", "eat", "echt", "enact",
                               "net", "tea", "teach", "than", "thane", "yacht", "yean"}},
                    OrderCase{"reversed",
                              {"yean", "yacht", "thane", "than", "teach", "tea", "net", "enact",
                               "echt", "eat", "each", "cyan", "cat", "canty", "cane"}},
                    OrderCase{"shortest_first",
                              {"cat", "eat", "net", "tea", "cane", "cyan", "each", "echt", "than",
                               "yean", "canty", "enact", "teach", "thane", "yacht"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tight grid (4 rows of 7 columns): in half of the orders the word the search picks first among
// those that cross the placed words fits only when set aside to cross a word placed later.
TEST(CrosswordLayout, FitsATightGridInAll24Orders) {
    LayoutLimits limits;
    limits.maxRows = 4;
    limits.maxCols = 7;
    std::vector<std::string> words{"ape", "oar", "rep", "rope"};
    do {
        SCOPED_TRACE(testing::PrintToString(words));
        ExpectLaidOut(words, limits);
    } while (std::next_permutation(words.begin(), words.end()));
}

// Thirty words of one seven-letter set need more than 10 x 10 cells.
TEST(CrosswordLayout, LaysOutThirtyWordsOnTheLargestGrid) {
    ExpectLaidOut(
        {"clod",  "ane",    "loan",  "aeon", "lance", "node",  "eld",  "dole",  "coed",   "coda",
         "acned", "lone",   "laced", "once", "dace",  "noel",  "cole", "nae",   "cola",   "led",
         "lean",  "coaled", "olden", "one",  "cod",   "canoe", "old",  "dolce", "candle", "deacon"},
        LayoutLimits{});
}

TEST(CrosswordLayout, SaysWhetherNoLayoutExistsOrTheBudgetRanOut) {
    // Both of the others need the one "a" that "xa" has already crossed.
    const auto none = TryLayOutCrossword({"xa", "ya", "za"});
    EXPECT_EQ(none.outcome, LayoutOutcome::NoLayout);
    EXPECT_FALSE(none.grid.has_value());
    // More words than a 21 x 21 grid has cells.
    std::vector<std::string> many;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) many.push_back(std::string{a, b, 'z'});
    }
    EXPECT_EQ(TryLayOutCrossword(many).outcome, LayoutOutcome::NoLayout);
    LayoutLimits tiny;
    tiny.nodeBudget = 2;
    const auto short_ = TryLayOutCrossword({"painter", "paint", "train", "pant", "pine"}, tiny);
    EXPECT_EQ(short_.outcome, LayoutOutcome::GaveUp);
    EXPECT_EQ(short_.steps, 2);
}

// Words that can never make a crossword are named before any search.
struct BadWordsCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> problems;
};

class CrosswordLayoutBadWords : public testing::TestWithParam<BadWordsCase> {};

TEST_P(CrosswordLayoutBadWords, NamesEachBadWord) {
    const auto attempt = TryLayOutCrossword(GetParam().words);
    EXPECT_EQ(attempt.outcome, LayoutOutcome::BadWords);
    EXPECT_FALSE(attempt.grid.has_value());
    EXPECT_EQ(attempt.problems, GetParam().problems);
    EXPECT_FALSE(LayOutCrossword(GetParam().words).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Words, CrosswordLayoutBadWords,
    testing::Values(
        BadWordsCase{"duplicate", {"cat", "act", "cat", "cat"}, {"\"cat\" is given twice"}},
        BadWordsCase{"empty", {"cat", "", "act"}, {"word 2 is empty"}},
        BadWordsCase{"only_a_duplicate",
                     {"cat", "cat"},
                     {"\"cat\" is given twice",
                      "\"cat\" shares no letter with the other words, so it cannot cross any"}},
        BadWordsCase{"one_letter",
                     {"cat", "a", "act"},
                     {"\"a\" has one letter; a crossword word needs at least two"}},
        BadWordsCase{"no_shared_letter",
                     {"cat", "act", "xyz"},
                     {"\"xyz\" shares no letter with the other words, so it cannot cross any"}},
        BadWordsCase{"two_strangers",
                     {"cat", "dog"},
                     {"\"cat\" shares no letter with the other words, so it cannot cross any",
                      "\"dog\" shares no letter with the other words, so it cannot cross any"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrosswordLayout, HonoursTheGridLimits) {
    LayoutLimits tight;
    tight.maxRows = 3;
    tight.maxCols = 3;
    // "painter" alone is wider than three columns.
    EXPECT_FALSE(LayOutCrossword({"painter", "pain"}, tight).has_value());
    const auto grid = LayOutCrossword({"ate", "eat", "tea"}, tight);
    ASSERT_TRUE(grid.has_value());
    EXPECT_LE(grid->rows, 3);
    EXPECT_LE(grid->cols, 3);
}

TEST(CrosswordLayout, SingleWordLiesAcrossOneRow) {
    const auto grid = LayOutCrossword({"hello"});
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->rows, 1);
    EXPECT_EQ(grid->cols, 5);
    EXPECT_FALSE(grid->words[0].vertical);
}

TEST(CrosswordLayout, SameWordsGiveTheSameLayout) {
    const std::vector<std::string> words{"painter", "paint", "train", "pant", "pine", "ripe"};
    const auto a = LayOutCrossword(words);
    const auto b = LayOutCrossword(words);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->words.size(), b->words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(a->words[i].row, b->words[i].row);
        EXPECT_EQ(a->words[i].col, b->words[i].col);
        EXPECT_EQ(a->words[i].vertical, b->words[i].vertical);
    }
}

}  // namespace
