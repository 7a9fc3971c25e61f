// ShellScreens.cpp: the home, pack and level screens, the top bar, the popups, the managers and
// their connections to the game controller.
//
// Index: elements, screens, popups, connections, the shell.
#include "game/scenes/ShellScreens.h"

#include <string>

#include "framework/core/BackKeyDispatcher.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuLists.h"
#include "game/scenes/SceneBuilding.h"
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
#include "shell/OpenLinkButton.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenBackButton.h"
#include "shell/ScreenManager.h"
#include "shell/SettingsPopup.h"
#include "shell/SoundManager.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::GameObject;
using Platform::Text;
using Platform::Vector2;
using namespace Build;
namespace L = MenuLayout;

namespace {

// --- Elements ---

// A rounded button with a word on it.
Platform::Button* AddPillButton(GameObject* parent, const GameSprites& sprites, const char* name,
                                Vector2 center, Vector2 size, Vector2 anchor,
                                const std::string& label, int textSize, Color face, Color ink) {
    GameObject* go = Node(name, parent);
    Place(go, center, size, anchor);
    Platform::Image* image = AddImage(go, sprites.rounded, face, true, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, textSize, ink);
    return button;
}

// The same inside a panel, centred `offset` from its centre (y up).
Platform::Button* AddPanelButton(GameObject* panel, const GameSprites& sprites, const char* name,
                                 Vector2 offset, const std::string& label, Color face, Color ink) {
    GameObject* go = Node(name, panel);
    PlaceInParent(go, offset, L::kPopupButtonSize);
    Platform::Image* image = AddImage(go, sprites.rounded, face, true, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, L::kButtonTextSize, ink);
    return button;
}

// A round white button with an icon in ink.
Platform::Button* AddIconButton(GameObject* parent, const GameSprites& sprites, const char* name,
                                Vector2 center, Vector2 anchor,
                                const GameSprites::SpritePtr& icon) {
    GameObject* go = Node(name, parent);
    Place(go, center, {L::kTopButtonDiameter, L::kTopButtonDiameter}, anchor);
    Platform::Image* face = AddImage(go, sprites.circle, Look::kSurface, false, true);
    GameObject* iconGo = Node("icon", go);
    PlaceInParent(iconGo, {}, {L::kTopButtonIconSize, L::kTopButtonIconSize});
    AddImage(iconGo, icon, Look::kInk);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(face);
    AddClickSound(button);
    return button;
}

// A title with a soft shadow under it, for the screens over a picture.
void AddTitle(GameObject* parent, const std::string& text, Vector2 center, int size) {
    GameObject* shadow = Node("title_shadow", parent);
    Place(shadow, {center.x, center.y + size * 0.05f}, {1000, size * 1.4f}, Anchor::kTopLeft);
    AddText(shadow, text, size, MenuLook::kTitleShadow);
    GameObject* title = Node("title", parent);
    Place(title, center, {1000, size * 1.4f}, Anchor::kTopLeft);
    AddText(title, text, size, MenuLook::kTitle);
}

Platform::Image* AddBackground(GameObject* screen) {
    GameObject* go = Node("Background", screen);
    Fill(go);
    // A raycast target: a tap on an empty part of the screen stops here, not on the one below.
    Platform::Image* image = AddImage(go, nullptr, Look::kFallbackBackground, false, true);
    go->AddComponent<Platform::ScreenCover>();  // the whole display, cropped to the picture
    return image;
}

// --- Screens ---

Platform::Prefab CategoryTemplate(const GameSprites& sprites) {
    return Platform::Prefab("category", [sprites](GameObject* parent) {
        GameObject* go = Node("category", parent);
        PlaceInParent(go, {}, L::kCategorySize);
        Platform::Image* face = AddImage(go, sprites.rounded, Color::white(), true, true);
        auto* button = go->AddComponent<Platform::Button>();
        button->set_targetGraphic(face);
        AddClickSound(button);
        GameObject* label = Node("label", go);
        PlaceInParent(label, {0, 22}, {L::kCategorySize.x, 60});
        AddText(label, "", L::kCategoryTextSize, Color::white());
        GameObject* count = Node("count", go);
        PlaceInParent(count, {0, -40}, {L::kCategorySize.x, 50});
        AddText(count, "", L::kCategoryCountTextSize, Color::white(), false);
        GameObject* badge = Node("badge", go);
        PlaceInParent(badge, {L::kCategorySize.x / 2 - 26, L::kCategorySize.y / 2 - 26},
                      {L::kLevelBadgeSize * 0.8f, L::kLevelBadgeSize * 0.8f});
        AddImage(badge, sprites.lock, Color::white());
        badge->SetActive(false);
        return go;
    });
}

Platform::Prefab LevelTemplate(const GameSprites& sprites) {
    return Platform::Prefab("level", [sprites](GameObject* parent) {
        GameObject* go = Node("level", parent);
        PlaceInParent(go, {}, L::kLevelCellSize);
        Platform::Image* face = AddImage(go, sprites.rounded, Color::white(), true, true);
        auto* button = go->AddComponent<Platform::Button>();
        button->set_targetGraphic(face);
        AddClickSound(button);
        GameObject* label = Node("label", go);
        Fill(label);
        AddText(label, "", L::kLevelNumberTextSize, Look::kInk);
        GameObject* badge = Node("badge", go);
        const float inset = L::kLevelBadgeSize / 2 + 10;
        PlaceInParent(badge, {L::kLevelCellSize.x / 2 - inset, -L::kLevelCellSize.y / 2 + inset},
                      {L::kLevelBadgeSize, L::kLevelBadgeSize});
        AddImage(badge, sprites.tick, Color::white());
        badge->SetActive(false);
        return go;
    });
}

Platform::Prefab PackNameTemplate() {
    return Platform::Prefab("pack_name", [](GameObject* parent) {
        GameObject* go = Node("pack_name", parent);
        AddText(go, "", L::kPackNameTextSize, MenuLook::kTitle);
        return go;
    });
}

struct MenuScreens {
    Orlune::Screen* main = nullptr;
    Orlune::Screen* pack = nullptr;
    Orlune::Screen* level = nullptr;
    Platform::Button* play = nullptr;
    Platform::Button* levels = nullptr;
    Platform::Button* settings = nullptr;
};

MenuScreens BuildMenuScreens(GameObject* canvas, const GameSprites& sprites, MenuLists* lists) {
    MenuScreens m;
    GameObject* main = Node(MenuSettings::kHomeScreenId, canvas);
    Fill(main);
    m.main = MakeScreen(main, MenuSettings::kHomeScreenId);
    lists->menuBackgrounds.emplace_back(AddBackground(main));
    AddTitle(main, "WORDWHEEL", L::kTitleCenter, L::kTitleTextSize);
    GameObject* tagline = Node("tagline", main);
    Place(tagline, L::kTaglineCenter, {1000, 80}, Anchor::kTopLeft);
    AddText(tagline, "Spell words on the wheel", L::kTaglineTextSize, MenuLook::kTitle, false);
    m.play = AddPillButton(main, sprites, "Play", L::kPlayCenter, L::kPlaySize, Anchor::kCenter,
                           "PLAY", L::kPlayTextSize, Look::kSurface, Look::kInk);
    GameObject* playLevel = Node("play_level", main);
    Place(playLevel, L::kPlayLevelCenter, {600, 70}, Anchor::kCenter);
    lists->playLevelText = AddText(playLevel, "", L::kPlayLevelTextSize, MenuLook::kTitle);
    m.levels =
        AddPillButton(main, sprites, "Levels", L::kLevelsCenter, L::kLevelsSize, Anchor::kCenter,
                      "LEVELS", L::kButtonTextSize, Look::kSurface, Look::kInk);
    m.settings = AddIconButton(main, sprites, "Settings", L::kMainSettingsCenter, Anchor::kTopRight,
                               sprites.gear);

    GameObject* pack = Node(MenuSettings::kPackScreenId, canvas);
    Fill(pack);
    m.pack = MakeScreen(pack, MenuSettings::kPackScreenId);
    lists->menuBackgrounds.emplace_back(AddBackground(pack));
    AddTitle(pack, "PACKS", L::kScreenTitleCenter, L::kScreenTitleTextSize);
    GameObject* packList = Node("list", pack);
    Fill(packList);
    lists->packList = packList;

    GameObject* level = Node(MenuSettings::kLevelScreenId, canvas);
    Fill(level);
    m.level = MakeScreen(level, MenuSettings::kLevelScreenId);
    lists->menuBackgrounds.emplace_back(AddBackground(level));
    GameObject* title = Node("title", level);
    Place(title, L::kScreenTitleCenter, {700, 100}, Anchor::kTopLeft);
    lists->levelTitle = AddText(title, "", L::kScreenTitleTextSize, MenuLook::kTitle);
    GameObject* grid = Node("grid", level);
    Fill(grid);
    lists->levelGrid = grid;

    lists->packNameTemplate = PackNameTemplate();
    lists->categoryTemplate = CategoryTemplate(sprites);
    lists->levelTemplate = LevelTemplate(sprites);
    lists->lockSprite = sprites.lock;
    lists->tickSprite = sprites.tick;
    return m;
}

// --- Popups ---

// The zoom's curve: up a little past full size, then settling.
Platform::AnimationCurve ZoomCurve() {
    return Platform::AnimationCurve{
        {0, 0, 0, 2.2f}, {MenuFeel::kZoomPeakTime, MenuFeel::kZoomOvershoot, 0, 0}, {1, 1, 0, 0}};
}

// A dimmed full-screen popup with a white panel in the middle; returns the panel.
template <class T>
T* MakePopup(GameObject* layer, const GameSprites& sprites, const char* id, Vector2 panelSize,
             const std::string& title, GameObject*& panelOut) {
    GameObject* go = Node(id, layer);
    Fill(go);
    // Covers the screen and takes its taps: popups do not block the screen below by themselves.
    GameObject* dim = Node("dim", go);
    Fill(dim);
    AddImage(dim, nullptr, MenuLook::kDim, false, true);
    GameObject* panel = Node("panel", go);
    PlaceInParent(panel, {}, panelSize);
    AddImage(panel, sprites.rounded, MenuLook::kPanel, true, true);
    GameObject* titleGo = Node("title", panel);
    PlaceInParent(titleGo, {0, panelSize.y / 2 - L::kPopupTitleFromTop}, {panelSize.x, 100});
    AddText(titleGo, title, L::kPopupTitleTextSize, Look::kInk);
    T* popup = go->AddComponent<T>();
    popup->animType = Orlune::Popup::AnimType::Zoom;
    popup->animDuration = MenuFeel::kPopupOpen;
    popup->animCurve = ZoomCurve();
    popup->animContainer = panel->transform();
    go->SetActive(false);
    panelOut = panel;
    return popup;
}

void AddMessage(GameObject* panel, Vector2 panelSize, const std::string& message) {
    GameObject* text = Node("message", panel);
    PlaceInParent(text, {0, 30}, {panelSize.x - 2 * L::kRowInset, 200});
    Text* t = AddText(text, message, L::kPopupTextSize, Look::kInk, false);
    t->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
}

Orlune::ImageToogle* AddSwitchRow(GameObject* panel, const GameSprites& sprites, const char* name,
                                  const std::string& label, float fromTop) {
    const Vector2 size = L::kSettingsPanelSize;
    const float y = size.y / 2 - fromTop;
    GameObject* labelGo = Node((std::string(name) + "_label").c_str(), panel);
    PlaceInParent(labelGo, {0, y}, {size.x - 2 * L::kRowInset, L::kSwitchSize.y});
    AddText(labelGo, label, L::kPopupTextSize, Look::kInk, true, Platform::TextAnchor::MiddleLeft);
    GameObject* go = Node(name, panel);
    PlaceInParent(go, {size.x / 2 - L::kRowInset - L::kSwitchSize.x / 2, y}, L::kSwitchSize);
    Platform::Image* image = AddImage(go, sprites.switchOn, Color::white(), false, true);
    auto* toggle = go->AddComponent<Orlune::ImageToogle>();
    toggle->_image = image;
    toggle->_turnedOn = sprites.switchOn;
    toggle->_turnedOff = sprites.switchOff;
    return toggle;
}

void AddLink(GameObject* panel, const char* name, const std::string& label, const char* url,
             float fromTop) {
    GameObject* go = Node(name, panel);
    PlaceInParent(go, {0, L::kSettingsPanelSize.y / 2 - fromTop}, L::kLinkSize);
    // Clear, but a target: the whole line takes the tap, not only the letters.
    Platform::Image* hit = AddImage(go, nullptr, Color::clear(), false, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(hit);
    AddClickSound(button);
    go->AddComponent<Orlune::OpenLinkButton>()->url = url;
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, L::kPopupTextSize, MenuLook::kLink);
}

// --- Connections ---

// Screen views go to the log until the analytics service joins the game; this is the one place
// they leave the shell and the controller, so connecting the service replaces only this.
void LogScreenViewUntilAnalytics(const std::string& screenName) {
    Platform::Debug::Log("[Analytics] LogScreen " + screenName);
}

void OnClick(Platform::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

}  // namespace

Orlune::Screen* MakeScreen(GameObject* go, const char* id) {
    auto* screen = go->AddComponent<Orlune::Screen>();
    screen->id = id;
    screen->isBannerAllowed = true;
    screen->maxAspect = Layout::kReference.x / Layout::kReference.y;  // a phone-shaped column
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
    GameObject* shell = GameObject::CreateInScene("Shell", scene);
    auto* screens = shell->AddComponent<Orlune::ScreenManager>();
    auto* popups = shell->AddComponent<Orlune::PopupManager>();
    auto* lists = shell->AddComponent<MenuLists>();
    // The back key: the top popup closes first, else the screens go back (or ask to quit on
    // the home screen); each press is used once.
    Kelda::BackKeyDispatcher::Register(popups, Kelda::BackKeyDispatcher::kPopups,
                                       [ref = Platform::Ref<Orlune::PopupManager>(popups)] {
                                           Orlune::PopupManager* p = ref.get();
                                           return p && p->HandleBackKey();
                                       });
    Kelda::BackKeyDispatcher::Register(screens, Kelda::BackKeyDispatcher::kScreens,
                                       [ref = Platform::Ref<Orlune::ScreenManager>(screens)] {
                                           Orlune::ScreenManager* s = ref.get();
                                           return s && s->HandleBackKey();
                                       });

    const MenuScreens menus = BuildMenuScreens(canvas, sprites, lists);
    Platform::Button* gameSettings =
        gameScreen ? AddIconButton(gameScreen->gameObject(), sprites, "Settings",
                                   L::kGameSettingsCenter, Anchor::kTopLeft, sprites.gear)
                   : nullptr;
    // The game screen lies first in the tree, so the menus draw over it while they swipe.
    screens->homeScreenId = MenuSettings::kHomeScreenId;
    screens->screens = {menus.main, menus.pack, menus.level, gameScreen};

    GameObject* topBar = Node("TopBar", canvas);
    Fill(topBar);
    AddPlayArea(topBar);
    Platform::Button* back = AddIconButton(topBar, sprites, "Back", L::kBackArrowCenter,
                                           Anchor::kTopLeft, sprites.backArrow);
    back->gameObject()->AddComponent<Orlune::ScreenBackButton>()->fadeDuration =
        MenuFeel::kBackArrowFade;

    GameObject* layer = Node("Popups", canvas);
    Fill(layer);
    GameObject* panel = nullptr;
    auto* settings = MakePopup<Orlune::SettingsPopup>(
        layer, sprites, MenuSettings::kSettingsPopupId, L::kSettingsPanelSize, "SETTINGS", panel);
    settings->musicToggle =
        AddSwitchRow(panel, sprites, "music", "Music", L::kSwitchRowFirstFromTop);
    settings->soundToggle = AddSwitchRow(panel, sprites, "sound", "Sound effects",
                                         L::kSwitchRowFirstFromTop + L::kSwitchRowHeight);
    settings->privacyPolicyUrl = MenuSettings::kPrivacyPolicyUrl;
    AddLink(panel, "privacy", "Privacy policy", MenuSettings::kPrivacyPolicyUrl,
            L::kLinkFirstFromTop);
    AddLink(panel, "terms", "Terms of use", MenuSettings::kTermsOfUseUrl,
            L::kLinkFirstFromTop + L::kLinkSpacing);
    Platform::Button* closeSettings = AddPanelButton(
        panel, sprites, "Close",
        {0, -L::kSettingsPanelSize.y / 2 + L::kPopupButtonFromBottom + L::kPopupButtonSize.y / 2},
        "CLOSE", Look::kInk, Color::white());

    auto* coins = MakePopup<Orlune::Popup>(layer, sprites, MenuSettings::kNotEnoughCoinsPopupId,
                                           L::kMessagePanelSize, "NOT ENOUGH COINS", panel);
    AddMessage(panel, L::kMessagePanelSize,
               "Find more words to earn coins, then try the hint again.");
    const float buttonY =
        -L::kMessagePanelSize.y / 2 + L::kPopupButtonFromBottom + L::kPopupButtonSize.y / 2;
    Platform::Button* okCoins =
        AddPanelButton(panel, sprites, "Ok", {0, buttonY}, "OK", Look::kInk, Color::white());

    auto* quit = MakePopup<Orlune::Popup>(layer, sprites, MenuSettings::kQuitPopupId,
                                          L::kMessagePanelSize, "QUIT WORDWHEEL?", panel);
    AddMessage(panel, L::kMessagePanelSize, "Your progress is saved.");
    Platform::Button* stay =
        AddPanelButton(panel, sprites, "Stay", {-L::kPopupButtonsApart / 2, buttonY}, "STAY",
                       MenuLook::kQuietButton, Look::kInk);
    Platform::Button* leave =
        AddPanelButton(panel, sprites, "Quit", {L::kPopupButtonsApart / 2, buttonY}, "QUIT",
                       Look::kInk, Color::white());

    popups->popupInfos = {{MenuSettings::kSettingsPopupId, settings},
                          {MenuSettings::kNotEnoughCoinsPopupId, coins},
                          {MenuSettings::kQuitPopupId, quit}};

    // --- Connections ---
    const Platform::Ref<Orlune::ScreenManager> screensRef(screens);
    const Platform::Ref<Orlune::PopupManager> popupsRef(popups);
    const Platform::Ref<MenuLists> listsRef(lists);
    lists->controller = controller;
    lists->screens = screens;
    lists->gameScreen = game;

    OnClick(menus.play, [listsRef] {
        if (listsRef) listsRef->Play();
    });
    OnClick(menus.levels, [screensRef] {
        if (screensRef) screensRef->Show(MenuSettings::kPackScreenId);
    });
    for (Platform::Button* b : {menus.settings, gameSettings})
        OnClick(b, [popupsRef] {
            if (popupsRef) popupsRef->Show(MenuSettings::kSettingsPopupId);
        });
    const Platform::Ref<Orlune::Popup> settingsRef(settings), coinsRef(coins), quitRef(quit);
    OnClick(closeSettings, [settingsRef] {
        if (settingsRef) settingsRef->Hide(true);
    });
    OnClick(okCoins, [coinsRef] {
        if (coinsRef) coinsRef->HideWithAction("ok");
    });
    OnClick(stay, [quitRef] {
        if (quitRef) quitRef->Hide(true);
    });
    OnClick(leave, [quitRef] {
        if (quitRef) quitRef->HideWithAction("quit");
    });

    // The switches show and set the sound manager's two switches (saved as they change).
    settings->isMusicOn = [] {
        Orlune::SoundManager* sounds = Orlune::SoundManager::Instance();
        return !sounds || sounds->IsMusicOn();
    };
    settings->isSoundEffectsOn = [] {
        Orlune::SoundManager* sounds = Orlune::SoundManager::Instance();
        return !sounds || sounds->IsSoundEffectsOn();
    };
    settings->OnMusicSwitched.AddListener([](bool on) {
        if (Orlune::SoundManager* sounds = Orlune::SoundManager::Instance())
            sounds->SetSoundTypeOnOff(Orlune::SoundType::Music, on);
    });
    settings->OnSoundSwitched.AddListener([](bool on) {
        if (Orlune::SoundManager* sounds = Orlune::SoundManager::Instance())
            sounds->SetSoundTypeOnOff(Orlune::SoundType::SoundEffect, on);
    });

    screens->hooks.logScreen = &LogScreenViewUntilAnalytics;
    // The home screen's back key asks first; the progress is saved by the quit itself.
    screens->hooks.quit = [popupsRef] {
        if (!popupsRef) return;
        popupsRef->Show(MenuSettings::kQuitPopupId, std::nullopt,
                        [](bool cancelled, const std::optional<Orlune::PopupValues>&) {
                            if (!cancelled) Platform::Application::Quit();
                        });
    };

    if (controller) {
        Tessary::GameControllerHooks& h = controller->hooks;
        h.logScreen = &LogScreenViewUntilAnalytics;
        h.showNotEnoughCoinsPopup = [popupsRef] {
            if (popupsRef) popupsRef->Show(MenuSettings::kNotEnoughCoinsPopupId);
        };
        h.screenBack = [screensRef] {
            if (screensRef) screensRef->Back();
        };
        h.screenHome = [screensRef] {
            if (screensRef) screensRef->Home();
        };
    }
    return {screens, popups, menus.play, menus.levels};
}

}  // namespace Wordwheel::Scenes
