// LevelGeneratorTest.cpp: the generator's guarantees (every level validates, is solvable from its
// wheel, has its anchor word, a letter set of its own) and its determinism (same seed, same files).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ContentGenerator.h"
#include "DifficultyCurve.h"
#include "LevelGenerator.h"
#include "LevelValidator.h"
#include "ToolsTestSupport.h"
#include "puzzle/model/PackDescription.h"

namespace {

namespace fs = std::filesystem;
using namespace LevelTools;

// Runs content generation into temporary folders and reads the written files back through the pack
// loader and the validator, so the checks cover what is on disk and not just the returned report.
// The word index and the difficulty curve are tested on their own first, because ShapeForLevel is
// later the yardstick for the generated levels. The GeneratedPack tests share one 60-level pack,
// built once before them and only read by them. The ContentGenerator tests make folders of their
// own, since they vary the seed, the size, the word list or the progress callback.
GenerateSettings Settings(const fs::path& out) {
    GenerateSettings s;
    s.outFolder = out;
    s.backgroundWidth = 12;  // the pictures are not what these tests look at
    s.backgroundHeight = 20;
    return s;
}

// Keys are paths relative to the root, so the maps of two different folders compare equal when the
// same files hold the same text. Folders themselves get no entry.
std::map<std::string, std::string> AllFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = ToolsTest::ReadFile(e.path());
    }
    return files;
}

// A letter set is a word's letters in sorted order, repeats kept, so anagrams share one key:
// "team", "meat" and "mate" are all "aemt".
TEST(WordIndex, GroupsWordsByLetterSetAndFindsWordsWithinOne) {
    WordIndex index(
        MakeWordSource({"tea", "eat", "ate", "team", "meat", "mate", "at", "tee", "me"}, {})
            .targets);
    EXPECT_EQ(WordIndex::LetterSetOf("team"), "aemt");
    // Each set is listed once, in alphabetical order: "tea", "eat" and "ate" give "aet", and "tee"
    // gives "eet".
    EXPECT_EQ(index.LetterSets(3), (std::vector<std::string>{"aet", "eet"}));
    EXPECT_EQ(index.Anagrams("aet").size(), 3u);
    std::vector<std::string> within;
    // WordsWithin gives positions in Entries(), not words, so they are looked up before the
    // comparison. The expected order is shorter words first, then alphabetical.
    for (int i : index.WordsWithin("aemt"))
        within.push_back(index.Entries()[static_cast<size_t>(i)].text);
    // Each letter at most as often as the set has it: "tee" needs two e's.
    EXPECT_EQ(within,
              (std::vector<std::string>{"at", "me", "ate", "eat", "tea", "mate", "meat", "team"}));
}

// Pins both ends of the curve to exact numbers, then walks all 300 levels to see that nothing
// drops on the way.
TEST(DifficultyCurve, ClimbsFromThreeLettersToSevenWithMoreWords) {
    const int total = 300;
    const LevelShape first = ShapeForLevel(0, total);
    EXPECT_EQ(first.letters, 3);
    EXPECT_EQ(first.minWords, 2);
    EXPECT_EQ(first.maxWords, 3);
    EXPECT_EQ(first.listChance, 0.0);
    const LevelShape last = ShapeForLevel(total - 1, total);
    EXPECT_EQ(last.letters, 7);
    EXPECT_EQ(last.minWords, 8);
    EXPECT_EQ(last.maxWords, 12);
    EXPECT_EQ(last.words, 12);
    int letters = 0, words = 0;
    for (int i = 0; i < total; ++i) {
        const LevelShape s = ShapeForLevel(i, total);
        EXPECT_GE(s.letters, letters) << "level " << i;
        // Word counts are compared only between neighbours with the same number of letters, so the
        // count may fall back when a letter is added. Level 0 is compared with nothing, as letters
        // starts at 0.
        if (s.letters == letters) {
            EXPECT_GE(s.words, words) << "level " << i;
        }
        EXPECT_GE(s.words, s.minWords);
        EXPECT_LE(s.words, s.maxWords);
        letters = s.letters;
        words = s.words;
    }
    EXPECT_EQ(ShapeForLevel(0, 1).letters, 3);  // a one-level game still starts small
}

// One generated pack, shared by the guarantee tests: 60 levels over the whole curve.
class GeneratedPack : public testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the fixture. 1 pack of 3 categories
    // with 20 levels each makes the 60 levels, and the fixed seed gives the same pack on each run.
    // A failed run is not caught here, so the tests check report_->ok first.
    static void SetUpTestSuite() {
        folder_ = new ToolsTest::TempFolder;
        ContentPlan plan = GenericPlan(1, 3, 20);
        plan.name = "test";
        plan.seed = 99;
        report_ = new GenerateReport(
            GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(folder_->path())));
    }
    // The folder is kept until the last test has run, because the tests open the description and
    // level files again from disk.
    static void TearDownTestSuite() {
        delete report_;
        delete folder_;
    }
    // Static, because GoogleTest builds a new fixture object for each test and ordinary members
    // would not carry over.
    static ToolsTest::TempFolder* folder_;
    static GenerateReport* report_;
};
ToolsTest::TempFolder* GeneratedPack::folder_ = nullptr;
GenerateReport* GeneratedPack::report_ = nullptr;

// The count of 60 is checked on both sides, so a validator run that found no level files cannot
// pass for a good pack.
TEST_F(GeneratedPack, EveryLevelValidates) {
    ASSERT_TRUE(report_->ok) << report_->error;
    EXPECT_EQ(report_->levels, 60);
    const ValidationReport v = ValidatePack(report_->description);
    for (const auto& p : v.problems) ADD_FAILURE() << p.ToString();
    EXPECT_EQ(v.levelFiles, 60);
}

TEST_F(GeneratedPack, EveryLevelIsSolvableHasItsAnchorAndItsOwnLetters) {
    ASSERT_TRUE(report_->ok) << report_->error;
    const auto pack = Tessary::LoadPackDescription(report_->description);
    ASSERT_TRUE(pack.problems.empty());
    std::set<std::string> letterSets;
    int grids = 0, lists = 0, coinLevels = 0, n = 0;
    // Must equal the level count of the shared plan: ShapeForLevel(n, total) gives the shape the
    // generator aimed at only if both use the same total.
    const int total = 60;
    for (auto& category : pack.pack.packInfos.at(0).categoryInfos) {
        for (const auto& file : category.levelFiles) {
            const auto level = Tessary::ParseLevelFileText(*file).content;
            SCOPED_TRACE(level.id);
            std::string set = level.letters;
            // Sorting makes the set independent of wheel order: "tac" and "cat" both become "act".
            // insert().second is false when the set was already there.
            std::sort(set.begin(), set.end());
            EXPECT_TRUE(letterSets.insert(set).second) << "letter set used twice: " << set;
            bool anchor = false, coins = false;
            for (const auto& w : level.words) {
                std::string sorted = w.Word;
                std::sort(sorted.begin(), sorted.end());
                // A word uses the whole wheel when its sorted letters equal the sorted set, as
                // "cat" does for "act". One such word is enough.
                anchor = anchor || sorted == set;
                // Solvable: every target comes off the wheel (the validator checks the multiset
                // too); the wheel itself never spells a target.
                EXPECT_NE(w.Word, level.letters);
                // Coins can be set for the whole word or for single letters. CoinIndices may be
                // absent, so it is tested before it is read.
                coins = coins || w.AwardCoins || (w.CoinIndices && !w.CoinIndices->empty());
            }
            EXPECT_TRUE(anchor) << "no word uses every letter of " << level.letters;
            // n runs on across category borders, so it is the level's place in the whole game,
            // from 0 to 59.
            const LevelShape shape = ShapeForLevel(n, total);
            EXPECT_EQ(static_cast<int>(level.letters.size()), shape.letters);
            EXPECT_GE(static_cast<int>(level.words.size()), shape.minWords);
            EXPECT_LE(static_cast<int>(level.words.size()), shape.maxWords);
            (level.type == Tessary::LevelDataType::Grid ? grids : lists)++;
            coinLevels += coins ? 1 : 0;
            ++n;
        }
    }
    EXPECT_EQ(n, total);
    EXPECT_GT(grids, lists);  // mostly crosswords
    EXPECT_GT(lists, 0);
    EXPECT_GT(coinLevels, 0);
}

// Checks that names, paths, coins and ids reach the written description. The size checks are fatal
// because the lines after them index into those lists.
TEST_F(GeneratedPack, DescriptionCarriesThePlan) {
    ASSERT_TRUE(report_->ok) << report_->error;
    const auto pack = Tessary::LoadPackDescription(report_->description);
    ASSERT_EQ(pack.pack.packInfos.size(), 1u);
    const auto& p = pack.pack.packInfos[0];
    EXPECT_EQ(p.packName, "Pack 1");
    EXPECT_EQ(p.background, "test/backgrounds/pack-1.png");
    ASSERT_EQ(p.categoryInfos.size(), 3u);
    EXPECT_EQ(p.categoryInfos[2].displayName, "Category 3");
    EXPECT_EQ(p.categoryInfos[2].coinsAwarded, 30);
    EXPECT_EQ(pack.pack.language, 10);
    ASSERT_TRUE(pack.pack.extraWords.has_value());
    // The extra words are one text with a line break after each word, so counting the breaks
    // counts the words.
    EXPECT_EQ(std::count(pack.pack.extraWords->begin(), pack.pack.extraWords->end(), '\n'),
              static_cast<long>(ToolsTest::ShippedWordSource().extras.size()));
    const auto first = Tessary::ParseLevelFileText(*p.categoryInfos[0].levelFiles[0]).content;
    EXPECT_EQ(first.id, "lvl-1-1-01");
    EXPECT_EQ(first.type, Tessary::LevelDataType::Grid);
}

// Each run writes to a folder of its own, so no file of one run can stand in for another's. The
// plan differs only in its seed.
TEST(ContentGenerator, SameSeedGivesIdenticalFilesAndAnotherSeedDoesNot) {
    ContentPlan plan = GenericPlan(1, 2, 4);
    plan.name = "det";
    ToolsTest::TempFolder a, b, c;
    plan.seed = 7;
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(a.path())).ok);
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(b.path())).ok);
    plan.seed = 8;
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(c.path())).ok);
    const auto fa = AllFiles(a.path()), fb = AllFiles(b.path()), fc = AllFiles(c.path());
    EXPECT_EQ(fa.size(), 8u + 3u);  // levels, dictionary, background, description
    EXPECT_TRUE(fa == fb);
    int differing = 0;
    // Only a file found in both runs with different text counts. A file missing from the second
    // run adds nothing, so differing names alone cannot satisfy the check.
    for (const auto& [name, text] : fa) differing += fc.count(name) && fc.at(name) != text ? 1 : 0;
    EXPECT_GT(differing, 0);
}

// Generates twice into the same folder under the same plan name, first 5 levels and then 3.
// Finding 05.json after the first run shows that its later absence is a removal.
TEST(ContentGenerator, RegeneratingSmallerRemovesLeftoverLevelFiles) {
    ToolsTest::TempFolder out;
    ContentPlan plan = GenericPlan(1, 1, 5);
    plan.name = "shrink";
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(out.path())).ok);
    EXPECT_TRUE(fs::exists(out / "shrink/levels/pack-1/category-1/05.json"));
    plan.levelsPerCategory = 3;
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), Settings(out.path())).ok);
    EXPECT_TRUE(fs::exists(out / "shrink/levels/pack-1/category-1/03.json"));
    EXPECT_FALSE(fs::exists(out / "shrink/levels/pack-1/category-1/04.json"));
    EXPECT_FALSE(fs::exists(out / "shrink/levels/pack-1/category-1/05.json"));
    EXPECT_TRUE(ValidatePack(out / "shrink.json").Clean());
}

// "cat" and "act" are one letter set, "act", which is enough for one level of three.
TEST(ContentGenerator, TooFewWordsIsAClearErrorNamingTheLevel) {
    ToolsTest::TempFolder out;
    ContentPlan plan = GenericPlan(1, 1, 3);
    const WordSource tiny = MakeWordSource({"cat", "act"}, {});
    std::vector<std::string> progress;
    GenerateSettings s = Settings(out.path());
    s.progress = [&](const std::string& line) { progress.push_back(line); };
    const GenerateReport r = GenerateContent(plan, tiny, s);
    EXPECT_FALSE(r.ok);
    // The first level takes the one 3-letter set; the second finds none left.
    EXPECT_EQ(r.error,
              "level 2 (Pack 1 / Category 1): the word lists have no unused 6-letter set with at "
              "least 5 words");
    // Progress is reported per category, and this category stops at its second level, so no line
    // is sent.
    EXPECT_TRUE(progress.empty());
}

// The counter runs over the whole plan and does not restart with a pack: 2 packs of 2 categories
// give 4 steps, and Pack 2 / Category 1 is step 3.
TEST(ContentGenerator, ReportsProgressPerCategory) {
    ToolsTest::TempFolder out;
    ContentPlan plan = GenericPlan(2, 2, 2);
    std::vector<std::string> progress;
    GenerateSettings s = Settings(out.path());
    s.progress = [&](const std::string& line) { progress.push_back(line); };
    ASSERT_TRUE(GenerateContent(plan, ToolsTest::ShippedWordSource(), s).ok);
    EXPECT_EQ(progress,
              (std::vector<std::string>{
                  "[1/4] Pack 1 / Category 1: 2 levels", "[2/4] Pack 1 / Category 2: 2 levels",
                  "[3/4] Pack 2 / Category 1: 2 levels", "[4/4] Pack 2 / Category 2: 2 levels"}));
}

}  // namespace
