// LevelsToolTest.cpp: the wordwheel-levels command line: help, argument errors, and the commands
// run end to end on small inputs.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "LevelsTool.h"
#include "ToolsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the levels command line inside the test process and checks exit status, output text and
// error text against exact expectations. Tool hands the arguments to RunLevelsTool with two string
// streams and packs what comes back into a ToolRun, which the tests below read. Simple argument
// errors and layout refusals come from parameter tables; the longer tests write their inputs into
// a temporary folder first. Statuses follow one pattern: 0 for success, 2 for a command line that
// cannot be acted on, 1 for a command that ran and failed. Layout output carries a measured time,
// so WithoutTimes masks it before a comparison.
struct ToolRun {
    int status;
    std::string out, err;
};

// The arguments exclude the program name, so an empty vector stands for the bare command. The
// streams are local, so no text carries over from one run to the next.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = LevelTools::RunLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(LevelsTool, HelpOnEveryCommand) {
    // The first element spells out its type because the nested braces after it have none of their
    // own, and the loop needs one element type to deduce. The last rows show that --help wins even
    // after a word or another option with its value.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"help"},
                                                 {"-h"},
                                                 {"validate", "--help"},
                                                 {"generate", "--help"},
                                                 {"stats", "--help"},
                                                 {"layout", "--help"},
                                                 {"layout", "cat", "--help"},
                                                 {"generate", "--out", "x", "--help"}}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 0) << args[0];
        // rfind with position 0 can match only at the start of the text, so this is a prefix test:
        // the usage line must come first, not just appear somewhere.
        EXPECT_EQ(r.out.rfind("usage: wordwheel-levels", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_NE(Tool({"generate", "--help"}).out.find("apt-get install scowl"), std::string::npos);
}

struct BadArgs {
    std::vector<std::string> args;
    // Held without the final newline, which the test adds before comparing.
    std::string line;
};

class LevelsToolBadArgs : public testing::TestWithParam<BadArgs> {};

// Comparing the whole error text, rather than searching in it, is what proves there is a single
// line: a second message or a stray usage dump would fail.
TEST_P(LevelsToolBadArgs, AreOneClearLine) {
    const ToolRun r = Tool(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().line + "\n");
}

// Several rows also fix which complaint wins. With --file /no/words.txt and a word, the clash is
// reported rather than the unreadable file, and --packs beside --plan is reported rather than
// anything about p.json. Number rows sit just outside the range where they can: 22 for a limit of
// 21, 0 for a minimum of 1, -1 for a minimum of 0. Test names come from the zero-based index, so
// case0 is the empty command line and a row added in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelsToolBadArgs,
    testing::Values(
        BadArgs{{},
                "wordwheel-levels: a command is needed: validate, generate, stats or layout (see "
                "wordwheel-levels --help)"},
        BadArgs{{"frob"},
                "wordwheel-levels: unknown command \"frob\" (commands: validate, generate, stats, "
                "layout)"},
        BadArgs{{"validate"},
                "wordwheel-levels validate: needs exactly one PACK.json or FOLDER (see "
                "wordwheel-levels validate --help)"},
        BadArgs{{"validate", "a", "b"},
                "wordwheel-levels validate: needs exactly one PACK.json or FOLDER (see "
                "wordwheel-levels validate --help)"},
        BadArgs{{"validate", "/no/such/pack.json"},
                "wordwheel-levels validate: no such file or folder: /no/such/pack.json"},
        BadArgs{{"validate", "--strict", "x"},
                "wordwheel-levels validate: unknown option --strict"},
        BadArgs{{"stats", "/no/such.json"}, "wordwheel-levels stats: no such file: /no/such.json"},
        BadArgs{{"generate"}, "wordwheel-levels generate: --out FOLDER is required"},
        BadArgs{{"generate", "--out"}, "wordwheel-levels generate: --out needs a value"},
        BadArgs{
            {"generate", "--out", "x", "--levels", "0"},
            "wordwheel-levels generate: --levels needs a whole number from 1 to 1000, got \"0\""},
        BadArgs{{"generate", "--out", "x", "--seed", "-1"},
                "wordwheel-levels generate: --seed needs a whole number from 0 to "
                "9223372036854775807, got \"-1\""},
        BadArgs{
            {"generate", "--out", "x", "--packs", "two"},
            "wordwheel-levels generate: --packs needs a whole number from 1 to 100, got \"two\""},
        BadArgs{{"generate", "--out", "x", "--background-size", "100"},
                "wordwheel-levels generate: --background-size needs WIDTHxHEIGHT (1 to 8192 each), "
                "got \"100\""},
        BadArgs{{"generate", "--out", "x", "--name", "My Pack"},
                "wordwheel-levels generate: --name must be lower-case letters, digits and '-', got "
                "\"My Pack\""},
        BadArgs{{"generate", "--out", "x", "extra"},
                "wordwheel-levels generate: unexpected argument extra"},
        BadArgs{{"generate", "--out", "x", "--plan", "/no/plan.json"},
                "wordwheel-levels generate: /no/plan.json: cannot read the plan file"},
        BadArgs{{"generate", "--out", "x", "--plan", "p.json", "--packs", "2"},
                "wordwheel-levels generate: --packs, --categories and --name belong to the plan "
                "when --plan is given"},
        BadArgs{{"generate", "--out", "x", "--blocklist", "/no/block.txt"},
                "wordwheel-levels generate: cannot read the blocklist /no/block.txt"},
        BadArgs{{"layout"},
                "wordwheel-levels layout: needs the words to lay out, or --file FILE (see "
                "wordwheel-levels layout --help)"},
        BadArgs{{"layout", "--file", "/no/words.txt"},
                "wordwheel-levels layout: cannot read the word file /no/words.txt"},
        BadArgs{{"layout", "--file", "/no/words.txt", "cat"},
                "wordwheel-levels layout: give the words or --file FILE, not both"},
        BadArgs{{"layout", "--rows", "22", "cat", "act"},
                "wordwheel-levels layout: --rows needs a whole number from 1 to 21, got \"22\""},
        BadArgs{{"layout", "--steps", "0", "cat", "act"},
                "wordwheel-levels layout: --steps needs a whole number from 1 to 2147483647, got "
                "\"0\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The folder "none" is never created. The command line itself is well formed, so the status is 1
// and not the 2 of the table above, and the message must name the folder that was searched.
TEST(LevelsTool, GenerateWithoutWordListsSaysHowToInstallThem) {
    ToolsTest::TempFolder dir;
    const ToolRun r =
        Tool({"generate", "--out", (dir / "out").string(), "--words", (dir / "none").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "wordwheel-levels generate: word lists not found in " + (dir / "none").string() +
                  ": install Debian's scowl package (apt-get install scowl) or pass --words DIR\n");
}

// A word list folder laid out like the package's, made from the shipped dictionary.
void FakeLists(const fs::path& folder) {
    // One word per line, with the whole dictionary in a single list file; that is enough for
    // generate to run when --words points at the folder.
    std::string common;
    for (const auto& w : ToolsTest::ShippedShortWords()) common += w + "\n";
    ToolsTest::WriteFile(folder / "english-words.10", common);
}

// One temporary folder carries the whole chain: generate twice and compare, validate, read the
// statistics, then damage a level. The damage has to come last, because the earlier steps expect
// the files under "a" to be intact.
TEST(LevelsTool, GenerateValidateAndStatsEndToEnd) {
    ToolsTest::TempFolder dir;
    FakeLists(dir / "lists");
    // The figures expected below come from this plan: two categories of 4 levels make 8 level
    // files. "mini" names the description file and its folder, and "mi" starts the level ids.
    ToolsTest::WriteFile(dir / "plan.json",
                         R"({"name": "mini", "language": "English", "idPrefix": "mi", "seed": 5,
      "levelsPerCategory": 4, "packs": [{"packName": "Green Hills", "color": [0.3, 0.7, 0.4],
      "categories": [{"displayName": "First Steps", "coinsAwarded": 15}, {"displayName": "Second", "coinsAwarded": 20}]}]})");
    // The arguments shared by both runs. The output folder is left out so that each run can add
    // its own, and the tiny background size keeps the images small.
    const std::vector<std::string> generate{"generate",
                                            "--plan",
                                            (dir / "plan.json").string(),
                                            "--words",
                                            (dir / "lists").string(),
                                            "--background-size",
                                            "9x16"};
    // Takes the base list by value, so appending leaves the shared arguments unchanged for the
    // second run.
    auto with = [](std::vector<std::string> v, std::vector<std::string> more) {
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const ToolRun a = Tool(with(generate, {"--out", (dir / "a").string()}));
    ASSERT_EQ(a.status, 0) << a.err;
    // Progress goes to the error stream even on success, which keeps it apart from the summary on
    // the normal output.
    EXPECT_EQ(a.err,
              "[1/2] Green Hills / First Steps: 4 levels\n[2/2] Green Hills / Second: 4 levels\n");
    EXPECT_NE(a.out.find("wrote 8 levels"), std::string::npos) << a.out;
    const ToolRun b = Tool(with(generate, {"--out", (dir / "b").string(), "--quiet"}));
    ASSERT_EQ(b.status, 0) << b.err;
    // --quiet removes the progress lines, so a successful run leaves the error stream empty.
    EXPECT_EQ(b.err, "");
    // Two runs with the same plan and seed must write identical bytes. The sample covers the
    // description, the dictionary, the first level of one category, the last of the other, and an
    // image.
    for (const char* f :
         {"mini.json", "mini/dictionary.txt", "mini/levels/green-hills/first-steps/01.json",
          "mini/levels/green-hills/second/04.json", "mini/backgrounds/green-hills.png"}) {
        // Asserted before the comparison, so a wrongly named file stops the test with its name
        // instead of going on to be read.
        ASSERT_TRUE(fs::exists(dir / "a" / f)) << f;
        EXPECT_EQ(ToolsTest::ReadFile(dir / "a" / f), ToolsTest::ReadFile(dir / "b" / f)) << f;
    }
    // The id is the plan's prefix followed by numbers counted from 1, the last padded to two
    // digits like the file name.
    EXPECT_NE(ToolsTest::ReadFile(dir / "a/mini/levels/green-hills/first-steps/01.json")
                  .find("\"id\": \"mi-1-1-01\""),
              std::string::npos);

    const ToolRun v = Tool({"validate", (dir / "a/mini.json").string()});
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_EQ(v.out, "8 level files checked: clean\n");
    // Given a folder, validate has to find the levels in both category folders below it, so the
    // count must match the one reached through the description.
    const ToolRun folder = Tool({"validate", (dir / "a/mini/levels").string()});
    EXPECT_EQ(folder.status, 0) << folder.out;
    EXPECT_EQ(folder.out, "8 level files checked: clean\n");

    const ToolRun s = Tool({"stats", (dir / "a/mini.json").string()});
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out.rfind("pack \"Green Hills\": 8 levels", 0), 0u) << s.out;
    // All eight levels must use different letter sets; a generator that reused a wheel would show
    // up here as a repeat.
    EXPECT_NE(s.out.find("letter sets: 8 distinct, 0 repeated"), std::string::npos) << s.out;

    // One broken level: the validator names it and fails.
    ToolsTest::WriteFile(dir / "a/mini/levels/green-hills/second/02.json",
                         "{\"id\": \"mi-1-1-01\"");
    // The damaged file lacks its closing brace. It also carries the id of the very first level,
    // yet one problem is expected, because text that does not parse yields no id to compare. The
    // file still counts among the 8 checked.
    const ToolRun broken = Tool({"validate", (dir / "a/mini.json").string()});
    EXPECT_EQ(broken.status, 1);
    // Searched for rather than compared whole, since the JSON parser's own wording follows the
    // colon.
    EXPECT_NE(broken.out.find((dir / "a/mini/levels/green-hills/second/02.json").string() +
                              ": not valid JSON: "),
              std::string::npos)
        << broken.out;
    EXPECT_NE(broken.out.find("8 level files checked: 1 problem in 1 file\n"), std::string::npos)
        << broken.out;
}

// The timing in the output varies; everything else is exact.
std::string WithoutTimes(std::string text) {
    // Static, so the pattern is compiled once. It needs exactly two decimals: "0.42 ms" becomes "T
    // ms", while "4 search steps" stays as it is and is still compared.
    static const std::regex time("[0-9]+\\.[0-9]{2} ms");
    return std::regex_replace(text, time, "T ms");
}

TEST(LevelsTool, LayoutPrintsTheGridWithTheTimeItTook) {
    // "cat" and "bus" share no letter: the search lays "cat" first and "bus" waits for "tub".
    const ToolRun r = Tool({"layout", "cat", "tub", "bus"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The size follows from the crossings: "tub" runs down from the t in column 2 to row 2, and
    // "bus" starts on its b there and ends in column 4, giving 3 rows and 5 columns. The two
    // crossings are that t and that b.
    EXPECT_EQ(WithoutTimes(r.out),
              "3 x 5 grid, 3 words, 2 crossings, found in T ms (4 search steps)\n"
              "\n"
              "  c a t . .\n"
              "  . . u . .\n"
              "  . . b u s\n"
              "\n"
              "  cat  across  row 0, column 0\n"
              "  tub  down    row 0, column 2\n"
              "  bus  across  row 2, column 2\n");
}

TEST(LevelsTool, LayoutReadsAWordFile) {
    ToolsTest::TempFolder dir;
    // Covers the file format in one go: a whole-line comment, two words on a line, a blank line,
    // leading spaces and a comment after a word.
    ToolsTest::WriteFile(dir / "words.txt", "# a small wheel\ncat tub\n\n  bus # the last\n");
    const ToolRun file = Tool({"layout", "--file", (dir / "words.txt").string()});
    EXPECT_EQ(file.status, 0) << file.err;
    // The same words in the same order must give the same layout as on the command line, including
    // the number of search steps.
    EXPECT_EQ(WithoutTimes(file.out), WithoutTimes(Tool({"layout", "cat", "tub", "bus"}).out));
    ToolsTest::WriteFile(dir / "empty.txt", "# nothing\n");
    const ToolRun empty = Tool({"layout", "--file", (dir / "empty.txt").string()});
    // A file with nothing but a comment counts as a usage error, like giving no words at all.
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "wordwheel-levels layout: " + (dir / "empty.txt").string() + " holds no words\n");
}

struct LayoutRefusal {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    std::string err;  // one line per bad word
    std::string out;  // why there is no layout
};

class LevelsToolLayoutRefusals : public testing::TestWithParam<LayoutRefusal> {};

// The two streams have separate jobs: complaints about single words go to the error stream, the
// outcome to the normal output. A refusal from the search itself therefore leaves the error text
// empty.
TEST_P(LevelsToolLayoutRefusals, SayWhyThereIsNoLayout) {
    const ToolRun r = Tool(GetParam().args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(WithoutTimes(r.out), GetParam().out);
}

// Shared by the rows where a word itself is at fault. It is written with the masked time, because
// it is compared after WithoutTimes.
const char* const kNamedAbove = "no layout: the words named above cannot make a crossword (T ms)\n";

// Word positions count from 1, so the empty second argument is "word 2". "painter" has 7 letters
// and the longer side of a 3 x 4 grid is 4, so it is refused after 0 steps. "xa", "ya" and "za"
// share only the a: once two words cross there, that cell is used in both directions and the third
// has nowhere to join, whatever the grid size. The budget row stops undecided after 2 steps, so
// its message must not claim that a layout is impossible.
INSTANTIATE_TEST_SUITE_P(
    Words, LevelsToolLayoutRefusals,
    testing::Values(
        LayoutRefusal{"duplicate",
                      {"layout", "cat", "act", "cat"},
                      "wordwheel-levels layout: \"cat\" is given twice\n",
                      kNamedAbove},
        LayoutRefusal{"empty",
                      {"layout", "cat", "", "act"},
                      "wordwheel-levels layout: word 2 is empty\n",
                      kNamedAbove},
        LayoutRefusal{"one_letter",
                      {"layout", "cat", "act", "a"},
                      "wordwheel-levels layout: \"a\" has one letter; a crossword word needs at "
                      "least two\n",
                      kNamedAbove},
        LayoutRefusal{"no_shared_letter",
                      {"layout", "cat", "act", "dog"},
                      "wordwheel-levels layout: \"dog\" shares no letter with the other words, so "
                      "it cannot cross any\n",
                      kNamedAbove},
        LayoutRefusal{"too_long",
                      {"layout", "--rows", "3", "--cols", "4", "painter", "pain"},
                      "",
                      "no layout: \"painter\" has 7 letters, more than the grid's 3 x 4 cells "
                      "allow (0 search steps, T ms)\n"},
        LayoutRefusal{"no_room",
                      {"layout", "xa", "ya", "za"},
                      "",
                      "no layout: the 3 words cannot all cross in one grid of at most 21 x 21 "
                      "cells; the whole search ran (5 search steps, T ms)\n"},
        LayoutRefusal{"budget",
                      {"layout", "--steps", "2", "painter", "paint", "train", "pant", "pine"},
                      "",
                      "no layout found before the search stopped at its budget (2 search steps, T "
                      "ms); one may still exist: try a larger --steps\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the real content from the source tree. The count is fixed at 300, so adding or removing
// shipped levels means changing it here and in the pack description tests.
TEST(LevelsTool, ShippedPackValidatesClean) {
    const ToolRun r = Tool({"validate", std::string(WW_SOURCE_DIR) + "/content/english.json"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "300 level files checked: clean\n");
}

}  // namespace
