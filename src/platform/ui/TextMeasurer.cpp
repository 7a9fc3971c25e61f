// TextMeasurer.cpp: the fixed font rule used without a font backend.
#include "platform/ui/TextMeasurer.h"

namespace Platform {

float FixedTextMeasurer::Advance(const std::string&, int fontSize, bool bold, char32_t) {
    return static_cast<float>(fontSize) * (bold ? kBoldAdvance : kAdvance);
}

FontMetrics FixedTextMeasurer::Metrics(const std::string&, int fontSize, bool) {
    float s = static_cast<float>(fontSize);
    return {s * kAscent, s * kDescent, s * kLineHeight};
}

}  // namespace Platform
