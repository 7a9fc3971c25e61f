// MenuScreens.cpp: the home, pack and level screens, their entry templates and the menu
// controller's references.
//
// Index: entry templates, screens, top bar names.
#include "game/scenes/MenuScreens.h"

#include <string>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/ShellElements.h"
#include "game/scenes/ShellScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "puzzle/model/LevelData.h"
#include "shell/LevelPreviewText.h"
#include "shell/MenuListItems.h"
#include "shell/UIAnimation.h"
#include "shell/UIController.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Text;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

namespace {

// --- Entry templates ---

// A text laid out from the entry's left side, `y` above its middle.
Text* AddLeftText(GameObject* parent, const char* name, float y, float height, int size,
                  Color color, bool bold) {
    GameObject* go = Node(name, parent);
    // Leaves room at the right for an icon with an inset on both sides. If the entry were 400 wide
    // with a text inset of 20, an icon of 60 and an icon inset of 10, the text would be 300 wide
    // and centred at -200 + 20 + 150 = -30. It would then end at 120, just short of the icon,
    // which starts at 130.
    const float width = L::kCategorySize.x - L::kCategoryTextInset - L::kCategoryIconSize -
                        2 * L::kCategoryIconInset;
    PlaceInParent(go, {-L::kCategorySize.x / 2 + L::kCategoryTextInset + width / 2, y},
                  {width, height});
    Text* t = AddText(go, "", size, color, bold, Platform::TextAnchor::MiddleLeft);
    FitText(t);
    return t;
}

GameObject* AddIcon(GameObject* parent, const char* name, const GameSprites::SpritePtr& sprite,
                    Vector2 offset, float size) {
    GameObject* go = Node(name, parent);
    PlaceInParent(go, offset, {size, size});
    AddImage(go, sprite, Color::white());
    // Starts switched off, so a fresh entry shows none of its state icons until the item turns one
    // on.
    go->SetActive(false);
    return go;
}

Platform::Prefab CategoryItemTemplate(const GameSprites& sprites) {
    // The sprites are captured by value because the prefab is stored in the menu controller and
    // builds entries long after this function has returned.
    return Platform::Prefab("category", [sprites](GameObject* parent) {
        GameObject* go = Node("category", parent);
        // The inner offsets below are worked out from kCategorySize. The grid in PackItemTemplate
        // uses the same constant for its cells, and the two must stay equal or the texts and icons
        // would sit off their places.
        PlaceInParent(go, {}, L::kCategorySize);
        Platform::Image* face = AddImage(go, sprites.rounded, Color::white(), true, true);
        auto* button = go->AddComponent<Platform::Button>();
        button->set_targetGraphic(face);
        AddClickSound(button);
        auto* item = go->AddComponent<Orlune::CategoryItemUI>();
        item->uiButton = button;
        // Only the face is listed for colouring; the white texts and icons are left out of it.
        item->coloredGraphics = {Platform::Ref<Platform::Graphic>(face)};
        // The two lines are set to clear each other. The name, 60 high at 18, reaches from 48 down
        // to -12, and the range, 40 high at -34, reaches from -14 to -54. A change to either
        // height or offset has to keep that gap.
        item->categoryNameText =
            AddLeftText(go, "name", 18, 60, L::kCategoryTextSize, Color::white(), true);
        item->numberOfLevelsText =
            AddLeftText(go, "range", -34, 40, L::kCategoryRangeTextSize, Color::white(), false);
        // One position, near the right edge, serves all three icons, so no more than one of them
        // should be active at a time.
        const Vector2 icon{
            L::kCategorySize.x / 2 - L::kCategoryIconInset - L::kCategoryIconSize / 2, 0};
        item->playIcon = AddIcon(go, "play", sprites.play, icon, L::kCategoryIconSize);
        item->lockedIcon = AddIcon(go, "locked", sprites.lock, icon, L::kCategoryIconSize);
        item->completedIcon = AddIcon(go, "completed", sprites.tick, icon, L::kCategoryIconSize);
        return go;
    });
}

// Builds a pack's heading with an empty grid under it. The categories are separate entries from
// CategoryItemTemplate that go into categoryListContainer.
Platform::Prefab PackItemTemplate() {
    return Platform::Prefab("pack", [](GameObject* parent) {
        GameObject* go = Node("pack", parent);
        PlaceInParent(go, {}, L::kPackItemSize);
        auto* item = go->AddComponent<Orlune::PackItemUI>();
        GameObject* name = Node("name", go);
        // Offsets count from the entry's middle, so half the entry's height less half the name's
        // puts the name flush with the top edge.
        PlaceInParent(name, {0, L::kPackItemSize.y / 2 - L::kPackNameHeight / 2},
                      {L::kPackItemSize.x, L::kPackNameHeight});
        item->displayNameText = AddText(name, "", L::kPackNameTextSize, MenuLook::kTitle);
        FitText(item->displayNameText.get());
        GameObject* list = Node("categories", go);
        // The grid takes everything below kCategoryGridTop. With an entry 500 high and a grid top
        // of 100, it is 400 high and centred at 250 - 100 - 200 = -50, which brings it exactly to
        // the bottom edge at -250.
        const float height = L::kPackItemSize.y - L::kCategoryGridTop;
        PlaceInParent(list, {0, L::kPackItemSize.y / 2 - L::kCategoryGridTop - height / 2},
                      {L::kPackItemSize.x, height});
        auto* grid = list->AddComponent<Platform::GridLayoutGroup>();
        grid->set_cellSize(L::kCategorySize);
        grid->set_spacing(L::kCategorySpacing);
        // Categories beyond kCategoryColumns wrap to another row. The entry's height is a constant
        // and does not follow the number of rows, so kPackItemSize must leave room for the fullest
        // pack.
        grid->set_constraint(Platform::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->set_constraintCount(L::kCategoryColumns);
        grid->set_childAlignment(Platform::TextAnchor::UpperCenter);
        item->categoryListContainer = list;
        return go;
    });
}

// The next level's breathing: its scale up and back, in both directions.
void AddPulse(GameObject* go, Orlune::UIAnimation::Type type) {
    auto* a = go->AddComponent<Orlune::UIAnimation>();
    // The animations for both axes share this id, so they can be addressed as one pulse.
    a->id = MenuSettings::kCurrentLevelAnimationId;
    a->type = type;
    a->fromValue = 1;
    a->toValue = L::kCurrentLevelPulseScale;
    a->duration = L::kCurrentLevelPulseDuration;
    a->loopType = Orlune::UIAnimation::LoopType::Reverse;
    a->style = Orlune::UIAnimation::Style::EaseOut;
}

Platform::Prefab LevelItemTemplate(const GameSprites& sprites) {
    // As with the category entry, the builder keeps its own copy of the sprites, since it runs
    // after LevelItemTemplate has returned.
    return Platform::Prefab("level", [sprites](GameObject* parent) {
        GameObject* go = Node("level", parent);
        PlaceInParent(go, {}, L::kLevelCellSize);
        // Drawn whole, not nine-sliced: the next level's entry breathes, and a sliced face
        // shows its seams at the scales in between.
        Platform::Image* face = AddImage(go, sprites.cell, Color::white(), false, true);
        auto* button = go->AddComponent<Platform::Button>();
        button->set_targetGraphic(face);
        AddClickSound(button);
        auto* item = go->AddComponent<Orlune::LevelItemUI>();
        item->uiButton = button;
        item->coloredGraphics = {Platform::Ref<Platform::Graphic>(face)};
        // Has to be the same id that AddPulse gives its animations, as it is the item's only link
        // to them here.
        item->currentLevelAnimationId = MenuSettings::kCurrentLevelAnimationId;
        // One animation drives one axis. Both use the same values and duration, so the cell keeps
        // its proportions as it grows and shrinks.
        AddPulse(go, Orlune::UIAnimation::Type::ScaleX);
        AddPulse(go, Orlune::UIAnimation::Type::ScaleY);

        GameObject* number = Node("number", go);
        // The number and the preview ring both fill the cell and so share its centre, with the
        // letters standing around the number.
        Fill(number);
        item->displayNameText = AddText(number, "", L::kLevelNumberTextSize, Color::white());
        GameObject* preview = Node("preview", go);
        Fill(preview);
        auto* ring = preview->AddComponent<Orlune::LevelPreviewText>();
        ring->set_fontSize(L::kPreviewTextSize);
        ring->set_fontStyle(Platform::FontStyle::Bold);
        ring->set_color(Color{1, 1, 1, 0.85f});
        ring->set_alignment(Platform::TextAnchor::MiddleCenter);
        // The letters are spread out around the centre, so the text must neither wrap nor be cut
        // at its box.
        ring->set_horizontalOverflow(Platform::HorizontalWrapMode::Overflow);
        ring->set_verticalOverflow(Platform::VerticalWrapMode::Overflow);
        // The ring covers the whole cell. Keeping it out of hit tests leaves taps to the face,
        // which is the button's own graphic.
        ring->set_raycastTarget(false);
        ring->radius = L::kPreviewRadius;
        item->levelPreview = ring;
        // Gives the item a radius and font size per letter count, so the ring can be adapted to
        // short and long letter sets. The values set on the ring above are its starting ones.
        for (const auto& s : L::kPreviewSizes)
            item->letterPreviewSettings.push_back({s.letterCount, s.radius, s.fontSize, 0});
        // The ring shows the level's letters once it is open to play.
        item->previewTextFor = [](Tessary::LevelData& level, bool locked) {
            return locked ? std::string() : Platform::Culture::ToUpper(level.Letters());
        };

        // Placed with no offset, so the padlock takes the middle of the cell, where the number
        // also stands.
        item->lockedIndicator = AddIcon(go, "locked", sprites.lock, {}, L::kLevelLockSize);
        // Half the badge plus a margin of 10. For a badge of 40 in a cell of 200, the inset is 30
        // and the centre lies at (70, -70), so the tick ends at 90, which is 10 short of the right
        // and bottom edges.
        const float inset = L::kLevelBadgeSize / 2 + 10;
        item->completedIndicator =
            AddIcon(go, "completed", sprites.tick,
                    {L::kLevelCellSize.x / 2 - inset, -L::kLevelCellSize.y / 2 + inset},
                    L::kLevelBadgeSize);
        return go;
    });
}

// The centre is measured from the parent's top left corner, unlike the offsets in the entry
// templates, which count from the parent's middle. The two kinds of coordinates cannot be swapped.
Platform::Text* AddCentredText(GameObject* parent, const char* name, Vector2 center, Vector2 size,
                               const std::string& text, int textSize, Color color,
                               bool bold = true) {
    GameObject* go = Node(name, parent);
    Place(go, center, size, Anchor::kTopLeft);
    Text* t = AddText(go, text, textSize, color, bold);
    FitText(t);
    return t;
}

}  // namespace

// --- Screens ---

MenuScreens BuildMenuScreens(GameObject* canvas, const GameSprites& sprites,
                             Orlune::UIController* menus) {
    MenuScreens m;
    // Created before the three screens so that it lies behind them on the canvas. It has no sprite
    // yet and shows the plain fallback colour until a picture is set.
    GameObject* background = Node("MenuBackground", canvas);
    Fill(background);
    // A raycast target: a tap on an empty part of a menu stops here, not on the game below.
    menus->backgroundImage = AddImage(background, nullptr, Look::kFallbackBackground, false, true);
    background->AddComponent<Platform::ScreenCover>();  // the whole display, cropped to the picture

    GameObject* main = Node(MenuSettings::kHomeScreenId, canvas);
    Fill(main);
    m.main = MakeScreen(main, MenuSettings::kHomeScreenId);
    const TitleTexts title = AddTitle(main, "WORDWHEEL", L::kTitleCenter, L::kTitleTextSize);
    // The title is drawn as two texts, and both need the same key. With only one of them keyed,
    // the shadow would spell another word than the title after a change of language.
    KeyText(title.title, "menu/title");
    KeyText(title.shadow, "menu/title");
    KeyText(
        AddCentredText(main, "tagline", L::kTaglineCenter, {1000, 80}, "Spell words on the wheel",
                       L::kTaglineTextSize, MenuLook::kTitle, false),
        "menu/tagline");
    KeyText(AddCentredText(main, "points_caption", L::kPointsCaptionCenter, {600, 60}, "POINTS",
                           L::kPointsCaptionTextSize, MenuLook::kTitle, false),
            "menu/points");
    // No key here, unlike the caption: this is a number that the menu controller replaces, and "0"
    // is only its first content. The level text under the play button likewise starts empty.
    menus->gamePointsText = AddCentredText(main, "points", L::kPointsCenter, {600, 100}, "0",
                                           L::kPointsTextSize, MenuLook::kTitle);
    // The play, levels and settings buttons are handed back in the result with no action attached
    // here, so the caller has to connect what they do.
    m.play = AddPillButton(main, sprites, "Play", L::kPlayCenter, L::kPlaySize, Anchor::kCenter,
                           "PLAY", L::kPlayTextSize, Look::kSurface, Look::kInk);
    KeyLabel(m.play, "menu/play");
    menus->playButton = m.play->gameObject();
    menus->playButtonText = AddCentredText(main, "play_level", L::kPlayLevelCenter, {600, 70}, "",
                                           L::kPlayLevelTextSize, MenuLook::kTitle);
    m.levels =
        AddPillButton(main, sprites, "Levels", L::kLevelsCenter, L::kLevelsSize, Anchor::kCenter,
                      "LEVELS", L::kButtonTextSize, Look::kSurface, Look::kInk);
    KeyLabel(m.levels, "menu/levels");
    m.settings = AddIconButton(main, sprites, "Settings", L::kMainSettingsCenter, Anchor::kTopRight,
                               sprites.gear);
    // The settings button goes to two holders: the returned struct for the caller, and the menu
    // controller as its top bar button.
    menus->topBarSettingsButton = m.settings->gameObject();

    GameObject* pack = Node(MenuSettings::kPackScreenId, canvas);
    Fill(pack);
    m.pack = MakeScreen(pack, MenuSettings::kPackScreenId);
    const TitleTexts packTitle =
        AddTitle(pack, "PACKS", L::kScreenTitleCenter, L::kScreenTitleTextSize);
    KeyText(packTitle.title, "menu/packs");
    KeyText(packTitle.shadow, "menu/packs");
    GameObject* packList = Node("list", pack);
    Fill(packList);
    // Moves only the top edge down, to leave room for the title; the other three edges stay on the
    // screen's. With a kPackListTop of 300, the list would begin 300 below the top.
    packList->transform()->set_offsetMax({0, -L::kPackListTop});
    auto* column = packList->AddComponent<Platform::VerticalLayoutGroup>();
    column->set_spacing(L::kPackSpacing);
    column->set_childAlignment(Platform::TextAnchor::UpperCenter);
    // The column only positions the entries. With size control and expansion off, each pack keeps
    // the kPackItemSize its template gave it, and spare height stays at the bottom instead of
    // being spread between packs.
    column->set_childControlWidth(false);
    column->set_childControlHeight(false);
    column->set_childForceExpandWidth(false);
    column->set_childForceExpandHeight(false);
    menus->packListContainer = packList;

    GameObject* level = Node(MenuSettings::kLevelScreenId, canvas);
    Fill(level);
    m.level = MakeScreen(level, MenuSettings::kLevelScreenId);
    GameObject* grid = Node("grid", level);
    Fill(grid);
    // The same trick as for the pack list: only the top edge comes down, clear of the top bar
    // area.
    grid->transform()->set_offsetMax({0, -L::kLevelGridTop});
    auto* cells = grid->AddComponent<Platform::GridLayoutGroup>();
    // Must match the size LevelItemTemplate builds with, because the badge's corner position is
    // worked out from that constant.
    cells->set_cellSize(L::kLevelCellSize);
    cells->set_spacing(L::kLevelCellSpacing);
    cells->set_constraint(Platform::GridLayoutGroup::Constraint::FixedColumnCount);
    cells->set_constraintCount(L::kLevelColumns);
    cells->set_childAlignment(Platform::TextAnchor::UpperCenter);
    menus->levelListContainer = grid;

    // Nothing is built from these yet. Each prefab holds a function that makes one entry when the
    // menu controller asks for it, to go into the containers set above.
    menus->packItemUI = PackItemTemplate();
    menus->categoryItemUI = CategoryItemTemplate(sprites);
    menus->levelItemUI = LevelItemTemplate(sprites);
    menus->topBarAnimDuration = MenuFeel::kBackArrowFade;
    menus->backgroundFadeDuration = MenuFeel::kBackgroundFade;
    return m;
}

// --- Top bar names ---

void BuildTopBarNames(GameObject* topBar, Orlune::UIController* menus) {
    // Both names share one box size and differ only in node name, position and font size. They
    // start with empty text, which the menu controller fills in through the pointers stored below.
    const auto name = [topBar](const char* id, Vector2 center, int size) {
        Text* t =
            AddCentredText(topBar, id, center, L::kTopBarTextSize, "", size, MenuLook::kTitle);
        // Hidden until the level screen fades it in.
        t->gameObject()->AddComponent<Platform::CanvasGroup>()->set_alpha(0);
        return t;
    };
    menus->topBarPackText = name("pack_name", L::kTopBarPackCenter, L::kTopBarPackTextSize);
    menus->topBarCategoryText =
        name("category_name", L::kTopBarCategoryCenter, L::kTopBarCategoryTextSize);
}

}  // namespace Wordwheel::Scenes
