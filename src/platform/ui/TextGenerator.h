// TextGenerator.h: turns a UTF-8 string into lines and one quad per visible character: the
// rich-text parser, line breaking, alignment, overflow and best fit.
//
// Rich text (when enabled): <b>…</b> bold; <color=#rrggbb>, <color=#rrggbbaa> or a colour name
// (black, blue, cyan, gray/grey, green, magenta, orange, purple, red, white, yellow, clear,
// brown, lime, navy, teal, silver, maroon, olive) … </color>. Tags nest; a tag colour replaces
// the text colour and is multiplied by the text's alpha (so fading the text fades it). Anything
// that is not a well-formed tag, or a closing tag that does not match the innermost open one,
// is shown as written; tags still open at the end apply to the end.
//
// Layout: each line is lineHeight × lineSpacing tall; a glyph cell (ascent + descent high, its
// advance wide) sits on the line's baseline, centred vertically in the line's box. Words break
// at spaces when wrapping; a word wider than the line breaks between characters; '\n' always
// breaks. Spaces take room but get no quad, and trailing spaces do not count towards a line's
// width. With vertical Truncate, lines that do not fit entirely in the rectangle are dropped
// (the first line is always kept). Best fit picks the largest size in [min, max] whose lines fit
// the rectangle (wrapped as set), else the minimum.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/VertexHelper.h"

namespace Platform {

class ITextMeasurer;

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct StyledChar {
    char32_t codePoint = 0;
    bool bold = false;
    Color color;
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `richText`, applies and strips tags.
void ParseRichText(std::string_view utf8, bool richText, bool baseBold, Color baseColor,
                   std::vector<StyledChar>& out);

struct TextGenerationSettings {
    const std::string* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMinSize = 10, bestFitMaxSize = 40;
    Color color = Color::white();
};

class TextGenerator {
public:
    // Lays the text out in `rect` (local units) and writes the quads into `vh` (cleared first).
    void Populate(std::string_view text, const TextGenerationSettings& settings,
                  ITextMeasurer& measurer, Rect rect, VertexHelper& vh);
    // Width of the widest line with no wrapping; height of all lines wrapped at `width` (no
    // wrapping for Overflow), both at the settings' font size.
    float PreferredWidth(std::string_view text, const TextGenerationSettings& settings,
                         ITextMeasurer& measurer);
    float PreferredHeight(std::string_view text, const TextGenerationSettings& settings,
                          ITextMeasurer& measurer, float width);

    int lineCount() const { return static_cast<int>(lines_.size()); }  // of the last layout
    int fontSizeUsed() const { return fontSizeUsed_; }
    // Characters of the last Populate that got a quad (visible ones on kept lines).
    int visibleCharacterCount() const { return visibleCount_; }

private:
    struct Line {
        int begin = 0, end = 0;  // characters [begin, end)
        float width = 0;         // without trailing spaces
    };
    void Parse(std::string_view text, const TextGenerationSettings& settings);
    void Measure(const TextGenerationSettings& settings, ITextMeasurer& measurer, int fontSize);
    void BreakLines(float maxWidth, bool wrap);
    float BlockHeight(const TextGenerationSettings& settings, ITextMeasurer& measurer,
                      int fontSize) const;

    std::vector<StyledChar> chars_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    int fontSizeUsed_ = 0;
    int visibleCount_ = 0;
};

}  // namespace Platform
