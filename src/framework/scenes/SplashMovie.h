// SplashMovie.h: the splash video played full screen before the first scene loads, from the
// settings' splash_video_path; skipped when that path is empty (the built-in default).
//
// This build has no movie player: a configured path is reported once as a warning and skipped,
// so the start goes on. Connection: the composition calls Play() before loading "InitScene".
#pragma once

namespace Kelda::SceneManagement {

class SplashMovie {
public:
    // True when a movie was played (never in this build).
    static bool Play();
};

}  // namespace Kelda::SceneManagement
