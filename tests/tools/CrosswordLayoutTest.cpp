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

TEST_P(CrosswordLayoutCases, PlacesEveryWordInOneReadableGrid) {
    const auto& words = GetParam().words;
    const auto grid = LayOutCrossword(words);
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

TEST(CrosswordLayout, FailsWithoutAnySharedLetterInsteadOfDroppingAWord) {
    EXPECT_FALSE(LayOutCrossword({"cat", "dog"}).has_value());
    EXPECT_FALSE(LayOutCrossword({"cat", "act", "xyz"}).has_value());
}

TEST(CrosswordLayout, RefusesEmptyOrRepeatedWords) {
    EXPECT_FALSE(LayOutCrossword({"cat", "cat"}).has_value());
    EXPECT_FALSE(LayOutCrossword({"cat", ""}).has_value());
}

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
