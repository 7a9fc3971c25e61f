// LevelCompletePanel.cpp: the level-complete popup's panel and its references.
#include "game/scenes/LevelCompletePanel.h"

#include <string>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/ShellElements.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/LevelCompletePopup.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Text;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

namespace {

constexpr Vector2 kPanel = L::kCompletePanelSize;

// The centre `fromTop` below the panel's top edge, as an offset from its centre (y up).
Vector2 Row(float fromTop, float x = 0) {
    // Flips y-down distances into y-up offsets: with the 1320-high panel, 170 from the top gives
    // 660 - 170 = 490, and 790 gives -130.
    return {x, kPanel.y / 2 - fromTop};
}

// Adds one line of text centred on a row, as wide as the panel less both insets: 900 - 2 * 90 =
// 720. The caller keeps the returned Text if the popup has to rewrite it later.
Text* AddRowText(GameObject* panel, const char* name, float fromTop, float height,
                 const std::string& text, int size, Color color, bool bold = true) {
    GameObject* go = Node(name, panel);
    PlaceInParent(go, Row(fromTop), {kPanel.x - 2 * L::kRowInset, height});
    Text* t = AddText(go, text, size, color, bold);
    FitText(t);
    return t;
}

}  // namespace

// Builds the panel top to bottom and hands the popup a reference to each part that changes with
// the level. Those texts start empty; only the points caption and the Back label get their words
// here.
Orlune::LevelCompletePopup* BuildLevelCompletePopup(GameObject* layer, const GameSprites& sprites) {
    GameObject* panel = nullptr;
    // MakePopup fills in `panel`, which starts null and is the parent of everything below, so this
    // call has to come first.
    auto* popup = MakePopup<Orlune::LevelCompletePopup>(
        layer, sprites, MenuSettings::kLevelCompletePopupId, kPanel, "", panel);
    popup->maxFlyingCoins = MenuSettings::kMaxFlyingCoins;

    GameObject* picture = Node("picture", panel);
    PlaceInParent(picture, Row(L::kCompletePictureFromTop), L::kCompletePictureSize);
    // No sprite yet: the fallback colour stands in until the popup's backgroundImage is given a
    // picture.
    popup->backgroundImage = AddImage(picture, nullptr, Look::kFallbackBackground);
    // Shares the picture's centre, so the name lies on the picture.
    popup->packNameText = AddRowText(panel, "pack_name", L::kCompletePictureFromTop, 120, "",
                                     L::kCompletePackTextSize, MenuLook::kTitle);
    popup->levelText = AddRowText(panel, "level", L::kCompleteLevelFromTop, 80, "",
                                  L::kCompleteLevelTextSize, Look::kInk);
    KeyText(AddRowText(panel, "points_caption", L::kCompletePointsCaptionFromTop, 56, "POINTS",
                       L::kPointsCaptionTextSize, Look::kInk, false),
            "menu/points");
    popup->gamePointsText = AddRowText(panel, "points", L::kCompletePointsFromTop, 110, "",
                                       L::kCompletePointsTextSize, Look::kInk);
    popup->categoryText = AddRowText(panel, "category", L::kCompleteCategoryFromTop, 64, "",
                                     L::kCompleteCategoryTextSize, Look::kInk);

    // The bar: a pale track with the fill growing from its left in the pack's colour.
    GameObject* bar = Node("bar", panel);
    PlaceInParent(bar, Row(L::kCompleteBarFromTop), L::kCompleteBarSize);
    AddImage(bar, sprites.rounded, MenuLook::kQuietButton, true);
    GameObject* fill = Node("fill", bar);
    Fill(fill);
    popup->categoryProgressBar = AddImage(fill, sprites.rounded, Color::white(), true);
    auto* slider = bar->AddComponent<Platform::Slider>();
    // The slider sizes the fill through this rectangle. It is not interactable, so the player
    // cannot drag the progress, and CheckLayout leaves it out of its overlap test.
    slider->set_fillRect(fill->transform());
    slider->set_interactable(false);
    popup->categoryProgressSlider = slider;
    GameObject* prize = Node("prize_coin", panel);
    // Centred on the bar's right end: x = 660 / 2 = 330, so half of the 84-wide coin sticks out
    // past the bar.
    PlaceInParent(prize, Row(L::kCompleteBarFromTop, L::kCompleteBarSize.x / 2),
                  {L::kCompletePrizeCoinSize, L::kCompletePrizeCoinSize});
    AddImage(prize, sprites.coin, Color::white());
    popup->categoryCoinPrizeIcon = prize->transform();

    popup->extraWordsText = AddRowText(panel, "bonus", L::kCompleteBonusFromTop, 64, "",
                                       L::kCompleteBonusTextSize, Look::kInk);
    GameObject* bonusCoin = Node("bonus_coin", panel);
    // Mirrors the prize coin's x: centred at -330 and 60 wide, it spans -360 to -300, starting
    // level with the left edge of the 720-wide text row.
    PlaceInParent(bonusCoin, Row(L::kCompleteBonusFromTop, -L::kCompleteBarSize.x / 2),
                  {L::kCompleteBonusCoinSize, L::kCompleteBonusCoinSize});
    AddImage(bonusCoin, sprites.coin, Color::white());
    popup->extraWordsCoinMarker = bonusCoin->transform();

    // The buttons' centre, measured up from the bottom edge: -660 + 80 + 130 / 2 = -515, which
    // leaves 80 free below them.
    const float buttonY =
        -kPanel.y / 2 + L::kCompleteButtonFromBottom + L::kCompleteButtonSize.y / 2;
    const auto button = [&](const char* name, float x, const std::string& label, Color face,
                            Color ink) {
        Platform::Button* b = AddPanelButton(panel, sprites, name, {x, buttonY}, label, face, ink);
        // Replaces the size AddPanelButton gave with this popup's own, before the label is fitted.
        // The child named "label" must exist, since its Text is fetched without a null check.
        b->transform()->set_sizeDelta(L::kCompleteButtonSize);
        FitText(b->gameObject()->FindChild("label")->GetComponent<Text>());
        return b;
    };
    // The centres sit at -210 and 210; at 380 wide each, the buttons leave a gap of 40 between
    // them and 50 to each side of the panel.
    Platform::Button* back =
        button("Back", -L::kCompleteButtonsApart / 2, "BACK", MenuLook::kQuietButton, Look::kInk);
    KeyLabel(back, "menu/back");
    // Starts without a label, unlike Back, because the popup writes it through
    // nextLevelButtonText.
    Platform::Button* next =
        button("Next", L::kCompleteButtonsApart / 2, "", Look::kInk, Color::white());
    popup->nextLevelButtonText = next->gameObject()->FindChild("label")->GetComponent<Text>();

    // The listeners hold a Ref and test it, so a click that comes after the popup is destroyed
    // does nothing.
    const Platform::Ref<Orlune::LevelCompletePopup> ref(popup);
    next->onClick().AddListener([ref] {
        if (ref) ref->OnPlayNextClicked();
    });
    back->onClick().AddListener([ref] {
        if (ref) ref->OnBackClicked();
    });
    return popup;
}

}  // namespace Wordwheel::Scenes
