// GameScene.cpp: building "Main_Grid": the canvas and its parts, the templates of letters,
// cells and coins, the save manager and the game controller, and the wiring between them.
//
// Index: templates, the top bar, the board, the strip, the wheel, the buttons, the controller
// and its hooks, the scene.
#include "game/scenes/GameScene.h"

#include "game/scenes/GameAds.h"
#include "game/scenes/GameFortune.h"
#include "game/scenes/GameRewards.h"
#include "shell/PopupManager.h"
#include "shell/RewardAdButton.h"
#include "shell/RewardAdGrantedPopup.h"
#include "shell/ScreenManager.h"

#include <string>

#include "framework/localization/InitLocalization.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "game/scenes/GameOffers.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTutorial.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/ShellScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "puzzle/model/PackDescription.h"
#include "puzzle/view/CoinController.h"
#include "puzzle/view/ExtraWords.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/SelectedLetters.h"
#include "puzzle/view/UILine.h"
#include "puzzle/view/WordBoardCell.h"
#include "puzzle/view/WordBoardGrid.h"
#include "puzzle/view/WordBoardList.h"
#include "shell/SaveManager.h"
#include "shell/Screen.h"
#include "shell/SoundManager.h"
#include "shell/UIController.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Platform::Text;
using Platform::Vector2;
using namespace Build;

namespace {

// What the builders hand on to the wiring.
struct Parts {
    // The parts are held as Refs because the hooks and listeners keep copies long after the build
    // is over. Whoever uses one tests it first, so a part that is not there means that its action
    // is skipped.
    Ref<Tessary::WordBoardGrid> grid;
    Ref<Tessary::WordBoardList> list;
    Ref<Tessary::SelectedLetters> strip;
    Ref<Tessary::LetterWheel> wheel;
    Ref<Tessary::ExtraWords> extraWords;
    Ref<Tessary::CoinController> coins;
    Ref<Platform::Button> shuffle, hint, targetHint, multiHint;
    Ref<Text> hintPrice, targetHintPrice, multiHintPrice;
};

// A soft shadow laid under the element that follows it (created first, so drawn first).
void AddShadow(GameObject* parent, const GameSprites::SpritePtr& sprite, Vector2 center,
               Vector2 size, Vector2 anchor, float grow, float drop, bool sliced) {
    // Place counts y downwards, so adding `drop` moves the shadow down. `grow` is the total added
    // to each dimension: with a grow of 20 the shadow shows 10 units past each side.
    GameObject* go = Node("shadow", parent);
    Place(go, {center.x, center.y + drop}, {size.x + grow, size.y + grow}, anchor);
    AddImage(go, sprite, Look::kShadow, sliced);
}

// --- Templates ---

Platform::Prefab LetterTemplate(const GameSprites& sprites) {
    // The factory captures the sprites by value. It runs whenever a letter is made, long after the
    // scene builder's local GameSprites is gone, so a reference would dangle. The cell and coin
    // templates follow the same rule.
    return Platform::Prefab("letter", [sprites](GameObject* parent) {
        GameObject* go = Node("letter", parent);
        PlaceInParent(go, {}, {Look::kLetterSize, Look::kLetterSize});
        auto* letter = go->AddComponent<Tessary::LetterUI>();
        // The indicator is created before the text, so the letter is drawn over it. It starts
        // hidden and the text starts empty; both are handed to LetterUI to change.
        GameObject* indicator = Node("selected", go);
        Fill(indicator);
        letter->selectedIndicator = AddImage(indicator, sprites.circle, Color::white());
        indicator->SetActive(false);
        GameObject* text = Node("text", go);
        Fill(text);
        letter->letterText = AddText(text, "", Look::kLetterTextSize, Look::kLetterText);
        return go;
    });
}

// Layers are drawn in the order they are created: shadow, blank face, coloured background, letter,
// coin. Moving one of these blocks changes what covers what.
Platform::Prefab CellTemplate(const GameSprites& sprites) {
    return Platform::Prefab("cell", [sprites](GameObject* parent) {
        GameObject* go = Node("cell", parent);
        PlaceInParent(go, {}, {Look::kCellSize, Look::kCellSize});
        auto* cell = go->AddComponent<Tessary::WordBoardCell>();
        cell->normalTextColor = Look::kCellHintText;
        cell->foundTextColor = Look::kCellFoundText;
        GameObject* shadow = Node("shadow", go);
        const float shadowSide = Look::kCellSize * Look::kCellShadowScale;
        // PlaceInParent counts y upwards from the parent's centre, the reverse of Place, so a drop
        // is negative here.
        PlaceInParent(shadow, {0, -Look::kCellShadowDrop}, {shadowSide, shadowSide});
        AddImage(shadow, sprites.cellShadow, Look::kShadow);
        // The face stays visible while the cell is blank: it is what a targeted hint taps.
        GameObject* face = Node("face", go);
        Fill(face);
        AddImage(face, sprites.cell, Look::kCellBlank, false, true);
        GameObject* background = Node("background", go);
        Fill(background);
        cell->letterBackground = AddImage(background, sprites.cell, Color::white());
        GameObject* letter = Node("letter", go);
        Fill(letter);
        cell->letterText = AddText(letter, "", Look::kCellTextSize, Look::kCellHintText);
        GameObject* coin = Node("coin", go);
        PlaceInParent(coin, {}, {Look::kCellCoinSize, Look::kCellCoinSize});
        AddImage(coin, sprites.coin, Color::white());
        // Created last, so the coin lies over the letter's place in the cell.
        cell->coinObject = coin;
        return go;
    });
}

// A bare picture with no component of its own; CoinController gets the template and the timing of
// the flight.
Platform::Prefab CoinTemplate(const GameSprites& sprites) {
    return Platform::Prefab("coin", [sprites](GameObject* parent) {
        GameObject* go = Node("coin", parent);
        PlaceInParent(go, {}, {Look::kFlyingCoinSize, Look::kFlyingCoinSize});
        AddImage(go, sprites.coin, Color::white());
        return go;
    });
}

// The reveal curve: up past 1 and back, so letters pop into place.
Platform::AnimationCurve RevealCurve() {
    Platform::AnimationCurve curve{
        {0, 0, 0, 2.6f}, {Feel::kRevealPeakTime, Feel::kRevealOvershoot, 0, 0}, {1, 1, 0, 0}};
    return curve;
}

// --- The top bar ---

void BuildTopBar(GameObject* canvas, const GameSprites& sprites, GameScreen* screen, Parts& parts,
                 GameObject* coinFlights) {
    const Platform::Rect level = Layout::kLevelPill;
    // The layout gives a pill by its corner while Place wants the centre. A pill at x 40 with a
    // width of 200 has its centre at 140.
    const Vector2 levelCenter{level.x + level.width / 2, level.y + level.height / 2};
    AddShadow(canvas, sprites.softRounded, levelCenter, level.size(), Anchor::kTopLeft,
              Layout::kPillShadowGrow, Layout::kPillShadowDrop, true);
    GameObject* levelPill = Node("LevelPill", canvas);
    Place(levelPill, levelCenter, level.size(), Anchor::kTopLeft);
    AddImage(levelPill, sprites.rounded, Look::kSurface, true);
    GameObject* levelText = Node("text", levelPill);
    Fill(levelText);
    // The text is empty here and the object is handed to GameScreen, which holds it as levelText.
    screen->levelText = AddText(levelText, "", Layout::kPillTextSize, Look::kInk);

    const Platform::Rect coins = Layout::kCoinPill;
    const Vector2 coinsCenter{coins.x + coins.width / 2, coins.y + coins.height / 2};
    // Unlike the level pill, the counter is anchored to the right corner. The shadow must use the
    // same anchor, or the two would drift apart on a screen of another width.
    AddShadow(canvas, sprites.softRounded, coinsCenter, coins.size(), Anchor::kTopRight,
              Layout::kPillShadowGrow, Layout::kPillShadowDrop, true);
    GameObject* counter = Node("CoinCounter", canvas);
    Place(counter, coinsCenter, coins.size(), Anchor::kTopRight);
    AddImage(counter, sprites.rounded, Look::kSurface, true);
    GameObject* icon = Node("coin_icon", counter);
    // Measured from the counter's centre: left edge, plus the inset, plus half the icon. A width
    // of 240, an inset of 10 and an icon of 60 give -120 + 10 + 30 = -80.
    const float iconX = -coins.width / 2 + Layout::kCoinIconInset + Layout::kCoinIconSize / 2;
    PlaceInParent(icon, {iconX, 0}, {Layout::kCoinIconSize, Layout::kCoinIconSize});
    AddImage(icon, sprites.coin, Color::white());
    GameObject* text = Node("text", counter);
    Fill(text);
    // Moves the left edge of the filled text area past the icon, so the number is laid out in the
    // rest of the pill and doesn't run under the coin.
    text->transform()->set_offsetMin({Layout::kCoinIconInset + Layout::kCoinIconSize, 0});
    auto* coinController = counter->AddComponent<Tessary::CoinController>();
    coinController->coinsText = AddText(text, "", Layout::kPillTextSize, Look::kInk);
    // Coins fly to the icon rather than to the middle of the counter. They are parented to
    // coinFlights, which the scene builder later moves to the top of the canvas.
    coinController->animateTo = icon->transform();
    coinController->animationContainer = coinFlights->transform();
    coinController->coinTemplate = CoinTemplate(sprites);
    coinController->animationDuration = Feel::kCoinFlight;
    coinController->delayBetweenCoins = Feel::kDelayBetweenCoins;
    parts.coins = coinController;
}

// --- The board ---

void BuildBoard(GameObject* canvas, const GameSprites& sprites, Parts& parts) {
    GameObject* board = Node("Board", canvas);
    Platform::RectTransform* t = board->transform();
    t->StretchToParent();
    // The offsets are margins from the stretched edges, y up, while the layout counts y down from
    // the top. For a board ending at 1200 on a 1920-high reference, the lower margin is 1920 -
    // 1200 = 720. The margins stay fixed, so a taller canvas gives the board more height.
    t->set_offsetMin({Layout::kBoardSide, Layout::kReference.y - Layout::kBoardBottom});
    t->set_offsetMax({-Layout::kBoardSide, -Layout::kBoardTop});

    // Both boards get the same template, so a change to the cell's look shows in grid levels and
    // list levels alike.
    const Platform::Prefab cell = CellTemplate(sprites);
    GameObject* gridGo = Node("WordBoardGrid", board);
    Fill(gridGo);
    auto* grid = gridGo->AddComponent<Tessary::WordBoardGrid>();
    grid->maxCellSize = Feel::kMaxCellSize;
    grid->cellSpacing = Feel::kCellSpacing;
    grid->wordBoardCellTemplate = cell;

    // The list fills the same area as the grid. Both are built once, and the type of the level
    // decides which of them the hooks address.
    GameObject* listGo = Node("WordBoardList", board);
    Fill(listGo);
    auto* list = listGo->AddComponent<Tessary::WordBoardList>();
    list->maxNumberOfColumns = Feel::kListMaxColumns;
    list->preferredWordsPerColumn = Feel::kListWordsPerColumn;
    list->spaceBetweenLetters = Feel::kListLetterSpacing;
    list->spaceBetweenRows = Feel::kListRowSpacing;
    list->spaceBetweenColumns = Feel::kListColumnSpacing;
    list->wordBoardCellTemplate = cell;

    // The reveal settings belong to the common base class, so they are written once for both
    // boards. The casts give the two pointers one type for the initializer list.
    for (Tessary::WordBoard* b :
         {static_cast<Tessary::WordBoard*>(grid), static_cast<Tessary::WordBoard*>(list)}) {
        b->animationDuration = Feel::kRevealDuration;
        b->delayBetweenCells = Feel::kDelayBetweenCells;
        b->animationCurve = RevealCurve();
    }
    parts.grid = grid;
    parts.list = list;
}

// --- The strip ---

void BuildStrip(GameObject* canvas, const GameSprites& sprites, Parts& parts) {
    GameObject* stripGo = Node("SelectedLetters", canvas);
    Place(stripGo, Layout::kStripCenter, Layout::kStripSize, Anchor::kBottom);
    auto* strip = stripGo->AddComponent<Tessary::SelectedLetters>();

    GameObject* container = Node("container", stripGo);
    // The container fills the strip and carries the alpha, so the pill and its text fade together
    // as one.
    Fill(container);
    // Hidden until the first letter is drawn.
    container->AddComponent<Platform::CanvasGroup>()->set_alpha(0);

    // The pill grows with the word: a row sized to its text plus padding.
    GameObject* background = Node("background", container);
    // Starts as wide as it is high; the fitter below then sets the width.
    PlaceInParent(background, {}, {Layout::kStripSize.y, Layout::kStripSize.y});
    Image* image = AddImage(background, sprites.rounded, Color::white(), true);
    auto* row = background->AddComponent<Platform::HorizontalLayoutGroup>();
    row->set_padding({Layout::kStripPadding, Layout::kStripPadding, 0, 0});
    row->set_childAlignment(Platform::TextAnchor::MiddleCenter);
    // The row takes the text's size from its preferred width, and with expansion off the text gets
    // no spare room. Together with the padding this makes the pill's preferred width: text of 200
    // with 30 on each side gives 260.
    row->set_childControlWidth(true);
    row->set_childControlHeight(true);
    row->set_childForceExpandWidth(false);
    row->set_childForceExpandHeight(false);
    // Only the horizontal fit is set, so the height stays at the strip's own.
    background->AddComponent<Platform::ContentSizeFitter>()->set_horizontalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);

    GameObject* text = Node("text", background);
    strip->container = container->transform();
    strip->backgroundImage = image;
    strip->selectedLettersText = AddText(text, "", Layout::kStripTextSize, Color::white(), true);
    parts.strip = strip;
}

// --- The wheel ---

void BuildWheel(GameObject* canvas, const GameSprites& sprites, Parts& parts) {
    GameObject* wheelGo = Node("LetterWheel", canvas);
    // The starting size is the last entry's, so kScaleInfos must not be empty. The same list goes
    // to the wheel below, which sizes itself from it for a level.
    const float initial = Feel::kScaleInfos.back().rectTransformSize;
    Place(wheelGo, Layout::kWheelCenter, {initial, initial}, Anchor::kBottom);
    auto* wheel = wheelGo->AddComponent<Tessary::LetterWheel>();

    // The plate keeps its size whatever the level sizes the wheel to; presses on it (and on
    // the letters) reach the wheel through their parent.
    GameObject* shadow = Node("plate_shadow", wheelGo);
    const float shadowSide = Layout::kPlateDiameter + Layout::kPlateShadowGrow;
    PlaceInParent(shadow, {0, -Layout::kPlateShadowDrop}, {shadowSide, shadowSide});
    AddImage(shadow, sprites.softCircle, Look::kShadow);
    GameObject* plate = Node("plate", wheelGo);
    PlaceInParent(plate, {}, {Layout::kPlateDiameter, Layout::kPlateDiameter});
    AddImage(plate, sprites.disk, Look::kPlate, false, true);

    // The line's pivot sits on the wheel's centre, as the wheel's points expect.
    GameObject* lineGo = Node("line", wheelGo);
    // Created after the plate and before any letters, so the line is drawn over the plate. Filling
    // the parent with the same centre makes the line's coordinates match the wheel's.
    Fill(lineGo);
    auto* line = lineGo->AddComponent<Tessary::UILine>();
    line->thickness = Feel::kLineThickness;
    line->lineRoundness = Feel::kLineRoundness;
    line->cubicSpline = false;
    // The line must not take presses: it fills the wheel and would otherwise lie between the
    // finger and the plate.
    line->set_raycastTarget(false);

    wheel->uiLine = line;
    // Letters are made from this template by the wheel, since their number depends on the level.
    wheel->letterUITemplate = LetterTemplate(sprites);
    wheel->selectThreshold = Feel::kSelectThreshold;
    wheel->lineFollowsFinger = Feel::kLineFollowsFinger;
    wheel->normalTextColor = Look::kLetterText;
    wheel->selectedTextColor = Look::kLetterSelectedText;
    wheel->scaleInfos.assign(Feel::kScaleInfos.begin(), Feel::kScaleInfos.end());
    parts.wheel = wheel;
}

// --- The buttons ---

struct RoundButton {
    // Lets the caller go on working with the pieces: `go` for adding components and tags, `face`
    // for the press, `icon` for tinting.
    GameObject* go;
    Image* face;
    Image* icon;
};

// Builds just the look, without a Button component. That is why the extra-words indicator can
// share it with the real buttons; those pass the result on to MakeButton.
RoundButton AddRoundButton(GameObject* canvas, const GameSprites& sprites, const char* name,
                           Vector2 center, Vector2 anchor,
                           const GameSprites::SpritePtr& iconSprite) {
    const Vector2 size{Layout::kButtonDiameter, Layout::kButtonDiameter};
    // The shadow is a sibling created before the button, not a child, because a child would be
    // drawn over the button's face.
    AddShadow(canvas, sprites.softCircle, center, size, anchor, Layout::kButtonShadowGrow,
              Layout::kButtonShadowDrop, false);
    GameObject* go = Node(name, canvas);
    Place(go, center, size, anchor);
    Image* face = AddImage(go, sprites.circle, Look::kSurface, false, true);
    GameObject* iconGo = Node("icon", go);
    PlaceInParent(iconGo, {}, {Layout::kButtonIconSize, Layout::kButtonIconSize});
    Image* icon = AddImage(iconGo, iconSprite, Color::white());
    return {go, face, icon};
}

Platform::Button* MakeButton(const RoundButton& b) {
    auto* button = b.go->AddComponent<Platform::Button>();
    // The target graphic is the face, so the icon's colour is left to GameScreen's tinting.
    button->set_targetGraphic(b.face);
    AddClickSound(button);
    return button;
}

// A price tag hanging under a hint button: a coin and the price.
Text* AddPriceTag(GameObject* button, const GameSprites& sprites) {
    GameObject* tag = Node("price", button);
    PlaceInParent(tag, {0, -Layout::kPriceDrop}, Layout::kPriceSize);
    AddImage(tag, sprites.smallRounded, Look::kPriceTag, true);
    GameObject* coin = Node("coin", tag);
    // Puts the coin 10 units in from the tag's left edge. For a tag 120 wide and a coin of 30 this
    // gives -60 + 15 + 10 = -35 from the centre.
    const float coinX = -Layout::kPriceSize.x / 2 + Layout::kPriceCoinSize / 2 + 10;
    PlaceInParent(coin, {coinX, 0}, {Layout::kPriceCoinSize, Layout::kPriceCoinSize});
    AddImage(coin, sprites.coin, Color::white());
    GameObject* text = Node("text", tag);
    Fill(text);
    text->transform()->set_offsetMin({Layout::kPriceCoinSize + 6, 0});
    // Empty until the price is known. The text is returned so that the scene builder can hand it
    // to the menu controller.
    return AddText(text, "", Layout::kPriceTextSize, Color::white());
}

void BuildButtons(GameObject* canvas, const GameSprites& sprites, GameScreen* screen,
                  Parts& parts) {
    RoundButton shuffle = AddRoundButton(canvas, sprites, "Shuffle", Layout::kShuffleCenter,
                                         Anchor::kBottomLeft, sprites.shuffle);
    parts.shuffle = MakeButton(shuffle);
    // Icons in packTinted are the ones GameScreen recolours together. An icon left out of the list
    // keeps the colour it was built with unless something else holds it.
    screen->packTinted.emplace_back(shuffle.icon);

    RoundButton extra = AddRoundButton(canvas, sprites, "ExtraWords", Layout::kExtraWordsCenter,
                                       Anchor::kBottomLeft, sprites.star);
    screen->packTinted.emplace_back(extra.icon);
    GameObject* badge = Node("badge", extra.go);
    PlaceInParent(badge, Layout::kBadgeOffset, {Layout::kBadgeSize, Layout::kBadgeSize});
    // The badge is tinted with the icons, while the number on it stays white.
    screen->packTinted.emplace_back(AddImage(badge, sprites.circle, Color::white()));
    GameObject* count = Node("count", badge);
    Fill(count);
    // The component sits on the round button's object, so its rectTransform is the spot to which
    // found words fly. No Button is added, and the count starts at "0".
    auto* extraWords = extra.go->AddComponent<Tessary::ExtraWords>();
    extraWords->extraWordsText = AddText(count, "0", Layout::kBadgeTextSize, Color::white());
    parts.extraWords = extraWords;

    RoundButton hint = AddRoundButton(canvas, sprites, "Hint", Layout::kHintCenter,
                                      Anchor::kBottomRight, sprites.bulb);
    parts.hint = MakeButton(hint);
    parts.hintPrice = AddPriceTag(hint.go, sprites);
    screen->packTinted.emplace_back(hint.icon);

    RoundButton target = AddRoundButton(canvas, sprites, "TargetHint", Layout::kTargetHintCenter,
                                        Anchor::kBottomRight, sprites.target);
    parts.targetHint = MakeButton(target);
    parts.targetHintPrice = AddPriceTag(target.go, sprites);
    // The target hint is left out of packTinted. Its face and icon are handed over separately,
    // since the button can be toggled on and off and so needs colours of its own.
    screen->targetHintFace = target.face;
    screen->targetHintIcon = target.icon;

    RoundButton multi = AddRoundButton(canvas, sprites, "MultiHint", Layout::kMultiHintCenter,
                                       Anchor::kBottomRight, sprites.sparkles);
    parts.multiHint = MakeButton(multi);
    parts.multiHintPrice = AddPriceTag(multi.go, sprites);
    screen->packTinted.emplace_back(multi.icon);
}

// --- The controller and its hooks ---

Tessary::WordBoard* BoardFor(Tessary::LevelDataType type, const Parts& p) {
    // Gives null for any other type and for a board that is gone, so callers must test the result.
    if (type == Tessary::LevelDataType::Grid) return p.grid.get();
    if (type == Tessary::LevelDataType::List) return p.list.get();
    return nullptr;
}

// Joins the two directions. The hooks carry the controller's requests to the views, and the
// listeners carry the player's actions back to the controller. `gc` must not be null. Run it once
// per scene: listeners are added, not replaced, so a second run would handle each action twice.
void Wire(Tessary::GameController* gc, const Parts& p, Orlune::SoundManager* sounds) {
    using Tessary::ActiveLevel;
    using Tessary::LevelDataType;
    using Tessary::WordData;
    Tessary::GameControllerHooks& h = gc->hooks;
    // Copied into locals so that a lambda can capture the one Ref it needs by value; `p` is a
    // reference to the caller's local and must not be captured by reference.
    const auto grid = p.grid;
    const auto list = p.list;
    const auto wheel = p.wheel;
    const auto strip = p.strip;
    const auto extra = p.extraWords;
    const auto coins = p.coins;

    h.setUpGridBoard = [grid](const ActiveLevel& l) {
        if (grid) grid->Setup(l);
    };
    h.setUpListBoard = [list](const ActiveLevel& l) {
        if (list) list->Setup(l);
    };
    h.clearGridBoard = [grid] {
        if (grid) grid->Clear();
    };
    h.clearListBoard = [list] {
        if (list) list->Clear();
    };
    // Captures all the parts, because the board is chosen at the call from the level's type. This
    // hook and the two after it serve grid and list levels alike.
    h.showWord = [p](LevelDataType t, const WordData& w) {
        if (auto* b = BoardFor(t, p)) b->ShowWord(w);
    };
    h.shakeWord = [p](LevelDataType t, const WordData& w) {
        if (auto* b = BoardFor(t, p)) b->ShakeWord(w);
    };
    h.showLetterForHint = [p](LevelDataType t, const WordData& w, int k) {
        if (auto* b = BoardFor(t, p)) b->ShowLetterForHint(w, k);
    };
    h.setUpLetterWheel = [wheel](const ActiveLevel& l) {
        if (wheel) wheel->Setup(l);
    };
    h.setSelectedLettersText = [strip](const std::string& text, const Color& color) {
        if (strip) strip->SetSelectedLetters(text, color);
    };
    h.markSelectedLetters = [strip, extra](Tessary::SelectionVerdict v) {
        // The extra-words indicator is passed as a place on the screen. If it is gone the strip
        // gets null and still receives the verdict.
        if (strip) strip->ShowVerdict(v, extra ? extra->rectTransform() : nullptr);
    };
    h.setExtraWordCount = [extra](int32_t n) {
        if (extra) extra->SetNumExtraWordsFound(n);
    };
    h.shakeExtraWords = [extra] {
        if (extra) extra->Shake();
    };
    h.setCoinsText = [coins](int32_t n) {
        if (coins) coins->SetCoinsText(n);
    };
    h.playSound = PlayThrough(sounds);
    // The interface speaks the word pack's language until the player picks one in settings.
    h.setLanguage = [](int32_t language) {
        using namespace Kelda::Localization;
        // A stored choice wins over the pack, so a level change can't undo what the player picked.
        if (InitLocalization::startedWithStoredChoice()) return;
        // A number that matches no known language gives an empty result, and the current language
        // stays.
        if (std::optional<Language> lang = Languages::FromValue(language))
            LocalizationManager::SetLanguage(*lang);
    };
    // The wheel and the coin counter play sounds without going through the controller, so they get
    // the same kind of callback as the playSound hook.
    if (wheel) wheel->playSound = PlayThrough(sounds);
    if (coins) coins->playSound = PlayThrough(sounds);

    const Ref<Tessary::GameController> controller(gc);
    if (wheel) {
        // The wheel reports twice: the letters while they are being drawn, and the word once it is
        // selected. Both go to the controller, which answers through the hooks above.
        wheel->OnWordSelected.AddListener([controller](const std::string& word) {
            if (controller) controller->OnWordSelected(word);
        });
        wheel->OnSelectedLettersUpdated.AddListener([controller](const std::string& text) {
            if (controller) controller->OnSelectedLettersUpdated(text);
        });
    }
    // Casting a null pointer gives null, so a missing board is passed over by the test in the
    // loop.
    for (Tessary::WordBoard* board : {static_cast<Tessary::WordBoard*>(grid.get()),
                                      static_cast<Tessary::WordBoard*>(list.get())}) {
        if (!board) continue;
        board->OnWordBoardCellClicked.AddListener([controller](int row, int col) {
            // A cell press is passed on whatever the state of the game; whether it means anything,
            // such as placing a target hint, is for the controller to decide.
            if (controller) controller->OnWordGridCellClicked(row, col);
        });
    }
    if (p.shuffle)
        p.shuffle->onClick().AddListener([wheel] {
            // Shuffling goes straight to the wheel, because it changes the order of the letters on
            // screen and not the level itself.
            if (wheel) wheel->Scramble();
        });
    if (p.hint)
        p.hint->onClick().AddListener([controller] {
            if (controller) controller->ShowHint();
        });
    if (p.targetHint)
        p.targetHint->onClick().AddListener([controller] {
            // The button toggles a mode instead of giving a hint at once: the player then presses
            // a cell, or the button again to leave the mode.
            if (controller) controller->TogglePlayerSelectingHint();
        });
    if (p.multiHint)
        p.multiHint->onClick().AddListener([controller] {
            if (controller) controller->ShowMultiHint();
        });
}

// --- Ads, rewarded coins, the fortune wheel ---

// The rewarded-coins button and popup, the fortune wheel and its home-screen button, the banner's
// room at the top of every screen and the top
// bar, and the controller's interstitial.
void ConnectAdsToScene(Platform::Scene scene, GameObject* canvas, const GameSprites& sprites,
                       Tessary::GameController* gc, const ShellParts& shell) {
    // The parts are looked up by name under the canvas, so this must run after BuildShell has
    // added the home screen and the popup layer. Renaming one of those objects makes the lookup
    // fail and its feature is skipped.
    GameObject* game = canvas->FindChild(MenuSettings::kGameScreenId);
    GameObject* popupLayer = canvas->FindChild("Popups");
    if (game && popupLayer) BuildRewardedCoins(game, popupLayer, sprites, shell.popups.get());
    GameObject* home = canvas->FindChild(MenuSettings::kHomeScreenId);
    // Found by name after BuildRewardedCoins has made it, so that call must come first. Without it
    // the wheel is still built, with a null reward popup.
    GameObject* reward =
        popupLayer ? popupLayer->FindChild(Orlune::RewardAdButton::kGrantedPopupId) : nullptr;
    if (home && popupLayer)
        BuildFortune(home, popupLayer, sprites, shell.popups.get(), shell.screens.get(),
                     reward ? reward->GetComponent<Orlune::RewardAdGrantedPopup>() : nullptr);
    // The prize popup opens over the wheel.
    if (reward) reward->SetAsLastSibling();
    // Collects the areas that give way to the banner: all the shell's screens, and the top bar,
    // which hangs directly on the canvas and gets its adjusting component here.
    std::vector<Orlune::AdjustRectForSafeArea*> room;
    if (Orlune::ScreenManager* screens = shell.screens.get())
        for (auto& s : screens->screens) room.push_back(s.get());
    if (GameObject* topBar = canvas->FindChild("TopBar"))
        room.push_back(topBar->AddComponent<Orlune::AdjustRectForSafeArea>());
    // Reads gc->wordPackData, so the pack must already have been handed to the controller.
    ConnectAds(scene, gc, gc->wordPackData, room);
    if (popupLayer) AddPrivacyChoices(popupLayer->FindChild("settings/panel"));
}

}  // namespace

// --- The scene ---

void RegisterGameScene() {
    // Registers the function under the scene's name without running it; the scene is built when it
    // is loaded.
    Platform::SceneManager::RegisterScene(kGameSceneName, &BuildGameScene);
}

void BuildGameScene(Platform::Scene scene) {
    const GameSprites sprites = GameSprites::Make();

    // The save manager comes first: the controller registers with it when it wakes.
    GameObject::CreateInScene("SaveManager", scene)->AddComponent<Orlune::SaveManager>();
    GameObject::CreateInScene("EventSystem", scene)->AddComponent<Platform::EventSystem>();

    GameObject* canvas = GameObject::CreateInScene("GameCanvas", scene);
    canvas->AddComponent<Platform::Canvas>();
    AddPhoneScaler(canvas);

    GameObject* controllerGo = GameObject::CreateInScene("GameController", scene);
    auto* gc = controllerGo->AddComponent<Tessary::GameController>();
    // Shares the controller's object. Its fields are filled in stages, the last at the end of this
    // function, so nothing that runs during the build may count on them.
    auto* screen = controllerGo->AddComponent<GameScreen>();
    // After the controller: the save file keeps the controller's document first.
    Orlune::SoundManager* sounds = BuildSoundManager(scene);

    // The game screen "game": one of the shell's screens, holding the whole puzzle.
    GameObject* game = Node(MenuSettings::kGameScreenId, canvas);
    Fill(game);
    Orlune::Screen* gameScreen = MakeScreen(game, MenuSettings::kGameScreenId);

    GameObject* backgroundGo = Node("Background", game);
    Fill(backgroundGo);
    // A plain colour with no sprite to begin with; GameScreen keeps the image so that it can
    // change it.
    screen->background = AddImage(backgroundGo, nullptr, Look::kFallbackBackground);
    backgroundGo->AddComponent<Platform::ScreenCover>();

    Parts parts;
    // Created now so the counter can name it; moved last below, to fly over everything.
    GameObject* coinFlights = Node("CoinFlights", game);
    Fill(coinFlights);
    // The order of these calls is the drawing order inside the game screen, so later parts lie
    // over earlier ones.
    BuildTopBar(game, sprites, screen, parts, coinFlights);
    BuildBoard(game, sprites, parts);
    BuildWheel(game, sprites, parts);
    BuildButtons(game, sprites, screen, parts);
    // After the buttons: a word flying into the extra-words indicator passes over it.
    BuildStrip(game, sprites, parts);

    const std::string packFile =
        Platform::Resources::contentRoot() + "/" + Settings::kPackDescription;
    // A failed read is logged and the build goes on, so the scene still gets its canvas, menus and
    // controller.
    Tessary::PackDescriptionResult pack = Tessary::LoadPackDescription(packFile);
    if (!pack.ok)
        Platform::Debug::LogError("[GameScene] The word pack could not be read from " + packFile);
    // Set before the shell and the ads are built, since ConnectAdsToScene passes the pack data on.
    // The local pack is moved from here and must not be used afterwards.
    gc->wordPackData = std::move(pack.pack);
    gc->saveFileName = Settings::kSaveFileName;
    // The hooks are set before the shell is built, which is given the same controller and can work
    // with them in place.
    Wire(gc, parts, sounds);
    const ShellParts shell = BuildShell(scene, canvas, sprites, gameScreen, screen, gc);
    ConnectAdsToScene(scene, canvas, sprites, gc, shell);
    // The menu controller writes the hint prices under the buttons.
    if (Orlune::UIController* menus = shell.menus.get()) {
        menus->coinsPerHintText = parts.hintPrice;
        menus->coinsPerTargetHintText = parts.targetHintPrice;
        menus->coinsPerMultiHintText = parts.multiHintPrice;
    }
    // Over everything, the popups too: the level-complete popup's prizes fly to the counter.
    coinFlights->SetParent(canvas);
    coinFlights->SetAsLastSibling();

    // The first-play tutorial and the hint tips, after the hooks above.
    TutorialTargets tutorial;
    tutorial.wheel = parts.wheel.get();
    // Targets are passed as rectangles on the screen, null where the button is missing. The
    // tutorial is built after the shell because the play button belongs to it.
    tutorial.playButton = shell.playButton ? shell.playButton->rectTransform() : nullptr;
    tutorial.hintButton = parts.hint ? parts.hint->rectTransform() : nullptr;
    // Just the three hints that cost coins get a tip; the shuffle button is left out.
    for (const Ref<Platform::Button>& b : {parts.hint, parts.targetHint, parts.multiHint})
        if (b) tutorial.hintButtons.push_back(b->rectTransform());
    BuildTutorial(scene, gc, tutorial, shell);
    // The rating prompt after levels 4 and 6.
    ConnectRating(gc);

    screen->controller = gc;
    screen->wheel = parts.wheel;
    // GameScreen works with both boards through their base class, hence the conversion from the
    // Refs of the derived types.
    screen->gridBoard = Ref<Tessary::WordBoard>(parts.grid);
    screen->listBoard = Ref<Tessary::WordBoard>(parts.list);
    screen->surfaceColor = Look::kSurface;
    screen->fallbackBackground = Look::kFallbackBackground;
}

}  // namespace Wordwheel::Scenes
