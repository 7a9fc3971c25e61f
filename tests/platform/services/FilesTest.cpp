// FilesTest.cpp: whole-file reads, the atomic replace and its clean-up on failure, and the
// small file operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Files.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ww-files-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    TestSupport::LogCapture log_;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string file = Path("save.json");
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "first version, rather long"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, std::string("second\0binary", 13)));
    EXPECT_EQ(Files::ReadAllText(file), std::string("second\0binary", 13));
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.json"}));
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, ""));
    EXPECT_EQ(Files::ReadAllText(file), "");
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(FilesTest, FailedWriteKeepsWhatWasThereAndCleansUp) {
    // The rename cannot replace a folder: the temporary must go and the folder stay.
    fs::create_directories(dir_ / "taken" / "inner");
    EXPECT_FALSE(Files::WriteAllTextAtomic(Path("taken"), "data"));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken" / "inner"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"taken"}));
    EXPECT_TRUE(log_.ContainsSubstring("[Files] Could not replace " + Path("taken")));

    // A missing folder is not created behind the caller's back.
    EXPECT_FALSE(Files::WriteAllTextAtomic(Path("missing/file.txt"), "data"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
}

TEST_F(FilesTest, ReadingMissingFilesIsQuietAndFoldersAreRefused) {
    EXPECT_FALSE(Files::ReadAllText(Path("nothing")));
    EXPECT_EQ(log_.Lines().size(), 0u);
    EXPECT_FALSE(Files::ReadAllText(dir_.string()));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "[Files] Could not read " + dir_.string() + ": it is a folder"));
}

TEST_F(FilesTest, SmallOperations) {
    EXPECT_TRUE(Files::CreateDirectories(Path("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectories(Path("a/b/c")));  // already there
    EXPECT_TRUE(Files::Exists(Path("a/b")));
    EXPECT_FALSE(Files::IsFile(Path("a/b")));

    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("a/one"), "1"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("a/two"), "2"));
    EXPECT_TRUE(Files::IsFile(Path("a/one")));
    EXPECT_TRUE(Files::Move(Path("a/one"), Path("a/two")));  // replaces
    EXPECT_EQ(Files::ReadAllText(Path("a/two")), "1");
    EXPECT_FALSE(Files::Exists(Path("a/one")));
    EXPECT_FALSE(Files::Move(Path("a/one"), Path("a/three")));

    EXPECT_TRUE(Files::Delete(Path("a/two")));
    EXPECT_TRUE(Files::Delete(Path("a/two")));  // already gone
    EXPECT_FALSE(Files::Exists(Path("a/two")));

    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("blocker"), "x"));
    EXPECT_FALSE(Files::CreateDirectories(Path("blocker/sub")));

    EXPECT_EQ(Files::Join("/data", "prefs.txt"), "/data/prefs.txt");
    EXPECT_EQ(Files::Join("/data/", "/prefs.txt"), "/data/prefs.txt");
    EXPECT_EQ(Files::Join("", "prefs.txt"), "prefs.txt");
}

}  // namespace
