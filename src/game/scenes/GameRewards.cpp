// GameRewards.cpp: building the rewarded-coins button and the reward popup. Every text the
// player reads on them is in this file.
#include "game/scenes/GameRewards.h"

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PopupManager.h"
#include "shell/RewardAdButton.h"
#include "shell/RewardAdGrantedPopup.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using namespace Build;
namespace L = MenuLayout;

namespace {

// First texts for the labels, each followed by a LocalizeText call with its key.
constexpr const char* kAdBadge = "AD";
constexpr const char* kPopupTitle = "FREE COINS";
constexpr const char* kClaim = "CLAIM";
constexpr Platform::Vector2 kPanelSize{860, 720};

}  // namespace

// Builds two separate objects, the button on the game screen and the popup on the popup layer. No
// pointer joins them here: they share the id RewardAdButton::kGrantedPopupId. The returned pointer
// is the button's component.
Orlune::RewardAdButton* BuildRewardedCoins(GameObject* gameScreen, GameObject* popupLayer,
                                           const GameSprites& sprites,
                                           Orlune::PopupManager* popups) {
    // The button: a coin on a round face with an "AD" tag.
    const Platform::Vector2 size{Layout::kButtonDiameter, Layout::kButtonDiameter};
    GameObject* go = Node("RewardedCoins", gameScreen);
    Place(go, {RewardLayout::kButtonCenterX, RewardLayout::kButtonCenterY}, size,
          Anchor::kBottomLeft);
    // The round face takes the presses and serves as the button's target graphic; the coin and the
    // tag are drawn over it.
    Platform::Image* face = AddImage(go, sprites.circle, Look::kSurface, false, true);
    GameObject* icon = Node("icon", go);
    PlaceInParent(icon, {}, {Layout::kButtonIconSize, Layout::kButtonIconSize});
    AddImage(icon, sprites.coin, Color::white());
    GameObject* tag = Node("tag", go);
    PlaceInParent(tag, {0, -Layout::kPriceDrop}, Layout::kPriceSize);
    AddImage(tag, sprites.smallRounded, Look::kPriceTag, true);
    GameObject* tagText = Node("text", tag);
    Fill(tagText);
    AddText(tagText, kAdBadge, Layout::kPriceTextSize, Color::white());
    LocalizeText(tagText, TextKeys::kAdBadge, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(face);
    AddClickSound(button);
    auto* reward = go->AddComponent<Orlune::RewardAdButton>();
    reward->coinsToReward = RewardLayout::kCoinsToReward;

    // The popup: a dimmed screen, a panel with the amount beside a coin, and the claim button.
    GameObject* popupGo = Node(Orlune::RewardAdButton::kGrantedPopupId, popupLayer);
    Fill(popupGo);
    GameObject* dim = Node("dim", popupGo);
    Fill(dim);
    // Covers the screen behind the panel and takes presses, so the game can't be played through
    // the open popup.
    AddImage(dim, nullptr, MenuLook::kDim, false, true);
    GameObject* panel = Node("panel", popupGo);
    PlaceInParent(panel, {}, kPanelSize);
    AddImage(panel, sprites.rounded, MenuLook::kPanel, true, true);
    GameObject* title = Node("title", panel);
    PlaceInParent(title, {0, kPanelSize.y / 2 - L::kPopupTitleFromTop}, {kPanelSize.x, 100});
    AddText(title, kPopupTitle, L::kPopupTitleTextSize, Look::kInk);
    LocalizeText(title, TextKeys::kFreeCoins, true);
    GameObject* marker = Node("coin", panel);
    PlaceInParent(marker, {-110, 20}, {160, 160});
    AddImage(marker, sprites.coin, Color::white());
    GameObject* amount = Node("amount", panel);
    PlaceInParent(amount, {110, 20}, {300, 140});
    auto* popup = popupGo->AddComponent<Orlune::RewardAdGrantedPopup>();
    // Starts empty because the amount differs from one reward to the next; the fortune wheel's
    // prizes use this same popup.
    popup->coinsRewardedText = AddText(amount, "", 96, Look::kInk);
    popup->coinMarker = marker->transform();
    popup->animType = Orlune::Popup::AnimType::Zoom;
    popup->animDuration = MenuFeel::kPopupOpen;
    popup->animCurve = Platform::AnimationCurve{
        {0, 0, 0, 2.2f}, {MenuFeel::kZoomPeakTime, MenuFeel::kZoomOvershoot, 0, 0}, {1, 1, 0, 0}};
    // Only the panel is zoomed, so the dim layer keeps its full size.
    popup->animContainer = panel->transform();
    GameObject* claim = Node("Claim", panel);
    // Offsets count from the panel's centre, y up. Its bottom edge is at -720 / 2 = -360, and
    // adding the margin and half the button's height gives the button's centre, so the margin is
    // measured to the button's lower edge.
    PlaceInParent(claim,
                  {0, -kPanelSize.y / 2 + L::kPopupButtonFromBottom + L::kPopupButtonSize.y / 2},
                  L::kPopupButtonSize);
    Platform::Image* claimFace = AddImage(claim, sprites.rounded, Look::kInk, true, true);
    auto* claimButton = claim->AddComponent<Platform::Button>();
    claimButton->set_targetGraphic(claimFace);
    AddClickSound(claimButton);
    GameObject* claimLabel = Node("label", claim);
    Fill(claimLabel);
    AddText(claimLabel, kClaim, L::kButtonTextSize, Color::white());
    LocalizeText(claimLabel, TextKeys::kClaim, true);
    const Platform::Ref<Orlune::RewardAdGrantedPopup> popupRef(popup);
    // The Ref is tested at the click, so the listener does nothing once the popup is gone.
    claimButton->onClick().AddListener([popupRef] {
        if (popupRef) popupRef->OnClaimButtonClicked();
    });
    // Starts hidden and is opened through the manager. Without a manager the popup exists but is
    // not listed anywhere.
    popupGo->SetActive(false);
    if (popups) popups->popupInfos.push_back({Orlune::RewardAdButton::kGrantedPopupId, popup});
    return reward;
}

}  // namespace Wordwheel::Scenes
