// GameAds.h: advertising in the game: the house-ads service with the game's own creatives (a
// card for each word pack), the game's banner rules (the banner out of the diagnostics menu's
// controls, the scene's rules again when the game comes back from it), the controller's
// interstitial request and countdown reset, the layout kept clear of the banner, and the ads'
// mute following the sound switch.
//
// Connection: main() calls InstallAds before the framework's start-up (which runs the ads
// manager's consent step and creation); BuildGameScene calls ConnectAds.
#pragma once

#include <vector>

#include "framework/ads/HouseAdsSettings.h"
#include "platform/core/Scene.h"

namespace Platform {
class GameObject;
}
namespace Orlune {
class AdjustRectForSafeArea;
}
namespace Tessary {
class GameController;
struct WordDataPack;
}  // namespace Tessary

namespace Wordwheel::Scenes {

// Installs the house-ads service and the game's banner lifecycle start-up.
void InstallAds(const Kelda::ADS::HouseAdsSettings& settings);

// Connects the scene's parts to the ads manager; `screens` (the screens and the top bar) make
// room at the top while the banner shows.
void ConnectAds(Platform::Scene scene, Tessary::GameController* controller,
                const Tessary::WordDataPack& pack,
                const std::vector<Orlune::AdjustRectForSafeArea*>& screens);

// Adds "Privacy choices" to the settings popup's panel: it opens the consent dialog again.
void AddPrivacyChoices(Platform::GameObject* settingsPanel);

// Whether the banner strip is on screen (what the screens make room for).
bool BannerOnScreen();

}  // namespace Wordwheel::Scenes
