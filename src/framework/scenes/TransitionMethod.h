// TransitionMethod.h: how a scene transition darkens the screen.
#pragma once

#include <cstdint>

namespace Kelda::SceneManagement {

enum class TransitionMethod : int32_t {
    Default = 0,  // the settings' transition_method
    Tween = 1,    // fade through the fade panel
    None = 2,     // no fade: duration 0
};

}  // namespace Kelda::SceneManagement
