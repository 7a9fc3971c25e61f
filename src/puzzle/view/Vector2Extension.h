// Vector2Extension.h: the 2-D vector rotation the wheel's slots and the line's round fans share.
#pragma once

#include "platform/core/Math.h"

namespace Tessary {

struct Vector2Extension {
    // Counter-clockwise rotation by `degrees` (turned into radians with 0.017453292, so every
    // caller rounds the same way).
    static Platform::Vector2 Rotate(Platform::Vector2 v, float degrees);
};

}  // namespace Tessary
