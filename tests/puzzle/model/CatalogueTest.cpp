// CatalogueTest.cpp: numbering, lookups, locking, completion and the next level.
#include "puzzle/model/Catalogue.h"

#include <gtest/gtest.h>

#include "puzzle/model/ModelFixtures.h"
#include "support/LogCapture.h"

using namespace Tessary;
using namespace ModelFixtures;

namespace {

// Two packs: categories of 3, 0 and 2 levels, then one of 4.
Catalogue TwoPacks() {
    // In game numbers a holds 1 to 3, b holds 4 and 5, and c holds 6 to 9. The empty category sits
    // between a and b, so that every walk over the levels has to step across it. Level ids count
    // from 1 within a category: "b2" is level 5 and "c2" is level 7.
    Catalogue catalogue({Pack("first", {ListCategory("a", "a", 3), ListCategory("empty", "e", 0),
                                        ListCategory("b", "b", 2)}),
                         Pack("second", {ListCategory("c", "c", 4)})});
    // Builds and numbers the level entries; the tests look levels up only after this has run.
    catalogue.CreateCategoryLevelDatas();
    return catalogue;
}

}  // namespace

TEST(Catalogue, NumbersLevelsAcrossPacksAndEmptyCategories) {
    Catalogue catalogue = TwoPacks();
    // The first three are positions counted from 0, the last three are numbers counted from 1. The
    // game number runs through everything, the pack number restarts with each pack and the
    // category number with each category.
    struct Row {
        int pack, category, level;
        int game, packNumber, categoryNumber;
    };
    // The empty category uses up index 1 but no number, so b has category index 2 while its first
    // level is number 4.
    const Row rows[] = {
        {0, 0, 0, 1, 1, 1}, {0, 0, 1, 2, 2, 2}, {0, 0, 2, 3, 3, 3},
        {0, 2, 0, 4, 4, 1}, {0, 2, 1, 5, 5, 2}, {1, 0, 0, 6, 1, 1},
        {1, 0, 1, 7, 2, 2}, {1, 0, 2, 8, 3, 3}, {1, 0, 3, 9, 4, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.game);
        LevelData* level = catalogue.GetLevelData(r.pack, r.category, r.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->PackIndex, r.pack);
        EXPECT_EQ(level->CategoryIndex, r.category);
        EXPECT_EQ(level->LevelIndex, r.level);
        EXPECT_EQ(level->GameLevelNumber, r.game);
        EXPECT_EQ(level->PackLevelNumber, r.packNumber);
        EXPECT_EQ(level->CategoryLevelNumber, r.categoryNumber);
        EXPECT_FALSE(level->isLoaded()) << "numbering must not parse the file";
    }
    EXPECT_EQ(catalogue.LevelCount(), 9);
}

TEST(Catalogue, GetLevelDataAnswersNoneOutsideTheLists) {
    Catalogue catalogue = TwoPacks();
    // Each call steps outside one list: a third pack, a fourth category, a level in the empty
    // category, a fourth level among three, and a negative index.
    EXPECT_EQ(catalogue.GetLevelData(2, 0, 0), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(0, 3, 0), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(0, 1, 0), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(0, 0, 3), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(-1, 0, 0), nullptr);
}

TEST(Catalogue, LockingAndCompletionFollowTheLastCompletedNumber) {
    Catalogue catalogue = TwoPacks();
    // The result is used without a check, so the rows below may only name levels that exist, 1 to
    // 9.
    auto level = [&](int game) -> LevelData& { return *catalogue.FindLevelByNumber(game).level; };
    struct Row {
        int lastCompleted, game;
        bool locked, completed;
    };
    // A level is completed when its number is at most the last completed one, and locked when it
    // is more than one above it. With 5 completed, 5 is done, 6 is open to play and 7 is locked.
    const Row rows[] = {
        {0, 1, false, false}, {0, 2, true, false}, {5, 1, false, true}, {5, 5, false, true},
        {5, 6, false, false}, {5, 7, true, false}, {9, 9, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "last " << r.lastCompleted << " level " << r.game);
        EXPECT_EQ(Catalogue::IsLevelLocked(level(r.game), r.lastCompleted), r.locked);
        EXPECT_EQ(Catalogue::IsLevelCompleted(level(r.game), r.lastCompleted), r.completed);
    }
}

TEST(Catalogue, CategoriesAndPacksWithoutLevelsAreNeitherLockedNorCompleted) {
    // Covers both ways of having no levels: a pack whose only category is empty, and a pack
    // without categories. The real pack comes last, and its levels are still numbered 1 and 2.
    Catalogue catalogue({Pack("hollow", {ListCategory("none", "n", 0)}), Pack("no categories", {}),
                         Pack("real", {ListCategory("r", "r", 2)})});
    catalogue.CreateCategoryLevelDatas();
    const CategoryInfo& empty = catalogue.packInfos[0].categoryInfos[0];
    // Starts below the first level and ends far past the last one, as neither answer may depend on
    // progress when there is nothing to play.
    for (int last : {0, 1, 100}) {
        EXPECT_FALSE(Catalogue::IsCategoryLocked(empty, last));
        EXPECT_FALSE(Catalogue::IsCategoryCompleted(empty, last));
        EXPECT_FALSE(Catalogue::IsPackLocked(catalogue.packInfos[0], last));
        EXPECT_FALSE(Catalogue::IsPackCompleted(catalogue.packInfos[0], last));
        EXPECT_FALSE(Catalogue::IsPackLocked(catalogue.packInfos[1], last));
        EXPECT_FALSE(Catalogue::IsPackCompleted(catalogue.packInfos[1], last));
    }
    const PackInfo& real = catalogue.packInfos[2];
    EXPECT_FALSE(Catalogue::IsPackLocked(real, 0));
    // Level 1 is open at 0, so only a value below that, here -1, can show the first category
    // locked.
    EXPECT_TRUE(Catalogue::IsCategoryLocked(real.categoryInfos[0], -1));
    // The pack's last level is number 2, so finishing level 1 is not enough.
    EXPECT_FALSE(Catalogue::IsPackCompleted(real, 1));
    EXPECT_TRUE(Catalogue::IsPackCompleted(real, 2));
    EXPECT_TRUE(catalogue.IsLastLevelInGameCompleted(2));
    EXPECT_FALSE(catalogue.IsLastLevelInGameCompleted(1));
    // A catalogue without levels has no last level, so no number counts as having finished it.
    EXPECT_FALSE(Catalogue().IsLastLevelInGameCompleted(5));
}

TEST(Catalogue, IsLastLevelOnlyForTheGamesFinalLevel) {
    Catalogue catalogue = TwoPacks();
    for (int game = 1; game <= 9; ++game) {
        // Level 5 ends the first pack and must still answer false; only 9 ends the game.
        EXPECT_EQ(catalogue.IsLastLevel(*catalogue.FindLevelByNumber(game).level), game == 9)
            << game;
    }
}

TEST(Catalogue, FindLevelByNumberSkipsEmptyCategories) {
    Catalogue catalogue = TwoPacks();
    // Level 4 is the first one after the empty category, so the search has to pass over that
    // category and land in b.
    LevelLocation at = catalogue.FindLevelByNumber(4);
    ASSERT_TRUE(at);
    EXPECT_EQ(at.category->displayName, "b");
    EXPECT_EQ(at.level->LevelIndex, 0);
    // The numbers run from 1 to 9, so 10 and 0 lie just outside at either end, and the location
    // converts to false.
    EXPECT_FALSE(catalogue.FindLevelByNumber(10));
    EXPECT_FALSE(catalogue.FindLevelByNumber(0));
}

TEST(Catalogue, FindInfosByIdInCatalogueOrder) {
    Catalogue catalogue = TwoPacks();
    LevelLocation at = catalogue.FindInfos("c2");
    ASSERT_TRUE(at);
    EXPECT_EQ(at.pack->packName, "second");
    EXPECT_EQ(at.level->GameLevelNumber, 7);
    // Ids are matched with their case: "c2" exists, "C2" does not.
    EXPECT_FALSE(catalogue.FindInfos("C2"));
    LevelLocation none = catalogue.FindInfos("missing");
    // A failed search leaves all three pointers null, with no pack or category half filled in.
    EXPECT_EQ(none.pack, nullptr);
    EXPECT_EQ(none.category, nullptr);
    EXPECT_EQ(none.level, nullptr);
}

TEST(Catalogue, NextLevelWithinCategoryAcrossCategoriesAndPacks) {
    Catalogue catalogue = TwoPacks();
    struct Row {
        int from, to;  // 0: none
    };
    // 3 -> 4 passes over the empty category; 5 -> 6 crosses into the next pack.
    const Row rows[] = {{1, 2}, {3, 4}, {5, 6}, {8, 9}, {9, 0}};
    for (const Row& r : rows) {
        LevelLocation next = catalogue.GetNextLevel(*catalogue.FindLevelByNumber(r.from).level);
        if (r.to == 0) {
            EXPECT_FALSE(next) << r.from;
        } else {
            ASSERT_TRUE(next) << r.from;
            EXPECT_EQ(next.level->GameLevelNumber, r.to);
        }
    }
}

TEST(Catalogue, EmptyLevelFileEntryIsLoggedAndSkipped) {
    TestSupport::LogCapture log;
    CategoryInfo category = ListCategory("Animals", "x", 1);
    // Puts an entry without a file in front of the good one, so the category lists two files but
    // can yield only one level.
    category.levelFiles.insert(category.levelFiles.begin(), std::nullopt);
    Catalogue catalogue({Pack("p", {category, ListCategory("next", "y", 1)})});
    catalogue.CreateCategoryLevelDatas();
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "Null level file in category: Animals"));
    // The lines below index into this list, so a wrong size has to end the test first.
    ASSERT_EQ(catalogue.packInfos[0].categoryInfos[0].LevelDatas.size(), 1u);
    // The skipped entry uses up no number: the good file becomes level 1 and the next category
    // goes on with 2.
    EXPECT_EQ(catalogue.packInfos[0].categoryInfos[0].LevelDatas[0].GameLevelNumber, 1);
    EXPECT_EQ(catalogue.packInfos[0].categoryInfos[1].LevelDatas[0].GameLevelNumber, 2);
}

TEST(Catalogue, LastCompletedNumberFromIds) {
    Catalogue catalogue = TwoPacks();
    // The highest number among the ids counts, not how many there are: a1 is 1 and b2 is 5, which
    // gives 5 although 2 to 4 are not listed.
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"a1", "b2"}), 5);
    // The order of the ids does not matter; c4 comes first here and its 9 still wins.
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"c4", "a1"}), 9);
    // An unknown id adds nothing, so the answer is 0, the same as for an empty list.
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"zz"}), 0);
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({}), 0);
}
