// MenuLayout.h: every authored number of the shell around the game screen: the home, pack and
// level screens, the top bar's back arrow and settings buttons, the popups, the screens' and
// popups' transitions, and the web pages the settings popup links to.
//
// Places are in reference units of the 1080 × 1920 portrait interface, from its top-left corner
// with y down, like GameSceneLayout.h.
#pragma once

#include "platform/core/Math.h"

namespace Wordwheel::Scenes::MenuLayout {

// --- Top bar (over every screen) ---
inline constexpr Platform::Vector2 kBackArrowCenter{96, 96};
inline constexpr float kTopButtonDiameter = 104;
inline constexpr float kTopButtonIconSize = 64;
// The game screen's settings button, between its level and coin pills.
inline constexpr Platform::Vector2 kGameSettingsCenter{626, 96};
// The home screen's settings button, at the top-right corner.
inline constexpr Platform::Vector2 kMainSettingsCenter{984, 96};

// --- Home screen "main" ---
inline constexpr Platform::Vector2 kTitleCenter{540, 520};
inline constexpr int kTitleTextSize = 136;
inline constexpr Platform::Vector2 kTaglineCenter{540, 650};
inline constexpr int kTaglineTextSize = 48;
inline constexpr Platform::Vector2 kPlayCenter{540, 1180};
inline constexpr Platform::Vector2 kPlaySize{640, 180};
inline constexpr int kPlayTextSize = 84;
inline constexpr Platform::Vector2 kPlayLevelCenter{540, 1320};  // "LEVEL N" under the button
inline constexpr int kPlayLevelTextSize = 44;
inline constexpr Platform::Vector2 kLevelsCenter{540, 1500};
inline constexpr Platform::Vector2 kLevelsSize{480, 130};
inline constexpr int kButtonTextSize = 56;

// --- Screen titles ("pack", "level") ---
inline constexpr Platform::Vector2 kScreenTitleCenter{540, 96};
inline constexpr int kScreenTitleTextSize = 60;

// --- Pack screen: one block per pack, a row of category buttons under its name ---
inline constexpr float kPackListTop = 230;
inline constexpr float kPackBlockHeight = 360;
inline constexpr float kPackNameHeight = 100;
inline constexpr int kPackNameTextSize = 64;
inline constexpr float kCategoryTop = 120;  // from the block's top
inline constexpr Platform::Vector2 kCategorySize{188, 188};
inline constexpr float kCategorySpacing = 14;
inline constexpr int kCategoryTextSize = 31;
inline constexpr int kCategoryCountTextSize = 30;

// --- Level screen: a grid of numbered level buttons ---
inline constexpr float kLevelGridTop = 260;
inline constexpr int kLevelColumns = 4;
inline constexpr Platform::Vector2 kLevelCellSize{210, 210};
inline constexpr Platform::Vector2 kLevelCellSpacing{30, 30};
inline constexpr int kLevelNumberTextSize = 76;
inline constexpr float kLevelBadgeSize = 64;  // the lock or tick in a button's corner

// --- Popups ---
// Four switch rows and the language row, three links and the button.
inline constexpr Platform::Vector2 kSettingsPanelSize{860, 1400};
inline constexpr Platform::Vector2 kMessagePanelSize{860, 620};
inline constexpr int kPopupTitleTextSize = 68;
inline constexpr int kPopupTextSize = 46;
inline constexpr float kPopupTitleFromTop = 110;
inline constexpr float kSwitchRowFirstFromTop = 250;
inline constexpr float kSwitchRowHeight = 120;
inline constexpr Platform::Vector2 kSwitchSize{192, 104};
inline constexpr float kRowInset = 90;  // labels and switches from the panel's sides
// The language row sits under the two switches; its toggles show each language's own name.
inline constexpr float kLanguageRowFromTop = kSwitchRowFirstFromTop + 2 * kSwitchRowHeight;
inline constexpr float kVoiceRowFromTop =
    kSwitchRowFirstFromTop + 3 * kSwitchRowHeight;  // then vibration
inline constexpr Platform::Vector2 kLanguageToggleSize{200, 96};
inline constexpr float kLanguageToggleGap = 16;
inline constexpr int kLanguageToggleTextSize = 40;
inline constexpr Platform::Vector2 kLinkSize{600, 96};
inline constexpr float kLinkFirstFromTop = 850;
inline constexpr float kLinkSpacing = 100;
inline constexpr Platform::Vector2 kPopupButtonSize{360, 120};
inline constexpr float kPopupButtonFromBottom = 70;
inline constexpr float kPopupButtonsApart = 400;  // centre to centre, two buttons side by side

}  // namespace Wordwheel::Scenes::MenuLayout

namespace Wordwheel::Scenes::MenuLook {

inline constexpr Platform::Color kDim{0.04f, 0.08f, 0.07f, 0.55f};  // behind a popup
inline constexpr Platform::Color kPanel{1, 1, 1, 0.98f};
inline constexpr Platform::Color kLocked{0.72f, 0.76f, 0.78f, 0.9f};
inline constexpr Platform::Color kLink = Platform::Color::FromRgb(0x2f7fb8);
inline constexpr Platform::Color kQuietButton = Platform::Color::FromRgb(0xe3e9ec);  // "STAY"
inline constexpr Platform::Color kTitle = Platform::Color::white();
inline constexpr Platform::Color kTitleShadow{0.05f, 0.12f, 0.10f, 0.35f};

}  // namespace Wordwheel::Scenes::MenuLook

namespace Wordwheel::Scenes::MenuFeel {

// Screens swipe sideways: forward moves come from the right, Back from the left.
inline constexpr float kScreenSwipe = 0.35f;  // seconds
// Popups fade in with their panel zooming from nothing, a little past full size.
inline constexpr float kPopupOpen = 0.3f;
inline constexpr float kZoomOvershoot = 1.06f;
inline constexpr float kZoomPeakTime = 0.7f;
inline constexpr float kBackArrowFade = 0.35f;

}  // namespace Wordwheel::Scenes::MenuFeel

namespace Wordwheel::Scenes::MenuSettings {

inline constexpr const char* kHomeScreenId = "main";
inline constexpr const char* kPackScreenId = "pack";
inline constexpr const char* kLevelScreenId = "level";
inline constexpr const char* kGameScreenId = "game";
inline constexpr const char* kSettingsPopupId = "settings";
inline constexpr const char* kNotEnoughCoinsPopupId = "not_enough_coins";
inline constexpr const char* kQuitPopupId = "quit";
inline constexpr const char* kPrivacyPolicyUrl = "https://wordwheel.game/privacy";
inline constexpr const char* kTermsOfUseUrl = "https://wordwheel.game/terms";

}  // namespace Wordwheel::Scenes::MenuSettings
