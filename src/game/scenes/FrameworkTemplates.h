// FrameworkTemplates.h: the game's look for the framework's panels: the templates "FadeScreen"
// (the dark transition panel with a spinning ring, the percent and a progress bar as its loading
// indicators), "ServiceMessage" (one line at the foot of the screen) and "WarningPanel" (a
// box with title, message, picture, progress ring, toggle and two buttons), and the
// "Nointernet" picture, served to the framework through Resources.
//
// Connection: main() calls RegisterFrameworkTemplates() once before the framework starts; the
// framework panels (framework/core/ServiceFade.h, ServiceMessage.h, WarningPanel.h) build from
// them on first use under the service canvas, which gets the game's 1080 x 1920 scaling.
#pragma once

#include "platform/core/Math.h"

namespace Wordwheel::Scenes {

inline constexpr Platform::Color kFadeColor = Platform::Color::FromRgb(0x1d2b33);

void RegisterFrameworkTemplates();

}  // namespace Wordwheel::Scenes
