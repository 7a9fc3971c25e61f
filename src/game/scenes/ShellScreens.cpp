// ShellScreens.cpp: the home, pack and level screens, the top bar, the popups, the managers and
// their connections to the game controller.
//
// Index: elements, screens, popups, connections, the shell.
#include "game/scenes/ShellScreens.h"

#include <map>
#include <memory>
#include <string>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "framework/core/BackKeyDispatcher.h"
#include "game/scenes/GameAnalytics.h"
#include "game/scenes/GameDiagnostics.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/ShellElements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "shell/ImageToogle.h"
#include "shell/LevelCompletePopup.h"
#include "shell/OpenLinkButton.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenBackButton.h"
#include "shell/ScreenManager.h"
#include "shell/SettingsPopup.h"
#include "shell/SoundManager.h"
#include "shell/UIController.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Text;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

namespace {

// --- Popups ---

void AddMessage(GameObject* panel, Vector2 panelSize, const char* key, const std::string& message) {
    // The text box is centred 30 units above the panel's middle and runs the panel's width less
    // one inset on each side, so `panelSize` has to be the size the panel was made with.
    GameObject* text = Node("message", panel);
    PlaceInParent(text, {0, 30}, {panelSize.x - 2 * L::kRowInset, 200});
    Text* t = AddLocalizedText(text, key, message, L::kPopupTextSize, Look::kInk, false);
    // The messages are whole sentences, so they break into lines inside the box instead of running
    // on as one long line.
    t->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
}

// Builds one row of the settings panel, the label at the left and the switch at the right, and
// returns the toggle so that the caller can tie it to an audio group. `fromTop` runs from the
// panel's top edge down to the row's middle. The sums use kSettingsPanelSize, so the row fits a
// panel of that size and no other.
Orlune::ImageToogle* AddSwitchRow(GameObject* panel, const GameSprites& sprites, const char* name,
                                  const char* key, const std::string& label, float fromTop) {
    const Vector2 size = L::kSettingsPanelSize;
    // Positions count from the panel's centre with y up: in a panel 1000 high, a row 200 from the
    // top lands at 500 - 200 = 300.
    const float y = size.y / 2 - fromTop;
    GameObject* labelGo = Node((std::string(name) + "_label").c_str(), panel);
    // The label's box ends before the switch, so a long label shrinks instead of running under it.
    const float labelWidth = size.x - 2 * L::kRowInset - L::kSwitchSize.x - L::kRowGap;
    // The centre is the left edge plus the inset plus half the label. With a panel 800 wide, inset
    // 50, switch 100 and gap 20, the label is 580 wide and spans -350 to 230; the switch below
    // then spans 250 to 350, which leaves the gap of 20.
    PlaceInParent(labelGo, {-size.x / 2 + L::kRowInset + labelWidth / 2, y},
                  {labelWidth, L::kSwitchSize.y});
    AddLocalizedText(labelGo, key, label, L::kPopupTextSize, Look::kInk, true, false,
                     Platform::TextAnchor::MiddleLeft);
    GameObject* go = Node(name, panel);
    PlaceInParent(go, {size.x / 2 - L::kRowInset - L::kSwitchSize.x / 2, y}, L::kSwitchSize);
    // The row starts with the "on" picture. The toggle gets this same image together with both
    // pictures, so it has what it needs to change the look in place.
    Platform::Image* image = AddImage(go, sprites.switchOn, Color::white(), false, true);
    auto* toggle = go->AddComponent<Orlune::ImageToogle>();
    toggle->_image = image;
    toggle->_turnedOn = sprites.switchOn;
    toggle->_turnedOff = sprites.switchOff;
    return toggle;
}

// Builds a tappable line of the settings panel: an image that catches taps, a button over it, the
// component that holds the address, and a child text. Like the switch rows, it measures `fromTop`
// from the top of a panel of kSettingsPanelSize.
void AddLink(GameObject* panel, const char* name, const char* key, const std::string& label,
             const char* url, float fromTop) {
    GameObject* go = Node(name, panel);
    PlaceInParent(go, {0, L::kSettingsPanelSize.y / 2 - fromTop}, L::kLinkSize);
    // Clear, but a target: the whole line takes the tap, not only the letters.
    Platform::Image* hit = AddImage(go, nullptr, Color::clear(), false, true);
    auto* button = go->AddComponent<Platform::Button>();
    // The button needs a graphic to work on, and the label does not exist yet, so the clear image
    // made just above takes that part.
    button->set_targetGraphic(hit);
    AddClickSound(button);
    go->AddComponent<Orlune::OpenLinkButton>()->url = url;
    GameObject* text = Node("label", go);
    Fill(text);
    AddLocalizedText(text, key, label, L::kPopupTextSize, MenuLook::kLink);
}

// --- Connections ---

void OnClick(Platform::Button* button, std::function<void()> action) {
    // A null button is skipped, which lets callers pass buttons that were not built, such as the
    // game screen's settings button when there is no game screen.
    if (button) button->onClick().AddListener(std::move(action));
}

// Pictures by content path, each loaded once for the menus and the level-complete popup.
std::function<std::shared_ptr<const Platform::Sprite>(const std::string&)> BackgroundLoader() {
    // The map sits behind a shared pointer because a std::function is copied when it is stored in
    // several hooks. The copies then share one cache, which lives until the last of them is gone;
    // a map captured by value would be duplicated, and pictures would load again.
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<const Platform::Sprite>>>();
    return [cache](const std::string& path) -> std::shared_ptr<const Platform::Sprite> {
        // An empty path means no picture: it gives null without calling the loader or adding an
        // entry.
        if (path.empty()) return nullptr;
        auto it = cache->find(path);
        // Whatever the load returns is stored, null included, so a path that gave no picture is
        // not tried again. Entries are not removed, so a picture stays in memory as long as the
        // cache does.
        if (it == cache->end()) it = cache->emplace(path, LoadContentSprite(path)).first;
        return it->second;
    };
}

// Looks the sound manager up at each call instead of keeping a pointer, so the function can serve
// as a plain hook; while no manager exists the sound is dropped.
void PlaySound(const std::string& id) {
    if (Orlune::SoundManager* sounds = Orlune::SoundManager::Instance()) sounds->Play(id);
}

// The menu controller's and the level-complete popup's own connections.
void ConnectMenus(Orlune::UIController* menus, Orlune::LevelCompletePopup* complete,
                  Tessary::GameController* controller) {
    // One loader is made here and copied into both hooks, which is what makes the cache common to
    // the menus and the popup. Without a controller, or with an empty pack list, the main
    // background is left as it was.
    const auto loader = BackgroundLoader();
    menus->hooks.loadBackground = loader;
    // The home and pack screens wear the first pack's picture.
    if (controller && !controller->wordPackData.packInfos.empty())
        menus->mainBackgroundSprite = loader(controller->wordPackData.packInfos.front().background);
    complete->hooks.loadBackground = loader;
    complete->hooks.playSound = &PlaySound;
}

// The controller's level flow: the menus follow each level start and refresh, and a completed
// level opens "level_complete", whose answer goes back to the controller.
void ConnectLevelFlow(Tessary::GameController* controller,
                      const Platform::Ref<Orlune::UIController>& menus,
                      const Platform::Ref<Orlune::PopupManager>& popups) {
    // This is a reference into the controller, so the assignments below take effect at once.
    // `controller` must not be null; BuildShell calls this inside its own null check.
    Tessary::GameControllerHooks& h = controller->hooks;
    h.newLevelStarted = [menus] {
        if (menus) menus->OnNewLevelStarted();
    };
    h.updateMenus = [menus] {
        if (menus) menus->UpdateUI();
    };
    h.updatePlayerSelectingHint = [menus] {
        if (menus) menus->UpdatePlayerSelectingHint();
    };
    // The popup answers long after this function has returned, so the callback holds a Ref it can
    // test instead of the raw pointer.
    const Platform::Ref<Tessary::GameController> gc(controller);
    h.showLevelCompletePopup = [popups, gc](const Tessary::LevelCompleteData& d) {
        if (!popups) return;
        // These eleven values are told apart by position alone, so their order is a contract with
        // whoever reads them. Adding, removing or swapping one here means changing the readers as
        // well. They are gathered now because `d` is a reference that need not outlive this call.
        const Orlune::PopupValues values{
            d.activeLevel,      d.alreadyCompleted,    d.oldPoints,          d.pointsAwarded,
            d.categoryCoins,    d.coinsBeforeCategory, d.coinsAfterCategory, d.extraWords,
            d.coinsBeforeExtra, d.coinsAfterExtra,     d.isLastLevel};
        popups->Show(MenuSettings::kLevelCompletePopupId, values,
                     [gc](bool cancelled, const std::optional<Orlune::PopupValues>& out) {
                         // The answer is passed on unchanged; what a cancelled popup or a missing
                         // result means is decided in the controller.
                         if (gc) gc->OnLevelCompletePopupClosed(cancelled, out);
                     });
    };
}

}  // namespace

// Adds the Screen component to an element that already exists and fills in its settings. The
// widest allowed shape is the reference width over its height: a reference of 1080 by 1920 would
// give 0.5625.
Orlune::Screen* MakeScreen(GameObject* go, const char* id) {
    auto* screen = go->AddComponent<Orlune::Screen>();
    screen->id = id;
    screen->isBannerAllowed = true;
    screen->maxAspect = Layout::kReference.x / Layout::kReference.y;  // a phone-shaped column
    // The loop goes over pointers to the screen's own two members, so it changes them and not
    // copies. Both get the same type, time and easing, so a screen leaving and a screen arriving
    // move in step.
    for (Orlune::TransitionInfo* t : {&screen->showTransition, &screen->hideTransition}) {
        t->animate = true;
        t->animationType = Orlune::TransitionInfo::Type::Swipe;
        t->animationDuration = MenuFeel::kScreenSwipe;
        t->animationStyle = Orlune::UIAnimation::Style::EaseOut;
    }
    return screen;
}

// --- The shell ---

ShellParts BuildShell(Platform::Scene scene, GameObject* canvas, const GameSprites& sprites,
                      Orlune::Screen* gameScreen, GameScreen* game,
                      Tessary::GameController* controller) {
    // The order of the steps matters: the managers come first because the menus and the top bar
    // names need the menu controller, then the canvas elements from back to front, and the
    // connections last, once the buttons and popups exist. `gameScreen`, `game` and `controller`
    // are each tested for null before use here.
    GameObject* shell = GameObject::CreateInScene("Shell", scene);
    auto* screens = shell->AddComponent<Orlune::ScreenManager>();
    auto* popups = shell->AddComponent<Orlune::PopupManager>();
    auto* menusController = shell->AddComponent<Orlune::UIController>();
    // The back key: the top popup closes first, else the screens go back (or ask to quit on
    // the home screen); each press is used once.
    Kelda::BackKeyDispatcher::Register(popups, Kelda::BackKeyDispatcher::kPopups,
                                       [ref = Platform::Ref<Orlune::PopupManager>(popups)] {
                                           // If the manager is gone, the handler returns false and
                                           // so reports the press as not used.
                                           Orlune::PopupManager* p = ref.get();
                                           return p && p->HandleBackKey();
                                       });
    Kelda::BackKeyDispatcher::Register(screens, Kelda::BackKeyDispatcher::kScreens,
                                       [ref = Platform::Ref<Orlune::ScreenManager>(screens)] {
                                           Orlune::ScreenManager* s = ref.get();
                                           return s && s->HandleBackKey();
                                       });

    // This must come before the game screen is moved last: the menus are added to the canvas after
    // it and would otherwise draw over it.
    const MenuScreens menus = BuildMenuScreens(canvas, sprites, menusController);
    // The game screen draws over the menus' background and the menus while it is shown.
    if (gameScreen) gameScreen->gameObject()->SetAsLastSibling();
    // The button is a child of the game screen, so it shows and hides with it. It stays null
    // without a game screen, and OnClick skips it further down.
    Platform::Button* gameSettings =
        gameScreen ? AddIconButton(gameScreen->gameObject(), sprites, "Settings",
                                   L::kGameSettingsCenter, Anchor::kTopLeft, sprites.gear)
                   : nullptr;
    screens->homeScreenId = MenuSettings::kHomeScreenId;
    screens->screens = {menus.main, menus.pack, menus.level, gameScreen};
    ConnectDiagnostics(menus.main->gameObject());

    // The bar is created after the game screen was moved to the end, so it is a later sibling and
    // draws above it. Moving this block up would put the game screen over the back arrow.
    GameObject* topBar = Node("TopBar", canvas);
    Fill(topBar);
    AddPlayArea(topBar);
    Platform::Button* back = AddIconButton(topBar, sprites, "Back", L::kBackArrowCenter,
                                           Anchor::kTopLeft, sprites.backArrow);
    // The arrow gets no OnClick in the connections below; its behaviour comes from this component.
    back->gameObject()->AddComponent<Orlune::ScreenBackButton>()->fadeDuration =
        MenuFeel::kBackArrowFade;
    BuildTopBarNames(topBar, menusController);

    // As the last element added to the canvas here, this layer lies above the screens and the top
    // bar, so a popup's dimmed background covers both.
    GameObject* layer = Node("Popups", canvas);
    Fill(layer);
    // Each MakePopup call below points this variable at its own new panel, so a popup's rows and
    // buttons must be added before the next popup is made, or they land in the wrong one.
    GameObject* panel = nullptr;
    auto* settings = MakePopup<Orlune::SettingsPopup>(
        layer, sprites, MenuSettings::kSettingsPopupId, L::kSettingsPanelSize, TextKeys::kSettings,
        "SETTINGS", panel);
    // The switches are audio switches over the framework's groups (saved as they change); the
    // sound manager follows groups FX and MUSIC (GameSounds.h).
    using Toggles = Kelda::Audio::AudioToggle::Toggles;
    settings->musicToggle =
        AddSwitchRow(panel, sprites, "music", TextKeys::kMusic, "Music", L::kSwitchRowFirstFromTop);
    // The second row is one row height below the first: with the first at 200 and a height of 100,
    // it sits 300 from the top.
    settings->soundToggle =
        AddSwitchRow(panel, sprites, "sound", TextKeys::kSoundEffects, "Sound effects",
                     L::kSwitchRowFirstFromTop + L::kSwitchRowHeight);
    AddAudioToggle(settings->musicToggle.get(), Toggles::Music);
    AddAudioToggle(settings->soundToggle.get(), Toggles::FX);
    // Asks the audio group at each call instead of keeping a copy, so the answer follows the
    // current mute state. A missing group counts as on.
    settings->isMusicOn = [] {
        auto* music =
            Kelda::Audio::AudioControllerBase::GetGroup(Kelda::Audio::AudioGroupSettings::MUSIC);
        return !music || !music->IsMuted();
    };
    // The same rule for the effects group: without a group the answer is on.
    settings->isSoundEffectsOn = [] {
        auto* fx =
            Kelda::Audio::AudioControllerBase::GetGroup(Kelda::Audio::AudioGroupSettings::FX);
        return !fx || !fx->IsMuted();
    };
    AddLanguageRow(panel, sprites, L::kLanguageRowFromTop);
    // This toggle is not stored in the popup, unlike music and sound; the audio toggle added to it
    // is its sole connection here.
    AddAudioToggle(
        AddSwitchRow(panel, sprites, "voice", TextKeys::kVoice, "Voice", L::kVoiceRowFromTop),
        Toggles::Voice);
    // Only where there is something to vibrate (the switch would hide itself, not its label).
    if (Kelda::Audio::Vibration::IsAllowPlatform(Platform::Application::platform()))
        AddAudioToggle(AddSwitchRow(panel, sprites, "vibration", TextKeys::kVibration, "Vibration",
                                    L::kVoiceRowFromTop + L::kSwitchRowHeight),
                       Toggles::Vibro);
    settings->privacyPolicyUrl = MenuSettings::kPrivacyPolicyUrl;
    AddLink(panel, "privacy", TextKeys::kPrivacyPolicy, "Privacy policy",
            MenuSettings::kPrivacyPolicyUrl, L::kLinkFirstFromTop);
    AddLink(panel, "terms", TextKeys::kTermsOfUse, "Terms of use", MenuSettings::kTermsOfUseUrl,
            L::kLinkFirstFromTop + L::kLinkSpacing);
    // The height is counted up from the bottom edge. With a panel 1200 high, a margin of 60 and a
    // button 100 high, the centre is at -600 + 60 + 50 = -490, so the button's lower edge is 60
    // above the panel's.
    Platform::Button* closeSettings = AddPanelButton(
        panel, sprites, "Close",
        {0, -L::kSettingsPanelSize.y / 2 + L::kPopupButtonFromBottom + L::kPopupButtonSize.y / 2},
        TextKeys::kClose, "CLOSE", Look::kInk, Color::white());

    auto* coins = MakePopup<Orlune::Popup>(layer, sprites, MenuSettings::kNotEnoughCoinsPopupId,
                                           L::kMessagePanelSize, TextKeys::kNotEnoughCoins,
                                           "NOT ENOUGH COINS", panel);
    AddMessage(panel, L::kMessagePanelSize, TextKeys::kNotEnoughCoinsMessage,
               "Find more words to earn coins, then try the hint again.");
    // Shared by the coins and quit popups, which works because both panels have kMessagePanelSize;
    // giving one of them another size needs its own sum.
    const float buttonY =
        -L::kMessagePanelSize.y / 2 + L::kPopupButtonFromBottom + L::kPopupButtonSize.y / 2;
    Platform::Button* okCoins = AddPanelButton(panel, sprites, "Ok", {0, buttonY}, TextKeys::kOk,
                                               "OK", Look::kInk, Color::white());

    auto* quit =
        MakePopup<Orlune::Popup>(layer, sprites, MenuSettings::kQuitPopupId, L::kMessagePanelSize,
                                 TextKeys::kQuitTitle, "QUIT WORDWHEEL?", panel);
    AddMessage(panel, L::kMessagePanelSize, TextKeys::kQuitMessage, "Your progress is saved.");
    // The two buttons stand half the distance to each side of the middle: 400 apart gives centres
    // at -200 and 200. The distance has to exceed the button width, or they overlap.
    Platform::Button* stay =
        AddPanelButton(panel, sprites, "Stay", {-L::kPopupButtonsApart / 2, buttonY},
                       TextKeys::kStay, "STAY", MenuLook::kQuietButton, Look::kInk);
    Platform::Button* leave =
        AddPanelButton(panel, sprites, "Quit", {L::kPopupButtonsApart / 2, buttonY},
                       TextKeys::kQuit, "QUIT", Look::kInk, Color::white());

    Orlune::LevelCompletePopup* complete = BuildLevelCompletePopup(layer, sprites);

    // The Show calls name popups by these ids, so a new popup needs an entry here as well as its
    // element in the layer.
    popups->popupInfos = {{MenuSettings::kSettingsPopupId, settings},
                          {MenuSettings::kNotEnoughCoinsPopupId, coins},
                          {MenuSettings::kQuitPopupId, quit},
                          {MenuSettings::kLevelCompletePopupId, complete}};

    // --- Connections ---
    const Platform::Ref<Orlune::ScreenManager> screensRef(screens);
    // The click handlers run long after this function returns, so they capture these Refs by value
    // and test them before use.
    const Platform::Ref<Orlune::PopupManager> popupsRef(popups);
    const Platform::Ref<Orlune::UIController> menusRef(menusController);
    ConnectMenus(menusController, complete, controller);
    if (game) menusController->topBarLevelText = game->levelText;

    OnClick(menus.play, [menusRef] {
        if (menusRef) menusRef->OnMainScreenPlayClicked();
    });
    OnClick(menus.levels, [menusRef] {
        if (menusRef) menusRef->OnLevelListScreenClicked();
    });
    // Both settings buttons open the same popup, so its switches have one state wherever it is
    // opened from.
    for (Platform::Button* b : {menus.settings, gameSettings})
        OnClick(b, [popupsRef] {
            if (popupsRef) popupsRef->Show(MenuSettings::kSettingsPopupId);
        });
    const Platform::Ref<Orlune::Popup> settingsRef(settings), coinsRef(coins), quitRef(quit);
    OnClick(closeSettings, [settingsRef] {
        if (settingsRef) settingsRef->Hide(true);
    });
    OnClick(okCoins, [coinsRef] {
        // The popup is shown without a callback, so this answer is not read in the connections
        // here.
        if (coinsRef) coinsRef->HideWithAction("ok");
    });
    // Staying hides the popup and leaving closes it with an action; the callback in the quit hook
    // below tells the two apart by its `cancelled` flag.
    OnClick(stay, [quitRef] {
        if (quitRef) quitRef->Hide(true);
    });
    OnClick(leave, [quitRef] {
        // That callback ignores the result values, so the word "quit" itself does not decide
        // anything there.
        if (quitRef) quitRef->HideWithAction("quit");
    });

    screens->hooks.logScreen = &LogScreenView;
    // The home screen's back key asks first; the progress is saved by the quit itself.
    screens->hooks.quit = [popupsRef] {
        if (!popupsRef) return;
        // Showing the popup returns at once; the application quits later, from the callback, and
        // not at all if the popup is cancelled. There are no values to pass, hence nullopt.
        popupsRef->Show(MenuSettings::kQuitPopupId, std::nullopt,
                        [](bool cancelled, const std::optional<Orlune::PopupValues>&) {
                            if (!cancelled) Platform::Application::Quit();
                        });
    };

    // Without a controller the menus, settings and quit popup are still connected; what is left
    // out is the hooks through which the game drives the shell.
    if (controller) {
        Tessary::GameControllerHooks& h = controller->hooks;
        h.logScreen = &LogScreenView;
        h.logEvent = &LogGameEvent;
        h.showNotEnoughCoinsPopup = [popupsRef] {
            if (popupsRef) popupsRef->Show(MenuSettings::kNotEnoughCoinsPopupId);
        };
        h.screenBack = [screensRef] {
            if (screensRef) screensRef->Back();
        };
        h.screenHome = [screensRef] {
            if (screensRef) screensRef->Home();
        };
        // Fills the remaining hooks of the same struct. The two sets do not overlap, so neither
        // overwrites the other.
        ConnectLevelFlow(controller, menusRef, popupsRef);
    }
    // The values fill ShellParts by position, so they must keep the order of its fields: screens,
    // popups, play button, menus.
    return {screens, popups, menus.play, menusController};
}

}  // namespace Wordwheel::Scenes
