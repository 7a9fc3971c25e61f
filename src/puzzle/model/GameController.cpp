// GameController.cpp: creation, level starts, judging selections, found and
// crossing words, completion with its rewards, and moving on to the next level.
#include "puzzle/model/GameController.h"

#include <cmath>
#include <limits>

#include "platform/services/Debug.h"
#include "puzzle/model/WordText.h"

namespace Tessary {

namespace {

// Carries a level from its start, through judging, to its completion. The StartLevel overloads
// pass down to the one that takes an ActiveLevel, which makes it current; judging then reads and
// changes that level's LevelSaveData. OnWordSelected records a word through FoundWord, and a board
// with no word left goes to CompleteLevel for rewards, saving and the popup. The finished level
// stays current, because PlayNextLevel looks up its successor from it. Awake has to run first,
// since it fills the catalogue and the balance and starts the dictionary load that Update later
// collects.
template <class F, class... A>
void Fire(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

// Coins and points never wrap: a balance read from a file may already sit at
// the limit.
int32_t AddClamped(int32_t a, int64_t b) {
    // The sum is taken in 64 bits, where it cannot wrap, and then cut to the 32-bit range:
    // 2147483640 plus 10 gives 2147483647. Callers that pass a product must widen it before
    // multiplying.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace

GameController::GameController() = default;

// Covers the case where OnDestroy has not run: destroying a std::thread that is still joinable
// ends the program. After OnDestroy there is no thread left to join.
GameController::~GameController() {
    StopDictionaryLoad();
}

// --- Lifecycle ---

void GameController::Awake() {
    // The global instance is found through SingletonComponent on first use.
    catalogue_.packInfos = wordPackData.packInfos;
    // The dictionary text (a megabyte or more) moves on to the loading worker, which frees it
    // once it is a set: it is never held twice.
    wordFile_ = std::move(wordPackData.extraWords);
    // A moved-from optional still holds a value, so it is reset to read as absent.
    wordPackData.extraWords.reset();
    RegisterWithSaveManager();
    CreateCategoryLevelDatas();
    // Without usable progress a new player starts with coinsToStart. This has to be settled before
    // the counter hook below, which shows the loaded or the starting balance alike.
    if (!LoadSave()) {
        lastCompletedLevelNumber_ = 0;
        coins_ = coinsToStart;
    }
    Fire(hooks.setCoinsText, coins_);
    LoadWordFile();
}

void GameController::Start() {
    Fire(hooks.setLanguage, wordPackData.language);
}

void GameController::Update() {
    CheckDictionaryHandOver();
}

void GameController::OnDestroy() {
    StopDictionaryLoad();
    UnregisterFromSaveManager();
}

// --- Catalogue ---

void GameController::CreateCategoryLevelDatas() {
    catalogue_.CreateCategoryLevelDatas();
}

LevelData* GameController::GetLevelData(int32_t packIndex, int32_t categoryIndex,
                                        int32_t levelIndex) {
    return catalogue_.GetLevelData(packIndex, categoryIndex, levelIndex);
}

LevelLocation GameController::FindInfos(std::string_view levelId) {
    return catalogue_.FindInfos(levelId);
}

// Locks and completion are not stored per level. This query and its siblings for levels,
// categories and packs all derive from lastCompletedLevelNumber_, so changing that one number
// moves every answer together.
bool GameController::IsLevelLocked(const LevelData& level) const {
    return Catalogue::IsLevelLocked(level, lastCompletedLevelNumber_);
}
bool GameController::IsCategoryLocked(const CategoryInfo& category) const {
    return Catalogue::IsCategoryLocked(category, lastCompletedLevelNumber_);
}
bool GameController::IsPackLocked(const PackInfo& pack) const {
    return Catalogue::IsPackLocked(pack, lastCompletedLevelNumber_);
}
bool GameController::IsLevelCompleted(const LevelData& level) const {
    return Catalogue::IsLevelCompleted(level, lastCompletedLevelNumber_);
}
bool GameController::IsCategoryCompleted(const CategoryInfo& category) const {
    return Catalogue::IsCategoryCompleted(category, lastCompletedLevelNumber_);
}
bool GameController::IsPackCompleted(const PackInfo& pack) const {
    return Catalogue::IsPackCompleted(pack, lastCompletedLevelNumber_);
}
bool GameController::IsLastLevelInGameCompleted() const {
    return catalogue_.IsLastLevelInGameCompleted(lastCompletedLevelNumber_);
}
bool GameController::IsLastLevel(const LevelData& level) const {
    return catalogue_.IsLastLevel(level);
}

std::shared_ptr<LevelSaveData> GameController::GetLevelSaveData(std::string_view levelId) const {
    return levelSaveDatas_.Find(levelId);
}

// --- Level starts ---

void GameController::StartLevel(int32_t gameLevelNumber, std::string_view screenName) {
    LevelLocation at = catalogue_.FindLevelByNumber(gameLevelNumber);
    if (!at) return;
    StartLevel(*at.pack, *at.category, at.level->LevelIndex, screenName);
}

void GameController::StartLevel(PackInfo& pack, CategoryInfo& category, int32_t levelIndex,
                                std::string_view screenName) {
    // The index is checked here because the next overload takes a reference to a level and has no
    // way to notice a missing one.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= category.LevelDatas.size()) return;
    StartLevel(pack, category, category.LevelDatas[levelIndex], screenName);
}

void GameController::StartLevel(PackInfo& pack, CategoryInfo& category, LevelData& level,
                                std::string_view screenName) {
    auto active = std::make_shared<ActiveLevel>();
    // These are plain pointers to the caller's objects, normally entries of catalogue_. Growing or
    // rebuilding those vectors while the level is active would leave them dangling.
    active->packInfo = &pack;
    active->categoryInfo = &category;
    active->levelData = &level;

    const std::string& id = level.Id();
    active->levelSaveData = levelSaveDatas_.Find(id);
    // A first start creates the record and a later one resumes it. The map is handed the same
    // shared pointer that the active level keeps, so letters and words recorded during play need
    // no copying back.
    if (!active->levelSaveData) {
        active->levelSaveData = std::make_shared<LevelSaveData>(level);
        levelSaveDatas_.Set(id, active->levelSaveData);
    } else {
        active->levelSaveData->RepairCharacterGrid(level, id);
    }

    const int letters = level.LetterCount();
    numLevelsTillAd = letters < 5 ? 5 : letters == 5 ? 3 : letters == 6 ? 2 : 1;
    numLevelsTillAdShows_ = AddClamped(numLevelsTillAdShows_, -1);

    if (level.GameLevelNumber >= 4 && screenName.empty()) {
        Fire(hooks.showInterstitial);
        numLevelsTillAdShows_ = numLevelsTillAd;
    }
    StartLevel(std::move(active));
}

void GameController::StartLevel(std::shared_ptr<ActiveLevel> activeLevel) {
    // Judging and hints use levelData and levelSaveData of the current level without testing them
    // and rely on this guard. packInfo and categoryInfo may be null and are tested where they are
    // used. A rejected level leaves the running one in place.
    if (!activeLevel || !activeLevel->levelData || !activeLevel->levelSaveData) return;
    // Set before any hook fires, so a listener that asks for CurrentActiveLevel gets the new
    // level.
    currentActiveLevel_ = std::move(activeLevel);
    const ActiveLevel& active = *currentActiveLevel_;
    LevelData& level = *active.levelData;

    // One board is set up and the other cleared, so a switch between list and grid levels leaves
    // nothing of the previous board behind.
    switch (level.LevelType()) {
        case LevelData::Type::List:
            Fire(hooks.setUpListBoard, active);
            Fire(hooks.clearGridBoard);
            break;
        case LevelData::Type::Grid:
            Fire(hooks.setUpGridBoard, active);
            Fire(hooks.clearListBoard);
            break;
        default:
            break;
    }
    Fire(hooks.setExtraWordCount, active.levelSaveData->extraWords);
    Fire(hooks.setUpLetterWheel, active);
    SendLevelAnalytics("LevelStarted", active);
    Fire(hooks.logScreen, "game_" + std::to_string(level.GameLevelNumber));
    Fire(hooks.startHintTipTimer);
    Fire(hooks.newLevelStarted);
}

// --- Judging ---

void GameController::OnSelectedLettersUpdated(std::string_view text) {
    const Platform::Color color = currentActiveLevel_ && currentActiveLevel_->packInfo
                                      ? currentActiveLevel_->packInfo->color
                                      : Platform::Color::white();
    Fire(hooks.setSelectedLettersText, std::string(text), color);
}

// The order of the tests matters. Board words and extra words share foundWords, so a repeat has to
// be caught first or it would be recorded and rewarded again. Board words come before the
// dictionary, so a word that is in both counts as a board word and not as an extra one.
SelectionVerdict GameController::OnWordSelected(std::string_view word) {
    if (!currentActiveLevel_) return SelectionVerdict::Wrong;
    ActiveLevel& active = *currentActiveLevel_;
    LevelData& level = *active.levelData;
    const WordData* target = level.GetLevelWordData(word);

    if (active.levelSaveData->IsWordFound(word)) {
        Fire(hooks.markSelectedLetters, SelectionVerdict::AlreadyFound);
        if (target) {
            Fire(hooks.shakeWord, level.LevelType(), *target);
        } else {
            Fire(hooks.shakeExtraWords);
        }
        Fire(hooks.playSound, std::string("word-already-found"));
        return SelectionVerdict::AlreadyFound;
    }
    if (target) {
        // This may complete the level, grant its rewards and save before the hooks below report
        // the verdict.
        FoundWord(*target);
        Fire(hooks.showHintButtonTip);
        Fire(hooks.markSelectedLetters, SelectionVerdict::Correct);
        // Stopping and starting the timer restarts the wait for the hint tip after each correct
        // word.
        Fire(hooks.stopHintTipTimer);
        Fire(hooks.startHintTipTimer);
        Fire(hooks.playSound, std::string("word-correct"));
        return SelectionVerdict::Correct;
    }
    // allWords_ is empty until the dictionary has been handed over. Until then a valid extra word
    // is judged Wrong and can be selected again later.
    if (allWords_ && allWords_->Contains(WordText::ToLower(word))) {
        FoundExtraWord(active, word);
        Fire(hooks.markSelectedLetters, SelectionVerdict::Extra);
        Fire(hooks.playSound, std::string("word-extra"));
        return SelectionVerdict::Extra;
    }
    Fire(hooks.markSelectedLetters, SelectionVerdict::Wrong);
    Fire(hooks.playSound, std::string("word-invalid"));
    return SelectionVerdict::Wrong;
}

// Needs a current level; callers have checked that before they get here.
void GameController::ShowOnBoard(const WordData& word) {
    Fire(hooks.showWord, currentActiveLevel_->levelData->LevelType(), word);
}

void GameController::FoundWord(const WordData& word) {
    if (!currentActiveLevel_) return;
    // The copy keeps this level alive to the end of the method, even if a hook replaces
    // currentActiveLevel_.
    std::shared_ptr<ActiveLevel> active = currentActiveLevel_;
    active->levelSaveData->foundWords.push_back(word.Word);
    if (active->levelData->LevelType() == LevelData::Type::Grid) {
        // The letters must be on the grid before crossing words are checked, since a crossing word
        // counts as found once none of its cells is hidden. If CAT runs across ARM at the A, and R
        // and M are already open, placing CAT finds ARM too.
        PlaceWordOnCharacterGrid(word);
        for (const WordData* crossing : CheckForFoundWords(word)) ShowOnBoard(*crossing);
    }
    ShowOnBoard(word);
    // Tested after the crossing words are recorded, because one of them may be the last word
    // missing.
    if (IsBoardComplete(*active)) CompleteLevel(active);
}

void GameController::FoundExtraWord(ActiveLevel& level, std::string_view word) {
    LevelSaveData& record = *level.levelSaveData;
    record.extraWords = AddClamped(record.extraWords, 1);
    // Joining foundWords makes a second selection of the same word AlreadyFound, so it is counted
    // once.
    record.foundWords.emplace_back(word);
    Fire(hooks.setExtraWordCount, record.extraWords);
}

void GameController::PlaceWordOnCharacterGrid(const WordData& word) {
    if (!currentActiveLevel_) return;
    LevelSaveData& record = *currentActiveLevel_->levelSaveData;
    for (int k = 0; k < word.Length(); ++k)
        record.SetCell(word.RowOf(k), word.ColOf(k), word.letters[k]);
}

// Looks through each cell of the word for one running the other way. CheckIsFoundWord records a
// completed word at once, so the IsWordFound test keeps it from being added twice. The returned
// words are already recorded; the caller only has to show them.
std::vector<const WordData*> GameController::CheckForFoundWords(const WordData& word) {
    std::vector<const WordData*> completed;
    if (!currentActiveLevel_) return completed;
    LevelData& level = *currentActiveLevel_->levelData;
    LevelSaveData& record = *currentActiveLevel_->levelSaveData;
    for (int k = 0; k < word.Length(); ++k) {
        const WordData* other =
            level.GetLevelWordData(!word.IsVerticalOnBoard, word.RowOf(k), word.ColOf(k));
        if (other && !record.IsWordFound(other->Word) && CheckIsFoundWord(*other))
            completed.push_back(other);
    }
    return completed;
}

// Not a pure test: when no cell is hidden it also appends the word to foundWords. Call it only
// after IsWordFound has said no, or the word is listed twice. On false the record is unchanged.
bool GameController::CheckIsFoundWord(const WordData& word) {
    if (!currentActiveLevel_) return false;
    LevelSaveData& record = *currentActiveLevel_->levelSaveData;
    for (int k = 0; k < word.Length(); ++k) {
        if (record.Cell(word.RowOf(k), word.ColOf(k)) == kHiddenCell) return false;
    }
    record.foundWords.push_back(word.Word);
    return true;
}

// Extra words in foundWords do not matter here, as only the level's own words are looked up. A
// level with no words counts as complete.
bool GameController::IsBoardComplete(const ActiveLevel& level) {
    if (!level.levelData || !level.levelSaveData) return false;
    for (const WordData& w : level.levelData->Words()) {
        if (!level.levelSaveData->IsWordFound(w.Word)) return false;
    }
    return true;
}

// --- Completion ---

int32_t GameController::CalculateGamePointsAwardedForLevel(LevelData& level) {
    // Single-precision root, rounded to nearest (ties to even), times the wheel's
    // letters.
    const float root = std::sqrt(static_cast<float>(level.GameLevelNumber));
    // Level 10 with 6 letters has a root of about 3.16, rounded to 3, and gives 18 points. Level
    // 13 has about 3.61, rounded to 4, and gives 24.
    const auto rounded = static_cast<int64_t>(std::nearbyint(root));
    return AddClamped(0, rounded * level.LetterCount());
}

// Does not test the board itself: callers do so with IsBoardComplete. A null level returns empty
// data and changes nothing.
LevelCompleteData GameController::CompleteLevel(const std::shared_ptr<ActiveLevel>& active) {
    LevelCompleteData data;
    if (!active || !active->levelData) return data;
    LevelData& level = *active->levelData;
    const int32_t n = level.GameLevelNumber;
    const int32_t previous = lastCompletedLevelNumber_;

    SendLevelAnalytics("LevelFinished", *active);
    Platform::Debug::Log("[GameController] Level " + std::to_string(n) + " complete");

    // Rewards are paid only when the number goes up. With 12 as the last completed level,
    // finishing 5 again pays nothing and leaves 12, while finishing 13 pays and stores 13.
    const bool firstTime = n > previous;
    lastCompletedLevelNumber_ = std::max(previous, n);
    // A later replay starts from a fresh record. The active level still holds the old one, which
    // the extra word count below is read from.
    levelSaveDatas_.Erase(level.Id());

    data.activeLevel = active;
    data.alreadyCompleted = !firstTime;
    data.oldPoints = gamePoints_;
    if (firstTime) {
        data.pointsAwarded = CalculateGamePointsAwardedForLevel(level);
        gamePoints_ = AddClamped(gamePoints_, data.pointsAwarded);
        // Uses the number raised above, so the level that closes a category is itself counted.
        if (active->categoryInfo &&
            Catalogue::IsCategoryCompleted(*active->categoryInfo, lastCompletedLevelNumber_)) {
            data.categoryCoins = active->categoryInfo->coinsAwarded;
            data.coinsBeforeCategory = coins_;
            // The multiplier applies to the payment, while categoryCoins keeps the plain award.
            // With 500 coins, a multiplier of 2, an award of 25 and 3 extra words, the balance
            // goes to 550 here and to 556 below.
            coins_ = AddClamped(coins_, static_cast<int64_t>(coinsMultiplier) * data.categoryCoins);
            data.coinsAfterCategory = coins_;
        }
        const int32_t extra = active->levelSaveData ? active->levelSaveData->extraWords : 0;
        if (extra >= 1) {
            data.extraWords = extra;
            data.coinsBeforeExtra = coins_;
            coins_ = AddClamped(coins_, static_cast<int64_t>(coinsMultiplier) * extra);
            data.coinsAfterExtra = coins_;
        }
    }
    data.isLastLevel = IsLastLevel(level);

    // The completion and its rewards reach the file at once, before the popup.
    SaveProgressNow();

    // The data and the flag must both be set before the popup is scheduled, because showing it
    // requires both.
    lastLevelComplete_ = data;
    levelCompletePopupPending_ = true;
    // If no coroutine can be started, the popup is shown at once instead of being lost.
    if (!StartCoroutine(ShowLevelCompletePopupAfterPause())) ShowPendingLevelCompletePopup();
    return data;
}

Platform::Routine GameController::ShowLevelCompletePopupAfterPause() {
    co_yield Platform::WaitForSeconds{0.5f};
    ShowPendingLevelCompletePopup();
}

void GameController::ShowPendingLevelCompletePopup() {
    if (!levelCompletePopupPending_ || !lastLevelComplete_) return;
    // Cleared before the hook fires, so one completion shows one popup even if this is reached
    // again.
    levelCompletePopupPending_ = false;
    Fire(hooks.showLevelCompletePopup, *lastLevelComplete_);
}

void GameController::OnLevelCompletePopupClosed(
    bool cancelled, const std::optional<std::vector<std::any>>& output) {
    // A cancelled popup, or one that does not return exactly one value, goes back a screen.
    if (!output || cancelled || output->size() != 1) {
        Fire(hooks.screenBack);
        return;
    }
    const std::any& value = output->front();
    bool playNext = false;
    // The choice may arrive as a std::string or as a C string, and any_cast matches exact types
    // only, so both are tried.
    if (const auto* s = std::any_cast<std::string>(&value)) playNext = *s == "play_next";
    if (const auto* c = std::any_cast<const char*>(&value))
        playNext = *c && std::string_view(*c) == "play_next";
    if (playNext && currentActiveLevel_) PlayNextLevel(*currentActiveLevel_);
}

void GameController::PlayNextLevel(const ActiveLevel& level) {
    // The successor is looked up first. The reference may point at the current level, which
    // StartLevel replaces, so it must not be read afterwards.
    LevelLocation next = level.levelData ? GetNextLevel(*level.levelData) : LevelLocation{};
    if (next) {
        StartLevel(*next.pack, *next.category, next.level->LevelIndex, "");
        return;
    }
    Fire(hooks.screenHome);
    Fire(hooks.updateMenus);
}

LevelLocation GameController::GetNextLevel(const LevelData& level) {
    return catalogue_.GetNextLevel(level);
}

AnalyticsFields GameController::SendLevelAnalytics(const std::string& eventName,
                                                   const ActiveLevel& level) {
    const std::string pack = level.packInfo ? level.packInfo->packName : std::string();
    const std::string category =
        level.categoryInfo ? level.categoryInfo->displayName : std::string();
    // Reported counting from 1, so index 0 is sent as 1; the game level number is sent as it is.
    const int32_t levelIndex = level.levelData->LevelIndex + 1;
    const int32_t levelNumber = level.levelData->GameLevelNumber;
    AnalyticsFields fields{{"pack", pack},
                           {"category", category},
                           {"level_index", levelIndex},
                           {"level_number", levelNumber}};
    Platform::Debug::Log(eventName + " pack: " + pack + "; category: " + category +
                         "; level_index: " + std::to_string(levelIndex) +
                         "; level_number: " + std::to_string(levelNumber));
    Fire(hooks.logEvent, eventName, fields);
    return fields;
}

void GameController::OnInterstellarShown() {
    numLevelsTillAdShows_ = numLevelsTillAd;
}

// --- Dictionary ---

void GameController::LoadWordFile() {
    auto worker = std::make_shared<LoadExtraWordsWorker>();
    worker->wordFileContents = std::move(wordFile_).value_or(std::string());
    wordFile_.reset();
    // The text is in place and the worker stored before its thread starts, so StopDictionaryLoad
    // can reach it from then on.
    runningLoad_ = worker;
    try {
        loadThreads_.push_back(Worker::StartThread(worker));
    } catch (const std::system_error& e) {
        // No thread to be had: load here rather than never.
        Platform::Debug::LogError(
            std::string("[GameController] Could not start the dictionary thread (") + e.what() +
            "); loading it on the main thread");
        // runningLoad_ stays set, so this result is also left for CheckDictionaryHandOver to
        // collect.
        worker->Run();
    }
}

void GameController::CheckDictionaryHandOver() {
    if (!runningLoad_ || !runningLoad_->Stopped()) return;
    // Read only after the worker reports stopped; earlier, both threads could touch the set. The
    // finished thread stays in loadThreads_ until it is joined.
    allWords_ = std::move(runningLoad_->allWords);
    runningLoad_.reset();
}

void GameController::StopDictionaryLoad() {
    // The request to stop comes before the join, which blocks the main thread until the worker
    // ends. Clearing the list lets this be called twice, from OnDestroy and from the destructor.
    if (runningLoad_) runningLoad_->Stop();
    for (std::thread& t : loadThreads_) {
        if (t.joinable()) t.join();
    }
    loadThreads_.clear();
}

}  // namespace Tessary
