// UIControllerTest.cpp: the menus built from small packs: the play button's level, the category
// entries' ranges and states, the level entries' marker and preview sizing, the top bar and the
// background in step with the screens, all in the interface language, and the list entries'
// click callbacks.
#include <gtest/gtest.h>

#include "shell/MenuFixture.h"
#include "shell/UIAnimation.h"

using namespace MenuFixtures;

namespace {

class UIControllerTest : public MenuTest {};

TEST_F(UIControllerTest, ThePlayButtonOffersTheLevelAfterTheLastCompleted) {
    Build();
    EXPECT_EQ(TextOf(menus->playButtonText), "Уровень 1");
    gc().SetLastCompletedLevelNumber(3);
    menus->UpdateUI();
    EXPECT_EQ(TextOf(menus->playButtonText), "Уровень 4");
    // The last level done: the button goes when a menu shows, its text stays as it was.
    gc().SetLastCompletedLevelNumber(6);
    menus->UpdateUI();
    EXPECT_EQ(TextOf(menus->playButtonText), "Уровень 4");
    menus->OnScreenShowing("main");
    EXPECT_FALSE(menus->playButton->activeSelf());
}

TEST_F(UIControllerTest, CategoryEntriesShowTheirRangeAndState) {
    Build();
    gc().SetLastCompletedLevelNumber(3);
    menus->UpdateUI();
    const auto entries = Categories();
    ASSERT_EQ(entries.size(), 4u);
    struct Case {
        const char* name;
        const char* range;
        bool play, locked, completed;
    };
    const Case cases[] = {
        {"Семя", "1 - 3 Уровень", false, false, true},
        {"Росток", "4 - 5 Уровень", true, false, false},
        // A category without levels says so in the interface language.
        {"Пусто", "В ЭТОЙ КАТЕГОРИИ НЕТ УРОВНЕЙ!", true, false, false},
        {"Берег", "6 - 6 Уровень", false, true, false},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const Case& c = cases[i];
        Orlune::CategoryItemUI* e = entries[i];
        EXPECT_EQ(TextOf(e->categoryNameText), c.name);
        EXPECT_EQ(TextOf(e->numberOfLevelsText), c.range) << c.name;
        EXPECT_EQ(Shows(e->playIcon), c.play) << c.name;
        EXPECT_EQ(Shows(e->lockedIcon), c.locked) << c.name;
        EXPECT_EQ(Shows(e->completedIcon), c.completed) << c.name;
        EXPECT_EQ(e->button()->interactable(), !c.locked) << c.name;
        EXPECT_EQ(e->Index, i == 3 ? 0 : static_cast<int32_t>(i)) << c.name;
    }
    // Refreshing again reuses the same entries.
    const size_t made = menus->categoryItemUIPool().poolObjects().size();
    menus->UpdateUI();
    EXPECT_EQ(menus->categoryItemUIPool().poolObjects().size(), made);
}

TEST_F(UIControllerTest, ChoosingACategoryListsItsLevelsUnderLocalizedNames) {
    Build();
    gc().SetLastCompletedLevelNumber(1);
    menus->UpdateUI();
    Categories()[0]->OnItemClicked();
    engine().RunFrames(2);
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    // The top bar names the pack and the category as the lists do, in the interface language.
    EXPECT_EQ(TextOf(menus->topBarPackText), "Луг");
    EXPECT_EQ(TextOf(menus->topBarCategoryText), "Семя");
    EXPECT_EQ(menus->backgroundCopy()->sprite(), Picture(gc().PackInfos()[0].background));

    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(Shows(levels[0]->completedIndicator));
    EXPECT_FALSE(Shows(levels[1]->lockedIndicator));
    EXPECT_TRUE(Shows(levels[2]->lockedIndicator));
    EXPECT_FALSE(levels[2]->displayNameText->gameObject()->activeSelf());
    EXPECT_FALSE(levels[2]->button()->interactable());
    EXPECT_EQ(TextOf(levels[1]->displayNameText), "2");
    // Only the next level to play runs its marker; the others stand at scale 1.
    engine().RunFrames(10);
    EXPECT_TRUE(
        Orlune::UIAnimation::GetAnimationsById(levels[1]->gameObject(), "next")[0]->IsPlaying());
    for (int i : {0, 2}) {
        EXPECT_FALSE(Orlune::UIAnimation::GetAnimationsById(levels[i]->gameObject(), "next")[0]
                         ->IsPlaying());
        EXPECT_EQ(levels[i]->transform()->localScale().x, 1.0f);
    }

    levels[1]->OnItemClicked();
    engine().RunFrames(2);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_EQ(gc().CurrentActiveLevel()->levelData->GameLevelNumber, 2);
    EXPECT_EQ(TextOf(menus->topBarLevelText), "Уровень 2");
}

TEST_F(UIControllerTest, ThePreviewTakesTheSizeOfItsLetterCountOrItsOwn) {
    Build();
    menus->OnCategorySelected(&gc().PackInfos()[0], 0);
    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 3u);
    struct Case {
        float radius;
        int fontSize;
        float y;
    };
    // 3 and 5 letters have settings; 4 letters keep the preview's first size and place.
    const Case cases[] = {{30, 33, 3}, {50, 20, -7}, {55, 25, 12}};
    for (size_t i = 0; i < levels.size(); ++i) {
        const Orlune::LevelPreviewText* p = levels[i]->levelPreview.get();
        EXPECT_EQ(p->radius, cases[i].radius) << i;
        EXPECT_EQ(p->fontSize(), cases[i].fontSize) << i;
        EXPECT_EQ(p->rectTransform()->anchoredPosition().y, cases[i].y) << i;
        EXPECT_EQ(p->rectTransform()->anchoredPosition().x, 5) << i;
    }
}

TEST_F(UIControllerTest, ANewLanguageRewritesTheMenusAndTheTopBar) {
    Build();
    menus->OnCategorySelected(&gc().PackInfos()[0], 0);
    engine().RunFrames(2);
    UseTable({{"menu/level", "Level"}, {"pack/Meadow", "Meadow"}, {"category/Seed", "Seed"}},
             Language::English);
    LocalizationManager::OnLanguageLoaded().Invoke(Language::English);
    EXPECT_EQ(TextOf(menus->playButtonText), "Level 1");
    EXPECT_EQ(TextOf(menus->topBarPackText), "Meadow");
    EXPECT_EQ(TextOf(menus->topBarCategoryText), "Seed");
    EXPECT_EQ(TextOf(Categories()[0]->numberOfLevelsText), "1 - 3 Level");
}

TEST_F(UIControllerTest, TheSamePictureTwiceDoesNotFadeAgain) {
    Build();
    // The home screen wears the main picture from the start.
    ASSERT_NE(menus->backgroundCopy(), nullptr);
    EXPECT_EQ(menus->backgroundCopy()->sprite(), Picture("main"));
    engine().RunFrames(60);
    menus->SetBackground(Picture("main"));
    EXPECT_EQ(Orlune::UIAnimation::GetAnimation(menus->backgroundCopy()->gameObject(),
                                                Orlune::UIAnimation::Type::Color),
              nullptr);
    // Another picture: the old one moves behind and the new one fades in over it.
    menus->SetBackground(Picture("other"));
    EXPECT_EQ(menus->backgroundImage->sprite(), Picture("main"));
    EXPECT_EQ(menus->backgroundCopy()->sprite(), Picture("other"));
    EXPECT_LT(menus->backgroundCopy()->color().a, 1.0f);
    engine().RunFrames(60);
    EXPECT_EQ(menus->backgroundCopy()->color().a, 1.0f);
}

TEST_F(UIControllerTest, AnEntryWithoutCallbackWarnsWithItsName) {
    Build();
    Orlune::LevelItemUI* entry = nullptr;
    {
        Platform::Engine::ActivationScope hold;
        entry = GameObject::Create("lonely", root())->AddComponent<Orlune::LevelItemUI>();
    }
    entry->OnItemClicked();
    EXPECT_TRUE(
        log_.Contains("[ClickableListItem] OnListItemClicked has not been set on object lonely"));
}

}  // namespace
