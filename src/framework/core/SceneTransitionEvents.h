// SceneTransitionEvents.h: the signals a scene loader raises while it switches scenes (the screen
// going dark, the next scene's load progress, whether a switch is running), for the services
// that react to transitions (the audio engine stops effects and refuses new ones meanwhile).
//
// Connecting it: the scene loader raises OnScreenObscured when its fade has covered the screen,
// OnLoadProgressChange with the load's progress in [0, 1], and calls SetLoadingLevel(true) when a
// switch begins and SetLoadingLevel(false) when it ends. Main thread only.
#pragma once

#include "framework/core/SafeEvent.h"

namespace Kelda {

class SceneTransitionEvents {
public:
    static SafeEvent<void()>& OnScreenObscured();
    static SafeEvent<void(float)>& OnLoadProgressChange();

    static bool IsLoadingLevel();
    static void SetLoadingLevel(bool loading);

    // Drops every listener and ends any switch (tests).
    static void ResetForTests();
};

}  // namespace Kelda
