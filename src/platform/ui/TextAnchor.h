// TextAnchor.h: the nine alignment points shared by text and layout groups, and RectOffset.
#pragma once

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 = top, 0.5 = middle, 1 = bottom (measured downwards, as layouts place rows).
constexpr float VerticalFraction(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

// Padding inside a rectangle, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace Platform
