// ServicesTest.cpp: culture rules, the preference file, seeded random numbers, content paths
// and the settable clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/Culture.h"
#include "platform/services/Files.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Exercises several services that keep their state for the whole process: culture, preferences,
// the shared random generator, the content root and the clock. Tests must therefore leave defaults
// behind: the culture and preference fixtures restore them in TearDown, while the content and
// clock tests do so in their last lines. The preference tests work on a real file in a temp folder
// and use Reload to make the store forget its memory and read that file again.
class CultureTest : public ::testing::Test {
protected:
    // The culture is global; a Turkish or Russian setting left behind would change the casing and
    // sorting seen by later tests.
    void TearDown() override { Culture::SetCurrent("en-US"); }
};

TEST_F(CultureTest, LowerCasesByCulture) {
    struct Case {
        const char* culture;
        const char* in;
        const char* out;
    } cases[] = {
        {"en-US", "HELLO", "hello"},
        {"en-US", "ÉCOLE", "école"},
        {"ru-RU", "ПРИВЕТ", "привет"},
        {"tr-TR", "KIŞ", "kış"},        // dotless ı in Turkish
        {"tr-TR", "İSTANBUL", "istanbul"},
        {"en-US", "KIŞ", "kiş"},
        {"de-DE", "STRASSE", "strasse"},
    };
    for (const Case& c : cases) {
        // Must come before the call, as the same input gives different answers: KIŞ becomes kış
        // under tr-TR but kiş under en-US.
        Culture::SetCurrent(c.culture);
        EXPECT_EQ(Culture::ToLower(c.in), c.out) << c.culture << " " << c.in;
    }
}

TEST_F(CultureTest, ComparesByCulture) {
    Culture::SetCurrent("ru-RU");
    std::vector<std::string> words{"ёж", "яблоко", "арбуз", "жук"};
    // Compare answers with a sign, so "less than 0" gives std::sort the strict order it needs.
    // Sorting by code point would put ёж last, since ё (U+0451) lies after я (U+044F).
    std::sort(words.begin(), words.end(), [](auto& a, auto& b) { return Culture::Compare(a, b) < 0; });
    EXPECT_EQ(words, (std::vector<std::string>{"арбуз", "ёж", "жук", "яблоко"}));
    Culture::SetCurrent("de-DE");
    // Read as strasse, the first word is a prefix of strasser and so comes before it; by bytes ß
    // would sort after s and turn the result round.
    EXPECT_LT(Culture::Compare("straße", "strasser"), 0);  // ß sorts as ss, not after z
    EXPECT_LT(Culture::Compare("Äpfel", "Birne"), 0);
    EXPECT_EQ(Culture::Compare("abc", "abc"), 0);
}

TEST_F(CultureTest, Utf8CodePoints) {
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so each sequence length is decoded
    // once.
    std::u32string cps = Culture::DecodeUtf8("aЖ€😀");
    EXPECT_EQ(cps, (std::u32string{U'a', U'Ж', U'€', U'😀'}));
    EXPECT_EQ(Culture::EncodeUtf8(cps), "aЖ€😀");
    // Counts characters, not bytes: these four Cyrillic letters take 8 bytes.
    EXPECT_EQ(Culture::CodePointCount("ёжик"), 4u);
    // The literal is split because b is a hex digit and would be read as part of \xff. The stray
    // byte becomes one U+FFFD, b survives, and the cut-off pair at the end becomes a single
    // U+FFFD, not two.
    EXPECT_EQ(Culture::DecodeUtf8("a\xff" "b\xe2\x82"), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(Culture::ToLower(U'Ж'), U'ж');
}

class PrefsTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ww-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is only removed here, not created, so the round-trip test also relies on Save
        // making it.
        fs::remove_all(dir);
        Application::SetPersistentDataPath(dir.string());
        // Needed after the path change, so that values held from an earlier test are dropped and
        // the next access looks in the new folder.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        PlayerPrefs::Reload();
        Application::ResetForTests();
        fs::remove_all(dir);
    }
};

TEST_F(PrefsTest, RoundTripOfAllKindsThroughTheFile) {
    PlayerPrefs::SetInt("fortune_try", 3);
    PlayerPrefs::SetFloat("KeldaMainVolume", 0.25f);
    // The tab, line break and backslash must come back from the file unchanged.
    PlayerPrefs::SetString("CurrentLanguage", "tab\there\nnew\\line");
    PlayerPrefs::Save();
    // Nothing is left behind but the file itself.
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"prefs.txt"}));
    // From here on the answers have to come from prefs.txt and not from the values just set in
    // memory.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fortune_try"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("KeldaMainVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLanguage"), "tab\there\nnew\\line");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", 5), 5) << "a value of another kind reads as the default";
    PlayerPrefs::DeleteKey("fortune_try");
    EXPECT_FALSE(PlayerPrefs::HasKey("fortune_try"));
    PlayerPrefs::DeleteAll();
    // Carries the deletion to the file, so that the next Reload does not bring back the volume
    // stored by the first Save.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("KeldaMainVolume"));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    TestSupport::LogCapture log;
    fs::create_directories(dir);
    // Written after SetUp's Reload and still noticed, because the store reads its file on first
    // use; the HasKey below triggers that read.
    Files::WriteAllTextAtomic((dir / "prefs.txt").string(), "garbage that is not a preference file");
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.unreadable"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    PlayerPrefs::SetInt("a", 1);
    // Saving writes a new prefs.txt and must leave the copy that was set aside as it is.
    PlayerPrefs::Save();
    EXPECT_EQ(*Files::ReadAllText((dir / "prefs.txt.unreadable").string()), "garbage that is not a preference file");
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    RandomGenerator a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Range(0, 10));
        sb.push_back(b.Range(0, 10));
        sc.push_back(c.Range(0, 10));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // For integers the upper end is excluded; the float range further down may also answer its
    // upper end.
    EXPECT_TRUE(std::all_of(sa.begin(), sa.end(), [](int v) { return v >= 0 && v < 10; }));
    EXPECT_EQ(a.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = a.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    Random::InitState(7);
    int first = Random::Range(0, 1000);
    // The same seed starts the shared generator over, so its first draw repeats.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST(ResourcesTest, MissingAndEscapingPathsAnswerNothing) {
    TestSupport::LogCapture log;
    fs::path root = fs::temp_directory_path() / "ww-content-test";
    fs::create_directories(root / "levels");
    Files::WriteAllTextAtomic((root / "levels" / "one.json").string(), "{}");
    std::string old = Resources::contentRoot();
    Resources::SetContentRoot(root.string());
    // value_or turns a missing asset into a plain mismatch instead of reading an empty optional.
    EXPECT_EQ(Resources::LoadText("levels/one").value_or("none"), "{}");
    EXPECT_EQ(Resources::LoadText("levels/one.json").value_or("none"), "{}");
    EXPECT_FALSE(Resources::LoadText("levels/two"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("levels/../../x"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    // One warning for each of the four failed lookups, and none for the two that succeeded.
    EXPECT_EQ(log.Count(LogType::Warning), 4u);
    Resources::SetContentRoot(old);
    fs::remove_all(root);
}

TEST(ClockTest, FrozenClockMovesOnlyWhenTold) {
    Clock::Set(1'700'000'000'000);
    EXPECT_EQ(Clock::NowMilliseconds(), 1'700'000'000'000);
    // Milliseconds are added to the frozen time: 000'000 + 1'500 gives the 001'500 at the end of
    // the next value.
    Clock::Advance(1500);
    EXPECT_EQ(Clock::NowMilliseconds(), 1'700'000'001'500);
    EXPECT_EQ(Clock::LocalTicks() % 10000, 0);
    // Lets time run again; otherwise later tests would see the frozen clock.
    Clock::Reset();
    EXPECT_FALSE(Clock::IsFrozen());
}

}  // namespace
