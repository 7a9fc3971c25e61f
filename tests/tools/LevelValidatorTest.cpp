// LevelValidatorTest.cpp: every validation rule against a small broken level file.
#include <gtest/gtest.h>

#include "LevelValidator.h"
#include "ToolsTestSupport.h"

namespace {

using LevelTools::ValidationProblem;

// Feeds small level texts to the validator and compares the problem lines it prints. Grid, W and
// List assemble the JSON text, Validate runs it under the fixed file name "level.json", and Joined
// turns the result into one string to search or to show on failure. Rules for a single level are a
// table of RuleCase entries run by one parameterised test. The last tests write real files to a
// temporary folder, because repeated ids, missing files and summaries only show up when a folder
// or a pack is checked as a whole.
std::vector<std::string> Validate(const std::string& text) {
    std::vector<ValidationProblem> problems;
    LevelTools::ValidateLevelText(text, "level.json", problems);
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    return lines;
}

// No lines give an empty string, so comparing with "" asserts that there are no problems and
// prints them if there are. The line break after each entry keeps neighbouring messages apart in a
// search.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// cat across row 0, act down column 1 sharing its 'a'.
constexpr const char* kGood =
    R"({"id": "t1", "type": 0, "letters": "tac", "rowCount": 3, "colCount": 3,
  "words": [
    {"word": "cat", "awardCoins": false, "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [2]},
    {"word": "act", "awardCoins": false, "vertical": true, "rowIndex": 0, "colIndex": 1, "coinIndices": []}
  ]})";

// Builds a grid level (type 0) around words, which is pasted in as it stands: the caller joins
// several W() results with ", ". Nothing is checked or escaped, which lets a case pass sizes that
// do not fit or a word object with keys left out.
std::string Grid(int rows, int cols, const std::string& letters, const std::string& words) {
    return R"({"id": "t1", "type": 0, "letters": ")" + letters + R"(", "rowCount": )" +
           std::to_string(rows) + R"(, "colCount": )" + std::to_string(cols) + R"(, "words": [)" +
           words + "]}";
}

// One word object for Grid(). coins is the raw text between the brackets, so "3" gives [3] and the
// default gives an empty array. Positions may be negative or beyond the grid, as some cases need.
std::string W(const std::string& word, bool vertical, int row, int col,
              const std::string& coins = "") {
    return R"({"word": ")" + word + R"(", "awardCoins": false, "vertical": )" +
           (vertical ? "true" : "false") + R"(, "rowIndex": )" + std::to_string(row) +
           R"(, "colIndex": )" + std::to_string(col) + R"(, "coinIndices": [)" + coins + "]}";
}

// Builds a list level (type 1), which has no grid keys, from words parted by single spaces. An
// empty string skips the loop and gives an empty array, which the "no_words" case relies on.
std::string List(const std::string& letters, const std::string& words) {
    std::string list;
    size_t at = 0;
    while (at < words.size()) {
        size_t sp = words.find(' ', at);
        // The last word has no space after it, so its end is the end of the text. Without this, sp
        // + 1 would wrap round to 0 and the loop would start again for ever. For "act cat", at
        // goes 0, 4, 8 and stops, as 8 is past the length of 7.
        if (sp == std::string::npos) sp = words.size();
        // The separator goes before each word but the first. The std::string around it is needed
        // because two plain literals cannot be added with +.
        list += std::string(list.empty() ? "" : ", ") + R"({"word": ")" +
                words.substr(at, sp - at) + R"(", "awardCoins": false})";
        at = sp + 1;
    }
    return R"({"id": "l1", "type": 1, "letters": ")" + letters + R"(", "words": [)" + list + "]}";
}

// Covers both level types, so that the broken cases below can be put down to their one change and
// not to the way the texts are built.
TEST(LevelValidator, CleanLevelsHaveNoProblems) {
    EXPECT_EQ(Joined(Validate(kGood)), "");
    EXPECT_EQ(Joined(Validate(List("tac", "act cat"))), "");
    // Key order does not matter and unknown keys are ignored, as in the game.
    EXPECT_EQ(Joined(Validate(R"({"words": [{"awardCoins": true, "word": "at"}], "note": 1,
                                  "letters": "ta", "type": 1, "id": "x"})")),
              "");
}

// rule also becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. An expected entry is the start of a message after the file name
// and may stop early, as "not valid JSON: " does before the parser's own words.
struct RuleCase {
    const char* rule;
    std::string text;
    std::vector<std::string> expected;  // each line must appear, and nothing else
};

// Holds no state; it gives TEST_P its parameter type.
class ValidatorRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ValidatorRules, ReportsTheFaultNamingFileAndWord) {
    const auto lines = Validate(GetParam().text);
    // Comparing the counts is what catches an extra problem, since the search below only proves
    // that the wanted ones are there.
    EXPECT_EQ(lines.size(), GetParam().expected.size()) << Joined(lines);
    // The whole output is searched, so the order of the problems does not matter here. Putting
    // "level.json: " in front ties the wanted text to the start of a message.
    for (const auto& want : GetParam().expected) {
        EXPECT_NE(Joined(lines).find("level.json: " + want), std::string::npos)
            << "missing: " << want << "\ngot:\n"
            << Joined(lines);
    }
}

// One fault may bring a second line: a missing "letters" counts as empty, so "at" cannot be
// spelled either, and missing sizes count as a 0 x 0 grid. Rows and columns count from 0: "act"
// down from row 1 needs rows 1 to 3, but a 3-row grid ends at row 2. With "cat" in columns 0-2 and
// "act" going down column 3, row 0 reads "cata". In "fractional_position", 13 is the length of the
// replaced text "colIndex": 0, its quotes included, so a change to W's spacing must be matched
// there.
INSTANTIATE_TEST_SUITE_P(
    BrokenFixtures, ValidatorRules,
    testing::Values(
        RuleCase{"not_json", R"({"id": "t1", "type": )", {"not valid JSON: "}},
        RuleCase{"not_an_object", "[1, 2]", {"a level file must be one JSON object"}},
        RuleCase{
            "missing_letters",
            R"({"id": "l", "type": 1, "words": [{"word": "at"}]})",
            {"missing key \"letters\"", "word \"at\": cannot be spelled from the letters \"\""}},
        RuleCase{"missing_grid_size",
                 R"({"id": "t1", "type": 0, "letters": "tac", "words": [)" + W("cat", false, 0, 0) +
                     "]}",
                 {"missing key \"rowCount\"", "missing key \"colCount\"",
                  "the grid must have at least one row and one column",
                  "word \"cat\": runs outside the 0 x 0 grid"}},
        RuleCase{"missing_word_keys",
                 Grid(1, 3, "tac", R"({"word": "cat", "rowIndex": 0, "colIndex": 0})"),
                 {"word \"cat\": missing key \"vertical\""}},
        RuleCase{"missing_words",
                 R"({"id": "x", "type": 1, "letters": "ab"})",
                 {"missing key \"words\""}},
        RuleCase{"no_words", List("ab", ""), {"the level has no words"}},
        RuleCase{
            "wrong_kinds",
            R"({"id": 5, "type": 2, "letters": "at", "words": [{"word": "at", "awardCoins": 1}]})",
            {"\"id\" must be a string", "\"type\" must be 0 (grid) or 1 (list)",
             "word \"at\": \"awardCoins\" must be true or false"}},
        RuleCase{"words_not_array",
                 R"({"id": "x", "type": 1, "letters": "ab", "words": {"word": "ab"}})",
                 {"\"words\" must be an array"}},
        RuleCase{
            "coins_not_array",
            Grid(
                1, 3, "tac",
                R"({"word": "cat", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": 2})"),
            {"word \"cat\": \"coinIndices\" must be an array"}},
        RuleCase{"fractional_position",
                 Grid(1, 3, "tac",
                      W("cat", false, 0, 0)
                          .replace(W("cat", false, 0, 0).find("\"colIndex\": 0"), 13,
                                   "\"colIndex\": 0.5")),
                 {"word \"cat\": \"colIndex\" must be a whole number"}},
        RuleCase{"empty_letters_and_id",
                 R"({"id": "", "type": 1, "letters": "", "words": [{"word": "a"}]})",
                 {"\"id\" is empty", "\"letters\" is empty",
                  "word \"a\": cannot be spelled from the letters \"\""}},
        RuleCase{"duplicate_word", List("tac", "cat act cat"), {"word \"cat\": listed twice"}},
        RuleCase{"duplicate_word_other_case",
                 List("tacTAC", "cat CAT"),
                 {"word \"CAT\": listed twice (as \"cat\")"}},
        RuleCase{
            "unspellable_letter",
            List("tac", "cat cab"),
            {"word \"cab\": cannot be spelled from the letters \"tac\" (needs 1 x 'b', has 0)"}},
        RuleCase{
            "unspellable_multiset",
            List("tac", "cat tact"),
            {"word \"tact\": cannot be spelled from the letters \"tac\" (needs 2 x 't', has 1)"}},
        RuleCase{"unspellable_case", List("tac", "Cat"), {"word \"Cat\": cannot be spelled"}},
        RuleCase{"outside_grid",
                 Grid(3, 3, "tac", W("cat", false, 0, 0) + ", " + W("act", true, 1, 1)),
                 {"word \"act\": runs outside the 3 x 3 grid (from row 1, column 1, down)"}},
        RuleCase{"outside_grid_negative",
                 Grid(3, 3, "tac", W("cat", false, 0, -1)),
                 {"word \"cat\": runs outside the 3 x 3 grid (from row 0, column -1, across)"}},
        RuleCase{"crossing_letters_differ",
                 Grid(3, 3, "tacn", W("cat", false, 0, 0) + ", " + W("tan", true, 0, 1)),
                 {"word \"cat\" and word \"tan\": cross at row 0, column 1 with different letters "
                  "('a' and 't')"}},
        RuleCase{"overlap_same_direction",
                 Grid(1, 3, "tac", W("cat", false, 0, 0) + ", " + W("at", false, 0, 1)),
                 {"word \"at\" and word \"cat\": both run across and overlap at row 0, column 1"}},
        RuleCase{"end_to_end",
                 Grid(1, 6, "tac", W("cat", false, 0, 0) + ", " + W("act", false, 0, 3)),
                 {"word \"act\" and word \"cat\": touch end to end, so row 0, columns 0-5 read "
                  "\"catact\"",
                  "word \"cat\": not connected to word \"act\""}},
        RuleCase{"side_by_side",
                 Grid(2, 3, "tac", W("cat", false, 0, 0) + ", " + W("act", false, 1, 0)),
                 {"word \"act\" and word \"cat\": lie side by side, so column 0, rows 0-1 read "
                  "\"ca\", which "
                  "is no word of the level",
                  "word \"cat\": not connected to word \"act\" (the grid falls into 2 islands)"}},
        RuleCase{"runs_into_crossing_word",
                 Grid(3, 4, "tac", W("cat", false, 0, 0) + ", " + W("act", true, 0, 3)),
                 {"word \"cat\" runs into word \"act\", so row 0, columns 0-3 read \"cata\"",
                  "word \"cat\": not connected to word \"act\""}},
        RuleCase{"islands",
                 Grid(3, 3, "tac", W("cat", false, 0, 0) + ", " + W("act", false, 2, 0)),
                 {"word \"cat\": not connected to word \"act\" (the grid falls into 2 islands)"}},
        RuleCase{"coin_outside_word",
                 Grid(3, 3, "tac", W("cat", false, 0, 0, "3") + ", " + W("act", true, 0, 1, "-1")),
                 {"word \"act\": coin index -1 is outside the word (0 to 2)",
                  "word \"cat\": coin index 3 is outside the word (0 to 2)"}}),
    [](const auto& info) { return std::string(info.param.rule); });

// The grid values are wrong in kind or far out of range: text for the row count, 7 for the
// direction, row 99. The type alone decides whether they matter.
TEST(LevelValidator, ListLevelsIgnoreGridKeysLikeTheGame) {
    // A list level's grid keys are never read, so nothing about them is a problem.
    EXPECT_EQ(Joined(Validate(R"({"id": "l", "type": 1, "letters": "tac", "rowCount": "x",
        "words": [{"word": "cat", "awardCoins": false, "vertical": 7, "rowIndex": 99}]})")),
              "");
}

// A Cyrillic letter takes two bytes in UTF-8, so counting bytes would give wrong numbers and cut
// letters in half in the message. Splitting at spaces in List still works, because no byte of such
// a letter equals a space.
TEST(LevelValidator, CyrillicLettersAreCountedAsCodePoints) {
    EXPECT_EQ(Joined(Validate(List("тко", "кот ток"))), "");
    // "кто" fits the wheel; "кото" needs a second "о" that the wheel lacks, so it gives the
    // message looked for.
    EXPECT_NE(Joined(Validate(List("тко", "кто кото"))).find("needs 2 x 'о', has 1"),
              std::string::npos);
}

// Three of the four files count as levels: the search goes into "sub" and passes over notes.txt.
// a.json and sub/b.json share the id "t1", while List() gives c.json the id "l1", so there is one
// clash.
TEST(LevelValidator, FolderReportsIdsUsedTwiceAndSummarises) {
    ToolsTest::TempFolder dir;
    ToolsTest::WriteFile(dir / "a.json", kGood);
    ToolsTest::WriteFile(dir / "sub/b.json", kGood);
    ToolsTest::WriteFile(dir / "c.json", List("tac", "cat"));
    ToolsTest::WriteFile(dir / "notes.txt", "not a level");
    const auto report = LevelTools::ValidateFolder(dir.path());
    EXPECT_EQ(report.levelFiles, 3);
    ASSERT_EQ(report.problems.size(), 1u);
    // The clash is reported once, against the file checked later, and the message names the file
    // that had the id first.
    EXPECT_EQ(report.problems[0].ToString(), (dir / "sub/b.json").string() +
                                                 ": level id \"t1\" is already used by " +
                                                 (dir / "a.json").string());
    EXPECT_EQ(report.Summary(), "3 level files checked: 1 problem in 1 file");

    // With the second "t1" gone, the two files left have different ids, and the same folder must
    // now come out clean.
    std::filesystem::remove(dir / "sub/b.json");
    EXPECT_EQ(LevelTools::ValidateFolder(dir.path()).Summary(), "2 level files checked: clean");
}

// Mixes three kinds of problem in one pack: a listed file that does not exist, a word that cannot
// be spelled, and an id used twice. Paths in the description are relative to the folder of
// pack.json. The background holds just the text "png" and brings no problem, so this check does
// not look into the picture.
TEST(LevelValidator, PackReportsBrokenDescriptionEntriesAndLevelProblems) {
    ToolsTest::TempFolder dir;
    ToolsTest::WriteFile(dir / "levels/1.json", kGood);
    ToolsTest::WriteFile(dir / "levels/2.json", kGood);  // same id as 1.json
    ToolsTest::WriteFile(dir / "levels/3.json", List("tac", "cab"));
    ToolsTest::WriteFile(dir / "words.txt", "cat\nact\n");
    ToolsTest::WriteFile(dir / "bg.png", "png");
    ToolsTest::WriteFile(dir / "pack.json", R"({"language": "English", "dictionary": "words.txt",
      "packs": [{"packName": "P", "color": [1, 0, 0], "background": "bg.png", "categories": [
        {"displayName": "C", "coinsAwarded": 10,
         "levelFiles": ["levels/1.json", "levels/2.json", "levels/3.json", "levels/missing.json"]}]}]})");
    const auto report = LevelTools::ValidatePack(dir / "pack.json");
    // Four files are listed, but missing.json is skipped and not counted.
    EXPECT_EQ(report.levelFiles, 3);
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    const std::string pack = (dir / "pack.json").string();
    // The whole list is compared, so order counts here: first the description's own problems, then
    // those inside the levels, then repeated ids. That is why 3.json comes before 2.json, although
    // the pack lists them the other way round.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            pack + ": packs[0] \"P\" > categories[0] \"C\" > levelFiles[3]: file not found: "
                   "levels/missing.json; skipped",
            (dir / "levels/3.json").string() +
                ": word \"cab\": cannot be spelled from the letters \"tac\" (needs 1 x 'b', has 0)",
            (dir / "levels/2.json").string() + ": level id \"t1\" is already used by " +
                (dir / "levels/1.json").string(),
        }));
}

// A description that cannot be parsed ends the check with a single problem, and descriptionRead
// tells this apart from a pack that was read and has faulty levels. The size check is fatal
// because the next line reads problems[0].
TEST(LevelValidator, UnreadableDescriptionIsOneProblem) {
    ToolsTest::TempFolder dir;
    ToolsTest::WriteFile(dir / "pack.json", "{ nope");
    const auto report = LevelTools::ValidatePack(dir / "pack.json");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].message.find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(report.descriptionRead);
    EXPECT_FALSE(report.Clean());
}

}  // namespace
