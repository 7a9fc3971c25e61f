// LevelDataTest.cpp: reading level files, the word order and the lookups by text and by cell.
#include "puzzle/model/LevelData.h"

#include <gtest/gtest.h>

#include "puzzle/model/LevelSaveData.h"
#include "puzzle/model/ModelFixtures.h"
#include "support/LogCapture.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

// Takes the level by non-const reference, because the first call of Words() may parse the file
// text. The result has the level's sorted order, not the order of the file.
std::vector<std::string> WordTexts(LevelData& level) {
    std::vector<std::string> out;
    for (const WordData& w : level.Words()) out.push_back(w.Word);
    return out;
}

// cat across row 2 from column 1; tap down column 3 from row 2: they share (2, 3).
LevelData CrossingLevel() {
    // tap comes first in the file on purpose. Sorting puts cat in front, and the lookup of a
    // shared cell depends on that order.
    return LevelData(GridLevel("cross", "catp", 5, 5, {{"tap", true, 2, 3}, {"cat", false, 2, 1}}));
}

}  // namespace

TEST(LevelData, ReadsAGridLevel) {
    // The last value in the braces is the list of coin letters. The end cell is inclusive: three
    // letters from column 1 end at column 1 + 3 - 1 = 3, while the row stays 2 for a horizontal
    // word.
    LevelData level(GridLevel("g1", "tca", 4, 5, {{"cat", false, 2, 1, {0, 2}}}));
    EXPECT_EQ(level.Id(), "g1");
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(level.Letters(), "tca");
    EXPECT_EQ(level.BoardRows(), 4);
    EXPECT_EQ(level.BoardCols(), 5);
    ASSERT_EQ(level.Words().size(), 1u);
    const WordData& cat = level.Words()[0];
    EXPECT_EQ(cat.BoardRowStartIndex, 2);
    EXPECT_EQ(cat.BoardColStartIndex, 1);
    EXPECT_EQ(cat.BoardRowEndIndex, 2);
    EXPECT_EQ(cat.BoardColEndIndex, 3);
    ASSERT_TRUE(cat.CoinIndices.has_value());
    EXPECT_EQ(*cat.CoinIndices, (std::vector<int32_t>{0, 2}));
}

TEST(LevelData, ListLevelHasNoGridAndNoCoinList) {
    // Grid keys in a list level are not read at all, even malformed ones.
    LevelData level(R"({"id":"l","type":1,"letters":"ante","rowCount":4,"colCount":4,
        "words":[{"word":"team","vertical":true,"rowIndex":9,"coinIndices":7},{"word":"ant"}]})");
    // The file says 4 by 4, but only a grid level takes its size from there. In a grid level, row
    // 9 or a coinIndices that is no array would cost the level its content; here both words
    // survive.
    EXPECT_EQ(level.BoardRows(), 0);
    EXPECT_EQ(level.BoardCols(), 0);
    EXPECT_EQ(WordTexts(level), (std::vector<std::string>{"ant", "team"}));
    for (const WordData& w : level.Words()) {
        // An unset list tells a list level apart from a grid level without coins, which has a list
        // that is set but empty.
        EXPECT_FALSE(w.CoinIndices.has_value());
        EXPECT_FALSE(w.IsVerticalOnBoard);
        EXPECT_EQ(w.BoardRowStartIndex, 0);
    }
}

TEST(LevelData, WordsSortByLengthThenAlphabetically) {
    struct Case {
        std::vector<std::string> file, sorted;
    };
    // Length decides before the alphabet: "bb" comes after "a" and "ab" but before "ccc". Words of
    // equal length follow the alphabet, in Cyrillic too.
    const Case cases[] = {
        {{"team", "ant", "eat", "tea"}, {"ant", "eat", "tea", "team"}},
        {{"bb", "a", "ccc", "ab"}, {"a", "ab", "bb", "ccc"}},
        {{"дом", "кот", "ад"}, {"ад", "дом", "кот"}},
    };
    for (const Case& c : cases) {
        LevelData level(ListLevel("s", "x", c.file));
        EXPECT_EQ(WordTexts(level), c.sorted);
    }
}

TEST(LevelData, CellLookupsOnACrossing) {
    LevelData level = CrossingLevel();
    // Starts at a value no lookup gives, so that each result below must have been written by the
    // call.
    int letter = -1;
    // Without a direction, the first word in sorted order that covers the cell wins. Both cover
    // (2, 3); cat sorts before tap, and column 3 minus its start column 1 gives letter 2.
    const WordData* either = level.GetLevelWordData(2, 3, letter);
    ASSERT_NE(either, nullptr);
    EXPECT_EQ(either->Word, "cat");
    EXPECT_EQ(letter, 2);

    // Giving the direction picks one of the two words at the crossing.
    const WordData* vertical = level.GetLevelWordData(true, 2, 3);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->Word, "tap");
    EXPECT_EQ(level.GetLevelWordData(false, 2, 3)->Word, "cat");

    // Only tap reaches row 4, and 4 - 2 gives letter 2, its p.
    EXPECT_EQ(level.GetLevelWordData(4, 3, letter)->Word, "tap");
    EXPECT_EQ(letter, 2);
    EXPECT_EQ(level.GetLevelWordData(0, 0, letter), nullptr);
    // A miss sets the index to 0, which is also a valid letter index. Callers must test the
    // returned pointer to know whether a word was found.
    EXPECT_EQ(letter, 0);
    // The first cell of cat belongs to a horizontal word only, so asking for a vertical one finds
    // nothing.
    EXPECT_EQ(level.GetLevelWordData(true, 2, 1), nullptr);
}

TEST(LevelData, TextLookupIgnoresCase) {
    LevelData level = CrossingLevel();
    ASSERT_NE(level.GetLevelWordData("CAT"), nullptr);
    EXPECT_EQ(level.GetLevelWordData("CAT")->Word, "cat");
    EXPECT_EQ(level.GetLevelWordData("Tap")->Word, "tap");
    // The whole word must match; a prefix is not enough.
    EXPECT_EQ(level.GetLevelWordData("ca"), nullptr);
    LevelData cyrillic(ListLevel("c", "кот", {"кот"}));
    // Case folding has to cover more than ASCII, or Cyrillic selections in capitals would miss
    // their word.
    ASSERT_NE(cyrillic.GetLevelWordData("КОТ"), nullptr);
}

// A level is made with its text unread, and the first access to its content parses it. The number
// is set from outside and must not trigger this, so numbering all levels stays cheap.
TEST(LevelData, NumbersNeverParseAndContentParsesOnce) {
    LevelData level = CrossingLevel();
    level.GameLevelNumber = 3;
    EXPECT_EQ(level.GameLevelNumber, 3);
    EXPECT_FALSE(level.isLoaded());
    EXPECT_EQ(level.Letters(), "catp");
    EXPECT_TRUE(level.isLoaded());
    level.Words();
    level.GetLevelWordData("cat");
    // Letters, words and a lookup were all asked for, and the parse result of the first was reused
    // by the others.
    EXPECT_EQ(level.parseCount(), 1);
}

TEST(LevelData, ReadingRulesForValues) {
    // Fractions are cut towards zero: 3.7 rows become 3, 2.5 columns become 2 and row 1.9 becomes
    // 1. Flags go by presence, so "yes" counts as true.
    LevelData level(
        R"({"id":"v","type":0.9,"letters":"ab","rowCount":3.7,"colCount":2.5,"extra":{"x":1},
        "words":[{"word":"ab","awardCoins":0,"vertical":"yes","rowIndex":1.9,"colIndex":0}]})");
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);  // 0.9 truncates to 0
    ASSERT_EQ(level.Words().size(), 1u);
    const WordData& ab = level.Words()[0];
    EXPECT_EQ(level.BoardRows(), 3);
    EXPECT_EQ(level.BoardCols(), 2);
    EXPECT_TRUE(ab.AwardCoins);         // present and not empty: true, a number 0 included
    EXPECT_TRUE(ab.IsVerticalOnBoard);  // any other present value
    EXPECT_EQ(ab.BoardRowStartIndex, 1);
    // The vertical word of two letters starts at row 1 and ends at 1 + 2 - 1 = 2, the last of the
    // three rows, so it just fits.
    EXPECT_EQ(ab.BoardRowEndIndex, 2);
    // A grid word without coinIndices gets a list that is set but empty.
    ASSERT_TRUE(ab.CoinIndices.has_value());
    EXPECT_TRUE(ab.CoinIndices->empty());

    // -2.5 truncates to -2 columns: no room for the word, so the level is left without content.
    TestSupport::LogCapture log;
    LevelData narrow(
        R"({"id":"n","type":0,"rowCount":3,"colCount":-2.5,"words":[{"word":"ab","vertical":true}]})");
    // The number goes into the error text, which is written when the content is first read. It has
    // to be set before Words() is called.
    narrow.GameLevelNumber = 4;
    EXPECT_TRUE(narrow.Words().empty());
    EXPECT_TRUE(
        log.Contains(Platform::LogType::Error,
                     "[LevelData] Level 4 (id \"n\") is left without content: word \"ab\" runs "
                     "outside its 3 x -2 grid"));

    // Missing keys are no fault: the id reads as empty and there are no words.
    LevelData bare("{}");
    EXPECT_EQ(bare.Id(), "");
    EXPECT_TRUE(bare.Words().empty());
}

TEST(LevelData, CyrillicLettersCountAsCodePoints) {
    // The four letters take eight bytes in UTF-8. Counts and lengths go by code points, and so
    // does the decoded letters field, so an index into it is a letter position on the board.
    LevelData level(ListLevel("ru", "сокт", {"кот", "сток"}));
    EXPECT_EQ(level.LetterCount(), 4);
    EXPECT_EQ(level.Words()[0].Length(), 3);
    EXPECT_EQ(level.Words()[0].letters, U"кот");
}

// One fault costs the level its whole content, not just the faulty word, so no half-read level
// reaches a board. The error must be logged once however often the level is asked afterwards.
TEST(LevelData, FaultyFilesAreLoggedAndLeftWithoutContent) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // expected log line
    };
    // A missing type reads as a grid, as the case with huge columns shows; its column count is
    // also capped at 2147483647. A side can be too large even when the other is 0. Text that is no
    // object has no id to report. The broken JSON case has no message here, so only the number of
    // errors is checked.
    const Case cases[] = {
        {"words not an array", R"({"id":"w","type":1,"letters":"ab","words":{"word":"ab"}})",
         "[LevelData] Level 7 (id \"w\") is left without content: \"words\" is not an array"},
        {"word outside grid", GridLevel("o", "abc", 2, 2, {{"abc", false, 0, 0}}),
         "[LevelData] Level 7 (id \"o\") is left without content: word \"abc\" runs outside its 2 "
         "x 2 grid"},
        {"negative start", GridLevel("n", "ab", 3, 3, {{"ab", true, -1, 0}}),
         "[LevelData] Level 7 (id \"n\") is left without content: word \"ab\" runs outside its 3 x "
         "3 grid"},
        {"huge grid", R"({"id":"h","type":0,"rowCount":100000,"colCount":100000,"words":[]})",
         "[LevelData] Level 7 (id \"h\") is left without content: its grid of 100000 x 100000 "
         "cells is too large"},
        {"huge columns and no rows",
         R"({"id":"x","colCount":99999999999999999999,"words":[{"rowCount":3,"colCount":4,"colIndex":2}]})",
         "[LevelData] Level 7 (id \"x\") is left without content: its grid of 0 x 2147483647 "
         "cells is too large"},
        {"one row too long", R"({"id":"r","type":0,"rowCount":1,"colCount":100001,"words":[]})",
         "[LevelData] Level 7 (id \"r\") is left without content: its grid of 1 x 100001 cells "
         "is too large"},
        {"too many letters",
         R"({"id":"l","type":1,"letters":")" + std::string(30000, 'a') +
             R"(","words":[{"word":"aa"}]})",
         "[LevelData] Level 7 (id \"l\") is left without content: its 30000 letters are more than "
         "a wheel holds (64)"},
        {"not an object", "[1, 2, 3]",
         "[LevelData] Level 7 is left without content: the file is not a JSON object"},
        {"endless rows, no columns",
         R"({"id":"r","type":0,"rowCount":2000000000,"colCount":0,"words":[]})",
         "[LevelData] Level 7 (id \"r\") is left without content: its grid of 2000000000 x 0 "
         "cells is too large"},
        {"not JSON", R"({"id":"j"]]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        LevelData level(c.text);
        // Set before the first access, because the expected messages name level 7 and are written
        // during the parse.
        level.GameLevelNumber = 7;
        // This first access runs the parse. The reads that follow find the level already loaded
        // and must neither parse nor log again.
        EXPECT_TRUE(level.Words().empty());
        EXPECT_TRUE(level.Letters().empty());
        EXPECT_EQ(level.BoardRows(), 0);
        EXPECT_EQ(log.Count(Platform::LogType::Error), 1u);
        if (!c.message.empty()) {
            EXPECT_TRUE(log.Contains(Platform::LogType::Error, c.message));
        }
        // A failed parse counts as loaded too; otherwise each later access would try the text
        // again and repeat the error.
        EXPECT_TRUE(level.isLoaded());
        EXPECT_EQ(level.parseCount(), 1);
        // A fresh progress record builds no grid for it.
        LevelSaveData record(level);
        EXPECT_TRUE(record.characterGrid.empty());
    }

    TestSupport::LogCapture log;
    LevelData coins(R"({"id":"c","type":0,"letters":"ab","rowCount":2,"colCount":2,
        "words":[{"word":"ab","rowIndex":0,"colIndex":0,"coinIndices":3}]})");
    // In a grid level coinIndices is read, so a plain number there is a fault, unlike in a list
    // level.
    coins.GameLevelNumber = 2;
    EXPECT_TRUE(coins.Words().empty());
    EXPECT_TRUE(
        log.Contains(Platform::LogType::Error,
                     "[LevelData] Level 2 (id \"c\") is left without content: \"coinIndices\" of "
                     "word \"ab\" is not an array"));
}

TEST(LevelData, GridSizesAreLimitedOnEachSideAndInArea) {
    struct Case {
        // 64-bit counts let the table go one past the limit and up to INT32_MAX on both sides
        // without overflow in the test itself.
        int64_t rows, cols;
        bool fits;
        int32_t keptRows, keptCols;
    };
    // Each side is checked alone as well as the area, so 0 rows do not excuse too many columns.
    // 316 x 316 is 99856 cells and fits; 317 x 316 is 100172 and does not.
    const Case cases[] = {
        {7, 9, true, 7, 9},
        {-3, 4, true, 0, 4},  // negative counts read as 0
        {0, kMaxGridCells, true, 0, static_cast<int32_t>(kMaxGridCells)},
        {0, kMaxGridCells + 1, false, 0, 0},  // no rows, yet a row's worth of columns
        {kMaxGridCells + 1, 0, false, 0, 0},
        {INT32_MAX, INT32_MAX, false, 0, 0},
        {316, 316, true, 316, 316},
        {317, 316, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        const auto size = GridSizeWithinLimit(c.rows, c.cols);
        ASSERT_EQ(size.has_value(), c.fits);
        // A rejected size has no value, so the kept counts of those cases are placeholders and are
        // not compared.
        if (size) {
            EXPECT_EQ(size->rows, c.keptRows);
            EXPECT_EQ(size->cols, c.keptCols);
        }
    }
}

TEST(LevelData, LevelsThatCannotBePlayedSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> reason;
    };
    // No reason means the level can be played. Each wheel letter serves once per word: "sees"
    // needs two s and two e, while "tat" fails with a single t. Spelling is compared with exact
    // case, unlike the lookup of a selection. Missing letters are reported before the words are
    // tried, and a parse problem is passed on as the reason.
    const Case cases[] = {
        {"playable list", ListLevel("a", "tca", {"cat", "act"}), std::nullopt},
        {"playable grid", GridLevel("g", "tca", 1, 3, {{"cat", false, 0, 0}}), std::nullopt},
        {"a letter used twice needs it twice", ListLevel("d", "sees", {"sees"}), std::nullopt},
        {"no letters", ListLevel("a", "", {"cat"}), "it has no letters"},
        {"no words", ListLevel("a", "tca", {}), "it has no words"},
        {"empty word", ListLevel("a", "tca", {"cat", ""}), "it has an empty word"},
        {"letter missing", ListLevel("a", "tca", {"cab"}),
         "word \"cab\" cannot be spelled from its letters \"tca\""},
        {"letter used too often", ListLevel("a", "tca", {"tat"}),
         "word \"tat\" cannot be spelled from its letters \"tca\""},
        {"other case", ListLevel("a", "tca", {"CAT"}),
         "word \"CAT\" cannot be spelled from its letters \"tca\""},
        {"not an object", "42", "the file is not a JSON object"},
        {"not JSON", "{", "JSON Parse: The document ends before its last container is closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnplayableReason(ParseLevelFileText(c.text)), c.reason);
    }
}

TEST(LevelData, StandaloneParserReportsProblemsWithoutLogging) {
    TestSupport::LogCapture log;
    // ParseLevelFileText hands its problems back and leaves the logging to the caller, so it can
    // be used without a LevelData or a level number.
    LevelFileParseResult good =
        ParseLevelFileText(GridLevel("g", "cat", 1, 3, {{"cat", false, 0, 0}}));
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.content.words.size(), 1u);
    LevelFileParseResult bad = ParseLevelFileText(R"({"id":"b","words":5})");
    ASSERT_EQ(bad.problems.size(), 1u);
    // The id read before the fault is kept, so a caller can still say which level is meant.
    EXPECT_EQ(bad.content.id, "b");
    EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);
}
