// GameSceneLayout.h: every authored number of the game screen "Main_Grid": where each part sits
// in the phone layout, its look (colours, fonts, sizes), its feel (hit radius, durations,
// curves) and the game controller's settings.
//
// Places are in reference units of the 1080 × 1920 portrait interface, from its top-left corner
// with y down (the script runner's coordinates too). The top bar hangs from the top edge; the
// strip, the wheel and the buttons stand on the bottom edge; the board takes what lies between,
// so a taller screen gives the board the extra room.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/WordBoardGrid.h"

namespace Wordwheel::Scenes::Layout {

inline constexpr Platform::Vector2 kReference{1080, 1920};

// --- Top bar ---
inline constexpr Platform::Rect kLevelPill{176, 44, 330, 104};  // right of the back arrow
inline constexpr Platform::Rect kCoinPill{740, 44, 300, 104};   // hangs from the right edge
inline constexpr float kCoinIconSize = 84;                      // the flights' landing place
inline constexpr float kCoinIconInset = 12;                     // from the pill's left end
inline constexpr int kPillTextSize = 46;

// --- Board: the cells stay between the top bar and the strip ---
inline constexpr float kCellsTop = 184;
inline constexpr float kCellsBottom = 1000;
inline constexpr float kBoardSide = 40;
// The grid board pads its grid above by this much and sizes cells to its whole rectangle, so
// its rectangle sits half the padding higher than the cells' area to keep them inside it.
inline constexpr float kGridTopPadding = Tessary::WordBoardGrid::kTopPadding;
inline constexpr float kBoardTop = kCellsTop - kGridTopPadding / 2;
inline constexpr float kBoardBottom = kCellsBottom - kGridTopPadding / 2;

// --- Strip ---
inline constexpr Platform::Vector2 kStripCenter{540, 1072};
inline constexpr Platform::Vector2 kStripSize{1000, 104};
inline constexpr float kStripPadding = 44;  // text to the pill's ends
inline constexpr int kStripTextSize = 64;

// --- Wheel ---
inline constexpr Platform::Vector2 kWheelCenter{540, 1450};
inline constexpr float kPlateDiameter = 620;
inline constexpr float kPlateShadowGrow = 70;  // shadow larger than the plate by this much
inline constexpr float kPlateShadowDrop = 14;  // and this much lower

// --- Buttons beside the wheel (centres) ---
inline constexpr float kButtonDiameter = 136;
inline constexpr float kButtonIconSize = 80;
inline constexpr Platform::Vector2 kShuffleCenter{118, 1296};
inline constexpr Platform::Vector2 kExtraWordsCenter{118, 1610};
inline constexpr Platform::Vector2 kHintCenter{962, 1234};        // single hint
inline constexpr Platform::Vector2 kTargetHintCenter{962, 1436};  // targeted hint
inline constexpr Platform::Vector2 kMultiHintCenter{962, 1638};   // multi hint
inline constexpr Platform::Vector2 kPriceSize{126, 54};           // price tag under a hint button
inline constexpr float kPriceDrop = 66;  // tag centre below the button centre
inline constexpr float kPriceCoinSize = 38;
inline constexpr int kPriceTextSize = 34;
inline constexpr float kBadgeSize = 58;                   // extra-word count on the indicator
inline constexpr Platform::Vector2 kBadgeOffset{46, 46};  // from the indicator's centre, y up
inline constexpr int kBadgeTextSize = 32;
inline constexpr float kButtonShadowGrow = 34;
inline constexpr float kButtonShadowDrop = 8;
inline constexpr float kPillShadowGrow = 40;
inline constexpr float kPillShadowDrop = 8;

}  // namespace Wordwheel::Scenes::Layout

namespace Wordwheel::Scenes::Look {

inline constexpr Platform::Color kInk = Platform::Color::FromRgb(0x33414a);
inline constexpr Platform::Color kSurface{1, 1, 1, 0.94f};  // pills, buttons
inline constexpr Platform::Color kPlate{1, 1, 1, 0.72f};    // the wheel's plate
inline constexpr Platform::Color kShadow{0.05f, 0.12f, 0.10f, 0.22f};
inline constexpr Platform::Color kPriceTag = Platform::Color::FromRgb(0x33414a);
inline constexpr Platform::Color kFallbackBackground = Platform::Color::FromRgb(0xcfe3d6);

// Letters on the wheel: a 150-unit element, scaled per letter count.
inline constexpr float kLetterSize = 150;
inline constexpr int kLetterTextSize = 96;
inline constexpr Platform::Color kLetterText = kInk;
inline constexpr Platform::Color kLetterSelectedText = Platform::Color::white();

// Board cells: a 200-unit square, scaled to the level's cell size.
inline constexpr float kCellSize = 200;
inline constexpr int kCellTextSize = 124;
inline constexpr float kCellCoinSize = 92;
inline constexpr float kCellShadowScale = 232.0f / 200.0f;  // the shadow picture's margin
inline constexpr float kCellShadowDrop = 6;
inline constexpr Platform::Color kCellBlank{1, 1, 1, 0.92f};
inline constexpr Platform::Color kCellHintText = kInk;
inline constexpr Platform::Color kCellFoundText = Platform::Color::white();

// Coins in flight, before they take the counter's icon size.
inline constexpr float kFlyingCoinSize = 84;

}  // namespace Wordwheel::Scenes::Look

namespace Wordwheel::Scenes::Feel {

// Wheel: slot circle and letter scale per letter count; the last entry serves 8 and more.
inline constexpr std::array<Tessary::ScaleInfo, 6> kScaleInfos{{
    {3, 1.10f, 404},
    {4, 1.05f, 416},
    {5, 1.00f, 428},
    {6, 0.93f, 440},
    {7, 0.86f, 452},
    {8, 0.78f, 462},
}};
inline constexpr float kSelectThreshold = 74;  // wheel units: inside the smallest letter's disc
inline constexpr bool kLineFollowsFinger = true;
inline constexpr float kLineThickness = 15;  // half the line's width
inline constexpr int kLineRoundness = 10;

// Board.
inline constexpr float kMaxCellSize = 176;
inline constexpr float kCellSpacing = 12;
inline constexpr float kRevealDuration = 0.42f;
inline constexpr float kDelayBetweenCells = 0.06f;
// Reveal curve: overshoots a little and settles, so letters pop in.
inline constexpr float kRevealOvershoot = 1.12f;
inline constexpr float kRevealPeakTime = 0.62f;
// List board, in cell-template units before the list is shrunk to fit.
inline constexpr int kListMaxColumns = 3;
inline constexpr int kListWordsPerColumn = 5;
inline constexpr int kListLetterSpacing = 14;
inline constexpr int kListRowSpacing = 22;
inline constexpr int kListColumnSpacing = 80;

// Coins.
inline constexpr float kCoinFlight = 0.6f;
inline constexpr float kDelayBetweenCoins = 0.12f;

}  // namespace Wordwheel::Scenes::Feel

namespace Wordwheel::Scenes::Settings {

// The save identity: "save" would make the legacy progress path the save manager's own file.
inline constexpr const char* kSaveFileName = "game";
inline constexpr const char* kPackDescription = "english.json";  // under the content folder

}  // namespace Wordwheel::Scenes::Settings
