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
inline constexpr Platform::Vector2 kPointsCaptionCenter{540, 800};  // "POINTS"
inline constexpr int kPointsCaptionTextSize = 40;
inline constexpr Platform::Vector2 kPointsCenter{540, 870};  // the player's points
inline constexpr int kPointsTextSize = 76;
inline constexpr Platform::Vector2 kPlayCenter{540, 1180};
inline constexpr Platform::Vector2 kPlaySize{640, 180};
inline constexpr int kPlayTextSize = 84;
inline constexpr Platform::Vector2 kPlayLevelCenter{540, 1320};  // "LEVEL N" under the button
inline constexpr int kPlayLevelTextSize = 44;
inline constexpr Platform::Vector2 kLevelsCenter{540, 1500};
inline constexpr Platform::Vector2 kLevelsSize{480, 130};
inline constexpr int kButtonTextSize = 56;

// --- Screen titles ("pack"; the level screen's is the top bar's pack and category) ---
inline constexpr Platform::Vector2 kScreenTitleCenter{540, 96};
inline constexpr int kScreenTitleTextSize = 60;
inline constexpr Platform::Vector2 kTopBarPackCenter{540, 66};
inline constexpr int kTopBarPackTextSize = 40;
inline constexpr Platform::Vector2 kTopBarCategoryCenter{540, 128};
inline constexpr int kTopBarCategoryTextSize = 60;
inline constexpr Platform::Vector2 kTopBarTextSize{720, 70};  // box of each top-bar text

// --- Pack screen: one block per pack, its name over a two-column grid of categories ---
inline constexpr float kPackListTop = 190;
inline constexpr float kPackSpacing = 20;
inline constexpr Platform::Vector2 kPackItemSize{1000, 530};
inline constexpr float kPackNameHeight = 90;
inline constexpr int kPackNameTextSize = 60;
inline constexpr float kCategoryGridTop = 100;  // from the block's top
inline constexpr Platform::Vector2 kCategorySize{480, 130};
inline constexpr Platform::Vector2 kCategorySpacing{24, 16};
inline constexpr int kCategoryColumns = 2;
inline constexpr float kCategoryTextInset = 34;  // the texts from the entry's left side
inline constexpr int kCategoryTextSize = 44;
inline constexpr int kCategoryRangeTextSize = 30;
inline constexpr float kCategoryIconSize = 64;  // play, lock or tick at the right
inline constexpr float kCategoryIconInset = 30;

// --- Level screen: a grid of level entries, each a number ringed by the level's letters ---
inline constexpr float kLevelGridTop = 260;
inline constexpr int kLevelColumns = 4;
inline constexpr Platform::Vector2 kLevelCellSize{210, 210};
inline constexpr Platform::Vector2 kLevelCellSpacing{30, 30};
inline constexpr int kLevelNumberTextSize = 64;
inline constexpr float kLevelBadgeSize = 64;  // the tick in a completed entry's corner
inline constexpr float kLevelLockSize = 96;
// The ring of letters: its size for each letter count (the entry's own is the default).
inline constexpr float kPreviewRadius = 74;
inline constexpr int kPreviewTextSize = 28;
inline constexpr struct {
    int letterCount;
    float radius;
    int fontSize;
} kPreviewSizes[] = {{3, 62, 36}, {4, 66, 34}, {5, 70, 32}, {6, 72, 30}, {7, 74, 28}};
// The next level to play breathes: its scale goes up and back.
inline constexpr float kCurrentLevelPulseScale = 1.07f;
inline constexpr float kCurrentLevelPulseDuration = 0.6f;  // seconds, one way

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
inline constexpr float kRowGap = 24;    // between a row's label and its switch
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

// --- The level-complete popup (from the panel's top, y down, unless said) ---
inline constexpr Platform::Vector2 kCompletePanelSize{900, 1320};
inline constexpr Platform::Vector2 kCompletePictureSize{860, 300};  // the pack's picture
inline constexpr float kCompletePictureFromTop = 170;               // its centre
inline constexpr int kCompletePackTextSize = 72;                    // on the picture
inline constexpr float kCompleteLevelFromTop = 400;
inline constexpr int kCompleteLevelTextSize = 56;
inline constexpr float kCompletePointsCaptionFromTop = 500;
inline constexpr float kCompletePointsFromTop = 575;
inline constexpr int kCompletePointsTextSize = 84;
inline constexpr float kCompleteCategoryFromTop = 700;
inline constexpr int kCompleteCategoryTextSize = 44;
inline constexpr float kCompleteBarFromTop = 790;
inline constexpr Platform::Vector2 kCompleteBarSize{660, 44};
inline constexpr float kCompletePrizeCoinSize = 84;  // at the bar's right end
inline constexpr float kCompleteBonusFromTop = 900;
inline constexpr int kCompleteBonusTextSize = 44;
inline constexpr float kCompleteBonusCoinSize = 60;  // left of the bonus line
inline constexpr Platform::Vector2 kCompleteButtonSize{380, 130};
inline constexpr float kCompleteButtonsApart = 420;
inline constexpr float kCompleteButtonFromBottom = 80;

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
inline constexpr float kBackgroundFade = 0.35f;  // the menus' picture cross-fading to another

}  // namespace Wordwheel::Scenes::MenuFeel

namespace Wordwheel::Scenes::MenuSettings {

inline constexpr const char* kHomeScreenId = "main";
inline constexpr const char* kPackScreenId = "pack";
inline constexpr const char* kLevelScreenId = "level";
inline constexpr const char* kGameScreenId = "game";
inline constexpr const char* kSettingsPopupId = "settings";
inline constexpr const char* kNotEnoughCoinsPopupId = "not_enough_coins";
inline constexpr const char* kQuitPopupId = "quit";
inline constexpr const char* kLevelCompletePopupId = "level_complete";
// The menu controller's marker animations on the next level to play.
inline constexpr const char* kCurrentLevelAnimationId = "current_level";
// At most this many coins fly to the counter for one prize.
inline constexpr int kMaxFlyingCoins = 12;
inline constexpr const char* kPrivacyPolicyUrl = "https://wordwheel.game/privacy";
inline constexpr const char* kTermsOfUseUrl = "https://wordwheel.game/terms";

}  // namespace Wordwheel::Scenes::MenuSettings
