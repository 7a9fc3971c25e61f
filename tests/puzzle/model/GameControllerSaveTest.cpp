// GameControllerSaveTest.cpp: the progress document: exact text, older versions, round trips over
// random progress, and loading from the legacy file or the save manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/Culture.h"
#include "puzzle/model/ControllerHarness.h"
#include "shell/SaveManager.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

// Adds the files and the save manager to the controller fixture. Tests that use both write the
// files first, then add the manager, and only then call Make, so that the stored progress is in
// place when the controller loads.
class SaveTest : public ControllerTest {
protected:
    Orlune::SaveManager& AddSaveManager() {
        Platform::GameObject* go = Platform::GameObject::Create("SaveManager");
        return *go->AddComponent<Orlune::SaveManager>();
    }

    // Binary mode keeps the bytes exactly as given, which the byte-for-byte comparisons need. The
    // temporary stream is closed at the end of the statement, so the file is complete on return;
    // an existing file is replaced.
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // A reference and not a copy, so it shows the current value of dataDir_ even if that is
    // assigned after construction.
    const std::filesystem::path& dir_ = dataDir_;
};

// Level 1: cat across (0,0), at down from (0,1); level 2: a list level.
WordDataPack SmallPack() {
    // The a at (0,1) is shared by cat and at, and the t of at lies alone at (1,1). Level 3 leaves
    // one more level to play after level 2 is completed.
    return PackOf({{GridLevel("g1", "cat", 2, 3, {{"cat", false, 0, 0}, {"at", true, 0, 1}}),
                    ListLevel("l2", "ab", {"ab", "ba"}), ListLevel("l3", "ab", {"ab"})}});
}

// Serializes the controller's document directly, without the save manager or any file.
std::string Write(GameController& c) {
    return Orlune::Json::Write(c.Save());
}

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. On bad text the failure is recorded with the parser's error and the test goes on
// with whatever value came back.
Orlune::JsonValue Parse(const std::string& text) {
    Orlune::JsonParseResult r = Orlune::Json::Parse(text);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
}

}  // namespace

TEST_F(SaveTest, DocumentOfANewPlayerWhoFoundOneWord) {
    GameController& c = Make(SmallPack());
    c.StartLevel(1, "main");
    c.OnWordSelected("cat");
    // The whole text is compared, so key order and spacing are part of the format. In the grid 99,
    // 97, 116 are the letters of cat, 32 marks the still hidden t of at, and 0 marks cells outside
    // every word. The flags of at stay false although its a is visible through cat, because only
    // hints set them.
    EXPECT_EQ(
        Write(c),
        R"({"version":2,"levels":[{"id":"g1","data":{"found_words":["cat"],)"
        R"("hint_indices":[{"key":"at","value":[false,false]},{"key":"cat","value":[false,false,false]}],)"
        R"("character_grid":[[99,97,116],[0,32,0]],"extra_words":0}}],)"
        R"("coins":500,"game_points":0,"num_levels_till_ad_shown":4,"last_completed_level_number":0})");
}

TEST_F(SaveTest, CompletedLevelsLeaveTheDocumentAndListLevelsWriteNoGrid) {
    GameController& c = Make(SmallPack());
    c.StartLevel(2, "main");
    c.OnWordSelected("ab");
    // While the level is in progress its record is present, with an empty array where a grid level
    // has rows.
    EXPECT_NE(Write(c).find(R"("character_grid":[])"), std::string::npos);
    c.OnWordSelected("ba");
    // The second word completes the level: its record is dropped and only the level number
    // remembers it. Level 1 was never played, yet the number goes straight to 2.
    EXPECT_EQ(Write(c).find("l2"), std::string::npos);
    EXPECT_NE(Write(c).find(R"("last_completed_level_number":2)"), std::string::npos);
}

TEST_F(SaveTest, OlderVersionsConvertCompletionFlags) {
    GameController& c = Make(SmallPack());
    // Older documents mark completion on each level. The two completed entries turn into the
    // number 2, overriding the stored 0, and their records are dropped, while the unfinished l3
    // keeps its found word.
    c.ParseSaveData(Parse(R"({"version":1,"coins":70,"game_points":9,"num_levels_till_ad_shown":2,
        "last_completed_level_number":0,"levels":[
        {"id":"g1","data":{"completed":true,"found_words":[]}},
        {"id":"l2","data":{"completed":true}},
        {"id":"l3","data":{"completed":false,"found_words":["ab"]}}]})"));
    EXPECT_EQ(c.LastCompletedLevelNumber(), 2);
    EXPECT_EQ(c.Coins(), 70);
    EXPECT_EQ(c.GamePoints(), 9);
    EXPECT_EQ(c.NumLevelsTillAdShows(), 2);
    EXPECT_EQ(c.levelSaveDatas().size(), 1u);
    ASSERT_NE(c.GetLevelSaveData("l3"), nullptr);
    EXPECT_EQ(c.GetLevelSaveData("l3")->foundWords, (std::vector<std::string>{"ab"}));

    // No version at all reads as an older one; nothing completed keeps the stored number.
    c.ParseSaveData(Parse(R"({"last_completed_level_number":1,"levels":[{"id":"x","data":{}}]})"));
    EXPECT_EQ(c.LastCompletedLevelNumber(), 1);
    EXPECT_EQ(c.Coins(), 0);
}

TEST_F(SaveTest, VersionTwoKeepsEveryEntryAndTheLastOfARepeatedId) {
    GameController& c = Make(SmallPack());
    // None of these ids exists in the pack, and they are kept all the same.
    c.ParseSaveData(
        Parse(R"({"version":2,"levels":[{"id":"a","data":{}},{"id":"b","data":{"extra_words":1}},
        {"id":"a","data":{"extra_words":5}}]})"));
    ASSERT_EQ(c.levelSaveDatas().size(), 2u);
    EXPECT_EQ(c.GetLevelSaveData("a")->extraWords, 5);
    // The later entry replaces the content of a, giving 5 extra words, but a keeps its first
    // position ahead of b.
    EXPECT_EQ(c.levelSaveDatas().begin()->first, "a");
}

TEST_F(SaveTest, LevelEntriesThatAreNotObjectsAreSkipped) {
    GameController& c = Make(SmallPack());
    // Four entries are not objects: a number, a string, null and a list. Each is passed over with
    // its own warning, and reading continues to the valid l2 entry and the coins.
    c.ParseSaveData(Parse(R"({"version":2,"coins":4,"levels":[5,"g1",null,[],)"
                          R"({"id":"l2","data":{"extra_words":2}}]})"));
    ASSERT_EQ(c.levelSaveDatas().size(), 1u);
    EXPECT_EQ(c.GetLevelSaveData("l2")->extraWords, 2);
    EXPECT_EQ(c.Coins(), 4);
    const std::string skipped =
        "[GameController] A level entry of the saved progress is not an object; it is skipped";
    const auto lines = log().Lines();
    // Counts exact warnings, so one summary line for all four entries would fail.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const auto& l) {
                                return l.type == Platform::LogType::Warning && l.text == skipped;
                            }),
              4);
}

TEST_F(SaveTest, SaveThenLoadRoundTripsRandomProgress) {
    GameController& c = Make(SmallPack());
    // A fixed seed repeats the same rounds on each run with a given standard library; the mapping
    // done by uniform_int_distribution may differ between libraries.
    std::mt19937 rng(20240601);
    // Gives 0 to n - 1, so n must be at least 1; pick(2) serves as a random flag.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Mixes ASCII, a space and letters that take two bytes in UTF-8, so both word encoding and
    // numeric grid cells are exercised beyond plain ASCII.
    const std::u32string alphabet = U"abcxyzёжщ é";
    for (int round = 0; round < 200; ++round) {
        std::string text = R"({"version":2,"levels":[)";
        const int levels = pick(5);
        for (int l = 0; l < levels; ++l) {
            LevelSaveData record;
            for (int i = pick(4); i > 0; --i) {
                std::u32string w;
                // Counts down to and including 0, so a word has one to six characters and is never
                // empty.
                for (int k = pick(6); k >= 0; --k) w += alphabet[pick(int(alphabet.size()))];
                record.foundWords.push_back(Platform::Culture::EncodeUtf8(w));
            }
            for (int i = pick(3); i > 0; --i) {
                std::vector<bool> flags(pick(5));
                for (size_t k = 0; k < flags.size(); ++k) flags[k] = pick(2);
                // The keys come out as w2 then w1, so a load that sorted them would change the
                // text. The flag list itself may be empty.
                record.hintIndicesUsed.emplace_back("w" + std::to_string(i), flags);
            }
            const int rows = pick(4), cols = pick(4);
            for (int r = 0; r < rows; ++r) {
                // With rows above 0 and cols equal to 0 this produces empty rows, which must
                // survive as such and not collapse into an empty grid.
                auto& row = record.characterGrid.emplace_back();
                for (int col = 0; col < cols; ++col)
                    row.push_back(pick(3) == 0 ? 0 : alphabet[pick(int(alphabet.size()))]);
            }
            // Ranges from -10 to 989, so negative counts must pass through unchanged.
            record.extraWords = pick(1000) - 10;
            // Ids are numbered and therefore unique, which keeps the rule for repeated ids out of
            // this test. The comma is written before every entry but the first.
            text += (l ? "," : "") + std::string(R"({"id":"level)") + std::to_string(l) +
                    R"(","data":)" + Orlune::Json::Write(record.Save()) + "}";
        }
        // Assembled by hand in the key order the controller writes, since the result is compared
        // as text. Coins and the advertising counter can be negative here, and neither may be
        // clamped to zero.
        text += R"(],"coins":)" + std::to_string(pick(100000) - 50) + R"(,"game_points":)" +
                std::to_string(pick(9999)) + R"(,"num_levels_till_ad_shown":)" +
                std::to_string(pick(7) - 2) + R"(,"last_completed_level_number":)" +
                std::to_string(pick(3)) + "}";
        c.levelSaveDatas().Clear();  // as LoadSave does before reading
        c.ParseSaveData(Parse(text));
        // Comparing text catches lost fields, changed order and changed types at once. ASSERT
        // stops at the first bad round, and the message names it.
        ASSERT_EQ(Write(c), text) << "round " << round;
    }
}

TEST_F(SaveTest, LoadsFromTheSaveManagerAndRegistersWithIt) {
    // The manager's file holds one section per owner. The controller reads the one whose key
    // equals its saveFileName, here game, and leaves sound_manager aside.
    WriteFile(
        "save.json",
        R"({"game":{"version":2,"levels":[],"coins":42,"game_points":7,)"
        R"("num_levels_till_ad_shown":3,"last_completed_level_number":2},"sound_manager":{}})");
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    EXPECT_EQ(c.Coins(), 42);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 2);
    // Loading also announces the balance, so the counter on screen starts from the stored value.
    EXPECT_TRUE(Saw("coins 42"));
}

TEST_F(SaveTest, NothingStoredStartsANewPlayer) {
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) {
        g.saveFileName = "game";
        // Differs from the usual 500, so the check proves that the configured amount is used.
        g.coinsToStart = 77;
    });
    EXPECT_EQ(c.Coins(), 77);
}

TEST_F(SaveTest, LegacyFileIsMigratedAndDeletedOnlyAfterTheManagerWrote) {
    // The legacy file is named after saveFileName plus .json and holds the bare progress document,
    // without the section key that save.json has around it.
    WriteFile("game.json",
              R"({"version":2,"levels":[],"coins":9,"game_points":1,"num_levels_till_ad_shown":5,)"
              R"("last_completed_level_number":1})");
    Orlune::SaveManager& manager = AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    EXPECT_EQ(c.Coins(), 9);
    // The old file remains the only stored copy until the manager has written. Deleting it at load
    // time would lose the progress if the program stopped in between.
    EXPECT_TRUE(c.LegacyFilePendingDeletion());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "game.json"));
    // A successful write triggers the deletion, so without it the checks below would mean nothing.
    ASSERT_TRUE(manager.Save());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "game.json"));
    EXPECT_FALSE(c.LegacyFilePendingDeletion());
    std::ifstream in(dir_ / "save.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(R"("game":{"version":2)"), std::string::npos);
    EXPECT_NE(saved.find(R"("coins":9)"), std::string::npos);
}

TEST_F(SaveTest, AnUnreadableLegacyFileIsKept) {
    // The stray brackets make the text invalid JSON. The 9 coins are not salvaged: the player
    // starts with 500 and the file stays where it is.
    WriteFile("game.json", R"({"coins":9]]})");
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    EXPECT_EQ(c.Coins(), 500);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "game.json"));
    EXPECT_TRUE(log().ContainsSubstring("could not be read"));
}

TEST_F(SaveTest, TheIdentitySaveNeverTreatsTheManagersFileAsLegacy) {
    // With saveFileName "save" the legacy path would be save.json, the very file the manager owns.
    // Treating it as legacy would end in deleting the current progress after the next write.
    WriteFile("save.json",
              R"({"save":{"version":2,"levels":[],"coins":31,"last_completed_level_number":0}})");
    AddSaveManager();
    GameController& c = Make(SmallPack());  // saveFileName "save"
    EXPECT_EQ(c.Coins(), 31);
    EXPECT_FALSE(c.LegacyFilePendingDeletion());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "save.json"));
}

// --- Saves under faults ---

namespace {

// A missing file gives an empty string, so searches for expected text then fail in the test
// instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns names without their directory. The listing order is unspecified, so a comparison with
// more than one expected name would need sorting first.
std::vector<std::string> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("save.json.unreadable-", 0) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace

// The scene unload of a quit: the controller's OnDestroy runs before the manager writes.
TEST_F(SaveTest, LegacyFileIsRetiredByTheFinalWriteAfterTheControllerLeft) {
    WriteFile("game.json",
              R"({"version":2,"levels":[],"coins":9,"game_points":1,"num_levels_till_ad_shown":5,)"
              R"("last_completed_level_number":0})");
    Orlune::SaveManager& manager = AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    engine().Step();
    c.StartLevel(1, "main");
    c.OnWordSelected("cat");  // in progress, not complete: nothing written yet
    EXPECT_TRUE(std::filesystem::exists(dir_ / "game.json"));

    // Each object is destroyed and stepped in turn, so the controller is gone before the manager's
    // own teardown writes. The word found and the duty to delete the legacy file must therefore
    // outlive the controller.
    Platform::Object::Destroy(c.gameObject());
    engine().Step();
    Platform::Object::Destroy(manager.gameObject());
    engine().Step();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "game.json"));
    const std::string saved = ReadText(dir_ / "save.json");
    EXPECT_NE(saved.find(R"("found_words":["cat"])"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("coins":9)"), std::string::npos) << saved;
}

TEST_F(SaveTest, CompletingALevelWritesTheFileAtOnce) {
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    engine().Step();
    c.StartLevel(2, "main");
    c.OnWordSelected("ab");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json")) << "a found word alone waits";
    c.OnWordSelected("ba");
    // Read with no Save call and no engine step in between, so the write must happen within the
    // completing call itself.
    const std::string saved = ReadText(dir_ / "save.json");
    EXPECT_NE(saved.find(R"("last_completed_level_number":2)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("game_points":)" + std::to_string(c.GamePoints())), std::string::npos);
    EXPECT_EQ(saved.find(R"("l2")"), std::string::npos) << "the completed level keeps no record";
}

// Each hint spends coins; each leaves the file holding the new balance and the letters bought.
TEST_F(SaveTest, SpendingCoinsOnAHintWritesTheFileAtOnce) {
    // price is what the balance of 500 must fall by, giving 490, 450 and 475 in the file.
    struct Case {
        const char* name;
        void (*use)(GameController&);
        int32_t price;
    };
    const Case cases[] = {
        {"hint", [](GameController& g) { g.ShowHint(); }, 10},
        {"multi", [](GameController& g) { g.ShowMultiHint(); }, 50},
        {"targeted",
         [](GameController& g) {
             g.TogglePlayerSelectingHint();
             // The cell (1,1) is the t of at, hidden and crossed by no other word.
             g.OnWordGridCellClicked(1, 1);
         },
         25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears what the previous case left, including anything written during its teardown;
        // otherwise the controller would load that balance instead of starting at 500. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(dir_ / "save.json");
        Orlune::SaveManager& manager = AddSaveManager();
        GameController& c = Make(
            PackOf({{GridLevel("g1", "cats", 2, 4, {{"cats", false, 0, 0}, {"at", true, 0, 1}})}}),
            [](GameController& g) {
                g.saveFileName = "game";
                // The grid has five letters, so three stay hidden. A completed level would also
                // write the file and would drop the record that holds the flags checked below.
                g.numToShowForMultiHint = 2;  // leaves the level open
            });
        engine().Step();
        c.StartLevel(1, "main");
        // Starting a level writes nothing, so the file read later can only come from the hint.
        ASSERT_FALSE(std::filesystem::exists(dir_ / "save.json"));
        k.use(c);
        const std::string saved = ReadText(dir_ / "save.json");
        EXPECT_NE(saved.find(R"("coins":)" + std::to_string(500 - k.price)), std::string::npos)
            << saved;
        EXPECT_NE(saved.find("true"), std::string::npos) << "a hint flag is set: " << saved;
        // The controller goes before the manager it is registered with, and the next case builds a
        // fresh pair.
        Platform::Object::DestroyImmediate(c.gameObject());
        Platform::Object::DestroyImmediate(manager.gameObject());
    }
}

// Documents that are not the progress object the controller writes: the file is set aside
// (kept byte for byte), the reason logged, and a new player starts with the starting coins.
struct WrongShapeCase {
    // file is the raw text of save.json, and reason is the exact wording expected between the
    // parentheses of the log line.
    const char* name;
    const char* file;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrongShapeCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const WrongShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveWrongShape : public SaveTest, public ::testing::WithParamInterface<WrongShapeCase> {};

TEST_P(SaveWrongShape, IsSetAsideAndANewPlayerStarts) {
    const WrongShapeCase& k = GetParam();
    // Fixes the time, because the name of the set-aside file is built from it: the date and time
    // in UTC become 20240102-030405. The real clock is restored at the end.
    Platform::Clock::Set(1704164645000);  // 2024-01-02 03:04:05 UTC
    WriteFile("save.json", k.file);
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) {
        g.saveFileName = "game";
        g.coinsToStart = 77;
    });
    EXPECT_EQ(c.Coins(), 77);
    EXPECT_EQ(c.LastCompletedLevelNumber(), 0);
    EXPECT_EQ(c.GamePoints(), 0);
    EXPECT_TRUE(c.levelSaveDatas().empty());
    const std::string aside = "save.json.unreadable-20240102-030405";
    // Exactly one file is set aside for each bad document.
    EXPECT_EQ(AsideFiles(dir_), std::vector<std::string>{aside});
    EXPECT_EQ(ReadText(dir_ / aside), k.file);
    EXPECT_TRUE(log().ContainsSubstring("[SaveManager] The save file " +
                                        (dir_ / "save.json").string() + " is unreadable (" +
                                        k.reason + "); it was moved to "))
        << k.reason;

    // What is written next is the new player's, beside nothing else.
    ASSERT_TRUE(Orlune::SaveManager::Instance()->Save());
    // The new player's document goes to save.json, and the check after it shows that this write
    // leaves the set-aside copy untouched.
    EXPECT_NE(ReadText(dir_ / "save.json").find(R"("coins":77)"), std::string::npos);
    EXPECT_EQ(ReadText(dir_ / aside), k.file);
    Platform::Clock::Reset();
}

// The cases fall into four groups: a section that is not an object, an object with no known key, a
// known key of the wrong type, and a root that is not an object. A bare word is not even valid
// JSON and yet reports the root reason. The last argument names each test, so names must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWrongShape,
    ::testing::Values(
        WrongShapeCase{"Number", R"({"game":5})", R"(the document under "game" is not an object)"},
        WrongShapeCase{"Text", R"({"game":"progress"})",
                       R"(the document under "game" is not an object)"},
        WrongShapeCase{"Null", R"({"game":null})", R"(the document under "game" is not an object)"},
        WrongShapeCase{"List", R"({"game":[1,2,3]})",
                       R"(the document under "game" is not an object)"},
        WrongShapeCase{"EmptyObject", R"({"game":{}})",
                       R"(the document under "game" holds none of the progress keys)"},
        WrongShapeCase{"ForeignObject", R"({"game":{"music":true}})",
                       R"(the document under "game" holds none of the progress keys)"},
        WrongShapeCase{"CoinsAsText", R"({"game":{"version":2,"coins":"lots"}})",
                       R"(the document under "game" holds "coins" that is not a number)"},
        WrongShapeCase{"LevelsNotAList", R"({"game":{"version":2,"levels":{"id":"g1"}}})",
                       R"(the document under "game" holds "levels" that is not a list)"},
        WrongShapeCase{"RootNumber", "42", "the document is not an object"},
        WrongShapeCase{"RootNull", "null", "the document is not an object"},
        WrongShapeCase{"RootList", "[1,2,3]", "the document is not an object"},
        WrongShapeCase{"RootWord", "progress", "the document is not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, OutOfRangeNumbersAreClampedOnLoad) {
    struct Case {
        const char* number;
        int32_t lastCompleted;
    };
    // The level number is cut to a whole number and held between 0 and one below the 32-bit
    // maximum, so adding 1 to it cannot overflow. It is not limited to the three levels of the
    // pack. Coins may reach the full maximum.
    const Case cases[] = {{"2147483647", 2147483646},
                          {"1e300", 2147483646},
                          {"-1e300", 0},
                          {"-5", 0},
                          {"2.9", 2},
                          {"3", 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        GameController& c = Make(SmallPack());
        c.ParseSaveData(Parse(std::string(R"({"version":2,"coins":1e300,"levels":[],)") +
                              R"("last_completed_level_number":)" + k.number + "}"));
        EXPECT_EQ(c.LastCompletedLevelNumber(), k.lastCompleted);
        EXPECT_EQ(c.Coins(), 2147483647);
        Platform::Object::DestroyImmediate(c.gameObject());
    }
}

TEST_F(SaveTest, ALegacyFileThatIsAFifoIsLeftAloneWithoutBlocking) {
    // Opening a FIFO for reading normally waits until some process opens it for writing, so a
    // loader that simply opened the path would hang here. ASSERT is used because without the FIFO
    // the test would prove nothing.
    ASSERT_EQ(::mkfifo((dir_ / "game.json").c_str(), 0600), 0);
    WriteFile("save.json", R"({"game":{"version":2,"levels":[],"coins":31}})");
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    EXPECT_EQ(c.Coins(), 31) << "the save manager's progress is used";
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "game.json"));
    EXPECT_TRUE(log().ContainsSubstring("[GameController] The legacy progress file " +
                                        (dir_ / "game.json").string() + " could not be read"));
}

TEST_F(SaveTest, ALegacyFileOfTheWrongShapeIsKeptAndNotUsed) {
    // Valid JSON but not a progress object. Unlike a bad save.json, which is moved aside, a bad
    // legacy file stays under its own name, is not scheduled for deletion, and does not stop the
    // manager's progress from being used.
    WriteFile("game.json", "[1,2,3]");
    WriteFile("save.json", R"({"game":{"version":2,"levels":[],"coins":31}})");
    AddSaveManager();
    GameController& c = Make(SmallPack(), [](GameController& g) { g.saveFileName = "game"; });
    EXPECT_EQ(c.Coins(), 31);
    EXPECT_FALSE(c.LegacyFilePendingDeletion());
    EXPECT_EQ(ReadText(dir_ / "game.json"), "[1,2,3]");
    EXPECT_TRUE(log().ContainsSubstring("could not be read (the document is not an object)"));
}
