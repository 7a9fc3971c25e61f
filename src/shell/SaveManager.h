// SaveManager.h: keeps every saveable's document in one JSON file in the persistent data folder,
// written in full when the application pauses or quits (Kelda::ApplicationEventAgent's events),
// when the manager is destroyed, and whenever a saveable asks (the game controller does at a
// level's end and when coins are spent, so a crash or kill loses neither).
//
// The file is one object: save identity -> document, in registration order. It is replaced
// atomically (temporary file, fsync, rename, fsync of the folder), so a crash mid-write leaves the
// previous file whole. A file the reader rejects is moved aside as save.json.unreadable-<time>
// before anything can overwrite it, and the player starts fresh; so is a file whose document is
// not an object, and one whose document for a saveable is rejected by it (RejectDocument).
// Temporary files that a kill between write and rename left behind are removed at creation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "shell/ISaveable.h"
#include "shell/Json.h"
#include "shell/SingletonComponent.h"

namespace Orlune {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    // Saving at pause and quit goes through the framework's application events.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Appends the saveable; it must also be a scene object (it is held through a Ref).
    void Register(ISaveable* saveable);
    // Takes the leaving saveable's final document now. A saveable that can be destroyed before
    // the manager (both die in the same scene unload) calls this from its OnDestroy, so its last
    // changes still reach the file when the manager writes on its own destruction.
    void Unregister(ISaveable* saveable);

    // Writes every registered document. False when nothing could be written (logged).
    bool Save();
    // The document stored under the saveable's identity, or none.
    std::optional<JsonValue> LoadSave(ISaveable* saveable);
    std::optional<JsonValue> LoadSave(std::string_view saveId);
    // The persistent data folder followed by "/save.json".
    std::string SaveFilePath() const;

    // Deletes `path` after the next successful write of the save file, whichever hook writes it
    // (a pause, a level's end, the manager's own destruction after the saveable has gone). For a
    // file whose content the save file takes over; kept as long as no write succeeds, and tried
    // again at the next write when deleting it fails.
    void RetireAfterNextWrite(std::string path);
    bool WillRetire(std::string_view path) const;

    // A saveable could not use the document stored under its identity (it is not what the
    // saveable writes). The file is set aside like an unreadable one, so the fresh state the
    // saveable now starts from replaces nothing the player could want back. `problem` completes
    // "the document under \"<id>\" ...".
    void RejectDocument(std::string_view saveId, const std::string& problem);

    // Called after each successful write (for example to retire an older file only once its
    // content is safely in this one). Returns an id for RemoveSavedListener; never 0.
    int AddSavedListener(std::function<void()> listener);
    void RemoveSavedListener(int id);

private:
    struct Entry {
        Platform::Ref<ISaveable> saveable;  // null once it has gone away
        bool alive = false;                 // registered and not unregistered
        std::string saveId;                 // identity last seen
        std::optional<SaveValue> document;  // document last taken from it
    };

    void OnAppPause(bool paused);
    void OnAppQuit();

    // Reads the file once per run into loadedSave_ (rejected files are moved aside).
    void ReadFileIfNeeded();
    // False when the file on disk must not be replaced (it could be neither read nor moved).
    bool FileMayBeReplaced();
    // The parsed file; none when it is missing or was rejected (and then moved aside).
    std::optional<JsonValue> ReadFileOrMoveAside();
    // Moves a rejected file to save.json.unreadable-<time>; false if that failed.
    bool MoveUnreadableFileAside(const std::string& reason);
    std::optional<SaveValue> DocumentFor(Entry& entry);
    // Deletes the files waiting for a successful write (RetireAfterNextWrite).
    void RetireFiles();

    std::vector<Entry> saveables_;
    std::optional<JsonValue> loadedSave_;  // the file as read at the first load request
    bool fileChecked_ = false;  // the file on disk is known to be ours (read or written by us)
    bool fileLocked_ = false;   // an unreadable file could not be moved aside: never overwrite it
    bool fileWritten_ = false;  // this run has replaced the file at least once
    std::vector<std::string> filesToRetire_;
    std::vector<std::string> rejectedIds_;  // identities whose stored document is not used
    std::vector<std::pair<int, std::function<void()>>> savedListeners_;
    int nextListenerId_ = 1;
};

}  // namespace Orlune
