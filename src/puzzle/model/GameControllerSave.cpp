// GameControllerSave.cpp: the progress document: writing version 2, reading it
// (older versions converted), and loading at creation from the legacy file or
// the save manager.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "puzzle/model/GameController.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Orlune::JsonValue;
using Orlune::SaveList;
using Orlune::SaveMap;

namespace {

constexpr int32_t kSaveVersion = 2;

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

SaveMap GameController::Save() {
    SaveList levels;
    levels.reserve(levelSaveDatas_.size());
    for (const auto& [id, record] : levelSaveDatas_) {
        SaveMap entry;
        entry.Add("id", id);
        entry.Add("data", record->Save());
        levels.emplace_back(std::move(entry));
    }
    SaveMap document;
    document.Add("version", kSaveVersion);
    document.Add("levels", std::move(levels));
    document.Add("coins", coins_);
    document.Add("game_points", gamePoints_);
    document.Add("num_levels_till_ad_shown", numLevelsTillAdShows_);
    document.Add("last_completed_level_number", lastCompletedLevelNumber_);
    return document;
}

std::string GameController::LegacySaveFilePath() const {
    return Platform::Application::persistentDataPath() + "/" + saveFileName + ".json";
}

bool GameController::LoadSave() {
    levelSaveDatas_.Clear();
    Orlune::SaveManager* manager = saveManager_.get();

    const std::string legacy = LegacySaveFilePath();
    // With the identity "save" the legacy path is the save manager's own file,
    // which must never be read as old progress and deleted.
    const std::string managerFile =
        manager ? manager->SaveFilePath()
                : Platform::Application::persistentDataPath() + "/save.json";
    const bool legacyIsManagerFile = legacy == managerFile;
    std::error_code ec;
    if (!legacyIsManagerFile && std::filesystem::exists(legacy, ec)) {
        std::string text;
        Orlune::JsonParseResult parsed;
        if (ReadWholeFile(legacy, text)) parsed = Orlune::Json::Parse(text);
        if (parsed.ok) {
            ParseSaveData(parsed.value);
            // Deleted once the save manager has written the progress to its own file.
            legacyFileToDelete_ = legacy;
            return true;
        }
        Platform::Debug::LogError(
            "[GameController] The legacy progress file " + legacy + " could not be read (" +
            (parsed.error.empty() ? std::string("unreadable") : parsed.error) +
            "); it is left in place");
    }

    if (!manager) return false;
    std::optional<JsonValue> document = manager->LoadSave(SaveId());
    if (!document) return false;
    ParseSaveData(*document);
    return true;
}

void GameController::ParseSaveData(const JsonValue& document) {
    gamePoints_ = document["game_points"].AsInt();
    numLevelsTillAdShows_ = document["num_levels_till_ad_shown"].AsInt();
    coins_ = document["coins"].AsInt();
    lastCompletedLevelNumber_ = document["last_completed_level_number"].AsInt();
    const int32_t version = document["version"].AsInt();

    std::unordered_set<std::string> completed;
    for (const JsonValue& entry : document["levels"].Elements()) {
        std::string id = entry["id"].AsString();
        const JsonValue& data = entry["data"];
        auto record = std::make_shared<LevelSaveData>(data, id);
        if (version == kSaveVersion) {
            levelSaveDatas_.Set(id, std::move(record));
            continue;
        }
        // Older documents flag completion per level instead of keeping one number.
        if (data["completed"].AsBool()) completed.insert(id);
        if (record->HasChanged()) levelSaveDatas_.Set(id, std::move(record));
    }
    if (version != kSaveVersion && !completed.empty()) {
        lastCompletedLevelNumber_ = FindLastCompletedLevelNumber(completed);
    }
}

int32_t GameController::FindLastCompletedLevelNumber(
    const std::unordered_set<std::string>& levelIds) {
    return catalogue_.FindLastCompletedLevelNumber(levelIds);
}

void GameController::RegisterWithSaveManager() {
    Orlune::SaveManager* manager = Orlune::SaveManager::Instance();
    if (!manager) return;
    saveManager_ = manager;
    manager->Register(this);
    saveWrittenSubscription_ = manager->AddSavedListener([this] { OnSaveWritten(); });
}

void GameController::UnregisterFromSaveManager() {
    // The manager hands our last document to the file when it writes on its own
    // destruction.
    if (Orlune::SaveManager* manager = saveManager_.get()) {
        manager->Unregister(this);
        manager->RemoveSavedListener(saveWrittenSubscription_);
    }
    saveManager_ = nullptr;
    saveWrittenSubscription_ = 0;
}

void GameController::OnSaveWritten() {
    if (legacyFileToDelete_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(legacyFileToDelete_, ec);
    if (ec) {
        Platform::Debug::LogError("[GameController] Could not delete the legacy progress file " +
                                  legacyFileToDelete_ + ": " + ec.message());
        return;
    }
    legacyFileToDelete_.clear();
}

}  // namespace Tessary
