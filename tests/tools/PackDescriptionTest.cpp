// PackDescriptionTest.cpp: reading a pack description into a WordDataPack, and how missing or
// broken entries are reported and skipped.
#include <gtest/gtest.h>

#include "ToolsTestSupport.h"
#include "puzzle/model/Catalogue.h"
#include "puzzle/model/PackDescription.h"
#include "support/LogCapture.h"

namespace {

using Tessary::PackDescriptionResult;

// Loads small pack descriptions from a temporary content folder and checks the resulting pack, the
// list of problems and the error log together. SetUp writes the files that the good description
// kGood refers to; a test then edits that text, and Load saves it as pack.json and reads it back
// through LoadPackDescription. A broken entry is expected to be reported and dropped or left unset
// while the rest still loads, whereas an unreadable description fails as a whole. Some tests pass
// the result on to a Catalogue to see how levels are numbered after a skip. The last tests need no
// fixture and cover language names and the shipped pack.
class PackDescriptionTest : public testing::Test {
protected:
    // These must match the paths in kGood, or even the good description would report problems. The
    // ids l1 to l4 follow the file names, so a test can tell which levels survived. The background
    // holds plain text instead of an image, which the loader accepts without a problem.
    void SetUp() override {
        ToolsTest::WriteFile(dir_ / "words.txt", "cat\nact\n");
        ToolsTest::WriteFile(dir_ / "bg/a.png", "png");
        for (int i = 1; i <= 4; ++i) {
            ToolsTest::WriteFile(dir_ / ("levels/" + std::to_string(i) + ".json"),
                                 LevelText("l" + std::to_string(i)));
        }
    }
    // A small playable list level.
    static std::string LevelText(const std::string& id) {
        // The levels differ only in their id, and "cat" can be spelled from "tca", so they pass
        // the loader's playability check.
        return "{\"id\": \"" + id +
               "\", \"type\": 1, \"letters\": \"tca\", \"words\": [{\"word\": \"cat\"}]}";
    }
    // The description sits in the root of the temporary folder, and relative paths in it are
    // resolved from there. A test may call this repeatedly; the file is written again for each
    // load.
    PackDescriptionResult Load(const std::string& json) {
        ToolsTest::WriteFile(dir_ / "pack.json", json);
        return Tessary::LoadPackDescription(dir_ / "pack.json");
    }
    // The path with which problem lines begin.
    std::string File() const { return (dir_ / "pack.json").string(); }
    // Leaves out the file path, which changes with the temporary folder, and keeps the order of
    // reporting, so the expected lists can be compared whole.
    std::vector<std::string> Problems(const PackDescriptionResult& r) const {
        std::vector<std::string> out;
        for (const auto& p : r.problems) out.push_back(p.entry + ": " + p.message);
        return out;
    }
    ToolsTest::TempFolder dir_;
    // GoogleTest builds a new fixture for each test, so the error counts start from nothing.
    TestSupport::LogCapture log_;
};

// Tests change this by searching for exact pieces of text, including the line break and six spaces
// before a category, so even its spacing matters. A search finds the first match: "bg/a.png"
// appears twice, and an edit hits the one in "One". The empty level list and the negative coins
// are accepted values, not mistakes.
constexpr const char* kGood = R"({
  "language": "English", "dictionary": "words.txt",
  "packs": [
    {"packName": "One", "color": [0.25, 0.5, 0.75], "background": "bg/a.png", "categories": [
      {"displayName": "A", "coinsAwarded": 20, "levelFiles": ["levels/1.json", "levels/2.json"]},
      {"displayName": "B", "coinsAwarded": 25, "levelFiles": []}]},
    {"packName": "Two", "color": [1, 0, 0, 0.5], "background": "bg/a.png", "categories": [
      {"displayName": "C", "coinsAwarded": -3, "levelFiles": ["levels/3.json", "levels/4.json"]}]}
  ]})";

TEST_F(PackDescriptionTest, BuildsThePackInOrder) {
    const auto r = Load(kGood);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.pack.language, 10);
    // The dictionary arrives as the raw text of the file, line breaks included; the path is kept
    // beside it as written.
    EXPECT_EQ(r.pack.extraWords, "cat\nact\n");
    EXPECT_EQ(r.dictionaryPath, "words.txt");
    ASSERT_EQ(r.pack.packInfos.size(), 2u);
    const auto& one = r.pack.packInfos[0];
    EXPECT_EQ(one.packName, "One");
    // Three colour values leave alpha at 1; the second pack gives four and keeps its 0.5.
    EXPECT_EQ(one.color, Platform::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(one.background, "bg/a.png");
    ASSERT_EQ(one.categoryInfos.size(), 2u);
    EXPECT_EQ(one.categoryInfos[0].displayName, "A");
    EXPECT_EQ(one.categoryInfos[0].coinsAwarded, 20);
    ASSERT_EQ(one.categoryInfos[0].levelFiles.size(), 2u);
    // In the pack, levelFiles holds the text of the files. Their paths are in the separate list
    // r.levelFiles, checked further down.
    EXPECT_EQ(one.categoryInfos[0].levelFiles[1], LevelText("l2"));
    EXPECT_TRUE(one.categoryInfos[1].levelFiles.empty());
    EXPECT_EQ(r.pack.packInfos[1].color, Platform::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.pack.packInfos[1].categoryInfos[0].coinsAwarded, -3);
    ASSERT_EQ(r.levelFiles.size(), 4u);
    // This list runs flat across all packs. "A" fills entries 0 and 1 and "B" adds nothing, so
    // entry 2 is the first level of the second pack, with indexes counted from 0.
    EXPECT_EQ(r.levelFiles[2].packIndex, 1);
    EXPECT_EQ(r.levelFiles[2].categoryIndex, 0);
    EXPECT_EQ(r.levelFiles[2].levelIndex, 0);
    EXPECT_EQ(r.levelFiles[2].path, "levels/3.json");
    EXPECT_EQ(log_.Count(Platform::LogType::Error), 0u);
}

TEST_F(PackDescriptionTest, MissingLevelFileIsReportedNamedAndSkippedKeepingNumbersGapless) {
    std::string json = kGood;
    // 13 is the length of "levels/2.json"; SetUp writes no level 9.
    json.replace(json.find("levels/2.json"), 13, "levels/9.json");
    // Not const, because the packs are moved out of the result below.
    auto r = Load(json);
    ASSERT_TRUE(r.ok);
    const std::string line =
        File() +
        ": packs[0] \"One\" > categories[0] \"A\" > levelFiles[1]: file not found: "
        "levels/9.json; skipped";
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].ToString(), line);
    // The log must carry the same line as the problem itself, after a fixed prefix.
    EXPECT_TRUE(log_.Contains(Platform::LogType::Error, "[PackDescription] " + line));
    EXPECT_EQ(r.pack.packInfos[0].categoryInfos[0].levelFiles.size(), 1u);

    // This empties r.pack.packInfos, so checks on it have to come before.
    Tessary::Catalogue catalogue(std::move(r.pack.packInfos));
    catalogue.CreateCategoryLevelDatas();
    EXPECT_EQ(catalogue.LevelCount(), 3);
    // Numbers count on across packs from 1: l1 is 1 and l3 is 2. If the missing file had kept its
    // place, l3 would be 3.
    EXPECT_EQ(catalogue.GetLevelData(1, 0, 0)->GameLevelNumber, 2);
    EXPECT_EQ(catalogue.GetLevelData(1, 0, 1)->Id(), "l4");
}

TEST_F(PackDescriptionTest, UnplayableLevelFilesAreReportedNamedAndSkipped) {
    struct Case {
        const char* name;
        std::string text;
        // The part of the message between "cannot be played: " and "; skipped".
        std::string reason;
    };
    // "tact" fails because it needs two t's and the wheel has one. The 30000 letters come with a
    // word they can spell, so the letter count is the sole fault. The last row gives no type and
    // is treated as a grid: its absent row count reads as 0, and its column count, too big for an
    // int, is held at 2147483647.
    const Case cases[] = {
        {"no letters", R"({"id":"x","type":1,"words":[{"word":"cat"}]})", "it has no letters"},
        {"no words", R"({"id":"x","type":1,"letters":"tca"})", "it has no words"},
        {"empty word", R"({"id":"x","type":1,"letters":"tca","words":[{"word":"cat"},{}]})",
         "it has an empty word"},
        {"word not from the letters",
         R"({"id":"x","type":1,"letters":"tca","words":[{"word":"tact"}]})",
         "word \"tact\" cannot be spelled from its letters \"tca\""},
        {"not an object", "[1, 2, 3]", "the file is not a JSON object"},
        {"a number", "42", "the file is not a JSON object"},
        {"unknown type", R"({"id":"x","type":4,"letters":"tca","words":[{"word":"cat"}]})",
         "its type 4 is neither 0 (grid) nor 1 (list)"},
        {"too many letters",
         R"({"id":"x","type":1,"letters":")" + std::string(30000, 'a') +
             R"(","words":[{"word":"aa"}]})",
         "its 30000 letters are more than a wheel holds (64)"},
        {"grid too large", R"({"id":"x","colCount":99999999999999999999,"letters":"ab",
            "words":[{"word":"ab"}]})",
         "its grid of 0 x 2147483647 cells is too large"},
    };
    for (const Case& c : cases) {
        // Puts the case name into failure messages, which would otherwise all point at the same
        // lines.
        SCOPED_TRACE(c.name);
        // Each round needs its own capture. Two cases, the array and the number, expect the very
        // same line, so a capture spanning the loop could let the second pass on the first one's
        // message.
        TestSupport::LogCapture log;
        // Overwrites the second level of "A"; the other three levels stay playable throughout.
        ToolsTest::WriteFile(dir_ / "levels/2.json", c.text);
        auto r = Load(kGood);
        ASSERT_TRUE(r.ok);
        const std::string line = File() +
                                 ": packs[0] \"One\" > categories[0] \"A\" > levelFiles[1]: "
                                 "level file levels/2.json cannot be played: " +
                                 c.reason + "; skipped";
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].ToString(), line);
        EXPECT_TRUE(log.Contains(Platform::LogType::Error, "[PackDescription] " + line));

        // Skipped like a missing file: the numbers close up over it.
        Tessary::Catalogue catalogue(std::move(r.pack.packInfos));
        catalogue.CreateCategoryLevelDatas();
        EXPECT_EQ(catalogue.LevelCount(), 3);
        EXPECT_EQ(catalogue.GetLevelData(0, 0, 0)->Id(), "l1");
        // With one level of "A" gone, the second pack still begins with l3.
        EXPECT_EQ(catalogue.GetLevelData(1, 0, 0)->Id(), "l3");

        // The level tools keep the file to say in detail what is wrong with it.
        const auto kept =
            Tessary::LoadPackDescription(dir_ / "pack.json", Tessary::UnplayableLevels::Keep);
        // With Keep, an unplayable file raises no problem at all, so an empty list says nothing
        // about whether the levels can be played; a caller has to check that itself.
        EXPECT_TRUE(kept.problems.empty());
        EXPECT_EQ(kept.levelFiles.size(), 4u);
    }
}

// Gives each of the six edited entries a different route out of the folder and expects all of them
// to be turned down while the description as a whole still loads.
TEST_F(PackDescriptionTest, PathsLeadingOutOfTheContentFolderAreRefused) {
    ToolsTest::TempFolder outside;
    ToolsTest::WriteFile(outside / "secret.json", LevelText("secret"));
    ToolsTest::WriteFile(outside / "bg.png", "png");
    // Relies on both temporary folders having the same parent. The assertion after it confirms
    // that the path really leads to a file, so the refusal cannot be mistaken for a missing file.
    const std::string climb = "../" + outside.path().filename().string() + "/secret.json";
    ASSERT_TRUE(std::filesystem::exists(dir_ / climb));  // the file itself is there to read
    // The path through this link has no ".." in it and looks like an ordinary level path; only
    // following the link leads elsewhere.
    std::filesystem::create_directory_symlink(outside.path(), dir_ / "levels/link");
    std::string json = kGood;
    // The lengths 13, 8 and 9 are those of the replaced texts. The second pack's background is
    // left alone, since the search finds the first pack's.
    json.replace(json.find("levels/1.json"), 13, "../../../../etc/passwd");
    json.replace(json.find("levels/2.json"), 13, climb);
    json.replace(json.find("levels/3.json"), 13, outside.path().string() + "/secret.json");
    json.replace(json.find("levels/4.json"), 13, "levels/link/secret.json");
    // The first ".." only cancels "levels"; the second one steps out of the content folder.
    json.replace(json.find("bg/a.png"), 8, "levels/../../x/bg.png");
    json.replace(json.find("words.txt"), 9, "/etc/hostname");
    const auto r = Load(json);
    ASSERT_TRUE(r.ok);
    const std::string abs = outside.path().string() + "/secret.json";
    // The order counts too: the dictionary first, then pack by pack, with a pack's background
    // before its levels.
    const std::vector<std::string> expected = {
        "dictionary: refused: /etc/hostname is outside the content folder",
        "packs[0] \"One\" > background: refused: levels/../../x/bg.png is outside the content "
        "folder",
        "packs[0] \"One\" > categories[0] \"A\" > levelFiles[0]: refused: ../../../../etc/passwd "
        "is outside the content folder; skipped",
        "packs[0] \"One\" > categories[0] \"A\" > levelFiles[1]: refused: " + climb +
            " is outside the content folder; skipped",
        "packs[1] \"Two\" > categories[0] \"C\" > levelFiles[0]: refused: " + abs +
            " is outside the content folder; skipped",
        // A link inside the folder that leads out reads as missing.
        "packs[1] \"Two\" > categories[0] \"C\" > levelFiles[1]: file not found: "
        "levels/link/secret.json; skipped",
    };
    EXPECT_EQ(Problems(r), expected);
    EXPECT_TRUE(r.levelFiles.empty());
    // A refused dictionary leaves the words without a value, which is different from an empty list
    // of words.
    EXPECT_FALSE(r.pack.extraWords.has_value());
    // The pack is kept with no background; unlike a level file, a bad background does not cause a
    // skip.
    EXPECT_TRUE(r.pack.packInfos[0].background.empty());

    // Inside the folder, ".." that stays inside is fine.
    std::string inside = kGood;
    inside.replace(inside.find("levels/1.json"), 13, "bg/../levels/1.json");
    const auto ok = Load(inside);
    EXPECT_TRUE(ok.problems.empty());
    EXPECT_EQ(ok.levelFiles.size(), 4u);
}

struct BrokenCase {
    const char* name;
    // Only the first match is replaced, so the text has to be long enough to pick out the intended
    // entry.
    std::string from, to;  // replaced once in the good description
    std::vector<std::string> problems;
    int packs;  // packs kept
};

// PackDescriptionTest already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BrokenEntries : public PackDescriptionTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenEntries, AreReportedAndSkipped) {
    std::string json = kGood;
    const auto& c = GetParam();
    // If an edit to kGood made a case's text disappear, replace would throw on the failed search;
    // this names the text instead.
    ASSERT_NE(json.find(c.from), std::string::npos) << c.from;
    json.replace(json.find(c.from), c.from.size(), c.to);
    const auto r = Load(json);
    // Broken entries do not make the load fail, so callers must look at the problems as well as at
    // ok.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Problems(r), c.problems);
    EXPECT_EQ(static_cast<int>(r.pack.packInfos.size()), c.packs);
    // One error in the log per reported problem, with nothing logged twice.
    EXPECT_EQ(log_.Count(Platform::LogType::Error), c.problems.size());
}

// A pack or category without a name is dropped, while a bad colour, background or coin value
// leaves its owner in place. In "pack_not_object" the 7 is inserted before "Two", so it becomes
// packs[1] and both real packs survive. "categories_not_array" renames the old array to "x" to
// keep the JSON well formed, and the unknown key brings no complaint. "level_file_not_a_path"
// replaces the quotes too, leaving a bare number.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenEntries,
    testing::Values(
        BrokenCase{"unknown_language",
                   "\"English\"",
                   "\"Klingon\"",
                   {"language: unknown language \"Klingon\""},
                   2},
        BrokenCase{"missing_language", "\"language\": \"English\", ", "", {"language: missing"}, 2},
        BrokenCase{"missing_dictionary_file",
                   "words.txt",
                   "nope.txt",
                   {"dictionary: file not found: nope.txt"},
                   2},
        BrokenCase{"pack_without_name",
                   "\"packName\": \"One\", ",
                   "",
                   {"packs[0]: packName is missing; skipped"},
                   1},
        BrokenCase{"pack_not_object",
                   "{\"packName\": \"Two\"",
                   "7, {\"packName\": \"Two\"",
                   {"packs[1]: must be an object; skipped"},
                   2},
        BrokenCase{"colour_out_of_range",
                   "[0.25, 0.5, 0.75]",
                   "[2, 0, 0]",
                   {"packs[0] \"One\" > color: must be [red, green, blue] or [red, green, blue, "
                    "alpha] with "
                    "values from 0 to 1"},
                   2},
        BrokenCase{
            "missing_background",
            "\"background\": \"bg/a.png\", \"categories\": [\n      {\"displayName\": \"A\"",
            "\"background\": \"bg/none.png\", \"categories\": [\n      {\"displayName\": \"A\"",
            {"packs[0] \"One\" > background: file not found: bg/none.png"},
            2},
        BrokenCase{"categories_not_array",
                   "\"categories\": [\n      {\"displayName\": \"C\"",
                   "\"categories\": 1, \"x\": [\n      {\"displayName\": \"C\"",
                   {"packs[1] \"Two\" > categories: must be an array"},
                   2},
        BrokenCase{"category_without_name",
                   "\"displayName\": \"B\", ",
                   "",
                   {"packs[0] \"One\" > categories[1]: displayName is missing; skipped"},
                   2},
        BrokenCase{
            "coins_not_number",
            "\"coinsAwarded\": 20",
            "\"coinsAwarded\": \"lots\"",
            {"packs[0] \"One\" > categories[0] \"A\" > coinsAwarded: must be a whole number"},
            2},
        BrokenCase{
            "coins_fraction",
            "\"coinsAwarded\": 20",
            "\"coinsAwarded\": 2.5",
            {"packs[0] \"One\" > categories[0] \"A\" > coinsAwarded: must be a whole number"},
            2},
        BrokenCase{"level_file_not_a_path",
                   "\"levels/1.json\"",
                   "3",
                   {"packs[0] \"One\" > categories[0] \"A\" > levelFiles[0]: must be a file path; "
                    "skipped"},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackDescriptionTest, UnreadableDescriptionLoadsNothing) {
    // One text is cut off in the middle and the other is valid JSON of the wrong kind, an array
    // where an object is needed. Both must give a single problem and no packs.
    for (const std::string& text : {std::string("{\"packs\": ["), std::string("[1]")}) {
        const auto r = Load(text);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.pack.packInfos.empty());
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].file, File());
    }
    const auto missing = Tessary::LoadPackDescription(dir_ / "none.json");
    EXPECT_FALSE(missing.ok);
    ASSERT_EQ(missing.problems.size(), 1u);
    // No entry is involved here, so the line goes straight from the path to the message.
    EXPECT_EQ(missing.problems[0].ToString(),
              (dir_ / "none.json").string() + ": cannot read the pack description");
}

TEST(PackDescription, LanguageNamesGiveTheFrameworkNumbers) {
    EXPECT_EQ(Tessary::LanguageNumberFromName("English"), 10);
    EXPECT_EQ(Tessary::LanguageNumberFromName("Russian"), 30);
    EXPECT_EQ(Tessary::LanguageNumberFromName("Taiwanese"), 53);
    // Names are matched with their case, and an unknown one gives no value rather than a default
    // number.
    EXPECT_FALSE(Tessary::LanguageNumberFromName("english").has_value());
}

TEST(PackDescription, ShippedEnglishPackLoadsWhole) {
    const auto r =
        Tessary::LoadPackDescription(std::string(WW_SOURCE_DIR) + "/content/english.json");
    ASSERT_TRUE(r.ok);
    // No problems means that nothing was skipped, so the counts below cover all that the
    // description lists. They are fixed numbers and change with the shipped content.
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.pack.language, 10);
    EXPECT_EQ(r.pack.packInfos.size(), 3u);
    EXPECT_EQ(r.levelFiles.size(), 300u);
    ASSERT_TRUE(r.pack.extraWords.has_value());
}

}  // namespace
