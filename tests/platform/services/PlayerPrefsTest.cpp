// PlayerPrefsTest.cpp: the preference file's exact content, atomic saving, round trips of all
// three kinds, and unreadable files kept aside without losing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/Application.h"
#include "platform/services/Files.h"
#include "platform/services/PlayerPrefs.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Exercises the preference store through its real file, comparing the exact text that Save writes
// and the values that come back after Reload. The store is static and outlives a test, so the
// fixture points the data path at a folder of its own and drops any values still held. Setters
// change memory only, Save writes the file, and the first access after Reload reads it again. A
// file that cannot be understood is moved aside, and one that cannot be moved blocks saving.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ww-prefs-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        Application::SetPersistentDataPath(dir_.string());
        // Comes after the path is set. Reload only drops what is held, and the file is read at the
        // next access, so a test may still write its own file after this.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // Drops this test's values before the path is reset, so that they do not carry over into
        // the next test.
        PlayerPrefs::Reload();
        Application::ResetForTests();
        fs::remove_all(dir_);
    }

    std::string File() const { return (dir_ / "prefs.txt").string(); }
    // Needs the folder to exist, as the iterator throws otherwise. SetUp leaves it absent, so
    // something must have been written first.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void WriteFile(const std::string& content) {
        // The atomic write does not create missing folders, so the folder has to be made first.
        fs::create_directories(dir_);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(Files::WriteAllTextAtomic(File(), content));
    }

    fs::path dir_;
    TestSupport::LogCapture log_;
};

TEST_F(PlayerPrefsTest, TemporariesOfKilledSavesAreRemovedWhenTheFileIsFirstRead) {
    WriteFile("wordwheel-prefs 1\ni\tfortune_try\t3\n");
    // 4194305 is past the largest process id: no running writer can own this file.
    const fs::path stale = dir_ / "prefs.txt.tmp-4194305-0";
    // A line cut off in the middle, as a save killed while writing would leave it.
    std::ofstream(stale) << "i\tfortune_tr";
    // Has the prefix but no process id and number, so it must survive the clean-up.
    std::ofstream(dir_ / "prefs.txt.tmp-notes") << "not ours";
    PlayerPrefs::Reload();
    // This first access reads the file and triggers the clean-up, so it has to come before the
    // checks of the folder and the log.
    EXPECT_EQ(PlayerPrefs::GetInt("fortune_try", 0), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.txt", "prefs.txt.tmp-notes"}));
    EXPECT_TRUE(log_.Contains(LogType::Log, "[PlayerPrefs] Removed " + stale.string() +
                                                ", left behind by an interrupted save."));
}

TEST_F(PlayerPrefsTest, SaveWritesTheDocumentedFormat) {
    PlayerPrefs::SetInt("fortune_try", 3);
    PlayerPrefs::SetFloat("KeldaMainVolume", 0.25f);
    // A tab separates fields and a newline ends an entry, so these characters and the backslash
    // itself must be escaped in the file.
    PlayerPrefs::SetString("CurrentLanguage", "tab\there\nnew\\line\r");
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int.
    PlayerPrefs::SetInt("negative", -2147483647 - 1);
    EXPECT_FALSE(fs::exists(File())) << "nothing reaches the disk before Save";
    // The folder does not exist yet, so Save has to create it as well.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Entries are ordered by key, not by kind or by when they were set, and capitals come before
    // small letters: CurrentLanguage, KeldaMainVolume, fortune_try, negative.
    EXPECT_EQ(Files::ReadAllText(File()),
              "wordwheel-prefs 1\n"
              "s\tCurrentLanguage\ttab\\there\\nnew\\\\line\\r\n"
              "f\tKeldaMainVolume\t0.25\n"
              "i\tfortune_try\t3\n"
              "i\tnegative\t-2147483648\n");
    // The temporary file used for the atomic replace is gone.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.txt"}));
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(PlayerPrefsTest, RoundTripOfAllKindsThroughTheFile) {
    PlayerPrefs::SetInt("fortune_try", 3);
    PlayerPrefs::SetFloat("KeldaMainVolume", 0.25f);
    PlayerPrefs::SetString("CurrentLanguage", "tab\there\nnew\\line");
    PlayerPrefs::SetString("RateMeModule:closed", "ёжик ☺");
    // A tab in a key needs escaping just as in a value, or the line would split in the wrong
    // place.
    PlayerPrefs::SetString("key with\ttab", "");
    // The ends of the float range, infinity and a fraction with no finite decimal form: each must
    // be written with enough digits to read back as the same float.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("huge", -std::numeric_limits<float>::max());
    PlayerPrefs::SetFloat("infinite", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("fortune_try"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("KeldaMainVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLanguage"), "tab\there\nnew\\line");
    EXPECT_EQ(PlayerPrefs::GetString("RateMeModule:closed"), "ёжик ☺");
    EXPECT_TRUE(PlayerPrefs::HasKey("key with\ttab"));
    EXPECT_EQ(PlayerPrefs::GetString("key with\ttab", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), -std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);  // bit for bit

    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", 5), 5) << "another kind reads as the default";
    EXPECT_EQ(PlayerPrefs::GetString("fortune_try", "x"), "x");
    // A key holds one value of one kind, so setting a string replaces the integer, and reading an
    // integer then gives the default.
    PlayerPrefs::SetString("fortune_try", "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("fortune_try", -1), -1);

    PlayerPrefs::DeleteKey("KeldaMainVolume");
    EXPECT_FALSE(PlayerPrefs::HasKey("KeldaMainVolume"));
    // Saving and reloading shows that the deletion reached the file and not just memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("KeldaMainVolume"));
    EXPECT_EQ(PlayerPrefs::GetString("fortune_try"), "now a string");

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("fortune_try"));
    // Clearing everything leaves a valid file with just its header line, not a missing file.
    EXPECT_EQ(Files::ReadAllText(File()), "wordwheel-prefs 1\n");
}

TEST_F(PlayerPrefsTest, ReloadDropsUnsavedChanges) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, ValuesGoBackToTheFileTheyCameFrom) {
    // This first use ties the store to the current folder. Changing the data path afterwards does
    // not redirect Save, so values from one folder cannot land in another's file.
    PlayerPrefs::SetInt("a", 1);
    const fs::path other = dir_.string() + "-other";
    Application::SetPersistentDataPath(other.string());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(other / "prefs.txt"));
    // This folder would lie beside dir_, not inside it, so TearDown would not remove it.
    fs::remove_all(other);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string aside = File() + ".unreadable";
    // Each content breaks the format in its own way, in the header, the version, the kind, the
    // number, an escape or the tabs. One bad line is enough to reject the whole file.
    const std::string broken[] = {
        "garbage that is not a preference file",
        "",
        "wordwheel-prefs 2\ni\ta\t1\n",
        "wordwheel-prefs 1\nx\ta\t1\n",            // unknown kind
        "wordwheel-prefs 1\ni\ta\t99999999999\n",  // past the int range
        "wordwheel-prefs 1\ni\ta\t1.5\n",
        "wordwheel-prefs 1\nf\ta\tone\n",
        "wordwheel-prefs 1\ns\ta\tbad\\q escape\n",
        "wordwheel-prefs 1\ns\ta\ttrailing\\\n",
        "wordwheel-prefs 1\ns a no tabs\n",
        "wordwheel-prefs 1\nsa\t1\n",
    };
    for (const std::string& content : broken) {
        SCOPED_TRACE(content);
        // The log and the kept file are cleared for each row, so the single error and the content
        // found aside belong to this row.
        log_.Clear();
        fs::remove(aside);
        WriteFile(content);
        // The row before left the store loaded, so without this the new file would not be read.
        PlayerPrefs::Reload();
        // The access that reads the file and moves it aside, so it must come before the checks on
        // disk.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(Files::ReadAllText(aside), content);
        EXPECT_EQ(log_.Count(LogType::Error), 1u);
        EXPECT_TRUE(log_.Contains(LogType::Error, "[PlayerPrefs] The preference file " + File() +
                                                      " could not be read; it was kept as " +
                                                      aside + " and the preferences start empty."));
    }
    // The fresh store saves beside the kept file.
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.txt", "prefs.txt.unreadable"}));
    // Still the last row's content: saving the new store did not touch the kept file.
    EXPECT_EQ(Files::ReadAllText(aside), broken[std::size(broken) - 1]);
}

TEST_F(PlayerPrefsTest, ToleratesWhatAnEditorMightLeave) {
    WriteFile("wordwheel-prefs 1\n\ni\ta\t1\ni\ta\t2\ns\tb\t\n");  // blank line, repeated key
    // The later of two lines with the same key wins, so a is 2 and not 1. No Reload is needed, as
    // nothing has read the store since SetUp.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("b", "x"), "");
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    // A folder where the file should be: it can be neither read nor parsed.
    fs::create_directories(dir_ / "prefs.txt" / "keep");
    // The lookup makes the store try to load, which logs the failure and leaves the folder in
    // place.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log_.ContainsSubstring("could not be read or moved aside"));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // still usable in memory
    // Save refuses while the unreadable item is in the way, so whatever it holds is not replaced
    // by the nearly empty store.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(
        log_.Contains(LogType::Error, "[PlayerPrefs] Not saving: the unreadable preference file " +
                                          File() + " is still in the way."));
    EXPECT_TRUE(fs::is_directory(dir_ / "prefs.txt" / "keep"));
}

TEST_F(PlayerPrefsTest, SavingWithoutChangesWritesNothing) {
    // Called before anything has read the store, then again once HasKey has loaded it; neither
    // call may create a file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
