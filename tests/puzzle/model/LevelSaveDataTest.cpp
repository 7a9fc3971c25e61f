// LevelSaveDataTest.cpp: the fresh record of a level and its document form.
#include "puzzle/model/LevelSaveData.h"

#include <gtest/gtest.h>

#include "puzzle/model/LevelData.h"
#include "puzzle/model/ModelFixtures.h"
#include "support/LogCapture.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

LevelData Crossing() {
    // The words share (0, 2), and column 3 belongs to neither, so the grid has hidden cells, a
    // crossing and cells without a word.
    return LevelData(GridLevel("x", "catp", 3, 4, {{"cat", false, 0, 0}, {"tap", true, 0, 2}}));
}

Orlune::JsonValue Parse(const std::string& text) {
    Orlune::JsonParseResult r = Orlune::Json::Parse(text);
    // An ASSERT cannot be used in a function that returns a value, so a parse error is recorded
    // and the test goes on with whatever value came back.
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
}

}  // namespace

TEST(LevelSaveData, FreshGridRecordMarksWordCells) {
    LevelData level = Crossing();
    LevelSaveData record(level);
    // cat on row 0 columns 0-2, tap down column 2 rows 0-2.
    const std::vector<std::vector<char32_t>> grid = {
        {U' ', U' ', U' ', 0}, {0, 0, U' ', 0}, {0, 0, U' ', 0}};
    // A space marks a hidden letter and 0 a cell without a word. The shared cell is marked once
    // for both words.
    EXPECT_EQ(record.characterGrid, grid);
    // Hint flags follow the sorted word order, with one flag per letter.
    ASSERT_EQ(record.hintIndicesUsed.size(), 2u);
    EXPECT_EQ(record.hintIndicesUsed[0].first, "cat");
    EXPECT_EQ(record.hintIndicesUsed[0].second, std::vector<bool>(3, false));
    EXPECT_TRUE(record.foundWords.empty());
    EXPECT_EQ(record.extraWords, 0);
    EXPECT_FALSE(record.HasChanged());
}

TEST(LevelSaveData, ListRecordHasNoGridAndWritesAnEmptyList) {
    LevelData level(ListLevel("l", "abc", {"cab", "ab"}));
    LevelSaveData record(level);
    EXPECT_TRUE(record.characterGrid.empty());
    // A list level still writes character_grid, as an empty array, so the document has the same
    // keys for both kinds. The hint entries come in sorted order, "ab" before "cab".
    EXPECT_EQ(Orlune::Json::Write(record.Save()),
              R"({"found_words":[],"hint_indices":[{"key":"ab","value":[false,false]},)"
              R"({"key":"cab","value":[false,false,false]}],"character_grid":[],"extra_words":0})");
}

TEST(LevelSaveData, HasChangedByAnyProgress) {
    LevelData level = Crossing();
    struct Case {
        const char* name;
        void (*change)(LevelSaveData&);
    };
    // Each of the three kinds of progress is enough alone, so each case works on a new record.
    // Hint entry 1 is tap and flag 2 its last letter.
    const Case cases[] = {
        {"found word", [](LevelSaveData& r) { r.foundWords.push_back("cat"); }},
        {"extra word", [](LevelSaveData& r) { r.extraWords = 1; }},
        {"hint flag", [](LevelSaveData& r) { r.hintIndicesUsed[1].second[2] = true; }},
    };
    for (const Case& c : cases) {
        LevelSaveData record(level);
        c.change(record);
        EXPECT_TRUE(record.HasChanged()) << c.name;
    }
}

TEST(LevelSaveData, DocumentRoundTripKeepsEveryField) {
    LevelData level = Crossing();
    LevelSaveData record(level);
    // "act" is no target of this level. The record stores found words as given, and extra words
    // are among them.
    record.foundWords = {"cat", "act"};
    record.hintIndicesUsed[1].second[1] = true;
    record.SetCell(0, 0, U'c');
    // A letter outside ASCII shows that cells are saved as whole code points.
    record.SetCell(1, 2, U'ж');
    record.extraWords = 1;
    const std::string text = Orlune::Json::Write(record.Save());
    LevelSaveData read(Parse(text), "x");
    EXPECT_EQ(read.foundWords, record.foundWords);
    EXPECT_EQ(read.hintIndicesUsed, record.hintIndicesUsed);
    EXPECT_EQ(read.characterGrid, record.characterGrid);
    EXPECT_EQ(read.extraWords, 1);
    // Writing the reread record must give the same text, which also covers the order of the keys.
    EXPECT_EQ(Orlune::Json::Write(read.Save()), text);
}

TEST(LevelSaveData, MissingKeysReadEmpty) {
    LevelSaveData read(Parse("{}"));
    EXPECT_TRUE(read.foundWords.empty());
    EXPECT_TRUE(read.hintIndicesUsed.empty());
    EXPECT_TRUE(read.characterGrid.empty());
    EXPECT_EQ(read.extraWords, 0);
}

TEST(LevelSaveData, AGridRowThatIsNotAnArrayIsLoggedAndReadEmpty) {
    TestSupport::LogCapture log;
    LevelSaveData read(Parse(R"({"character_grid":[[32,0],7,[65]]})"), "lvl");
    // The faulty row stays in place as an empty one, so the rows after it keep their index.
    ASSERT_EQ(read.characterGrid.size(), 3u);
    EXPECT_TRUE(read.characterGrid[1].empty());
    EXPECT_TRUE(
        log.Contains(Platform::LogType::Error,
                     "[LevelSaveData] Row 1 of the saved grid of level \"lvl\" is not an array; "
                     "it is read as empty"));
}

TEST(LevelSaveData, ARepeatedHintKeyKeepsItsLastFlags) {
    LevelSaveData read(Parse(
        R"({"hint_indices":[{"key":"ab","value":[true,false]},{"key":"ab","value":[false,true]}]})"));
    // The later entry replaces the flags of the earlier one instead of adding a second entry for
    // the same word.
    ASSERT_EQ(read.hintIndicesUsed.size(), 1u);
    EXPECT_EQ(read.hintIndicesUsed[0].second, (std::vector<bool>{false, true}));
}

TEST(LevelSaveData, CellAccessOutsideTheGridIsHarmless) {
    LevelData level = Crossing();
    LevelSaveData record(level);
    // Reads outside the 3 x 4 grid answer like a cell without a word, so callers need no range
    // check of their own.
    EXPECT_EQ(record.Cell(-1, 0), kNoWordCell);
    EXPECT_EQ(record.Cell(3, 0), kNoWordCell);
    EXPECT_EQ(record.Cell(0, 4), kNoWordCell);
    // Writes outside are dropped and do not enlarge the grid.
    record.SetCell(9, 9, U'z');
    record.SetCell(0, -1, U'z');
    EXPECT_EQ(record.characterGrid.size(), 3u);
}

TEST(LevelSaveData, AMismatchedStoredGridIsRebuiltFromTheProgress) {
    TestSupport::LogCapture log;
    LevelData level = Crossing();
    // The stored grid has one cell where the level needs 3 x 4, but the found words and hint flags
    // are usable, and the repair works from those.
    LevelSaveData record(
        Parse(R"({"found_words":["cat"],"hint_indices":[{"key":"tap","value":[false,false,true]}],
        "character_grid":[[99]]})"));
    EXPECT_TRUE(record.RepairCharacterGrid(level, "x"));
    EXPECT_TRUE(log.ContainsSubstring("does not match its level file"));
    const std::vector<std::vector<char32_t>> grid = {
        {U'c', U'a', U't', 0}, {0, 0, U' ', 0}, {0, 0, U'p', 0}};
    // cat is found, so its three letters are open. Flag 2 of tap opens its p at (2, 2). The a at
    // (1, 2) has neither a found word nor a hint behind it and stays hidden.
    EXPECT_EQ(record.characterGrid, grid);
    // The rebuilt grid now matches, so a second call changes nothing and returns false.
    EXPECT_FALSE(record.RepairCharacterGrid(level, "x"));
}

TEST(LevelSaveDataMap, KeepsInsertionOrderAndReplacesInPlace) {
    LevelSaveDataMap map;
    map.Set("b", std::make_shared<LevelSaveData>());
    map.Set("a", std::make_shared<LevelSaveData>());
    map.Set("c", std::make_shared<LevelSaveData>());
    auto replacement = std::make_shared<LevelSaveData>();
    // Replacing a record keeps its place, so b stays in front of c instead of moving to the end.
    map.Set("b", replacement);
    EXPECT_TRUE(map.Erase("a"));
    // Erase tells whether there was something to remove, so the second call returns false.
    EXPECT_FALSE(map.Erase("a"));
    std::vector<std::string> order;
    for (const auto& [id, record] : map) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(map.Find("b"), replacement);
    EXPECT_NE(map.Find("c"), nullptr);
    EXPECT_EQ(map.Find("a"), nullptr);
}
