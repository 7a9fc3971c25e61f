// MenuFixture.h: a headless scene for the menus and the level-complete popup: a game controller
// over small packs, the four screens under a screen manager, the coin counter, a text table
// installed as the interface language's, and the menu controller with plain entry templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "platform/ui/Button.h"
#include "puzzle/view/BoardFixture.h"
#include "shell/LevelPreviewText.h"
#include "shell/MenuListItems.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"

namespace MenuFixtures {

using Kelda::Localization::Language;
using Kelda::Localization::LocalizationManager;
using Kelda::Localization::LocalizationText;
using Kelda::Localization::LocalTextData;
using Platform::GameObject;

// A table in Russian, so a text that skipped the lookup shows up as English.
inline std::vector<LocalTextData> RussianTable() {
    // The pack/ and category/ keys end in the displayName values used by Packs(), so a renamed
    // pack needs a new key here. Russian picks the plural form by number: 1 and 21 take #one, 2 to
    // 4 take #few, 5 to 20 take #many, and fractions take #other.
    return {{"menu/level", "Уровень"},
            {"menu/finished", "пройден"},
            {"menu/to_home", "На главную"},
            {"menu/no_levels", "В ЭТОЙ КАТЕГОРИИ НЕТ УРОВНЕЙ!"},
            {"menu/bonus_words#one", "бонусное слово"},
            {"menu/bonus_words#few", "бонусных слова"},
            {"menu/bonus_words#many", "бонусных слов"},
            {"menu/bonus_words#other", "бонусного слова"},
            {"pack/Meadow", "Луг"},
            {"pack/Ocean", "Океан"},
            {"category/Seed", "Семя"},
            {"category/Sprout", "Росток"},
            {"category/Empty", "Пусто"},
            {"category/Shore", "Берег"}};
}

// Base for tests that need the menus. Constructing it installs just the language table; a test or
// a derived SetUp() has to call Build() before it touches screens, menus or counter, which are
// null until then.
class MenuTest : public BoardFixtures::BoardTest {
protected:
    // The manager is used through static calls and outlives a single test, so it is reset before
    // the table goes in and again in the destructor. Otherwise one test's language would leak into
    // the next.
    MenuTest() {
        LocalizationManager::ResetForTests();
        UseTable(RussianTable(), Language::Russian);
    }
    ~MenuTest() override { LocalizationManager::ResetForTests(); }

    // Delivers the table the way a finished text load would, without reading a file. A test can
    // call it again to change the entries or the language.
    static void UseTable(std::vector<LocalTextData> entries, Language lang) {
        LocalizationManager::ResultLoadTextHandler(
            std::make_shared<LocalizationText>(std::move(entries)), true, lang);
    }

    // Meadow: Seed (3 levels of 3, 4 and 5 letters), Sprout (2 levels), Empty (none);
    // Ocean: Shore (1 level).
    static Tessary::WordDataPack Packs() {
        using namespace ModelFixtures;
        // Built by hand because its levels need different letter counts and it needs a prize.
        // Numbered across the packs, Seed holds game levels 1 to 3, Sprout 4 and 5, and Shore 6,
        // which is the last.
        Tessary::CategoryInfo seed;
        seed.displayName = "Seed";
        seed.coinsAwarded = 25;
        seed.levelFiles = {ListLevel("s1", "abc", {"ab"}), ListLevel("s2", "abcd", {"ab"}),
                           ListLevel("s3", "abcde", {"ab"})};
        // No levelFiles at all: the case for the "no levels" text. It adds nothing to the
        // numbering, so Shore's level follows directly after Sprout's.
        Tessary::CategoryInfo empty;
        empty.displayName = "Empty";
        Tessary::WordDataPack pack;
        pack.packInfos = {Pack("Meadow", {seed, ListCategory("Sprout", "p", 2), empty}),
                          Pack("Ocean", {ListCategory("Shore", "o", 1)})};
        return pack;
    }

    // Screens hang on the root, not on the manager's object. What ties them to the manager is the
    // list that Build() fills.
    Orlune::Screen* AddScreen(const std::string& id) {
        GameObject* go = GameObject::Create(id, root());
        go->transform()->StretchToParent();
        auto* screen = go->AddComponent<Orlune::Screen>();
        screen->id = id;
        return screen;
    }

    static Platform::Text* AddText(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->set_sizeDelta({400, 60});
        return go->AddComponent<Platform::Text>();
    }
    // The mark ends up inactive, so a visible one was switched on by the code under test. Shows()
    // relies on this.
    static GameObject* AddMark(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->set_sizeDelta({40, 40});
        go->AddComponent<Platform::Image>();
        go->SetActive(false);
        return go;
    }
    // Unlike AddText() and AddMark(), this adds to the given object and creates no child, so a
    // whole list entry becomes the button. The image comes first because the button needs it as
    // its target graphic.
    static Platform::Button* AddButton(GameObject* go) {
        go->transform()->set_sizeDelta({200, 100});
        auto* image = go->AddComponent<Platform::Image>();
        auto* button = go->AddComponent<Platform::Button>();
        button->set_targetGraphic(image);
        return button;
    }

    // The whole menu scene, started and past the controller's first frame.
    void Build() {
        // The packs go in before the menus are created, so the game data is there when the
        // controller gets its first frame.
        Make(Packs());
        GameObject* shell = GameObject::Create("shell", root());
        screens = shell->AddComponent<Orlune::ScreenManager>();
        screens->screens = {AddScreen("main"), AddScreen("pack"), AddScreen("level"),
                            AddScreen("game")};
        counter = MakeCounter();
        GameObject* menusGo = GameObject::Create("menus", root());
        // The component exists before its fields are set. That works because no frame runs until
        // RunFrames() at the end, so a new field must be filled above that call.
        menus = menusGo->AddComponent<Orlune::UIController>();
        Orlune::UIController& m = *menus;
        m.gamePointsText = AddText(root(), "points");
        m.playButton = GameObject::Create("play", root());
        m.playButtonText = AddText(m.playButton.get(), "label");
        GameObject* bg = GameObject::Create("background", root());
        m.backgroundImage = bg->AddComponent<Platform::Image>();
        m.packListContainer = GameObject::Create("packs", root());
        m.levelListContainer = GameObject::Create("levels", root());
        m.topBarPackText = AddText(root(), "top_pack");
        m.topBarCategoryText = AddText(root(), "top_category");
        m.topBarLevelText = AddText(root(), "top_level");
        // Answers at once from memory for whatever path is asked, so a background never fails to
        // load here.
        m.hooks.loadBackground = [this](const std::string& path) { return Picture(path); };
        m.mainBackgroundSprite = Picture("main");
        // A template is a function that builds one entry under the parent it receives. It runs
        // anew for another entry, so entries do not share texts or marks.
        m.packItemUI = Platform::Prefab("pack", [](GameObject* parent) {
            GameObject* go = GameObject::Create("pack", parent);
            auto* item = go->AddComponent<Orlune::PackItemUI>();
            item->displayNameText = AddText(go, "name");
            // Category entries go into this child, which places them two levels or more below
            // packListContainer. Categories() therefore searches the whole subtree.
            item->categoryListContainer = GameObject::Create("categories", go);
            return go;
        });
        m.categoryItemUI = Platform::Prefab("category", [](GameObject* parent) {
            GameObject* go = GameObject::Create("category", parent);
            auto* item = go->AddComponent<Orlune::CategoryItemUI>();
            AddButton(go);
            item->categoryNameText = AddText(go, "name");
            item->numberOfLevelsText = AddText(go, "range");
            item->playIcon = AddMark(go, "play");
            item->lockedIcon = AddMark(go, "locked");
            item->completedIcon = AddMark(go, "completed");
            return go;
        });
        m.levelItemUI = Platform::Prefab("level", [](GameObject* parent) {
            GameObject* go = GameObject::Create("level", parent);
            auto* item = go->AddComponent<Orlune::LevelItemUI>();
            AddButton(go);
            item->displayNameText = AddText(go, "number");
            item->lockedIndicator = AddMark(go, "locked");
            item->completedIndicator = AddMark(go, "completed");
            GameObject* ring = GameObject::Create("preview", go);
            ring->transform()->set_anchoredPosition({5, -7});
            auto* preview = ring->AddComponent<Orlune::LevelPreviewText>();
            // The radius of 50 and the font size of 20 appear in neither row of
            // letterPreviewSettings, so a test can tell an applied setting from the starting
            // value.
            preview->radius = 50;
            preview->set_fontSize(20);
            item->levelPreview = preview;
            item->letterPreviewSettings = {{3, 30, 33, 3}, {5, 55, 25, 12}};
            // Must equal pulse->id below, since the id is what links the entry to its animation.
            item->currentLevelAnimationId = "next";
            auto* pulse = go->AddComponent<Orlune::UIAnimation>();
            pulse->id = "next";
            pulse->type = Orlune::UIAnimation::Type::ScaleX;
            pulse->fromValue = 1;
            pulse->toValue = 1.2f;
            pulse->duration = 1;
            pulse->loopType = Orlune::UIAnimation::LoopType::Reverse;
            return go;
        });
        engine().RunFrames(3);
    }

    // Keeps one sprite per path, so asking twice gives the same pointer and tests can compare
    // pictures by address. operator[] inserts a null entry for a new path, which is filled before
    // it is returned.
    std::shared_ptr<const Platform::Sprite> Picture(const std::string& path) {
        auto& sprite = pictures[path];
        if (!sprite) sprite = Platform::Sprite::Create(path, {4, 4});
        return sprite;
    }

    // Lists the entries a player would see. Testing activeInHierarchy() also drops entries that
    // are active themselves but sit under an inactive parent, such as spare ones in a hidden pool
    // container.
    template <class Item>
    std::vector<Item*> Shown(GameObject* list) {
        std::vector<Item*> out;
        for (Item* item : list->GetComponentsInChildren<Item>())
            if (item->gameObject()->activeInHierarchy()) out.push_back(item);
        return out;
    }
    std::vector<Orlune::CategoryItemUI*> Categories() {
        return Shown<Orlune::CategoryItemUI>(menus->packListContainer.get());
    }
    std::vector<Orlune::LevelItemUI*> Levels() {
        return Shown<Orlune::LevelItemUI>(menus->levelListContainer.get());
    }
    // Reads the object's own flag and ignores its parents; an unset reference counts as not shown.
    static bool Shows(const Platform::Ref<GameObject>& go) { return go && go->activeSelf(); }
    // The reference must be set, as it is followed without a check.
    static std::string TextOf(const Platform::Ref<Platform::Text>& t) { return t->text(); }

    Orlune::ScreenManager* screens = nullptr;
    Orlune::UIController* menus = nullptr;
    Tessary::CoinController* counter = nullptr;
    // Filled by Picture() and kept for the length of one test, as the fixture is built anew for
    // the next.
    std::map<std::string, std::shared_ptr<const Platform::Sprite>> pictures;
};

}  // namespace MenuFixtures
