// PackStatsTest.cpp: the figures of a small pack, worked out by hand.
#include <gtest/gtest.h>

#include "PackStats.h"
#include "ToolsTestSupport.h"

namespace {

TEST(PackStats, CountsLettersWordsDensityCrossingsCoinsAndExtraWords) {
    ToolsTest::TempFolder dir;
    // cat across, act down through its 'a': 5 of 9 cells filled, each word shares one cell.
    ToolsTest::WriteFile(dir / "g.json",
                         R"({"id": "g", "type": 0, "letters": "tac", "rowCount": 3, "colCount": 3,
      "words": [{"word": "cat", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [1, 2]},
                {"word": "act", "vertical": true, "rowIndex": 0, "colIndex": 1, "coinIndices": [0]}]})");
    ToolsTest::WriteFile(dir / "l.json", R"({"id": "l", "type": 1, "letters": "ptoa",
      "words": [{"word": "top", "awardCoins": true}, {"word": "pot"}, {"word": "atop"}, {"word": "opt"}]})");
    // On "tac": at and ta are extra words, cat and act are targets.
    ToolsTest::WriteFile(dir / "words.txt",
                         "cat\nact\nat\nta\ntap\npat\noat\ntop\npot\natop\nopt\nzoo\ncattle\n");
    ToolsTest::WriteFile(dir / "bg.png", "png");
    ToolsTest::WriteFile(dir / "pack.json",
                         R"({"language": "English", "dictionary": "words.txt", "packs": [
      {"packName": "P", "color": [1, 1, 1], "background": "bg.png", "categories": [
        {"displayName": "A", "coinsAwarded": 5, "levelFiles": ["g.json"]},
        {"displayName": "B", "coinsAwarded": 5, "levelFiles": ["l.json", "g.json"]}]}]})");
    const auto r = LevelTools::ComputePackStats(dir / "pack.json");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.packs.size(), 1u);
    const auto& a = r.packs[0].categories.at(0);
    EXPECT_EQ(a.levels, 1);
    EXPECT_EQ(a.gridLevels, 1);
    EXPECT_DOUBLE_EQ(a.density.Mean(), 5.0 / 9.0);
    EXPECT_DOUBLE_EQ(a.crossingsPerWord.Mean(), 1.0);
    EXPECT_EQ(a.coinCells, 2);  // the crossing cell's coin is one cell, not two
    EXPECT_DOUBLE_EQ(a.extraWords.Mean(), 2.0);
    const auto& b = r.packs[0].categories.at(1);
    EXPECT_EQ(b.listLevels, 1);
    EXPECT_EQ(b.coinWords, 1);
    EXPECT_DOUBLE_EQ(b.letters.min, 3);
    EXPECT_DOUBLE_EQ(b.letters.max, 4);
    EXPECT_DOUBLE_EQ(b.words.Mean(), 3.0);    // 4 and 2
    EXPECT_DOUBLE_EQ(b.extraWords.max, 5.0);  // at, ta, tap, pat, oat
    EXPECT_EQ(r.all.levels, 3);
    EXPECT_EQ(r.letterSets, 2);
    EXPECT_EQ(r.repeatedLetterSets, 1);
    EXPECT_EQ(r.dictionaryWords, 13);
    const std::string text = LevelTools::FormatPackStats(r);
    EXPECT_NE(text.find("  category \"A\": 1 level (grid 1, list 0), letters 3-3 (mean 3.00), "
                        "words 2-2 (mean 2.00), "
                        "grid density 0.556 (0.556-0.556), crossings per word 1.00, coin cells 2, "
                        "coin words 0, "
                        "extra words on the wheel 2.0 (2-2)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("letter sets: 2 distinct, 1 repeated"), std::string::npos) << text;
}

}  // namespace
