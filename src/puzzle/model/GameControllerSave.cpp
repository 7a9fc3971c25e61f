// GameControllerSave.cpp: the progress document: writing version 2, reading it
// (older versions converted), and loading at creation from the legacy file or
// the save manager.
#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"
#include "puzzle/model/GameController.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Orlune::JsonValue;
using Orlune::SaveList;
using Orlune::SaveMap;

namespace {

constexpr int32_t kSaveVersion = 2;

// Highest last completed level kept: the level after it (last + 1) must still be a number.
constexpr int32_t kMaxLastCompletedLevel = std::numeric_limits<int32_t>::max() - 1;

constexpr std::string_view kTotals[] = {"version", "coins", "game_points",
                                        "num_levels_till_ad_shown", "last_completed_level_number"};

}  // namespace

std::string GameController::ProgressDocumentProblem(const JsonValue& document) {
    if (!document.IsObject()) return "is not an object";
    bool known = document.HasKey("levels");
    for (std::string_view key : kTotals) {
        if (!document.HasKey(key)) continue;
        known = true;
        if (!document[key].IsNumber())
            return "holds \"" + std::string(key) + "\" that is not a number";
    }
    if (!known) return "holds none of the progress keys";
    if (document.HasKey("levels") && !document["levels"].IsArray())
        return "holds \"levels\" that is not a list";
    return {};
}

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
    if (legacy != managerFile && Platform::Files::Exists(legacy)) {
        // Files reads regular files only, so a FIFO in its place cannot stall the start.
        std::optional<std::string> text = Platform::Files::ReadAllText(legacy);
        Orlune::JsonParseResult parsed;
        if (text) parsed = Orlune::Json::Parse(*text);
        std::string problem = !text ? std::string("it could not be opened") : parsed.error;
        if (text && parsed.ok) {
            problem = ProgressDocumentProblem(parsed.value);
            if (!problem.empty()) problem = "the document " + problem;
        }
        if (problem.empty()) {
            ParseSaveData(parsed.value);
            // Deleted once the save manager has written the progress to its own file, by
            // whichever write comes first; without a manager nothing would keep it.
            if (manager) manager->RetireAfterNextWrite(legacy);
            return true;
        }
        Platform::Debug::LogError("[GameController] The legacy progress file " + legacy +
                                  " could not be read (" + problem + "); it is left in place");
    }

    if (!manager) return false;
    std::optional<JsonValue> document = manager->LoadSave(SaveId());
    if (!document) return false;
    if (std::string problem = ProgressDocumentProblem(*document); !problem.empty()) {
        // Not the document this controller writes: set aside, and a new player starts.
        manager->RejectDocument(SaveId(), problem);
        return false;
    }
    ParseSaveData(*document);
    return true;
}

bool GameController::LegacyFilePendingDeletion() const {
    Orlune::SaveManager* manager = saveManager_.get();
    return manager && manager->WillRetire(LegacySaveFilePath());
}

void GameController::ParseSaveData(const JsonValue& document) {
    gamePoints_ = document["game_points"].AsInt();
    numLevelsTillAdShows_ = document["num_levels_till_ad_shown"].AsInt();
    coins_ = document["coins"].AsInt();
    // Out-of-range numbers read as the nearest int (1e300 as the largest). The last completed
    // level stays between 0 and one below the largest int, so the next level's number exists.
    lastCompletedLevelNumber_ =
        std::clamp(document["last_completed_level_number"].AsInt(), 0, kMaxLastCompletedLevel);
    const int32_t version = document["version"].AsInt();

    std::unordered_set<std::string> completed;
    for (const JsonValue& entry : document["levels"].Elements()) {
        if (!entry.IsObject()) {
            Platform::Debug::LogWarning(
                "[GameController] A level entry of the saved progress is not an object; it is "
                "skipped");
            continue;
        }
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
        lastCompletedLevelNumber_ =
            std::clamp(FindLastCompletedLevelNumber(completed), 0, kMaxLastCompletedLevel);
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
}

void GameController::UnregisterFromSaveManager() {
    // The manager hands our last document to the file when it writes on its own
    // destruction (and retires the legacy file then, if no write did before).
    if (Orlune::SaveManager* manager = saveManager_.get()) manager->Unregister(this);
    saveManager_ = nullptr;
}

void GameController::SaveProgressNow() {
    // The whole file is rewritten; a failed write is logged by the manager and the previous
    // file stays whole.
    if (Orlune::SaveManager* manager = saveManager_.get()) manager->Save();
}

}  // namespace Tessary
