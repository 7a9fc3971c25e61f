// ResourcesTest.cpp: text assets found with or without their extension, missing and escaping
// paths answered with nothing, folder listings, and the loader registry for other kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Files.h"
#include "platform/services/Resources.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Runs resource lookups against a small folder tree that is built in the temp directory before
// each test and removed after it. The content root belongs to the whole process, so set-up
// remembers the old one and points it at the tree, and tear-down puts it back. Most lookups are
// checked twice: for the answer, and for the exact warning that reaches the captured log. The
// loader registry is shared in the same way, but the fixture does not reset it; the test that uses
// it clears its own entry.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests of this fixture do not share a
        // tree.
        root_ = fs::temp_directory_path() /
                ("ww-content-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that stopped before TearDown may have left, which would otherwise show
        // up in List.
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels" / "pack1");
        // The inner folder stays empty; List must leave it out of its answer.
        fs::create_directories(root_ / "Sounds" / "NonLanguage" / "nested");
        Write("levels/pack1/1.json", "{\"id\":\"1\"}");
        Write("levels/pack1/2.txt", "two");
        // This file and 3.json below answer to the same short name, which settles whether the
        // exact name or an added extension wins.
        Write("levels/pack1/3", "bare");
        Write("levels/pack1/3.json", "json three");
        Write("words.txt", "apple\nbanana\n");
        Write("Sounds/NonLanguage/click.wav", "RIFF");
        Write("Sounds/NonLanguage/bell.wav", "RIFF");
        // Must be read before the next line replaces it, or TearDown would restore the temp
        // folder.
        old_ = Resources::contentRoot();
        Resources::SetContentRoot(root_.string());
    }
    void TearDown() override {
        Resources::SetContentRoot(old_);
        fs::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        // A failed ASSERT returns from this helper only; SetUp carries on, with the test already
        // marked as failed.
        ASSERT_TRUE(Files::WriteAllTextAtomic((root_ / path).string(), text));
    }

    fs::path root_;
    std::string old_;
    TestSupport::LogCapture log_;
};

TEST_F(ResourcesTest, TextWithOrWithoutItsExtension) {
    EXPECT_EQ(Resources::LoadText("levels/pack1/1"), "{\"id\":\"1\"}");
    EXPECT_EQ(Resources::LoadText("levels/pack1/1.json"), "{\"id\":\"1\"}");
    EXPECT_EQ(Resources::LoadText("levels/pack1/2"), "two");
    EXPECT_EQ(Resources::LoadText("levels/pack1/3"), "bare");  // the exact name comes first
    EXPECT_EQ(Resources::LoadText("words"), "apple\nbanana\n");
    EXPECT_EQ(Resources::LoadText("./words"), "apple\nbanana\n");
    // All the lookups above succeeded, so the extensions tried on the way must not have been
    // logged as misses.
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(ResourcesTest, MissingAndEscapingPathsAnswerNothing) {
    struct Case {
        std::string path;
        std::string warning;
    } cases[] = {
        {"levels/pack1/4", "[Resources] No text asset at levels/pack1/4"},
        {"levels/pack1", "[Resources] No text asset at levels/pack1"},  // a folder is no asset
        {"../etc/passwd",
         "[Resources] Refused the path ../etc/passwd (it leaves the content folder)."},
        {"levels/../../x",
         "[Resources] Refused the path levels/../../x (it leaves the content folder)."},
        {"/etc/passwd", "[Resources] Refused the path /etc/passwd (it leaves the content folder)."},
        {"levels\\..\\..\\x",
         "[Resources] Refused the path levels\\..\\..\\x (it leaves the content folder)."},
        {"", "[Resources] Refused the path  (it leaves the content folder)."},
        {"..", "[Resources] Refused the path .. (it leaves the content folder)."},
    };
    for (const Case& c : cases) {
        // Without this the lines of earlier cases would add up and the count of one below would
        // fail from the second case on.
        log_.Clear();
        EXPECT_FALSE(Resources::LoadText(c.path)) << c.path;
        EXPECT_TRUE(log_.Contains(LogType::Warning, c.warning)) << c.path;
        EXPECT_EQ(log_.Lines().size(), 1u) << c.path;
    }
    // The explicit length keeps all 10 characters (5 + the zero + 4). Built from the bare literal,
    // the string would end at the zero and become "words", which exists and would load.
    EXPECT_FALSE(Resources::LoadText(std::string("words\0.txt", 10)));
    EXPECT_TRUE(Resources::IsSafePath("a/..b/c.."));  // dots inside names are fine
}

TEST_F(ResourcesTest, ResolveAndList) {
    // There is no click.ogg, so the search moves on to .wav and answers with the full path on
    // disk.
    EXPECT_EQ(Resources::Resolve("Sounds/NonLanguage/click", {".ogg", ".wav"}),
              (root_ / "Sounds/NonLanguage/click.wav").string());
    EXPECT_FALSE(Resources::Resolve("Sounds/NonLanguage/click"));  // not a text extension
    EXPECT_FALSE(Resources::Resolve("../words"));
    // Entries keep the folder prefix and their extension and come sorted: bell is first although
    // click was written first. The trailing slash is not doubled.
    EXPECT_EQ(
        Resources::List("Sounds/NonLanguage/"),
        (std::vector<std::string>{"Sounds/NonLanguage/bell.wav", "Sounds/NonLanguage/click.wav"}));
    EXPECT_TRUE(Resources::List("Sounds/Missing").empty());
    EXPECT_TRUE(Resources::List("../").empty());
}

struct FakeClip {
    std::string path;
};

TEST_F(ResourcesTest, LoadersForOtherKinds) {
    // Registering null removes a loader, which gives the test a known start.
    Resources::RegisterLoader<FakeClip>(nullptr);
    EXPECT_FALSE(Resources::HasLoader<FakeClip>());
    EXPECT_EQ(Resources::Load<FakeClip>("Sounds/NonLanguage/click"), nullptr);
    EXPECT_TRUE(
        log_.Contains(LogType::Warning,
                      "[Resources] No loader for this kind of asset: Sounds/NonLanguage/click"));

    std::vector<std::string> asked;
    Resources::RegisterLoader<FakeClip>([&](const std::string& path) -> std::shared_ptr<FakeClip> {
        asked.push_back(path);
        // The loader receives the path as the caller wrote it and finds the file itself; a null
        // result makes Load log the missing asset.
        const auto file = Resources::Resolve(path, {".wav"});
        return file ? std::make_shared<FakeClip>(FakeClip{*file}) : nullptr;
    });
    const auto clip = Resources::Load<FakeClip>("Sounds/NonLanguage/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, (root_ / "Sounds/NonLanguage/click.wav").string());

    log_.Clear();
    EXPECT_EQ(Resources::Load<FakeClip>("Sounds/NonLanguage/silence"), nullptr);
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "[Resources] No asset at Sounds/NonLanguage/silence"));
    EXPECT_EQ(Resources::Load<FakeClip>("../secret"), nullptr);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Sounds/NonLanguage/click", "Sounds/NonLanguage/silence"}))
        << "a refused path never reaches the loader";
    // The loader holds a reference to the local list, so it must not stay registered once this
    // test returns.
    Resources::RegisterLoader<FakeClip>(nullptr);
}

}  // namespace
