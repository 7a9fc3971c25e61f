// WordListsTest.cpp: which list words become targets, which only extra words, and which neither.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolsTestSupport.h"
#include "WordLists.h"

namespace {

using namespace LevelTools;

// Writes small word lists into a temporary folder, loads them with LoadWordLists and compares the
// targets and extras that come out with lists worked out by hand. The fixture writes its folder
// anew before each of its tests, and Load() reads the blocklist and hands it to the loader, so a
// test only states the outcome. Two further tests call ReadWordFile directly, on a made-up file
// and on the shipped blocklist. Expected lists are compared in order, so a changed fixture word
// often means changing the lists of several tests.
bool Has(const std::vector<std::string>& v, const std::string& w) {
    return std::find(v.begin(), v.end(), w) != v.end();
}
bool IsTarget(const WordSource& s, const std::string& w) {
    return std::any_of(s.targets.begin(), s.targets.end(),
                       [&](const TargetWord& t) { return t.text == w; });
}

class WordListsTest : public testing::Test {
protected:
    void SetUp() override {
        ToolsTest::WriteFile(
            dir_ / "english-words.10",
            "cat\nParis\ndog's\ncafé\nok\nat\nshit\ncocktail\nass\nassess\nrape\ngrape\n"
            "painter\npainters\nhes\nbrr\n");
        // The "\r" after tea and the spaces around eat have to be stripped, or neither word would
        // turn up in the expected lists.
        ToolsTest::WriteFile(dir_ / "english-words.20", "tea\r\n  eat  \n");
        // Eight letters, so it can only show up among the extras.
        ToolsTest::WriteFile(dir_ / "english-words.35", "aardvark\n");
        // Size 10, like the list that holds "cat", yet "color" is expected only as an extra: here
        // the list's name decides, not its size.
        ToolsTest::WriteFile(dir_ / "american-words.10", "color\n");
        ToolsTest::WriteFile(dir_ / "british-words.50", "colour\n");
        ToolsTest::WriteFile(dir_ / "english-words.80", "zyzzyva\n");
        ToolsTest::WriteFile(dir_ / "english-abbreviations.10", "etc\n");
        // The capital in "Shit" and the remark behind "ass" are on purpose: both entries must
        // still block the plain lower-case words.
        ToolsTest::WriteFile(dir_ / "blocklist.txt",
                             "# offensive\nShit\nass  # exact only\n\nrape\n");
    }
    WordSourceResult Load() {
        WordListOptions o;
        o.folder = dir_.path();
        const auto blocked = ReadWordFile(dir_ / "blocklist.txt");
        // EXPECT, not ASSERT: a fatal assertion returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_TRUE(blocked.ok);
        // "hes" is passed as a not-target word, which keeps it out of the targets but leaves it
        // among the extras.
        return LoadWordLists(o, blocked.words, {"hes"});
    }
    ToolsTest::TempFolder dir_;
};

TEST_F(WordListsTest, TargetsComeFromTheCommonSharedListsOnly) {
    const auto r = Load();
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::string> targets;
    for (const auto& t : r.words.targets) targets.push_back(t.text);
    // Proper nouns, possessives, accents, two-letter words, words over seven letters, words
    // without a vowel, blocked and not-target words are no targets; American spellings neither.
    EXPECT_EQ(targets,
              (std::vector<std::string>{"assess", "cat", "eat", "grape", "painter", "tea"}));
    // Indexes follow the sorted order checked above: 0 is "assess", 1 "cat", 2 "eat".
    EXPECT_EQ(r.words.targets[1].size, 10);
    EXPECT_EQ(r.words.targets[2].size, 20);  // "eat" comes from the size-20 list
}

TEST_F(WordListsTest, ExtraWordsReachSizeSeventyInEverySpelling) {
    const auto r = Load();
    ASSERT_TRUE(r.ok) << r.error;
    // "brr" without a vowel and "painters" with eight letters are refused as targets but accepted
    // here; the two-letter "ok" and "at" are in neither list.
    EXPECT_EQ(r.words.extras, (std::vector<std::string>{
                                  "aardvark", "assess", "brr", "cat", "cocktail", "color", "colour",
                                  "eat", "grape", "hes", "painter", "painters", "tea"}));
    EXPECT_FALSE(Has(r.words.extras, "zyzzyva"));  // size 80
    EXPECT_FALSE(Has(r.words.extras, "etc"));      // abbreviation lists are not read
}

TEST_F(WordListsTest, BlocklistMatchesWholeWordsOnly) {
    const auto r = Load();
    ASSERT_TRUE(r.ok);
    for (const char* blocked : {"shit", "ass", "rape"}) {
        EXPECT_FALSE(Has(r.words.extras, blocked)) << blocked;
        EXPECT_FALSE(IsTarget(r.words, blocked)) << blocked;
    }
    // "assess" contains "ass" and "grape" contains "rape", so matching on parts of words would
    // lose them.
    for (const char* harmless : {"cocktail", "assess", "grape"})
        EXPECT_TRUE(Has(r.words.extras, harmless));
    EXPECT_TRUE(IsTarget(r.words, "grape"));
}

TEST_F(WordListsTest, MissingListsSayHowToInstallThem) {
    WordListOptions o;
    o.folder = dir_ / "nowhere";
    const auto r = LoadWordLists(o, {}, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error,
              "word lists not found in " + o.folder.string() +
                  ": install Debian's scowl package (apt-get install scowl) or pass --words DIR");
}

TEST(WordFile, ReadsWordsTrimmedLowerCasedWithoutComments) {
    ToolsTest::TempFolder dir;
    ToolsTest::WriteFile(dir / "w.txt", "# header\n  Foo \r\nbar # note\n\n#\nbaz\n");
    const auto r = ReadWordFile(dir / "w.txt");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.words, (std::set<std::string>{"bar", "baz", "foo"}));
    EXPECT_FALSE(ReadWordFile(dir / "none.txt").ok);
}

TEST(WordFile, ShippedBlocklistKeepsItsWordsOutOfTheShippedDictionary) {
    const auto blocked = ReadWordFile(std::string(WW_SOURCE_DIR) + "/tools/blocklist.txt");
    ASSERT_TRUE(blocked.ok);
    // Guards the loop below, which would pass without checking a word if the blocklist came back
    // empty.
    EXPECT_GT(blocked.words.size(), 100u);
    const std::string dictionary =
        ToolsTest::ReadFile(std::string(WW_SOURCE_DIR) + "/content/english/dictionary.txt");
    std::set<std::string> words;
    size_t at = 0;
    while (at < dictionary.size()) {
        const size_t nl = dictionary.find('\n', at);
        // The length nl - at leaves the newline out: in "cat\nact\n" the first word runs from 0 to
        // 3 and the next search starts at 4.
        words.insert(dictionary.substr(at, nl - at));
        at = nl + 1;
    }
    for (const auto& w : blocked.words) EXPECT_FALSE(words.count(w)) << w;
    for (const char* harmless : {"cocktail", "assess", "scrap", "grapes", "therapist", "class"}) {
        EXPECT_TRUE(words.count(harmless)) << harmless;
    }
}

}  // namespace
