// SplashMovie.cpp: the splash video's start-up hook.
#include "framework/scenes/SplashMovie.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"

namespace Kelda::SceneManagement {

// Looks up the configured path at each call and returns false either way, silently when it is
// empty and after a warning when it is set.
bool SplashMovie::Play() {
    const std::string& path = KeldaSettings::Get().splash_video_path;
    if (path.empty()) return false;
    KeldaDebugExtensions::Warning(
        KeldaDebug::SceneLoader,
        "The splash video " + path + " is skipped: this build has no movie player.");
    return false;
}

}  // namespace Kelda::SceneManagement
