// FullScreenAdVisibility.h: whether a full-screen advertisement covers the screen, set by the ads
// manager when one opens and closes, and read by the ordered-views registry (which hides every
// view meanwhile) and the pause manager (which ignores application pauses meanwhile).
//
// Connection: the ads manager calls Set(true) when a full-screen advertisement is shown and
// Set(false) when it closes; nothing else sets it. Main thread only.
#pragma once

#include "framework/core/SafeEvent.h"

namespace Kelda {

class FullScreenAdVisibility {
public:
    static bool IsVisible();
    // Raises OnChanged on every assignment, also when the state stays the same.
    static void Set(bool visible);
    // Listeners receive the new state.
    static SafeEvent<void(bool)>& OnChanged();
    static void ResetForTests();
};

}  // namespace Kelda
