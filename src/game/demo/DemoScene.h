// DemoScene.h: the scene the program shows until the game's own scenes exist: one of every
// interface element kind (text in Latin and Cyrillic, images from PNG, a custom mesh, group
// opacity, a button that blips, a toggle, a slider and a scroll view), so a backend can be seen
// and heard at work.
//
// Where things are, in reference units from the top-left corner of the 1080 × 1920 interface
// (the script's coordinates); tests sample the picture at these places.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"

namespace Platform {
class Text;
}

namespace Wordwheel::Demo {

inline constexpr const char* kSceneName = "Demo";
inline constexpr const char* kBackgroundFile = "english/backgrounds/meadow.png";  // whole screen
inline constexpr const char* kPictureFile = "english/backgrounds/ocean.png";      // part of it

// x, y from the top-left, width, height: reference units.
namespace Layout {
inline constexpr Platform::Rect kTitle{40, 50, 1000, 130};
inline constexpr Platform::Rect kCyrillic{40, 190, 1000, 80};
inline constexpr Platform::Rect kRed{90, 310, 200, 120};
inline constexpr Platform::Rect kGreen{440, 310, 200, 120};
inline constexpr Platform::Rect kBlue{790, 310, 200, 120};
inline constexpr Platform::Rect kGhost{90, 460, 900, 60};     // white under a 50% canvas group
inline constexpr Platform::Rect kPicture{90, 560, 400, 400};  // a 400 × 400 part of kPictureFile
inline constexpr Platform::Rect kStar{590, 560, 400, 400};    // the custom mesh
inline constexpr Platform::Rect kButton{140, 1000, 800, 140};
inline constexpr Platform::Rect kToggle{140, 1180, 800, 100};  // box at its left, label after
inline constexpr Platform::Rect kSlider{140, 1320, 800, 60};
inline constexpr Platform::Rect kScroll{140, 1420, 800, 440};
inline constexpr float kRowHeight = 100;
inline constexpr int kRowCount = 20;

inline constexpr Platform::Color kRedColor{0.85f, 0.16f, 0.16f, 1};
inline constexpr Platform::Color kGreenColor{0.16f, 0.65f, 0.24f, 1};
inline constexpr Platform::Color kBlueColor{0.16f, 0.32f, 0.85f, 1};
inline constexpr Platform::Color kButtonColor{0.20f, 0.45f, 0.80f, 1};
inline constexpr Platform::Color kStarCentre{1.0f, 0.85f, 0.10f, 1};
inline constexpr Platform::Color kStarTip{0.95f, 0.35f, 0.10f, 1};
inline constexpr float kGhostAlpha = 0.5f;
}  // namespace Layout

// Registers the scene under kSceneName.
void Register();
// Builds the scene's objects (the builder Register gives the scene manager).
void Build(Platform::Scene scene);

// A star drawn as a triangle fan with a colour gradient from its centre to its tips; it turns
// slowly, which shows the mesh being re-placed without being rebuilt.
class StarGraphic : public Platform::Graphic {
public:
    int points = 6;
    float innerRatio = 0.45f;  // inner corners' distance from the centre, fraction of the outer
    float degreesPerSecond = 20;

    void Update() override;

protected:
    void OnPopulateMesh(Platform::VertexHelper& vh) override;
};

// What the demo's controls have reported; the status line shows it.
class DemoController : public Platform::Behaviour {
public:
    int clicks = 0;
    int toggleChanges = 0;
    bool toggleOn = false;
    int sliderChanges = 0;
    float sliderValue = 0;
    int scrollChanges = 0;
    Platform::Vector2 scrollPosition{0, 1};
    Platform::Ref<Platform::Text> status;

    void Refresh();
};

}  // namespace Wordwheel::Demo
