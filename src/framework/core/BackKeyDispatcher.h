// BackKeyDispatcher.h: the one place a back press (Escape, the Android back key) is handled.
// Handlers register with a priority and answer whether they consumed the press; each press goes
// to the handlers from the highest priority down (among equal priorities the latest registered
// first) and stops at the first that consumes it, so one press never both closes a popup and
// quits.
//
// Priorities the framework's users take (higher is nearer the top of the screen):
//   kScreens 100, kPanels 200, kPopups 300, kDialogues 400 (the quit dialogue, framework panels).
// A handler registered with an owner object is dropped once that object is destroyed.
//
// Connection: the dispatcher subscribes to KeyListener for Escape when the first handler
// registers, so back presses during a scene load are ignored as KeyListener ignores them.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Object.h"

namespace Kelda {

class BackKeyDispatcher {
public:
    using Handler = std::function<bool()>;  // true: the press is consumed

    static constexpr int kScreens = 100;
    static constexpr int kPanels = 200;
    static constexpr int kPopups = 300;
    static constexpr int kDialogues = 400;

    // Returns an id for Unregister (never 0). An empty handler is refused (answers 0).
    static int Register(int priority, Handler handler);
    // The same, dropped automatically when `owner` is destroyed.
    static int Register(Platform::Object* owner, int priority, Handler handler);
    static void Unregister(int id);
    // Changes a registered handler's priority (it becomes the latest of that priority).
    static void SetPriority(int id, int priority);

    // Offers one press to the handlers; true when one consumed it.
    static bool Dispatch();
    static size_t HandlerCount();

    static void ResetForTests();
};

}  // namespace Kelda
