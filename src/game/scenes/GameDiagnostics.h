// GameDiagnostics.h: the game's part of the diagnostics menu: the hidden tap target over the
// home screen's title, the game's audio switches in the menu, and the click sound on the menu's
// buttons.
#pragma once

namespace Platform {
class GameObject;
}

namespace Wordwheel::Scenes {

// Adds the tap target over the title of the home screen `home`, and registers the game's
// controls with the menu (again on every build of the scene, replacing the last ones).
void ConnectDiagnostics(Platform::GameObject* home);

}  // namespace Wordwheel::Scenes
