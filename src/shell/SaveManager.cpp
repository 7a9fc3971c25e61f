// SaveManager.cpp: writes and reads the save file that holds every saveable's document.
#include "shell/SaveManager.h"

#include <algorithm>
#include <ctime>

#include "framework/core/ApplicationEventAgent.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"

namespace Orlune {
namespace {

using Platform::Files;

// UTC, to the second: save.json.unreadable-20250131-235959.
std::string UtcTimestamp() {
    const std::time_t now = static_cast<std::time_t>(Platform::Clock::NowMilliseconds() / 1000);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

}  // namespace

// --- Hooks ---

void SaveManager::Awake() {
    // Nothing has been written in this run yet, so every temporary file of ours is a leftover.
    for (const std::string& stale : Files::RemoveStaleTemporaries(SaveFilePath())) {
        Platform::Debug::Log("[SaveManager] Removed " + stale +
                             ", left behind by an interrupted save.");
    }
    Kelda::ApplicationEventAgent::AddOnPause(
        Kelda::ApplicationEventAgent::PauseListener::Bind(this, &SaveManager::OnAppPause));
    Kelda::ApplicationEventAgent::AddOnQuit(
        Kelda::ApplicationEventAgent::QuitListener::Bind(this, &SaveManager::OnAppQuit));
}

void SaveManager::Start() {
    Platform::Debug::Log("Save file path: " + SaveFilePath());
}

void SaveManager::OnAppPause(bool paused) {
    if (paused) Save();
}

void SaveManager::OnAppQuit() {
    Save();
}

void SaveManager::OnDestroy() {
    Kelda::ApplicationEventAgent::RemoveOnPause(
        Kelda::ApplicationEventAgent::PauseListener::Bind(this, &SaveManager::OnAppPause));
    Kelda::ApplicationEventAgent::RemoveOnQuit(
        Kelda::ApplicationEventAgent::QuitListener::Bind(this, &SaveManager::OnAppQuit));
    Save();
}

// --- Registration ---

void SaveManager::Register(ISaveable* saveable) {
    if (!saveable) return;
    Entry entry;
    entry.saveable = Platform::Ref<ISaveable>(saveable);
    if (!entry.saveable) {
        Platform::Debug::LogError(
            "[SaveManager] A saveable must be a scene object; it was not registered.");
        return;
    }
    entry.alive = true;
    entry.saveId = saveable->SaveId();
    // A saveable that left earlier under the same identity is superseded by its successor.
    std::erase_if(saveables_, [&](const Entry& e) { return !e.alive && e.saveId == entry.saveId; });
    saveables_.push_back(std::move(entry));
}

void SaveManager::Unregister(ISaveable* saveable) {
    for (Entry& e : saveables_) {
        if (!e.alive || e.saveable.get() != saveable) continue;
        e.saveId = saveable->SaveId();
        e.document = SaveValue(saveable->Save());
        e.alive = false;
        e.saveable = nullptr;
        return;
    }
}

std::optional<SaveValue> SaveManager::DocumentFor(Entry& entry) {
    if (entry.alive) {
        if (ISaveable* s = entry.saveable.get()) {
            entry.saveId = s->SaveId();
            entry.document = SaveValue(s->Save());
            return entry.document;
        }
        entry.alive = false;
        Platform::Debug::LogWarning("[SaveManager] The saveable \"" + entry.saveId +
                                    "\" was destroyed without unregistering; its last known "
                                    "document is written.");
    }
    if (entry.document) return entry.document;
    // Never handed in a document: keep what the file holds for it rather than dropping it.
    ReadFileIfNeeded();
    if (std::find(rejectedIds_.begin(), rejectedIds_.end(), entry.saveId) != rejectedIds_.end())
        return std::nullopt;
    if (loadedSave_ && loadedSave_->HasKey(entry.saveId)) {
        entry.document = Json::ToSaveValue((*loadedSave_)[entry.saveId]);
        return entry.document;
    }
    return std::nullopt;
}

// --- Saving ---

bool SaveManager::Save() {
    const std::string path = SaveFilePath();
    if (!FileMayBeReplaced()) {
        Platform::Debug::LogError("[SaveManager] Not saving: " + path +
                                  " could not be read or moved aside, and is kept as it is.");
        return false;
    }
    SaveMap root;
    for (Entry& entry : saveables_) {
        std::optional<SaveValue> document = DocumentFor(entry);
        if (!document) continue;
        if (root.Contains(entry.saveId)) {
            Platform::Debug::LogError("[SaveManager] Two saveables share the save identity \"" +
                                      entry.saveId + "\"; only the first registered is written.");
            continue;
        }
        root.Add(entry.saveId, std::move(*document));
    }
    // The write is atomic: on failure the previous file is still whole (Files logs the reason).
    if (!Files::WriteAllTextAtomic(path, Json::Write(root))) {
        Platform::Debug::LogError("[SaveManager] Could not write the save file " + path +
                                  "; the previous file is left as it was.");
        return false;
    }
    fileChecked_ = true;
    fileWritten_ = true;
    RetireFiles();
    // A listener may remove itself (or another) while being called.
    const auto listeners = savedListeners_;
    for (const auto& [id, listener] : listeners) {
        const bool stillThere = std::any_of(savedListeners_.begin(), savedListeners_.end(),
                                            [id = id](const auto& l) { return l.first == id; });
        if (stillThere && listener) listener();
    }
    return true;
}

void SaveManager::RetireAfterNextWrite(std::string path) {
    if (!WillRetire(path)) filesToRetire_.push_back(std::move(path));
}

bool SaveManager::WillRetire(std::string_view path) const {
    return std::find(filesToRetire_.begin(), filesToRetire_.end(), path) != filesToRetire_.end();
}

void SaveManager::RetireFiles() {
    // Files logs a failed delete; the file stays listed and is tried at the next write.
    std::erase_if(filesToRetire_, [this](const std::string& path) {
        if (!Files::Exists(path)) return true;
        if (!Files::Delete(path)) return false;
        Platform::Debug::Log("[SaveManager] Deleted " + path + "; its content is kept in " +
                             SaveFilePath() + ".");
        return true;
    });
}

int SaveManager::AddSavedListener(std::function<void()> listener) {
    const int id = nextListenerId_++;
    savedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SaveManager::RemoveSavedListener(int id) {
    std::erase_if(savedListeners_, [id](const auto& l) { return l.first == id; });
}

// --- Loading ---

std::optional<JsonValue> SaveManager::LoadSave(ISaveable* saveable) {
    if (!saveable) return std::nullopt;
    return LoadSave(saveable->SaveId());
}

std::optional<JsonValue> SaveManager::LoadSave(std::string_view saveId) {
    ReadFileIfNeeded();
    if (!loadedSave_ || !loadedSave_->HasKey(saveId)) return std::nullopt;
    return (*loadedSave_)[saveId];
}

void SaveManager::RejectDocument(std::string_view saveId, const std::string& problem) {
    if (std::find(rejectedIds_.begin(), rejectedIds_.end(), saveId) == rejectedIds_.end())
        rejectedIds_.emplace_back(saveId);
    const std::string reason = "the document under \"" + std::string(saveId) + "\" " + problem;
    if (fileWritten_ || fileLocked_ || !Files::Exists(SaveFilePath())) {
        // The file on disk is no longer (or never was) the one that held the document.
        Platform::Debug::LogError("[SaveManager] The save file " + SaveFilePath() +
                                  " could not be used: " + reason + ".");
        return;
    }
    MoveUnreadableFileAside(reason);
}

std::string SaveManager::SaveFilePath() const {
    return Platform::Application::persistentDataPath() + "/save.json";
}

void SaveManager::ReadFileIfNeeded() {
    if (loadedSave_ || fileLocked_) return;
    std::optional<JsonValue> content = ReadFileOrMoveAside();
    // Text that parses to nothing is no saved state; the next request tries again.
    if (!content || content->IsEmpty()) return;
    loadedSave_ = std::move(content);
    fileChecked_ = true;
}

bool SaveManager::FileMayBeReplaced() {
    if (fileLocked_) return false;
    if (fileChecked_) return true;
    // Nobody has read the file in this run: make sure it is not an unreadable file that must
    // be kept. Its content is not cached, so a later load request reads what was written.
    if (ReadFileOrMoveAside()) fileChecked_ = true;
    return !fileLocked_;
}

std::optional<JsonValue> SaveManager::ReadFileOrMoveAside() {
    const std::string path = SaveFilePath();
    if (!Files::Exists(path)) return std::nullopt;
    std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
        MoveUnreadableFileAside(Files::IsFile(path) ? "it could not be opened"
                                                    : "it is not a regular file");
        return std::nullopt;
    }
    JsonParseResult parsed = Json::Parse(*text);
    if (!parsed.ok) {
        MoveUnreadableFileAside(parsed.error);
        return std::nullopt;
    }
    // Only an object maps identities to documents; a number, a list, a bare word or stray
    // bytes that the lenient reader took for text is not a save this manager wrote.
    if (!parsed.value.IsEmpty() && !parsed.value.IsObject()) {
        MoveUnreadableFileAside("the document is not an object");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

bool SaveManager::MoveUnreadableFileAside(const std::string& reason) {
    const std::string path = SaveFilePath();
    const std::string base = path + ".unreadable-" + UtcTimestamp();
    std::string aside = base;
    for (int n = 2; Files::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (!Files::Move(path, aside)) {
        fileLocked_ = true;
        Platform::Debug::LogError("[SaveManager] The save file " + path + " is unreadable (" +
                                  reason +
                                  ") and could not be moved aside; it will not be "
                                  "overwritten.");
        return false;
    }
    Platform::Debug::LogError("[SaveManager] The save file " + path + " is unreadable (" + reason +
                              "); it was moved to " + aside + " and the game starts fresh.");
    return true;
}

}  // namespace Orlune
