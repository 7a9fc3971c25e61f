// GameController.h: the scene component that runs the puzzle: the catalogue, the player's progress,
// level starts, judging words, completion and rewards, hints and coins, the dictionary hand-over
// and the progress document.
//
// Index of the implementation:
//   GameController.cpp       creation, level starts, judging, found words, completion, next level
//   GameControllerHints.cpp  coins and the three hints
//   GameControllerSave.cpp   the progress document, loading (with the legacy file) and saving
//
// Progress is written through the save manager at its own hooks (pause, destruction) and, from
// here, when a level is completed and when coins are spent on a hint. A stored document that is
// not a progress object is handed back to the manager (set aside) and a new player starts.
//
// Set the authored values (wordPackData and the numbers) before the object is woken: create it
// inactive, or inside a Platform::Engine::ActivationScope. Everything the controller tells the
// parts around it goes through `hooks` (GameControllerHooks.h).
//
// Threads: all on the main thread except the dictionary worker (LoadExtraWordsWorker), which the
// per-frame check takes over once it reports stopped. The worker's thread is joined when the
// controller is destroyed, so a load still running never outlives the controller's data.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/model/Catalogue.h"
#include "puzzle/model/GameControllerHooks.h"
#include "puzzle/model/LevelSaveData.h"
#include "puzzle/model/LoadExtraWordsWorker.h"
#include "puzzle/model/WordSet.h"
#include "shell/ISaveable.h"
#include "shell/Json.h"
#include "shell/SingletonComponent.h"

namespace Orlune {
class SaveManager;
}

namespace Tessary {

class GameController : public Orlune::SingletonComponent<GameController>, public Orlune::ISaveable {
public:
    GameController();
    ~GameController() override;

    // --- Authored settings ---
    WordDataPack wordPackData;
    std::string saveFileName = "save";  // save identity
    int32_t coinsToStart = 500;
    int32_t coinsMultiplier = 1;
    int32_t coinCostPerHint = 10;
    int32_t coinCostPerTargetHint = 25;
    int32_t coinCostPerMultiHint = 50;
    int32_t numToShowForMultiHint = 5;
    int32_t numLevelsTillAd = 5;  // interstitial countdown length, recomputed per level

    GameControllerHooks hooks;

    // --- Lifecycle ---
    void Awake() override;   // creation: catalogue, progress, dictionary load
    void Start() override;   // sets the interface language to the word pack's
    void Update() override;  // dictionary hand-over
    void OnDestroy() override;

    // --- Catalogue ---
    void CreateCategoryLevelDatas();
    std::vector<PackInfo>& PackInfos() { return catalogue_.packInfos; }
    Catalogue& catalogue() { return catalogue_; }
    LevelData* GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    LevelLocation FindInfos(std::string_view levelId);
    bool IsLevelLocked(const LevelData& level) const;
    bool IsCategoryLocked(const CategoryInfo& category) const;
    bool IsPackLocked(const PackInfo& pack) const;
    bool IsLevelCompleted(const LevelData& level) const;
    bool IsCategoryCompleted(const CategoryInfo& category) const;
    bool IsPackCompleted(const PackInfo& pack) const;
    bool IsLastLevelInGameCompleted() const;
    bool IsLastLevel(const LevelData& level) const;
    static bool DebugDisableLocking() { return false; }

    // --- Progress ---
    int32_t Coins() const { return coins_; }
    void SetCoins(int32_t coins) { coins_ = coins; }
    int32_t GamePoints() const { return gamePoints_; }
    void SetGamePoints(int32_t points) { gamePoints_ = points; }
    int32_t LastCompletedLevelNumber() const { return lastCompletedLevelNumber_; }
    void SetLastCompletedLevelNumber(int32_t n) { lastCompletedLevelNumber_ = n; }
    int32_t NumLevelsTillAdShows() const { return numLevelsTillAdShows_; }
    bool PlayerSelectingHint() const { return playerSelectingHint_; }
    const std::shared_ptr<ActiveLevel>& CurrentActiveLevel() const { return currentActiveLevel_; }
    LevelSaveDataMap& levelSaveDatas() { return levelSaveDatas_; }
    std::shared_ptr<LevelSaveData> GetLevelSaveData(std::string_view levelId) const;

    // --- Level starts ---
    // The level with that game level number; nothing when no category holds it.
    void StartLevel(int32_t gameLevelNumber, std::string_view screenName);
    // The category's level at that index; nothing when the index is past the end.
    void StartLevel(PackInfo& pack, CategoryInfo& category, int32_t levelIndex,
                    std::string_view screenName);
    // An empty screen name means the level was reached through "play next".
    void StartLevel(PackInfo& pack, CategoryInfo& category, LevelData& level,
                    std::string_view screenName);
    void StartLevel(std::shared_ptr<ActiveLevel> activeLevel);

    // --- Judging and found words ---
    void OnSelectedLettersUpdated(std::string_view text);
    SelectionVerdict OnWordSelected(std::string_view word);
    void FoundWord(const WordData& word);
    void FoundExtraWord(ActiveLevel& level, std::string_view word);
    void PlaceWordOnCharacterGrid(const WordData& word);
    // Crossing words that `word` completed, appended to foundWords, in letter order.
    std::vector<const WordData*> CheckForFoundWords(const WordData& word);
    bool CheckIsFoundWord(const WordData& word);
    static bool IsBoardComplete(const ActiveLevel& level);

    // --- Completion and next level ---
    LevelCompleteData CompleteLevel(const std::shared_ptr<ActiveLevel>& level);
    static int32_t CalculateGamePointsAwardedForLevel(LevelData& level);
    // Values of the last completion (kept after the popup has been shown).
    const std::optional<LevelCompleteData>& LastLevelCompleteData() const {
        return lastLevelComplete_;
    }
    // True from a completion until its popup is shown, 0.5 s of game time later.
    bool LevelCompletePopupPending() const { return levelCompletePopupPending_; }
    void OnLevelCompletePopupClosed(bool cancelled,
                                    const std::optional<std::vector<std::any>>& output);
    void PlayNextLevel(const ActiveLevel& level);
    LevelLocation GetNextLevel(const LevelData& level);
    // Fields of a level event ("LevelStarted", "LevelFinished"), logged and sent; returned too.
    AnalyticsFields SendLevelAnalytics(const std::string& eventName, const ActiveLevel& level);
    void OnInterstellarShown();

    // --- Coins and hints ---
    void GiveCoins(int32_t amount, bool applyMultiplier);
    int32_t CoinCostPerHint() const { return coinCostPerHint; }
    int32_t CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    int32_t CoinCostPerMultiHint() const { return coinCostPerMultiHint; }
    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    void OnWordGridCellClicked(int32_t row, int32_t col);
    int GetHintIndex(const WordData& word) const;
    void ShowLetterForHint(const WordData& word, int letterIndex);
    void ShowMultiHintForGrid(int count);
    void ShowMultiHintForList(int count);
    void ShowLetterForTargetHint(const WordData& word, int letterIndex);
    void PlaceLetterOnCharacterGrid(const WordData& word, int letterIndex);

    // --- Dictionary ---
    void LoadWordFile();
    // The loaded set, or null until the hand-over.
    const WordSet* allWords() const { return allWords_ ? &*allWords_ : nullptr; }
    bool IsDictionaryLoading() const { return runningLoad_ != nullptr; }
    // The per-frame check: takes the set over once the worker has stopped.
    void CheckDictionaryHandOver();

    // --- Progress document ---
    std::string SaveId() override { return saveFileName; }
    Orlune::SaveMap Save() override;
    bool LoadSave();
    void ParseSaveData(const Orlune::JsonValue& document);
    int32_t FindLastCompletedLevelNumber(const std::unordered_set<std::string>& levelIds);
    // The legacy progress file (persistent data folder + "/" + save identity + ".json").
    std::string LegacySaveFilePath() const;
    // True while progress read from the legacy file waits for the save manager's first write.
    bool LegacyFilePendingDeletion() const;
    // Why a parsed document is not a progress document this controller wrote ("is not an
    // object", ...), or empty when it is one. Missing keys are fine: they read as 0.
    static std::string ProgressDocumentProblem(const Orlune::JsonValue& document);

private:
    bool Affordable(int32_t price);
    bool CanUseHints() const;
    void ShowOnBoard(const WordData& word);
    void SetPlayerSelectingHint(bool on);
    void RegisterWithSaveManager();
    void UnregisterFromSaveManager();
    // Writes the save file now: after a level's completion and after coins are spent, so a
    // crash or kill loses neither.
    void SaveProgressNow();
    void StopDictionaryLoad();
    Platform::Routine ShowLevelCompletePopupAfterPause();
    void ShowPendingLevelCompletePopup();

    Catalogue catalogue_;
    LevelSaveDataMap levelSaveDatas_;
    std::shared_ptr<ActiveLevel> currentActiveLevel_;
    int32_t gamePoints_ = 0;
    int32_t coins_ = 0;
    int32_t numLevelsTillAdShows_ = 5;
    int32_t lastCompletedLevelNumber_ = 0;
    bool playerSelectingHint_ = false;
    std::optional<std::string> wordFile_;

    std::optional<WordSet> allWords_;
    std::shared_ptr<LoadExtraWordsWorker> runningLoad_;
    std::vector<std::thread> loadThreads_;  // joined on destruction

    std::optional<LevelCompleteData> lastLevelComplete_;
    bool levelCompletePopupPending_ = false;
    Platform::Ref<Orlune::SaveManager> saveManager_;  // the manager registered with, if any
};

}  // namespace Tessary
