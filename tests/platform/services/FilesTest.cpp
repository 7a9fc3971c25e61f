// FilesTest.cpp: whole-file reads, the atomic replace and its clean-up on failure, and the
// small file operations.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/services/Files.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Checks the file helpers against a real folder on disk, reading results back and listing the
// folder to show that no temporary file remains. Each test works in a folder named after itself
// under the system's temporary directory, emptied before the test and removed after it. The
// fixture also captures the log, so a failure is judged by the return value, by what is left on
// disk and by the error line.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ww-files-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears whatever an interrupted earlier run left under the same name, since tests compare
        // the folder's full listing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Lists files and folders of the top level only. Directory iteration has no fixed order, so
    // the names are sorted to make them comparable.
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
    // Longer than the next content, so writing over it in place would leave its tail behind and
    // fail the check.
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "first version, rather long"));
    // The explicit length keeps the zero byte and what follows: 6 + 1 + 6 = 13. Without it the
    // string would end at "second".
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
    // One error for each of the two failed writes.
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
}

TEST_F(FilesTest, ReadingMissingFilesIsQuietAndFoldersAreRefused) {
    // A missing file gives no value and no log line, so a caller can treat it as normal. A folder
    // at that path is reported as an error.
    EXPECT_FALSE(Files::ReadAllText(Path("nothing")));
    EXPECT_EQ(log_.Lines().size(), 0u);
    EXPECT_FALSE(Files::ReadAllText(dir_.string()));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "[Files] Could not read " + dir_.string() + ": it is a folder"));
}

TEST_F(FilesTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = Path("save.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO to read normally blocks until a writer appears, so the read runs on its own
    // thread where the wait can be timed.
    auto read = std::async(std::launch::async, [&] { return Files::ReadAllText(fifo); });
    // The future from std::async waits for its task when destroyed, so simply failing here would
    // hang the test. The writer is opened without blocking, so that it cannot get stuck in turn.
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Blocked in open: a writer opening the other end lets the read (and the test) end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        read.wait();
        FAIL() << "reading a FIFO waited for a writer";
    }
    EXPECT_FALSE(read.get());
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "[Files] Could not read " + fifo + ": it is not a regular file"));
}

TEST_F(FilesTest, StaleTemporariesOfTheTargetAreRemovedAndNothingElse) {
    const std::string target = Path("save.json");
    // Temporaries carrying this process's own id count as stale as well, whatever their last
    // number is.
    const std::string ours = std::to_string(::getpid());
    // 4194305 is past the largest process id Linux hands out: its writer cannot be running.
    const std::vector<std::string> stale = {
        "save.json.tmp-" + ours + "-0", "save.json.tmp-" + ours + "-17", "save.json.tmp-4194305-3"};
    // Most of these miss the pattern of target, ".tmp-", process id, "-" and number in one way: no
    // number, a part too many, a letter for a digit, an id that is absent or too large, or another
    // target's name.
    const std::vector<std::string> kept = {
        "save.json",
        "save.json.tmp-1-0",  // process 1 always runs: a live writer's file is left alone
        "save.json.tmp-" + ours,
        "save.json.tmp-" + ours + "-0-1",
        "save.json.tmp-" + ours + "-x",
        "save.json.tmp--0",
        "save.json.tmp-99999999999-0",
        "save.json.unreadable-20240102-030405",
        "xsave.json.tmp-" + ours + "-0",
        "prefs.txt.tmp-" + ours + "-0",
    };
    // Each stream is a temporary object, closed at the end of its statement, so the content is on
    // file before the scan.
    for (const auto& name : stale) std::ofstream(dir_ / name) << "partial";
    for (const auto& name : kept) std::ofstream(dir_ / name) << "keep";
    fs::create_directories(dir_ / ("save.json.tmp-" + ours + "-5"));  // not a file: left

    // The result holds full paths, and both sides are sorted so that the check does not depend on
    // the order of removal.
    std::vector<std::string> removed = Files::RemoveStaleTemporaries(target);
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const auto& name : stale) expected.push_back(Path(name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);

    std::vector<std::string> left = kept;
    left.push_back("save.json.tmp-" + ours + "-5");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(), left);

    // The name the atomic write uses is the one removed.
    EXPECT_EQ(Files::TemporaryPathFor(target, 42, 7), target + ".tmp-42-7");
    // A folder that does not exist gives an empty list and no failure.
    EXPECT_TRUE(Files::RemoveStaleTemporaries(Path("missing/save.json")).empty());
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
    // The move above already took the source away, so this one has nothing to move and reports
    // false.
    EXPECT_FALSE(Files::Move(Path("a/one"), Path("a/three")));

    EXPECT_TRUE(Files::Delete(Path("a/two")));
    EXPECT_TRUE(Files::Delete(Path("a/two")));  // already gone
    EXPECT_FALSE(Files::Exists(Path("a/two")));

    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("blocker"), "x"));
    // "blocker" is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(Files::CreateDirectories(Path("blocker/sub")));

    // Exactly one slash joins the parts, whether neither or both of them bring their own.
    EXPECT_EQ(Files::Join("/data", "prefs.txt"), "/data/prefs.txt");
    EXPECT_EQ(Files::Join("/data/", "/prefs.txt"), "/data/prefs.txt");
    EXPECT_EQ(Files::Join("", "prefs.txt"), "prefs.txt");
}

}  // namespace
