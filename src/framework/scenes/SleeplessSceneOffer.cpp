// SleeplessSceneOffer.cpp: the screen's sleep policy per target scene.
#include "framework/scenes/SleeplessSceneOffer.h"

#include "platform/services/Screen.h"

namespace Kelda::SceneManagement {

// Turns membership of the target scene in ScenesList() into one of two screen timeouts. The
// emptiness and validity checks are not pure queries: they may set the timeout as well.
void SleeplessSceneBaseOffer::SetSleepTimeout(bool neverSleep) {
    Platform::Screen::set_sleepTimeout(neverSleep ? Platform::SleepTimeout::NeverSleep
                                                  : kSleepSeconds);
}

bool SleeplessSceneBaseOffer::IsEmpty() const {
    if (IsNeverSleepScreen()) {
        SetSleepTimeout(true);
        return true;
    }
    return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() const {
    if (!ScenesList().empty()) return true;
    SetSleepTimeout(false);
    return false;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& target_scene) const {
    return ScenesList().count(target_scene) > 0;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene,
                                            const std::string& target_scene) {
    // A switch to the same scene leaves the timeout alone. Otherwise a listed target such as
    // "Main_Grid" gives never-sleep, and an unlisted one gives kSleepSeconds.
    if (target_scene != current_scene) SetSleepTimeout(IsNotSleep(target_scene));
    return OfferReply::Skipped;
}

}  // namespace Kelda::SceneManagement
