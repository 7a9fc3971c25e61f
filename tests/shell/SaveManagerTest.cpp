// SaveManagerTest.cpp: when the save manager writes, what the file holds, how it is read back,
// and what happens to files it cannot read.
#include "shell/SaveManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace Orlune {
namespace {

namespace fs = std::filesystem;
using Platform::GameObject;
using Platform::LogType;
using Platform::Object;

// A saveable with a document the test sets.
class FakeSaveable : public Platform::Behaviour, public ISaveable {
public:
    std::string id = "game";
    SaveMap document;
    // Counts calls to Save, so a test can tell whether the manager asks for a fresh document at
    // each write.
    int saveCalls = 0;
    // True makes the saveable sign off before it goes. False lets it vanish without a word, which
    // leaves the manager to fall back on a document it already has.
    bool unregisterOnDestroy = false;

    std::string SaveId() override { return id; }
    SaveMap Save() override {
        ++saveCalls;
        return document;
    }
    void OnDestroy() override {
        if (!unregisterOnDestroy) return;
        // Instance is null when the manager went first. Unregister runs while this object is still
        // whole, so the manager can call Save on it one last time.
        if (SaveManager* manager = SaveManager::Instance()) manager->Unregister(this);
    }
};

SaveMap Doc(std::string key, SaveValue value) {
    SaveMap m;
    m.Add(std::move(key), std::move(value));
    return m;
}

// A missing file reads as an empty string, just like an empty one, so tests that care about the
// difference ask fs::exists. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the next line of a test runs. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

class SaveManagerTest : public TestSupport::EngineFixture {
protected:
    // Set before any manager exists, so that a manager works in the temporary folder from its
    // creation on.
    void SetUp() override { Platform::Application::SetPersistentDataPath(folder_.string()); }
    void TearDown() override {
        // The managers write on destruction; let them do it while the folder still exists.
        Platform::SceneManager::DestroyAll();
        // Tests that check the name of a set-aside file pin the clock; the reset keeps that
        // instant from leaking into the next test.
        Platform::Clock::Reset();
    }

    fs::path FilePath() const { return folder_ / "save.json"; }

    SaveManager* MakeManager() {
        return GameObject::Create("save_manager")->AddComponent<SaveManager>();
    }
    // The order of these calls is the order of registration, and so the order of the documents in
    // the file. A null manager leaves the saveable unregistered.
    FakeSaveable* MakeSaveable(const std::string& id, SaveMap document, SaveManager* manager) {
        auto* s = GameObject::Create("saveable_" + id)->AddComponent<FakeSaveable>();
        s->id = id;
        s->document = std::move(document);
        if (manager) manager->Register(s);
        return s;
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder_)) {
            // rfind with position 0 is a prefix test: it can match only at the start of the name.
            // The directory order is unspecified, so callers compare lists of at most one file.
            if (e.path().filename().string().rfind("save.json.unreadable-", 0) == 0) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    // Must stay above folder_, which is initialised from it. As a member it also outlives
    // TearDown, so the folder is still there when the managers write for the last time.
    TestSupport::TempFolder scratch_{"ww-save"};
    fs::path folder_ = scratch_.path();
    int writes_ = 0;  // counted by listeners, which outlive a test body until teardown
};

TEST_F(SaveManagerTest, LogsThePathAtStart) {
    SaveManager* manager = MakeManager();
    EXPECT_EQ(manager->SaveFilePath(), (folder_ / "save.json").string());
    // The path is logged when the manager starts, which takes an engine step; creating the
    // component is not enough.
    engine().Step();
    EXPECT_TRUE(
        log().Contains(LogType::Log, "Save file path: " + (folder_ / "save.json").string()));
}

TEST_F(SaveManagerTest, WritesEveryDocumentUnderItsIdentityInRegistrationOrder) {
    SaveManager* manager = MakeManager();
    SaveMap progress;
    progress.Add("version", int32_t{2});
    progress.Add("levels", SaveList{});
    progress.Add("coins", int32_t{-7});
    MakeSaveable("game", progress, manager);
    MakeSaveable("sound_manager", Doc("sound", true), manager);
    // "aaa" would come first in an alphabetical order. It is registered last and must be written
    // last.
    MakeSaveable("aaa", Doc("x", "y"), manager);

    ASSERT_TRUE(manager->Save());
    // Compared as exact text, which pins the order of keys, the lack of blanks, the empty list and
    // the negative number all at once.
    EXPECT_EQ(ReadFile(FilePath()),
              R"({"game":{"version":2,"levels":[],"coins":-7},"sound_manager":{"sound":true},)"
              R"("aaa":{"x":"y"}})");
    EXPECT_FALSE(fs::exists(folder_ / "save.json.tmp")) << "the temporary file is renamed away";
}

TEST_F(SaveManagerTest, PausingWritesEachTimeAndResumingWritesNothing) {
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{10}), manager);
    manager->AddSavedListener([this] { ++writes_; });
    engine().Step();

    engine().SendApplicationPause(true);
    const std::string first = ReadFile(FilePath());
    // Nothing changed since the first pause, yet this one must write again: the manager asks the
    // saveable anew and does not skip equal content.
    engine().SendApplicationPause(true);
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(game->saveCalls, 2);
    EXPECT_EQ(ReadFile(FilePath()), first);
    EXPECT_EQ(first, R"({"game":{"coins":10}})");

    // With the file gone, a write on resume would bring it back, so its absence proves that
    // resuming wrote nothing.
    fs::remove(FilePath());
    engine().SendApplicationPause(false);
    EXPECT_EQ(writes_, 2);
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(SaveManagerTest, DestroyingTheManagerWrites) {
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{1}), manager);
    engine().Step();
    // Changed after the last step and with no call to Save, so only the write on destruction can
    // put 99 into the file.
    game->document = Doc("coins", int32_t{99});
    Object::Destroy(manager->gameObject());
    engine().Step();
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":99}})");
}

TEST_F(SaveManagerTest, LoadsFromTheFileOncePerRun) {
    SaveManager* manager = MakeManager();
    // Quotes and backslashes sit in both the key and a value, so the escaping has to survive the
    // way out and back in.
    SaveMap tricky = Doc("level\"1\\", SaveList{"w\"o\\rd", int32_t{-3}});
    FakeSaveable* game = MakeSaveable("game", tricky, manager);

    // No file yet: none, and the file is tried again at the next request.
    EXPECT_FALSE(manager->LoadSave(game).has_value());
    ASSERT_TRUE(manager->Save());
    std::optional<JsonValue> read = manager->LoadSave("game");
    ASSERT_TRUE(read.has_value());
    // Both sides are turned back into text, so the comparison covers keys, values and order
    // without needing equality on JsonValue.
    EXPECT_EQ(Json::Write(Json::ToSaveValue(*read)), Json::Write(tricky));
    // The file was read but holds no such identity; that gives no value, the same answer as having
    // no file.
    EXPECT_FALSE(manager->LoadSave("sound_manager").has_value());

    // Once read, later saves do not change what load requests answer.
    game->document = Doc("coins", int32_t{5});
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(Json::Write(Json::ToSaveValue(*manager->LoadSave("game"))), Json::Write(tricky));
}

TEST_F(SaveManagerTest, ANewRunReadsWhatThePreviousOneWrote) {
    WriteFile(FilePath(), R"({"game":{"coins":42},"sound_manager":{"music":false}})");
    SaveManager* manager = MakeManager();
    std::optional<JsonValue> game = manager->LoadSave("game");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ((*game)["coins"].AsInt(), 42);
    EXPECT_FALSE(manager->LoadSave("sound_manager")->operator[]("music").AsBool());
    EXPECT_FALSE(manager->LoadSave("other").has_value());
}

TEST_F(SaveManagerTest, EmptyFileIsNoSavedState) {
    // Only blanks: this counts as nothing saved yet, not as a damaged file, so it is left in place
    // and no copy is set aside.
    WriteFile(FilePath(), "  \n");
    SaveManager* manager = MakeManager();
    EXPECT_FALSE(manager->LoadSave("game").has_value());
    EXPECT_TRUE(AsideFiles().empty());
    // The blank file must not count as the one read of this run, or the progress written here
    // would never be found.
    WriteFile(FilePath(), R"({"game":{"coins":3}})");
    ASSERT_TRUE(manager->LoadSave("game").has_value()) << "tried again at the next request";
}

TEST_F(SaveManagerTest, SharedIdentityWritesTheFirstAndLogsAnError) {
    SaveManager* manager = MakeManager();
    MakeSaveable("game", Doc("n", int32_t{1}), manager);
    // The different numbers show which one won: "n" is 1 in the file, so the second document was
    // dropped, while the other identity is written as usual.
    MakeSaveable("game", Doc("n", int32_t{2}), manager);
    MakeSaveable("sound_manager", Doc("s", false), manager);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"n":1},"sound_manager":{"s":false}})");
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "[SaveManager] Two saveables share the save identity \"game\"; only "
                               "the first registered is written."));
}

// Each case leaves a file the manager cannot use: one the reader rejects, or a document that is
// not an object of identities (which the lenient reader happily reads). The first thing the
// manager does is `loadFirst` (a load request) or a save.
struct UnreadableCase {
    const char* name;
    std::string content;
    // True reaches the bad file through LoadSave. False goes straight to Save, which then has to
    // look at the old file itself before it replaces it.
    bool loadFirst;
    // The default fits files the parser rejects, where only the start of the message is known.
    // Cases that parse but have the wrong shape give their full reason, closing bracket included.
    const char* reason = "JSON Parse: ";  // how the log line's reason starts
};

// 4 KB of bytes that are no JSON: the lenient reader takes them for one unquoted text.
std::string RandomBytes() {
    // A fixed seed gives the same bytes on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 rng(4096);
    std::string out;
    // Counts the bytes kept, not those drawn, so the result has exactly 4096 however many are left
    // out.
    while (out.size() < 4096) {
        const char c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        // Leave out what would make them JSON-like: brackets, quotes, commas, colons, blanks.
        if (std::string_view("{}[]\",: \t\r\n\\").find(c) == std::string_view::npos && c != '\0')
            out.push_back(c);
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// contents, which can be 4 KB of raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the save fixture with a test parameter, so the helpers and teardown above serve the
// parameterised cases too.
class SaveManagerUnreadable : public SaveManagerTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveManagerUnreadable, FileIsMovedAsideNotOverwritten) {
    const UnreadableCase& c = GetParam();
    Platform::Clock::Set(1704164645000);  // 2024-01-02 03:04:05 UTC
    WriteFile(FilePath(), c.content);
    SaveManager* manager = MakeManager();
    MakeSaveable("game", Doc("coins", int32_t{7}), manager);

    if (c.loadFirst) {
        EXPECT_FALSE(manager->LoadSave("game").has_value()) << "the player starts fresh";
        // The bad file must be moved, not copied: its name has to be free once the load request
        // returns.
        EXPECT_FALSE(fs::exists(FilePath()));
    }
    ASSERT_TRUE(manager->Save());

    const fs::path aside = folder_ / "save.json.unreadable-20240102-030405";
    // Exactly one file aside, under a name built from the pinned clock: 03:04:05 on 2024-01-02
    // gives 20240102-030405.
    EXPECT_EQ(AsideFiles(), std::vector<fs::path>{aside});
    EXPECT_EQ(ReadFile(aside), c.content) << "kept byte for byte";
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":7}})");
    // One error for the whole run: a save that follows the load must not report the same file a
    // second time.
    EXPECT_EQ(log().Count(LogType::Error), 1u);
    EXPECT_TRUE(log().ContainsSubstring("[SaveManager] The save file " + FilePath().string() +
                                        " is unreadable (" + c.reason));
    EXPECT_TRUE(log().ContainsSubstring("it was moved to " + aside.string() +
                                        " and the game starts fresh."));

    // The next save replaces only the new file.
    ASSERT_TRUE(manager->Save());
    // Still one, so the manager recognises its own new file as good and doesn't set that aside as
    // well.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(SaveManagerTest, AsideNamesDoNotCollide) {
    // The clock stands still, so all three runs want the same name and have to be told apart by a
    // suffix.
    Platform::Clock::Set(1704164645000);
    for (int run = 0; run < 3; ++run) {
        // Each run leaves a different cut-off list, "[0", "[1" and "[2", so the contents show
        // which run a file came from.
        WriteFile(FilePath(), "[" + std::to_string(run));
        SaveManager* manager = MakeManager();
        EXPECT_FALSE(manager->LoadSave("game").has_value());
        // Gone at once, so the next run's manager doesn't meet this one. Whatever it writes on its
        // way out is replaced by the next WriteFile.
        Object::DestroyImmediate(manager->gameObject());
    }
    const std::string base = "save.json.unreadable-20240102-030405";
    // The first file takes the plain name and the suffixes start at 2; an earlier file must never
    // be overwritten by a later one.
    EXPECT_EQ(ReadFile(folder_ / base), "[0");
    EXPECT_EQ(ReadFile(folder_ / (base + "-2")), "[1");
    EXPECT_EQ(ReadFile(folder_ / (base + "-3")), "[2");
}

// The cases with no reason of their own fail in the parser; those with one parse well but are no
// object. Both kinds are tried through a load and through a save. The lambda turns the case name
// into the last part of the test name, so the names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveManagerUnreadable,
    ::testing::Values(
        UnreadableCase{"TruncatedLoadFirst", R"({"game":{"coins":5)", true},
        UnreadableCase{"TruncatedSaveFirst", R"({"game":{"coins":5)", false},
        UnreadableCase{"OpenQuote", R"({"game":{"id":"abc)", true},
        UnreadableCase{"ExtraBracket", R"({"game":{}}})", false},
        UnreadableCase{"Number", "42", true, "the document is not an object)"},
        UnreadableCase{"Null", "null", true, "the document is not an object)"},
        UnreadableCase{"List", "[1,2,3]", false, "the document is not an object)"},
        UnreadableCase{"BareWord", "hello", true, "the document is not an object)"},
        UnreadableCase{"QuotedText", R"("game")", false, "the document is not an object)"},
        UnreadableCase{"RandomBytes", RandomBytes(), true, "the document is not an object)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, AFailedWriteIsLoggedAndNotReportedAsWritten) {
    // A plain file where a folder is needed makes the write fail for any user, whereas a
    // permission bit would not stop root.
    WriteFile(folder_ / "not_a_folder", "x");
    Platform::Application::SetPersistentDataPath((folder_ / "not_a_folder").string());
    SaveManager* manager = MakeManager();
    MakeSaveable("game", Doc("coins", int32_t{1}), manager);
    manager->AddSavedListener([this] { ++writes_; });
    EXPECT_FALSE(manager->Save());
    // Saved listeners may take a call as proof that the file is on disk, so a failed write must
    // not call them.
    EXPECT_EQ(writes_, 0);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "[SaveManager] Could not write the save file " +
                                           (folder_ / "not_a_folder" / "save.json").string() +
                                           "; the previous file is left as it was."));
    // Put back before teardown, because the manager writes once more when it is destroyed and
    // looks up the path at each write.
    Platform::Application::SetPersistentDataPath(folder_.string());
}

TEST_F(SaveManagerTest, SavedListenersCanBeRemoved) {
    SaveManager* manager = MakeManager();
    int a = 0, b = 0;
    const int idA = manager->AddSavedListener([&] { ++a; });
    // Declared ahead of the listener so that the lambda can refer to it; the real id is assigned
    // before the first save can call it.
    int idB = 0;
    idB = manager->AddSavedListener([&] {
        ++b;
        // Runs while the manager is going through its listeners, so removing an entry there must
        // not upset that walk or skip the others.
        manager->RemoveSavedListener(idB);  // a listener may remove itself
    });
    EXPECT_NE(idA, 0);
    ASSERT_TRUE(manager->Save());
    ASSERT_TRUE(manager->Save());
    manager->RemoveSavedListener(idA);
    ASSERT_TRUE(manager->Save());
    // `a` hears the first two saves and is removed before the third; `b` removes itself during the
    // first and so stays at 1.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(SaveManagerTest, ASaveFileThatIsAFifoIsMovedAsideWithoutBlocking) {
    Platform::Clock::Set(1704164645000);
    // Opening a fifo for reading blocks until someone opens it for writing. The manager must check
    // the kind of file before it opens it, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0);
    SaveManager* manager = MakeManager();
    MakeSaveable("game", Doc("coins", int32_t{7}), manager);
    EXPECT_FALSE(manager->LoadSave("game").has_value());
    ASSERT_TRUE(manager->Save());
    const fs::path aside = folder_ / "save.json.unreadable-20240102-030405";
    // Still a fifo, so it was renamed and not read and copied. The test doesn't read it either,
    // since that would block.
    EXPECT_TRUE(fs::is_fifo(aside));
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":7}})");
    EXPECT_TRUE(log().ContainsSubstring(
        "is unreadable (it is not a regular file); it was moved to " + aside.string()));
}

TEST_F(SaveManagerTest, StaleTemporaryFilesAreRemovedAtCreation) {
    WriteFile(FilePath(), R"({"game":{"coins":3}})");
    // Linux allows process ids up to 4194304 at most, so 4194305 can't belong to a running process
    // and its file can't be in use.
    const std::string dead = "save.json.tmp-4194305-0";  // past the largest process id
    // Carries this process's own id, as happens when an id is used again after a crash. No save is
    // under way while the manager is being created, so it counts as stale too.
    const std::string ours = "save.json.tmp-" + std::to_string(::getpid()) + "-2";
    WriteFile(folder_ / dead, R"({"game":{"coi)");
    WriteFile(folder_ / ours, R"({"game":{"coins":2)");
    // The same ending after another name: only temporaries of the save file may be removed, not
    // whatever else lies in the folder.
    WriteFile(folder_ / "notes.tmp-4194305-0", "someone else's");
    MakeManager();
    EXPECT_FALSE(fs::exists(folder_ / dead));
    EXPECT_FALSE(fs::exists(folder_ / ours));
    EXPECT_TRUE(fs::exists(folder_ / "notes.tmp-4194305-0"));
    // The cleanup must leave the save file itself as it was, though its name begins the same way.
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":3}})");
    EXPECT_TRUE(log().Contains(LogType::Log, "[SaveManager] Removed " + (folder_ / dead).string() +
                                                 ", left behind by an interrupted save."));
}

// --- Files retired after a write ---

TEST_F(SaveManagerTest, ARetiredFileGoesWithTheWriteOnDestructionAfterItsSaveableLeft) {
    WriteFile(folder_ / "game.json", "old progress");
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{9}), manager);
    game->unregisterOnDestroy = true;
    // Only marks the old file. It may go once a write has succeeded, because until then it is the
    // only copy of the progress.
    manager->RetireAfterNextWrite((folder_ / "game.json").string());
    EXPECT_TRUE(manager->WillRetire((folder_ / "game.json").string()));
    engine().Step();

    // The scene unload: the saveable leaves first, then the manager writes.
    Object::Destroy(game->gameObject());
    engine().Step();
    EXPECT_TRUE(fs::exists(folder_ / "game.json")) << "nothing written yet";
    Object::Destroy(manager->gameObject());
    engine().Step();
    EXPECT_FALSE(fs::exists(folder_ / "game.json"));
    // The document handed in by the departed saveable is part of the same write that retires the
    // old file, so the progress exists in one place or the other throughout.
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":9}})");
}

TEST_F(SaveManagerTest, ARetiredFileStaysWhileNoWriteSucceeds) {
    WriteFile(folder_ / "game.json", "old progress");
    WriteFile(folder_ / "not_a_folder", "x");
    Platform::Application::SetPersistentDataPath((folder_ / "not_a_folder").string());
    SaveManager* manager = MakeManager();
    MakeSaveable("game", Doc("coins", int32_t{9}), manager);
    manager->RetireAfterNextWrite((folder_ / "game.json").string());
    // The write fails, so the old file must survive and stay marked; dropping the mark here would
    // leave it lying around for good.
    EXPECT_FALSE(manager->Save());
    EXPECT_TRUE(fs::exists(folder_ / "game.json"));
    EXPECT_TRUE(manager->WillRetire((folder_ / "game.json").string()));

    Platform::Application::SetPersistentDataPath(folder_.string());
    // The next successful write completes the pending retirement, without a second call to
    // RetireAfterNextWrite, and clears the mark.
    ASSERT_TRUE(manager->Save());
    EXPECT_FALSE(fs::exists(folder_ / "game.json"));
    EXPECT_FALSE(manager->WillRetire((folder_ / "game.json").string()));
    EXPECT_TRUE(
        log().Contains(LogType::Log, "[SaveManager] Deleted " + (folder_ / "game.json").string() +
                                         "; its content is kept in " + FilePath().string() + "."));
}

// --- Documents a saveable rejects ---

TEST_F(SaveManagerTest, ARejectedDocumentSetsTheFileAsideAndIsNeverWrittenBack) {
    Platform::Clock::Set(1704164645000);
    // The document as a whole is an object and parses, so the manager accepts it. Only the
    // saveable that asks for "game" can tell that 5 is no use to it.
    const std::string content = R"({"game":5,"sound_manager":{"music":false}})";
    WriteFile(FilePath(), content);
    SaveManager* manager = MakeManager();
    ASSERT_TRUE(manager->LoadSave("game").has_value());
    // One bad entry sets the whole file aside, which keeps its full content byte for byte and
    // frees the name for the next save.
    manager->RejectDocument("game", "is not an object");
    const fs::path aside = folder_ / "save.json.unreadable-20240102-030405";
    EXPECT_EQ(ReadFile(aside), content);
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_TRUE(
        log().Contains(LogType::Error, "[SaveManager] The save file " + FilePath().string() +
                                           " is unreadable (the document under \"game\" is not an "
                                           "object); it was moved to " +
                                           aside.string() + " and the game starts fresh."));

    // Other identities still read what the file held; the rejected one is not kept.
    EXPECT_FALSE((*manager->LoadSave("sound_manager"))["music"].AsBool());
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{0}), manager);
    MakeSaveable("sound_manager", Doc("music", false), manager);
    // Vanishes before it was ever saved, where the manager would normally fall back on what the
    // file held. That entry was rejected, so "game" must be missing from the file instead of
    // coming back as 5.
    Object::DestroyImmediate(game->gameObject());
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(FilePath()), R"({"sound_manager":{"music":false}})");
}

// --- Saveables that go away before the manager ---

TEST_F(SaveManagerTest, AnUnregisteredSaveableHandsInItsFinalDocument) {
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{1}), manager);
    MakeSaveable("sound_manager", Doc("sound", true), manager);
    game->unregisterOnDestroy = true;
    engine().Step();
    game->document = Doc("coins", int32_t{250});  // changed after the last pause
    Object::Destroy(game->gameObject());
    engine().Step();

    Object::Destroy(manager->gameObject());
    engine().Step();
    // 250 is the value at the moment of leaving, not the 1 it was registered with, and the
    // departed saveable keeps its place ahead of "sound_manager".
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":250},"sound_manager":{"sound":true}})");
}

TEST_F(SaveManagerTest, AVanishedSaveableKeepsItsLastKnownDocument) {
    WriteFile(FilePath(), R"({"game":{"coins":42},"sound_manager":{"sound":false}})");
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{43}), manager);
    FakeSaveable* sound = MakeSaveable("sound_manager", Doc("sound", true), manager);
    ASSERT_TRUE(manager->LoadSave("game").has_value());
    engine().Step();

    // The sound manager was saved once before it vanished; the game never was.
    ASSERT_TRUE(manager->Save());
    // Never reaches the manager, because the saveable vanishes without unregistering. The file
    // must say true, the document from the last save, and neither this false nor the false the
    // file held at the start.
    sound->document = Doc("sound", false);
    Object::DestroyImmediate(sound->gameObject());
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":43},"sound_manager":{"sound":true}})");
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[SaveManager] The saveable \"sound_manager\" was destroyed without "
                               "unregistering; its last known document is written."));
    (void)game;
}

TEST_F(SaveManagerTest, AVanishedSaveableNeverSavedKeepsWhatTheFileHeld) {
    WriteFile(FilePath(), R"({"game":{"coins":42}})");
    SaveManager* manager = MakeManager();
    FakeSaveable* game = MakeSaveable("game", Doc("coins", int32_t{0}), manager);
    // No save has run and nothing has asked for the file, so Save must read it first to find the
    // 42. Writing the 0 or leaving "game" out would lose the player's coins.
    Object::DestroyImmediate(game->gameObject());
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(FilePath()), R"({"game":{"coins":42}})");
}

// --- Single instance ---

TEST_F(SaveManagerTest, InstanceFindsTheSceneComponentOrWarns) {
    // Without a manager in the scene the answer is null with a warning, so callers such as
    // FakeSaveable have to check for it.
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_TRUE(log().Contains(
        LogType::Warning,
        "[SingletonComponent] Returning null instance for component of type SaveManager."));
    SaveManager* manager = MakeManager();
    EXPECT_EQ(SaveManager::Instance(), manager);
    // Empties the log of the warning from the first lookup, so the count below covers only the
    // lookup that finds the manager.
    log().Clear();
    EXPECT_EQ(SaveManager::Instance(), manager);
    EXPECT_EQ(log().Count(LogType::Warning), 0u);
    Object::Destroy(manager->gameObject());
    engine().Step();
    // The remembered instance must be forgotten when its object is destroyed, or callers would get
    // a pointer to a dead manager.
    EXPECT_EQ(SaveManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Orlune
