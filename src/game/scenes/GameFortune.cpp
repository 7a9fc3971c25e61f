// GameFortune.cpp: building the fortune wheel and its menu side. Every text the player reads on
// them is in this file.
#include "game/scenes/GameFortune.h"

#include <cmath>
#include <string>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "shell/FortuneLock.h"
#include "shell/FortunePopup.h"
#include "shell/PopupManager.h"
#include "shell/RewardAdGrantedPopup.h"
#include "shell/ScreenManager.h"
#include "shell/Timer.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

namespace {

namespace Texts {
// These strings are the first text a label gets from AddText. LocalizeText is then called on the
// same object with a key from TextKeys, so a new label needs both a string here and a key.
constexpr const char* kTitle = "FORTUNE WHEEL";
constexpr const char* kSpin = "SPIN";
constexpr const char* kClose = "CLOSE";
constexpr const char* kLocked = "New spins in";
constexpr const char* kHomeButton = "FORTUNE WHEEL";
}  // namespace Texts

// The prizes clockwise from the top, and the pointer angle (counter-clockwise degrees from
// straight up) that points at each.
constexpr int32_t kPrizes[] = {10, 20, 30, 50, 15, 25, 40, 100};
// Counted from the array, so the labels and the pointer angles follow when a prize is added or
// removed. Eight prizes give 360 / 8 = 45 degrees a slot.
constexpr int kSlots = sizeof(kPrizes) / sizeof(kPrizes[0]);
constexpr float kSlotDegrees = 360.0f / kSlots;

constexpr Vector2 kPanelSize{900, 1360};
constexpr float kWheelDiameter = 700;
constexpr Vector2 kHomeButtonCenter{540, 1690};
constexpr Vector2 kHomeButtonSize{560, 130};
// Home screen positions count y downwards. The button covers 1690 - 65 = 1625 to 1755 and the
// 70-unit countdown starts at 1765, which leaves a gap of 10 between them.
constexpr Vector2 kHomeTimerCenter{540, 1800};
constexpr Color kWheelFace = Color::FromRgb(0xf4c542);
constexpr Color kWheelRim = Color::FromRgb(0x33414a);
constexpr Color kPointer = Color::FromRgb(0xd9534f);

// `offset` runs from the parent's centre with y up, and `key` is the text key that goes with the
// fallback `label`. The image doubles as the button's target graphic and takes the presses. No
// click action is attached here beyond the sound, so the caller adds its own listener.
Platform::Button* PanelButton(GameObject* parent, const GameSprites& sprites, const char* name,
                              Vector2 offset, const char* key, const char* label, Color face,
                              Color ink) {
    GameObject* go = Node(name, parent);
    PlaceInParent(go, offset, L::kPopupButtonSize);
    Platform::Image* image = AddImage(go, sprites.rounded, face, true, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, L::kButtonTextSize, ink);
    LocalizeText(text, key, true);
    return button;
}

// The menu side: the countdown on the home screen and the wheel opening by itself.
class FortuneMenu : public Platform::Behaviour {
public:
    Platform::Ref<Orlune::FortunePopup> popup;
    Platform::Ref<Orlune::PopupManager> popups;
    Platform::Ref<Orlune::Timer> timer;
    Platform::Ref<GameObject> timerText;

    // The timer's callback is held while this component is enabled and dropped in OnDisable. It
    // captures a Ref and tests it when it fires, because the timer sits on another object and
    // keeps the callback on its own. With no timer set, nothing is attached.
    void OnEnable() override {
        if (Orlune::Timer* t = timer.get()) {
            const Platform::Ref<FortuneMenu> self(this);
            t->OnTimerComplete = [self] {
                if (self) self->OnTimerComplete();
            };
        }
    }
    void OnDisable() override {
        if (Orlune::Timer* t = timer.get()) t->OnTimerComplete = nullptr;
    }
    // The wheel opens on its own when the day's wait ends while the player is here; at start
    // the home screen stays free for the play button and the wheel waits for its button.
    void Start() override { InitTimer(); }

    // Shows and starts the countdown when seconds are left, and hides it when the result is zero
    // or less. The timer component sits on the same object as the text, so the object is made
    // active before StartTimer is called.
    void InitTimer() {
        const int64_t remaining = Orlune::FortuneLock::RemainingSeconds();
        if (remaining > 0) {
            if (GameObject* t = timerText.get()) t->SetActive(true);
            if (Orlune::Timer* t = timer.get()) t->StartTimer(static_cast<double>(remaining));
        } else if (GameObject* t = timerText.get()) {
            t->SetActive(false);
        }
    }
    void OnTimerComplete() {
        if (GameObject* t = timerText.get()) t->SetActive(false);
        TryShowFortunePopup();
    }
    void TryShowFortunePopup() {
        Tessary::GameController* gc = Tessary::GameController::Instance();
        // Opening by itself needs a controller and at least one completed level, so a new player
        // isn't met by the wheel before the first puzzle is done.
        if (!gc || gc->LastCompletedLevelNumber() < 1) return;
        if (Orlune::FortuneLock::RemainingSeconds() >= 0 &&
            Orlune::FortuneLock::ReadEnd().has_value())
            return;
        Open();
    }
    // Opens the wheel through the popup manager, so the back key and the popup list know it.
    void Open() {
        if (Orlune::PopupManager* p = popups.get()) p->Show(kFortunePopupId);
    }
};

}  // namespace

// Builds the popup first and the home screen's part second, because the popup also takes the home
// countdown and its object (_timerMenu, _timerMenuText). The popup's objects are laid out by hand
// and handed over through its fields, and the returned pointer is the component on the popup's
// root.
Orlune::FortunePopup* BuildFortune(GameObject* home, GameObject* popupLayer,
                                   const GameSprites& sprites, Orlune::PopupManager* popups,
                                   Orlune::ScreenManager* screens,
                                   Orlune::RewardAdGrantedPopup* reward) {
    (void)screens;
    // --- The popup ---
    GameObject* go = Node(kFortunePopupId, popupLayer);
    Fill(go);
    GameObject* dim = Node("dim", go);
    Fill(dim);
    // The dim layer takes presses over the whole screen, so taps beside the panel don't reach the
    // home screen's buttons underneath.
    AddImage(dim, nullptr, MenuLook::kDim, false, true);
    GameObject* panel = Node("panel", go);
    PlaceInParent(panel, {}, kPanelSize);
    AddImage(panel, sprites.rounded, MenuLook::kPanel, true, true);
    GameObject* title = Node("title", panel);
    PlaceInParent(title, {0, kPanelSize.y / 2 - L::kPopupTitleFromTop}, {kPanelSize.x, 100});
    AddText(title, Texts::kTitle, L::kPopupTitleTextSize, Look::kInk);
    LocalizeText(title, TextKeys::kFortuneWheel, true);

    // Offset from the panel's centre, y up. The 730-unit rim then spans -225 to 505, which leaves
    // the lower part of the panel for the markers at -290 and the buttons.
    const Vector2 wheelCenter{0, 140};
    GameObject* rim = Node("rim", panel);
    PlaceInParent(rim, wheelCenter, {kWheelDiameter + 30, kWheelDiameter + 30});
    AddImage(rim, sprites.disk, kWheelRim);
    GameObject* wheel = Node("wheel", panel);
    PlaceInParent(wheel, wheelCenter, {kWheelDiameter, kWheelDiameter});
    AddImage(wheel, sprites.disk, kWheelFace);
    std::vector<float> rotations;
    for (int i = 0; i < kSlots; ++i) {
        const float clockwise = i * kSlotDegrees;
        // Slots count clockwise from the top, while cos and sin count counter-clockwise from the
        // right, hence 90 minus the angle. Slot 0 gives 90 degrees and lands at (0, 260). Slot 2
        // is 90 degrees clockwise, gives 0 and lands at (260, 0).
        const float radians = (90.0f - clockwise) * 3.14159265f / 180.0f;
        GameObject* label = Node("prize_" + std::to_string(i), wheel);
        PlaceInParent(label, {std::cos(radians) * 260, std::sin(radians) * 260}, {150, 80});
        AddText(label, std::to_string(kPrizes[i]), 54, Look::kInk);
        // The pointer's rotation is counter-clockwise, so a clockwise slot angle is stored
        // negated: slot 2 gives -90. Entry i must stay the angle of kPrizes[i], since the popup
        // gets the two lists separately.
        rotations.push_back(-clockwise);
    }
    GameObject* pointer = Node("pointer", panel);
    Platform::RectTransform* p = pointer->transform();
    p->set_anchorMin({0.5f, 0.5f});
    p->set_anchorMax({0.5f, 0.5f});
    // With the pivot at the bottom middle and the position on the wheel's centre, the tip reaches
    // 200 units out, short of the label centres at 260. A centred pivot would spin the pointer
    // about its own middle.
    p->set_pivot({0.5f, 0.0f});  // turns about the wheel's centre
    p->set_sizeDelta({36, 200});
    p->set_anchoredPosition(wheelCenter);
    AddImage(pointer, sprites.rounded, kPointer, true);
    // Created after the pointer, so it is drawn over the pointer's base and hides the pivot.
    GameObject* hub = Node("hub", panel);
    PlaceInParent(hub, wheelCenter, {90, 90});
    AddImage(hub, sprites.circle, kWheelRim);

    auto* popup = go->AddComponent<Orlune::FortunePopup>();
    popup->animType = Orlune::Popup::AnimType::Zoom;
    popup->animDuration = MenuFeel::kPopupOpen;
    popup->animCurve = Platform::AnimationCurve{
        {0, 0, 0, 2.2f}, {MenuFeel::kZoomPeakTime, MenuFeel::kZoomOvershoot, 0, 0}, {1, 1, 0, 0}};
    // The zoom is applied to the panel and not to the popup's root, so the dim layer keeps
    // covering the screen during the animation.
    popup->animContainer = panel->transform();
    popup->_arrowTransform = p;
    popup->coinsReward.assign(std::begin(kPrizes), std::end(kPrizes));
    popup->coinsRewardRotation = rotations;
    popup->_rewardPopup = reward;
    popup->_activeTry = sprites.coin;
    popup->_inactiveTry = sprites.circle;

    // Spins available: the spin markers and the spin button.
    GameObject* active = Node("active", panel);
    Fill(active);
    for (int i = 0; i < popup->_triesToAdd; ++i) {
        GameObject* mark = Node("try_" + std::to_string(i), active);
        // Markers stand 150 apart, at -150, 0 and 150 for three tries. The row is centred for
        // three, so another _triesToAdd needs a new starting offset.
        PlaceInParent(mark, {(i - 1) * 150.0f, -290}, {90, 90});
        popup->_tryToogles.emplace_back(AddImage(mark, sprites.coin, Color::white()));
    }
    // The spin button is a child of `active`, so it disappears with the markers when that group is
    // switched off. The close button further down hangs on the panel itself and stays in both
    // states.
    popup->_spinButton = PanelButton(active, sprites, "Spin", {0, -430}, TextKeys::kSpin,
                                     Texts::kSpin, kPointer, Color::white());
    // Locked: the countdown to the next batch.
    GameObject* locked = Node("locked", panel);
    Fill(locked);
    GameObject* lockedLabel = Node("label", locked);
    PlaceInParent(lockedLabel, {0, -290}, {700, 70});
    AddText(lockedLabel, Texts::kLocked, L::kPopupTextSize, Look::kInk, false);
    LocalizeText(lockedLabel, TextKeys::kNewSpinsIn, false);
    GameObject* countdown = Node("countdown", locked);
    PlaceInParent(countdown, {0, -380}, {500, 100});
    auto* timer = countdown->AddComponent<Orlune::Timer>();
    timer->_textTimer = AddText(countdown, "", 72, Look::kInk);
    popup->_timer = timer;
    // The popup starts with the spin group on and the locked group off. The two overlap in the
    // same area of the panel, so they are meant to be shown one at a time.
    locked->SetActive(false);
    popup->_activeFortuneGroup = active;
    popup->_inactiveFortuneGroup = locked;
    popup->_exitButton = PanelButton(panel, sprites, "Close", {0, -565}, TextKeys::kClose,
                                     Texts::kClose, MenuLook::kQuietButton, Look::kInk);

    const Platform::Ref<Orlune::FortunePopup> popupRef(popup);
    // The listeners hold a Ref and test it on each click, so they don't rely on the popup
    // outliving its buttons.
    popup->_spinButton->onClick().AddListener([popupRef] {
        if (popupRef) popupRef->Spin();
    });
    popup->_exitButton->onClick().AddListener([popupRef] {
        if (popupRef) popupRef->Hide(true);
    });
    go->SetActive(false);
    // The id must be the one FortuneMenu::Open passes to Show, or the manager has no entry to
    // match. With no manager the popup is still built, but Open does nothing.
    if (popups) popups->popupInfos.push_back({kFortunePopupId, popup});

    // --- The home screen's button and countdown ---
    GameObject* buttonGo = Node("Fortune", home);
    Place(buttonGo, kHomeButtonCenter, kHomeButtonSize, Anchor::kCenter);
    Platform::Image* face = AddImage(buttonGo, sprites.rounded, Look::kSurface, true, true);
    auto* button = buttonGo->AddComponent<Platform::Button>();
    button->set_targetGraphic(face);
    AddClickSound(button);
    GameObject* buttonText = Node("label", buttonGo);
    Fill(buttonText);
    AddText(buttonText, Texts::kHomeButton, L::kButtonTextSize - 8, Look::kInk);
    LocalizeText(buttonText, TextKeys::kFortuneWheel, true);
    GameObject* menuTimerGo = Node("fortune_timer", home);
    Place(menuTimerGo, kHomeTimerCenter, {500, 70}, Anchor::kCenter);
    auto* menuTimer = menuTimerGo->AddComponent<Orlune::Timer>();
    menuTimer->_textTimer = AddText(menuTimerGo, "", 44, MenuLook::kTitle);
    // Hidden until FortuneMenu::InitTimer finds seconds left to wait.
    menuTimerGo->SetActive(false);
    popup->_timerMenu = menuTimer;
    popup->_timerMenuText = menuTimerGo;

    auto* menu = home->AddComponent<FortuneMenu>();
    menu->popup = popup;
    menu->popups = popups;
    menu->timer = menuTimer;
    menu->timerText = menuTimerGo;
    const Platform::Ref<FortuneMenu> menuRef(menu);
    // The button goes straight to Open, without the checks in TryShowFortunePopup, so the player
    // can look at the wheel while it is locked or before finishing a level.
    button->onClick().AddListener([menuRef] {
        if (menuRef) menuRef->Open();
    });
    return popup;
}

}  // namespace Wordwheel::Scenes
