// Vector2Extension.cpp: counter-clockwise rotation of a 2-D vector.
#include "puzzle/view/Vector2Extension.h"

#include <cmath>

namespace Tessary {

Platform::Vector2 Vector2Extension::Rotate(Platform::Vector2 v, float degrees) {
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Tessary
