// GameSceneTest.cpp: the game scene built headless from the shipped pack: every part present
// and wired, the level played by drags across the wheel, hints and shuffle from their buttons,
// the pack's look, progress saved on pause and on the end of a run and resumed by the next.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "framework/core/HiddenWindow.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/view/UILine.h"

using namespace Platform;
using namespace Tessary;
using GameSceneTests::GameSceneFixture;
using Wordwheel::Scenes::GameScreen;
namespace Layout = Wordwheel::Scenes::Layout;
namespace Look = Wordwheel::Scenes::Look;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int CellsIn(WordBoardGrid& grid, WordBoardCell::State state) {
    int n = 0;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (WordBoardCell* cell = grid.CellAt(r, c); cell && cell->CurrentState == state) ++n;
    return n;
}

std::string TextOf(GameObject* go) {
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<no text>";
}

class GameSceneTest : public GameSceneFixture {};

}  // namespace

TEST(GameScreenStart, LevelToStartFollowsTheLastCompleted) {
    struct Case {
        int32_t lastCompleted, levelCount, expected;
    };
    for (const Case& c : std::initializer_list<Case>{{0, 300, 1},
                                                     {7, 300, 8},
                                                     {299, 300, 300},
                                                     {300, 300, 0},
                                                     {450, 300, 0},
                                                     {INT32_MAX, 300, 0},
                                                     {0, 0, 0},
                                                     {-3, 10, 1}}) {
        EXPECT_EQ(GameScreen::LevelToStart(c.lastCompleted, c.levelCount), c.expected)
            << c.lastCompleted << " of " << c.levelCount;
    }
}

TEST(GameScreenStart, LevelToStartCountsPastTheLargestNumber) {
    // A last completed level read as the largest int has no successor in 32 bits.
    const int32_t level = GameScreen::LevelToStart(std::numeric_limits<int32_t>::max(), 300);
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 300);
}

TEST_F(GameSceneTest, BuildsEveryPartWiredAndStartsLevelOne) {
    Load();
    EXPECT_EQ(gc().saveFileName, "game");
    ASSERT_TRUE(gc().CurrentActiveLevel());
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    EXPECT_EQ(gc().catalogue().LevelCount(), 300);

    // The wheel shows the level's letters at the size of a three-letter wheel.
    std::string letters;
    for (const auto& l : wheel().letterUIs()) letters += l->Character();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "asw");
    EXPECT_FLOAT_EQ(wheel().rectTransform()->rect().width, 404);
    EXPECT_EQ(wheel().uiLine->color(), level().packInfo->color);

    // The grid board holds the five cells of "saw" and "was", blank, with the coin of "was".
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(CellsIn(grid(), WordBoardCell::State::Blank), 5);
    ASSERT_NE(grid().CellAt(1, 0), nullptr);
    EXPECT_TRUE(grid().CellAt(1, 0)->HasCoin);
    EXPECT_TRUE(list().wordBoardCells.empty());

    // Counter, indicator, prices and level number are shown; the strip waits hidden.
    EXPECT_EQ(TextOf(Object("CoinCounter/text")), "500");
    EXPECT_EQ(TextOf(Object("ExtraWords/badge/count")), "0");
    EXPECT_EQ(TextOf(Object("Hint/price/text")), "10");
    EXPECT_EQ(TextOf(Object("TargetHint/price/text")), "25");
    EXPECT_EQ(TextOf(Object("MultiHint/price/text")), "50");
    EXPECT_EQ(screen().levelText->text(), "Level 1");
    EXPECT_EQ(Find<SelectedLetters>()->ContainerGroup()->alpha(), 0);
    EXPECT_NE(Find<Orlune::SaveManager>(), nullptr);

    // Every part around the controller is connected, the level-complete popup too.
    const GameControllerHooks& h = gc().hooks;
    for (bool set :
         {bool(h.setUpGridBoard), bool(h.setUpListBoard), bool(h.clearGridBoard),
          bool(h.clearListBoard), bool(h.showWord), bool(h.shakeWord), bool(h.showLetterForHint),
          bool(h.setUpLetterWheel), bool(h.setSelectedLettersText), bool(h.markSelectedLetters),
          bool(h.setExtraWordCount), bool(h.shakeExtraWords), bool(h.setCoinsText),
          bool(h.playSound),
          // The first-play tutorial and hint tips (the completion hides the hand).
          bool(h.newLevelStarted), bool(h.showHintButtonTip), bool(h.startHintTipTimer),
          bool(h.stopHintTipTimer), bool(h.showLevelCompletePopup)})
        EXPECT_TRUE(set);
    // The diagnostics menu's "Rate app" starts the rating's review step.
    EXPECT_TRUE(bool(Kelda::HiddenWindow::rateApp()));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(GameSceneTest, LetterSlotsAreWhereThePlayScriptDragsThem) {
    // tests/game/scripts/play_level1.txt traces these three points.
    Load();
    std::vector<Vector2> slots;
    for (const auto& l : wheel().letterUIs()) slots.push_back(ReferenceOf(l.get()));
    std::sort(slots.begin(), slots.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    ASSERT_EQ(slots.size(), 3u);
    const Vector2 expected[] = {{365, 1551}, {540, 1248}, {715, 1551}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(slots[i].x, expected[i].x, 1.0f) << i;
        EXPECT_NEAR(slots[i].y, expected[i].y, 1.0f) << i;
    }
    EXPECT_NEAR(ReferenceOf(&wheel()).x, Layout::kWheelCenter.x, 0.5f);
    EXPECT_NEAR(ReferenceOf(&wheel()).y, Layout::kWheelCenter.y, 0.5f);
}

TEST_F(GameSceneTest, TheTallestGridStaysBetweenTheTopBarAndTheStrip) {
    Load();
    int32_t tallest = 0, rows = 0;
    for (PackInfo& pack : gc().PackInfos())
        for (CategoryInfo& category : pack.categoryInfos)
            for (LevelData& l : category.LevelDatas)
                if (l.LevelType() == LevelDataType::Grid && l.BoardRows() > rows) {
                    rows = l.BoardRows();
                    tallest = l.GameLevelNumber;
                }
    gc().StartLevel(tallest, "main");
    engine().Step();
    ASSERT_EQ(grid().rows(), rows);
    // Placements are the cells' squares; canvas units are the layout's reference units.
    auto edge = [this](int row, float dy) {
        RectTransform* p = grid().PlacementAt(row, 0);
        return ReferenceOf(p).y + dy * p->rect().height;
    };
    EXPECT_GE(edge(0, -0.5f), Layout::kCellsTop - 0.5f);
    EXPECT_LE(edge(rows - 1, 0.5f), Layout::kCellsBottom + 0.5f);
}

TEST_F(GameSceneTest, DraggingTheWordsAcrossTheWheelCompletesTheBoard) {
    Load();
    DragWord("saw");
    EXPECT_EQ(found(), (std::vector<std::string>{"saw"}));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid().CellAt(2, c)->CurrentState, WordBoardCell::State::Found) << c;
    EXPECT_EQ(grid().CellAt(1, 0)->CurrentState, WordBoardCell::State::Blank);
    // Shown in capitals; the word judged is the wheel's own "saw".
    EXPECT_EQ(Find<SelectedLetters>()->selectedLettersText->text(), "SAW");
    engine().RunFor(0.5f);

    // "was" crosses at the "s"; its coin cell pays once the coin has flown to the counter.
    DragWord("was");
    EXPECT_TRUE(GameController::IsBoardComplete(level()));
    EXPECT_TRUE(log_.Contains("[GameController] Level 1 complete"));
    EXPECT_EQ(gc().Coins(), 501);
    engine().RunFor(1.5f);
    EXPECT_EQ(TextOf(Object("CoinCounter/text")), "501");
    EXPECT_EQ(Find<CoinController>()->CoinsInFlight(), 0);
    EXPECT_EQ(CellsIn(grid(), WordBoardCell::State::Found), 5);
    // No popup yet: the completed level stays on the board.
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    EXPECT_TRUE(GameController::IsBoardComplete(level()));
}

TEST_F(GameSceneTest, HintButtonsChargeAndRevealLetters) {
    Load();
    // A hint that reveals the coin cell of "was" also pays its coin.
    auto coinPaid = [this] {
        return grid().CellAt(1, 0)->CurrentState != WordBoardCell::State::Blank ? 1 : 0;
    };
    Tap("Hint");
    EXPECT_EQ(gc().Coins(), 500 - 10 + coinPaid());
    EXPECT_EQ(CellsIn(grid(), WordBoardCell::State::Hint), 1);
    engine().RunFor(1.0f);
    EXPECT_EQ(TextOf(Object("CoinCounter/text")), std::to_string(gc().Coins()));

    // Targeted: the button shows the mode; the tapped cell gets its letter.
    const int32_t beforeTarget = gc().Coins() - coinPaid();
    Tap("TargetHint");
    ASSERT_TRUE(gc().PlayerSelectingHint());
    EXPECT_EQ(screen().targetHintFace->color(), level().packInfo->color);
    WordBoardCell* target = nullptr;
    for (int r = 0; r < grid().rows() && !target; ++r)
        for (int c = 0; c < grid().cols() && !target; ++c)
            if (WordBoardCell* cell = grid().CellAt(r, c);
                cell && cell->CurrentState == WordBoardCell::State::Blank && !cell->HasCoin)
                target = cell;
    ASSERT_NE(target, nullptr);
    Tap(ScreenOf(target));
    EXPECT_EQ(target->CurrentState, WordBoardCell::State::Hint);
    EXPECT_EQ(gc().Coins(), beforeTarget - 25 + coinPaid());
    EXPECT_FALSE(gc().PlayerSelectingHint());
    EXPECT_EQ(screen().targetHintFace->color(), Look::kSurface);

    const int32_t beforeMulti = gc().Coins() - coinPaid();
    const int blank = CellsIn(grid(), WordBoardCell::State::Blank);
    Tap("MultiHint");
    EXPECT_EQ(gc().Coins(), beforeMulti - 50 + coinPaid());
    EXPECT_LT(CellsIn(grid(), WordBoardCell::State::Blank), blank);
}

TEST_F(GameSceneTest, ShuffleButtonMovesTheLetters) {
    Load();
    LetterUI* first = wheel().letterUIs()[0].get();
    const Vector2 before = first->rectTransform()->anchoredPosition();
    Tap("Shuffle");
    EXPECT_TRUE(wheel().isAnimatingLetters());
    engine().RunFor(0.5f);
    EXPECT_FALSE(wheel().isAnimatingLetters());
    EXPECT_GT(Vector2::Distance(first->rectTransform()->anchoredPosition(), before), 1.0f);
}

TEST_F(GameSceneTest, ListLevelsAndOtherPacksGetTheirBoardAndLook) {
    Load();
    int32_t listLevel = 0;
    for (PackInfo& pack : gc().PackInfos())
        for (CategoryInfo& category : pack.categoryInfos)
            for (LevelData& l : category.LevelDatas)
                if (!listLevel && l.LevelType() == LevelDataType::List)
                    listLevel = l.GameLevelNumber;
    ASSERT_GT(listLevel, 0);
    gc().StartLevel(listLevel, "main");
    engine().Step();
    EXPECT_EQ(list().wordBoardCells.size(), level().levelData->Words().size());
    EXPECT_EQ(grid().rows(), 0);
    EXPECT_EQ(screen().levelText->text(), "Level " + std::to_string(listLevel));

    // The first level of the second pack: its picture and colour.
    ASSERT_GE(gc().PackInfos().size(), 2u);
    PackInfo& ocean = gc().PackInfos()[1];
    gc().StartLevel(ocean, ocean.categoryInfos[0], 0, "main");
    engine().Step();
    const auto& sprite = screen().background->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texturePath(), ocean.background);
    EXPECT_EQ(wheel().uiLine->color(), ocean.color);
    EXPECT_EQ(Object("Shuffle/icon")->GetComponent<Image>()->color(), ocean.color);
    EXPECT_EQ(Object("ExtraWords/badge")->GetComponent<Image>()->color(), ocean.color);
}

TEST_F(GameSceneTest, PauseWritesTheProgressUnderTheGameIdentity) {
    Load();
    DragWord("saw");
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    engine().SendApplicationPause(true);
    const std::string text = ReadFile(saveFile());
    EXPECT_EQ(text.rfind("{\"game\":{\"version\":2,\"levels\":[{\"id\":\"en-1-1-01\"", 0), 0u)
        << text;
    EXPECT_NE(text.find("\"found_words\":[\"saw\"]"), std::string::npos) << text;
    // The legacy path of the identity is another file, never the manager's own.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "game.json"));
}

TEST_F(GameSceneTest, TheNextRunResumesWhereThePlayerLeftOff) {
    Load();
    DragWord("saw");
    engine().RunFor(0.5f);

    NewEngine();  // the end of the run unloads the scene, which saves
    ASSERT_TRUE(std::filesystem::exists(saveFile()));
    Load();
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    EXPECT_EQ(found(), (std::vector<std::string>{"saw"}));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid().CellAt(2, c)->CurrentState, WordBoardCell::State::Found) << c;
    EXPECT_EQ(grid().CellAt(0, 0)->CurrentState, WordBoardCell::State::Blank);

    // Finishing it sends the next run to level 2 with the coin earned.
    DragWord("was");
    engine().RunFor(1.5f);
    NewEngine();
    Load();
    EXPECT_EQ(level().levelData->GameLevelNumber, 2);
    EXPECT_EQ(gc().Coins(), 501);
    EXPECT_EQ(TextOf(Object("CoinCounter/text")), "501");
}

TEST_F(GameSceneTest, APlayerWhoFinishedEveryLevelStartsNone) {
    Load();
    const int32_t count = gc().catalogue().LevelCount();
    NewEngine();
    {
        std::ofstream out(saveFile(), std::ios::binary | std::ios::trunc);
        out << "{\"game\":{\"version\":2,\"levels\":[],\"coins\":77,\"game_points\":9,"
               "\"num_levels_till_ad_shown\":5,\"last_completed_level_number\":"
            << count << "}}";
    }
    LoadOnHome();
    Settle();
    // The home screen offers no level: its play button is hidden.
    EXPECT_FALSE(GameObject::Find("/GameCanvas/main/Play"));
    EXPECT_FALSE(gc().CurrentActiveLevel()) << "the last level is not played again";
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    EXPECT_EQ(TextOf(Object("CoinCounter/text")), "77");
}

TEST_F(GameSceneTest, FinishingTheLastLevelLeavesNothingToStartNextRun) {
    Load();
    const int32_t count = gc().catalogue().LevelCount();
    NewEngine();
    {
        std::ofstream out(saveFile(), std::ios::binary | std::ios::trunc);
        out << "{\"game\":{\"version\":2,\"levels\":[],\"coins\":10,\"game_points\":0,"
               "\"num_levels_till_ad_shown\":5,\"last_completed_level_number\":"
            << count - 1 << "}}";
    }
    Load();
    ASSERT_TRUE(gc().CurrentActiveLevel());
    ASSERT_EQ(level().levelData->GameLevelNumber, count);
    // The wheel hands over each word as a finished drag would.
    for (const WordData& word : level().levelData->Words())
        if (!GameController::IsBoardComplete(level())) gc().OnWordSelected(word.Word);
    ASSERT_TRUE(log_.Contains("[GameController] Level " + std::to_string(count) + " complete"));
    engine().RunFor(1.5f);
    EXPECT_EQ(gc().LastCompletedLevelNumber(), count);

    NewEngine();  // the end of the run saves
    LoadOnHome();
    Settle();
    EXPECT_EQ(gc().LastCompletedLevelNumber(), count);
    EXPECT_FALSE(GameObject::Find("/GameCanvas/main/Play"));
    EXPECT_FALSE(gc().CurrentActiveLevel());
}

TEST_F(GameSceneTest, LevelFilesThatCannotBePlayedOrLeadOutAreLoggedAndSkipped) {
    // A copy of the shipped content whose first category starts with three files the game must
    // not start: a level without words, one whose wheel is far too long, and a path out.
    const std::filesystem::path content = dataDir().parent_path() / "content";
    std::filesystem::copy(WW_SOURCE_DIR "/content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "english/levels/no_words.json")
        << R"({"id":"no_words","type":1,"letters":"cat","words":[]})";
    std::ofstream(content / "english/levels/long.json")
        << R"({"id":"long","type":1,"letters":")" << std::string(30000, 'a')
        << R"(","words":[{"word":"aa"}]})";
    std::string pack;
    {
        std::ifstream in(content / "english.json");
        std::stringstream text;
        text << in.rdbuf();
        pack = text.str();
    }
    const std::string files = "\"levelFiles\": [";
    ASSERT_NE(pack.find(files), std::string::npos);
    pack.insert(pack.find(files) + files.size(),
                R"("english/levels/no_words.json", "english/levels/long.json", )"
                R"("../../../../etc/passwd", )");
    std::ofstream(content / "english.json") << pack;
    Platform::Resources::SetContentRoot(content.string());

    Load();
    const std::string entry = (content / "english.json").string() +
                              ": packs[0] \"Meadow\" > categories[0] \"Seed\" > levelFiles[";
    EXPECT_TRUE(
        log_.Contains(LogType::Error, "[PackDescription] " + entry +
                                          "0]: level file english/levels/no_words.json cannot be "
                                          "played: it has no words; skipped"));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "[PackDescription] " + entry +
                                  "1]: level file english/levels/long.json cannot be played: "
                                  "its 30000 letters are more than a wheel holds (64); skipped"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "[PackDescription] " + entry +
                                                  "2]: refused: ../../../../etc/passwd is "
                                                  "outside the content folder; skipped"));
    EXPECT_EQ(log_.Count(LogType::Error), 3u);

    // The game starts on the first playable level, numbered 1, as if the three were not there.
    EXPECT_EQ(gc().catalogue().LevelCount(), 300);
    ASSERT_TRUE(gc().CurrentActiveLevel());
    EXPECT_EQ(level().levelData->GameLevelNumber, 1);
    std::string letters;
    for (const auto& l : wheel().letterUIs()) letters += l->Character();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "asw");
}
