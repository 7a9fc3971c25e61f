// HiddenMenuExtensions.h: what other parts add to the diagnostics menu: information lines,
// controls in the rows of test controls, full rows, blocks below, and what to undo on closing.
//
// There is no reflection: each owner registers its extensions in this table (the framework's
// own from its start-up, the game's from its composition) with a target name "Class.Method" for
// the failure line. The menu takes them highest priority first; equal priorities keep the order
// of registration. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Kelda {

enum class HiddenMenuExtension : int32_t {
    BuildInfo = 0,
    Utility = 1,
    GUILine = 2,
    GUIBlock = 3,
    OnClosed = 4,
};

const char* ToString(HiddenMenuExtension type);

struct Extension {
    HiddenMenuExtension type = HiddenMenuExtension::BuildInfo;
    int32_t priority = 0;
    std::string target;  // "Class.Method", named in the failure line

    std::function<std::string()> buildInfo;  // lines to append to the information text
    // Utility: one control in `cell`; GUILine: a full row at `cell` of the control area.
    std::function<void(Platform::GameObject* area, Platform::Rect cell)> control;
    // A block below, from `height` down; answers the new content height.
    std::function<float(Platform::GameObject* content, float height)> block;
    std::function<void()> closed;
};

class HiddenMenuExtensions {
public:
    static void Register(Extension extension);
    // Every extension, highest priority first (stable among equals).
    static std::vector<Extension> Sorted();
    // Drops every extension whose target is `target` (an owner going away).
    static void Unregister(const std::string& target);
    static void ResetForTests();
};

}  // namespace Kelda
