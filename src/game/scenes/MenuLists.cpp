// MenuLists.cpp: the play button's level, the pack list and the level grid.
#include "game/scenes/MenuLists.h"

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "shell/ScreenManager.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
namespace L = MenuLayout;

namespace {

// A null parent, a missing child and a child without a Text all end in null, so callers need to
// test only the result.
Platform::Text* TextIn(GameObject* go, const char* child) {
    GameObject* c = go ? go->FindChild(child) : nullptr;
    return c ? c->GetComponent<Platform::Text>() : nullptr;
}
Platform::Image* ImageIn(GameObject* go, const char* child) {
    GameObject* c = go ? go->FindChild(child) : nullptr;
    return c ? c->GetComponent<Platform::Image>() : nullptr;
}

}  // namespace

// Sets things up in dependency order: the pool first, then the pack buttons that RefreshPacks
// walks, then the screen listener, and last the home texts, which are filled directly rather than
// waiting for the home screen to be shown.
void MenuLists::Start() {
    // A pool that already has a parent is kept. Without a template or a grid the pool stays as
    // constructed, and FillLevels skips each cell for which it gets no object.
    if (!levelPool_.parent() && levelTemplate && levelGrid) {
        GameObject* container =
            Orlune::ObjectPool::CreatePoolContainer(levelGrid.get(), "pool_container");
        levelPool_ = Orlune::ObjectPool(levelTemplate, 0, container);
    }
    BuildPackList();
    // OnDisable does not remove this listener, so it carries a Ref and tests it on each call
    // instead of relying on a bare this.
    const Platform::Ref<MenuLists> self(this);
    if (Orlune::ScreenManager* manager = screens.get())
        manager->OnShowingScreen.AddListener([self](const std::string& id) {
            if (self) self->Refresh(id);
        });
    RefreshHome();
}

void MenuLists::OnEnable() {
    Kelda::Localization::LocalizationManager::OnLanguageLoaded() +=
        Kelda::Delegate<void(Kelda::Localization::Language)>::Bind(this, &MenuLists::OnLanguage);
}

// The removal must bind the same object and method as the += in OnEnable, or the subscription
// would not match and would stay in place.
void MenuLists::OnDisable() {
    Kelda::Localization::LocalizationManager::OnLanguageLoaded() -=
        Kelda::Delegate<void(Kelda::Localization::Language)>::Bind(this, &MenuLists::OnLanguage);
}

void MenuLists::OnLanguage(Kelda::Localization::Language) {
    // The texts made of a word and a number or two names; the fixed ones refresh themselves.
    RefreshHome();
    // Both indices are -1 until a category is chosen, so there is no title to rebuild before that.
    // Afterwards they can index the catalogue directly, because ShowCategory checked them against
    // it before storing them.
    if (Platform::Text* t = levelTitle.get(); t && packIndex_ >= 0 && categoryIndex_ >= 0) {
        Tessary::GameController* gc = controller.get();
        if (!gc) return;
        const Tessary::PackInfo& pack = gc->PackInfos()[packIndex_];
        t->set_text(PackName(pack.packName) + " - " +
                    CategoryName(pack.categoryInfos[categoryIndex_].displayName));
    }
}

// The level is started first and the game screen follows only on success. If there is no level to
// start, the player stays on the current screen.
void MenuLists::Play() {
    GameScreen* game = gameScreen.get();
    if (!game || !game->StartPlayersLevel()) return;
    if (Orlune::ScreenManager* manager = screens.get()) manager->Show(MenuSettings::kGameScreenId);
}

// The one place that sets packIndex_ and categoryIndex_. Every check comes before the assignments,
// so a bad index or a locked category leaves the earlier choice whole, and the pair is either both
// -1 or names an existing category. The other methods rely on this when they index without
// checking.
void MenuLists::ShowCategory(int32_t packIndex, int32_t categoryIndex) {
    Tessary::GameController* gc = controller.get();
    if (!gc) return;
    auto& packs = gc->PackInfos();
    if (packIndex < 0 || static_cast<size_t>(packIndex) >= packs.size()) return;
    auto& categories = packs[packIndex].categoryInfos;
    if (categoryIndex < 0 || static_cast<size_t>(categoryIndex) >= categories.size()) return;
    if (gc->IsCategoryLocked(categories[categoryIndex])) return;
    packIndex_ = packIndex;
    categoryIndex_ = categoryIndex;
    // The indices must be stored by now, since FillLevels reads them. If the level screen is
    // already up the grid is refilled in place; otherwise Show raises the event that Start listens
    // to, and Refresh does the filling.
    if (Orlune::ScreenManager* manager = screens.get()) {
        if (manager->CurrentScreenId() == MenuSettings::kLevelScreenId)
            FillLevels();
        else
            manager->Show(MenuSettings::kLevelScreenId);
    }
}

// levelIndex is the zero-based position within the chosen category, not the GameLevelNumber
// written on the button.
void MenuLists::PlayLevel(int32_t levelIndex) {
    Tessary::GameController* gc = controller.get();
    if (!gc || packIndex_ < 0 || categoryIndex_ < 0) return;
    Tessary::PackInfo& pack = gc->PackInfos()[packIndex_];
    Tessary::CategoryInfo& category = pack.categoryInfos[categoryIndex_];
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= category.LevelDatas.size()) return;
    // FillLevels greys a locked button but leaves its click connected, so this test is what stops
    // a locked level from starting.
    if (gc->IsLevelLocked(category.LevelDatas[levelIndex])) return;
    gc->StartLevel(pack, category, levelIndex, MenuSettings::kLevelScreenId);
    if (Orlune::ScreenManager* manager = screens.get()) manager->Show(MenuSettings::kGameScreenId);
}

void MenuLists::Refresh(const std::string& screenId) {
    if (screenId == MenuSettings::kHomeScreenId) RefreshHome();
    if (screenId == MenuSettings::kPackScreenId) RefreshPacks();
    if (screenId == MenuSettings::kLevelScreenId) FillLevels();
}

// Runs at Start, on each show of the home screen and on a language change. Level 0 means there is
// no level to offer: the label is emptied and the backgrounds are left as they are.
void MenuLists::RefreshHome() {
    GameScreen* game = gameScreen.get();
    Tessary::GameController* gc = controller.get();
    const int32_t level = game ? game->PlayersLevel() : 0;
    if (Platform::Text* t = playLevelText.get()) t->set_text(level > 0 ? LevelLabel(level) : "");
    // The menus wear the picture of the pack the player is in.
    if (!gc || level == 0) return;
    Tessary::LevelLocation at = gc->catalogue().FindLevelByNumber(level);
    // The path shown last is compared first, so the picture is loaded only when the player moves
    // to a pack with a different one, not on every visit to the home screen.
    if (!at || !at.pack || at.pack->background == shownBackground_) return;
    shownBackground_ = at.pack->background;
    auto sprite = LoadContentSprite(shownBackground_);
    for (const auto& ref : menuBackgrounds) {
        if (Platform::Image* image = ref.get()) {
            // White leaves the picture in its own colours. When loading gives no sprite, the
            // pack's colour stands in for it.
            if (sprite) image->set_sprite(sprite);
            image->set_color(sprite ? Color::white() : at.pack->color);
        }
    }
}

// Creates the parts that do not change: names, positions and clicks. Colours, counts and padlocks
// are left to RefreshPacks. Each call adds a full new set of entries, so it must run only once.
void MenuLists::BuildPackList() {
    Tessary::GameController* gc = controller.get();
    GameObject* list = packList.get();
    if (!gc || !list || !categoryTemplate || !packNameTemplate) return;
    auto& packs = gc->PackInfos();
    const Platform::Ref<MenuLists> self(this);
    for (size_t p = 0; p < packs.size(); ++p) {
        const float top = L::kPackListTop + p * L::kPackBlockHeight;
        GameObject* name = packNameTemplate.Instantiate(list);
        Build::Place(name, {540, top + L::kPackNameHeight / 2}, {1000, L::kPackNameHeight},
                     Build::Anchor::kTopLeft);
        LocalizeText(name, TextKeys::kPackPrefix + packs[p].packName, true);
        const auto& categories = packs[p].categoryInfos;
        // n buttons have n - 1 gaps: three categories take three widths and two gaps. The empty
        // case is separate because size() is unsigned, and 0 - 1 would wrap to a huge number.
        const float rowWidth =
            categories.size() * L::kCategorySize.x +
            (categories.empty() ? 0 : (categories.size() - 1) * L::kCategorySpacing);
        for (size_t c = 0; c < categories.size(); ++c) {
            GameObject* go = categoryTemplate.Instantiate(list);
            go->set_name("category_" + std::to_string(p) + "_" + std::to_string(c));
            // Centres the row on x = 540. With three buttons of width w and gap s, the row is 3w +
            // 2s wide, so the middle one (c = 1) lands at 540 - (1.5w + s) + 0.5w + (w + s) = 540.
            const float x = 540 - rowWidth / 2 + L::kCategorySize.x / 2 +
                            c * (L::kCategorySize.x + L::kCategorySpacing);
            Build::Place(go, {x, top + L::kCategoryTop + L::kCategorySize.y / 2}, L::kCategorySize,
                         Build::Anchor::kTopLeft);
            if (GameObject* label = go->FindChild("label"))
                LocalizeText(label, TextKeys::kCategoryPrefix + categories[c].displayName, true);
            // Copied into the click handler by value, as the loop counters are gone by the time a
            // button is pressed.
            const int32_t pi = static_cast<int32_t>(p), ci = static_cast<int32_t>(c);
            if (auto* button = go->GetComponent<Platform::Button>())
                button->onClick().AddListener([self, pi, ci] {
                    if (self) self->ShowCategory(pi, ci);
                });
            // Keeps each button with its catalogue position, so that RefreshPacks can update it
            // without searching the list by name.
            categoryButtons_.push_back({pi, ci, go});
        }
    }
}

// Reads locks and completion afresh on every show of the pack screen, since playing a level can
// change both between two visits.
void MenuLists::RefreshPacks() {
    Tessary::GameController* gc = controller.get();
    if (!gc) return;
    auto& packs = gc->PackInfos();
    for (const CategoryButton& b : categoryButtons_) {
        GameObject* go = b.go.get();
        if (!go || static_cast<size_t>(b.pack) >= packs.size()) continue;
        const Tessary::PackInfo& pack = packs[b.pack];
        const Tessary::CategoryInfo& category = pack.categoryInfos[b.category];
        const bool locked = gc->IsCategoryLocked(category);
        // Counted over the whole category: 3 completed levels out of 20 give "3/20".
        int done = 0;
        for (const auto& level : category.LevelDatas)
            if (gc->IsLevelCompleted(level)) ++done;
        if (auto* face = go->GetComponent<Platform::Image>())
            face->set_color(locked ? MenuLook::kLocked : pack.color);
        if (Platform::Text* t = TextIn(go, "count"))
            t->set_text(std::to_string(done) + "/" + std::to_string(category.LevelDatas.size()));
        if (Platform::Image* badge = ImageIn(go, "badge")) {
            badge->set_sprite(lockSprite);
            badge->gameObject()->SetActive(locked);
        }
    }
}

// Does nothing until ShowCategory has made a choice. After that it lays the whole grid out again,
// so lock and completion changes made by playing appear on the next show.
void MenuLists::FillLevels() {
    Tessary::GameController* gc = controller.get();
    GameObject* grid = levelGrid.get();
    if (!gc || !grid || packIndex_ < 0 || categoryIndex_ < 0) return;
    const Tessary::PackInfo& pack = gc->PackInfos()[packIndex_];
    const Tessary::CategoryInfo& category = pack.categoryInfos[categoryIndex_];
    if (Platform::Text* t = levelTitle.get())
        t->set_text(PackName(pack.packName) + " - " + CategoryName(category.displayName));
    // Must come before the first GetObject. If 12 levels follow a category of 20, the 8 buttons
    // left over stay in the pool instead of showing stale levels.
    levelPool_.ReturnAllObjectsToPool();
    const Platform::Ref<MenuLists> self(this);
    const float gridWidth =
        L::kLevelColumns * L::kLevelCellSize.x + (L::kLevelColumns - 1) * L::kLevelCellSpacing.x;
    for (size_t i = 0; i < category.LevelDatas.size(); ++i) {
        const Tessary::LevelData& level = category.LevelDatas[i];
        GameObject* go = levelPool_.GetObject(grid);
        // A missing object costs only its own cell: the position comes from i, so the later
        // buttons keep their places.
        if (!go) continue;
        go->set_name("level_" + std::to_string(level.GameLevelNumber));
        // Fills row by row. With 5 columns, for example, i = 7 goes to column 2 of row 1, both
        // counted from zero.
        const int col = static_cast<int>(i) % L::kLevelColumns;
        const int row = static_cast<int>(i) / L::kLevelColumns;
        const Vector2 center{540 - gridWidth / 2 + L::kLevelCellSize.x / 2 +
                                 col * (L::kLevelCellSize.x + L::kLevelCellSpacing.x),
                             L::kLevelGridTop + L::kLevelCellSize.y / 2 +
                                 row * (L::kLevelCellSize.y + L::kLevelCellSpacing.y)};
        Build::Place(go, center, L::kLevelCellSize, Build::Anchor::kTopLeft);
        const bool locked = gc->IsLevelLocked(level);
        const bool completed = gc->IsLevelCompleted(level);
        // Locked is tested first and wins over completed. A level that is open but not finished
        // gets a white face.
        if (auto* face = go->GetComponent<Platform::Image>())
            face->set_color(locked ? MenuLook::kLocked : completed ? pack.color : Color::white());
        if (Platform::Text* t = TextIn(go, "label")) {
            t->set_text(std::to_string(level.GameLevelNumber));
            // The opposite of the face: white on the grey or pack-coloured face, the pack's colour
            // on the white one, so the number stays readable in all three states.
            t->set_color(completed || locked ? Color::white() : pack.color);
        }
        if (Platform::Image* badge = ImageIn(go, "badge")) {
            // An open, unfinished level is given the tick as well, but its badge is switched off
            // two lines down. All three settings are written each time because a pooled button
            // still carries those of its last level.
            badge->set_sprite(locked ? lockSprite : tickSprite);
            badge->set_color(locked ? Color::white() : pack.color);
            badge->gameObject()->SetActive(locked || completed);
        }
        if (auto* button = go->GetComponent<Platform::Button>()) {
            // A pooled button served another level before: only this one's click stays.
            button->onClick().RemoveAllListeners();
            // Only the position is stored; PlayLevel looks it up in whatever category is chosen at
            // the time of the click. The grid therefore has to be refilled whenever the choice
            // changes.
            const int32_t index = static_cast<int32_t>(i);
            button->onClick().AddListener([self, index] {
                if (self) self->PlayLevel(index);
            });
        }
    }
}

}  // namespace Wordwheel::Scenes
