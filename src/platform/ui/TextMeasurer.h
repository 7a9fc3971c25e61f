// TextMeasurer.h: how the interface layer learns the size of text: the per-backend font metrics
// interface, and the fixed rule used when no backend supplies real fonts (headless, tests).
//
// Text layout asks only three things of a font: the advance of one code point, the line height
// and the ascent/descent that place a glyph's cell on its baseline. Units are canvas units at
// the given font size (a font size of 40 means the em is 40 units tall), so the same numbers
// drive layout on every backend and only the glyph pictures differ.
#pragma once

#include <string>

namespace Platform {

struct FontMetrics {
    float ascent = 0;      // baseline to the top of a glyph cell
    float descent = 0;     // baseline to the bottom of a glyph cell (positive)
    float lineHeight = 0;  // baseline-to-baseline distance at line spacing 1
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Horizontal distance the pen moves after drawing `codePoint`.
    virtual float Advance(const std::string& font, int fontSize, bool bold, char32_t codePoint) = 0;
    virtual FontMetrics Metrics(const std::string& font, int fontSize, bool bold) = 0;
};

// The documented fixed rule, independent of the font name:
//   advance     0.6 × fontSize for every code point (0.65 × fontSize in bold)
//   ascent      0.8 × fontSize, descent 0.2 × fontSize (a glyph cell is one em tall)
//   lineHeight  1.2 × fontSize
// so "Hello" at size 10 is 30 units wide and one line of it 12 units high.
class FixedTextMeasurer final : public ITextMeasurer {
public:
    static constexpr float kAdvance = 0.6f;
    static constexpr float kBoldAdvance = 0.65f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(const std::string& font, int fontSize, bool bold, char32_t codePoint) override;
    FontMetrics Metrics(const std::string& font, int fontSize, bool bold) override;
};

}  // namespace Platform
