// TextGenerator.cpp: rich-text parsing, line breaking and glyph quads.
//
// Index: --- UTF-8 and tags --- --- Measuring and breaking --- --- Quads ---
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/ui/TextMeasurer.h"

namespace Platform {
namespace {

// --- UTF-8 and tags ---

// Decodes one code point at s[i], advancing i; malformed input yields U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The high bits of the first byte give the sequence length: 0xE2 means 3. A stray continuation
    // byte such as 0x82 gives 0.
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    // Also catches a sequence cut off by the end of the string, before its bytes are read.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For E2 82 AC that is 0x02; the loop then
    // makes 0x82 and finally 0x20AC, the euro sign.
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skips the first byte only, so a valid character starting at the offending byte is
            // still decoded.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused.
    if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the value of a colour tag: #RRGGBB, #RRGGBBAA or a name, with or without matching quotes.
// `out` is written only on success.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts at 1 and stays so when six digits are given. #FF8000 gives 1, about 0.502,
        // 0 and 1.
        float comps[4] = {1, 1, 1, 1};
        for (size_t k = 0; k < v.size() / 2; ++k) {
            int hi = HexDigit(v[2 * k]), lo = HexDigit(v[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            comps[k] = (hi * 16 + lo) / 255.0f;
        }
        out = {comps[0], comps[1], comps[2], comps[3]};
        return true;
    }
    struct Named {
        const char* name;
        uint32_t rgb;
        float alpha;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000, 1},   {"blue", 0x0000FF, 1},   {"brown", 0xA52A2A, 1},
        {"clear", 0x000000, 0},   {"cyan", 0x00FFFF, 1},   {"gray", 0x808080, 1},
        {"grey", 0x808080, 1},    {"green", 0x008000, 1},  {"lime", 0x00FF00, 1},
        {"magenta", 0xFF00FF, 1}, {"maroon", 0x800000, 1}, {"navy", 0x000080, 1},
        {"olive", 0x808000, 1},   {"orange", 0xFFA500, 1}, {"purple", 0x800080, 1},
        {"red", 0xFF0000, 1},     {"silver", 0xC0C0C0, 1}, {"teal", 0x008080, 1},
        {"white", 0xFFFFFF, 1},   {"yellow", 0xFFFF00, 1},
    };
    for (const auto& n : kNames) {
        // Equal lengths keep the index into the name within bounds below.
        if (v.size() != std::strlen(n.name)) continue;
        bool same = true;
        // Only the input is lowered, so the names in the table must be lower case. The cast is
        // needed because std::tolower is undefined for negative values other than EOF.
        for (size_t k = 0; k < v.size() && same; ++k)
            same = static_cast<char>(std::tolower(static_cast<unsigned char>(v[k]))) == n.name[k];
        if (same) {
            out = Color::FromRgb(n.rgb, n.alpha);
            return true;
        }
    }
    return false;
}

// The characters at which a line may wrap. The no-break space is left out, so it holds its
// neighbours together.
bool IsBreakingSpace(char32_t cp) {
    return cp == ' ' || cp == '\t';
}
// These get no quad, but they still move the pen by their advance.
bool IsInvisible(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0xA0 || cp == 0x200B ||
           cp == 0x3000;
}

}  // namespace

// Turns the string into characters that carry their own weight and colour. Open tags sit on a
// stack, and the style of a character is worked out from the whole stack when it is emitted. Tags
// left open last to the end of the text.
void ParseRichText(std::string_view s, bool richText, bool baseBold, Color baseColor,
                   std::vector<StyledChar>& out) {
    out.clear();
    struct Open {
        bool bold;  // else a colour
        Color color;
    };
    Open stack[32];
    int depth = 0;
    auto current = [&](char32_t cp) {
        StyledChar c;
        c.codePoint = cp;
        c.bold = baseBold;
        c.color = baseColor;
        for (int k = 0; k < depth; ++k) {
            if (stack[k].bold) {
                c.bold = true;
            } else {
                // Later entries overwrite earlier ones, so the innermost colour wins.
                c.color = stack[k].color;
                // Fading the whole text fades tagged parts too: a base alpha of 0.5 and a tag
                // alpha of 0.5 give 0.25.
                c.color.a *= baseColor.a;
            }
        }
        return c;
    };
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i + 1);
            // A '>' more than 40 bytes away does not close a tag, so a lone '<' in running text
            // stays text.
            if (close != std::string_view::npos && close - i <= 40) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = false;
                // At 32 open tags the stack is full, and further opening tags are shown as text.
                if (tag == "b" && depth < 32) {
                    stack[depth++] = {true, {}};
                    handled = true;
                } else if (tag == "/b" && depth > 0 && stack[depth - 1].bold) {
                    --depth;
                    handled = true;
                } else if (tag.starts_with("color=") && depth < 32) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        stack[depth++] = {false, c};
                        handled = true;
                    }
                } else if (tag == "/color" && depth > 0 && !stack[depth - 1].bold) {
                    --depth;
                    handled = true;
                }
                // An unknown or mismatched tag falls through: its '<' is emitted as a character
                // and scanning goes on just after it.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(current(DecodeUtf8(s, i)));
    }
}

// --- Measuring and breaking ---

void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& settings) {
    ParseRichText(text, settings.richText, settings.fontStyle == FontStyle::Bold, settings.color,
                  chars_);
}

// Fills advances_ with one width per entry of chars_, so Parse must have run before. BreakLines
// and the quads use both by the same index.
void TextGenerator::Measure(const TextGenerationSettings& settings, ITextMeasurer& measurer,
                            int fontSize) {
    static const std::string kNoFont;
    const std::string& font = settings.font ? *settings.font : kNoFont;
    advances_.resize(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
        char32_t cp = chars_[i].codePoint;
        // Line ends take no room, so "\r\n" measures like "\n".
        advances_[i] =
            (cp == '\n' || cp == '\r') ? 0 : measurer.Advance(font, fontSize, chars_[i].bold, cp);
    }
}

// Splits chars_ into index ranges [begin, end) using advances_. With advances of 10 and a width of
// 50, "aaa bbb" overflows at the second b (50 + 10), so the lines are [0, 3) and [4, 7); the space
// between them belongs to neither.
void TextGenerator::BreakLines(float maxWidth, bool wrap) {
    lines_.clear();
    int n = static_cast<int>(chars_.size());
    // Empty text has no lines, hence a block height of 0.
    if (n == 0) return;
    // The slack keeps text from wrapping through rounding when it is given exactly its preferred
    // width.
    const float limit = maxWidth + 1e-3f;
    int lineStart = 0;
    int lastSpace = -1;  // the latest breaking space on the current line
    float pen = 0;
    auto finish = [&](int begin, int end) {
        Line line{begin, end, 0};
        // Trailing invisible characters stay in the range but do not count in the width, so they
        // do not disturb centred or right-aligned lines.
        int visibleEnd = end;
        while (visibleEnd > begin && IsInvisible(chars_[visibleEnd - 1].codePoint)) --visibleEnd;
        for (int k = begin; k < visibleEnd; ++k) line.width += advances_[k];
        lines_.push_back(line);
    };
    for (int i = 0; i < n; ++i) {
        char32_t cp = chars_[i].codePoint;
        if (cp == '\n') {
            finish(lineStart, i);
            lineStart = i + 1;
            lastSpace = -1;
            pen = 0;
            continue;
        }
        float adv = advances_[i];
        // Spaces and tabs may hang past the edge without causing a wrap. Requiring i > lineStart
        // leaves at least one character on a line, however narrow the width.
        if (wrap && !IsBreakingSpace(cp) && i > lineStart && pen + adv > limit) {
            if (lastSpace >= lineStart) {
                finish(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                lastSpace = -1;
                pen = 0;
                // The characters after the space have already been passed, so their advances are
                // added up again for the new line.
                for (int k = lineStart; k < i; ++k) pen += advances_[k];
            }
            // A word longer than the line breaks between characters.
            if (i > lineStart && pen + adv > limit) {
                finish(lineStart, i);
                lineStart = i;
                pen = 0;
            }
        }
        if (IsBreakingSpace(cp)) lastSpace = i;
        pen += adv;
    }
    // Closes the last line. After a final newline this is an empty line: "a\n" gives [0, 1) and
    // [2, 2).
    finish(lineStart, n);
}

// Counts the lines left by the last BreakLines, so it must follow a break made for the same font
// size. Three lines of height 20 at spacing 1 give 60.
float TextGenerator::BlockHeight(const TextGenerationSettings& settings, ITextMeasurer& measurer,
                                 int fontSize) const {
    static const std::string kNoFont;
    const std::string& font = settings.font ? *settings.font : kNoFont;
    FontMetrics fm = measurer.Metrics(font, fontSize, settings.fontStyle == FontStyle::Bold);
    return static_cast<float>(lines_.size()) * fm.lineHeight * settings.lineSpacing;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings,
                                    ITextMeasurer& measurer) {
    Parse(text, settings);
    Measure(settings, measurer, settings.fontSize);
    // Without wrapping only newlines end a line, and the width of 0 is not used.
    BreakLines(0, false);
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings,
                                     ITextMeasurer& measurer, float width) {
    Parse(text, settings);
    // Preferred sizes use the set font size, even when best fit is on.
    Measure(settings, measurer, settings.fontSize);
    BreakLines(width, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    return BlockHeight(settings, measurer, settings.fontSize);
}

// --- Quads ---

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings,
                             ITextMeasurer& measurer, Rect rect, VertexHelper& vh) {
    // Clearing first means that empty text, which returns early below, leaves an empty mesh.
    vh.Clear();
    visibleCount_ = 0;
    Parse(text, settings);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = std::max(1, settings.fontSize);
    if (settings.bestFit) {
        // Lays the text out at a trial size, overwriting advances_ and lines_.
        auto fits = [&](int candidate) {
            Measure(settings, measurer, candidate);
            BreakLines(rect.width, wrap);
            if (BlockHeight(settings, measurer, candidate) > rect.height + 1e-3f) return false;
            // Widths need their own check, since unwrapped lines, or a single wide character, can
            // exceed the rectangle.
            for (const Line& l : lines_)
                if (l.width > rect.width + 1e-3f) return false;
            return true;
        };
        int lo = std::max(1, settings.bestFitMinSize), hi = std::max(lo, settings.bestFitMaxSize);
        // If no size fits, the minimum is used.
        size = lo;
        // Binary search for the largest fitting size, which relies on smaller sizes fitting
        // whenever a larger one does. From 10 to 40 with 18 the largest that fits, it tries 25,
        // 17, 21, 19 and 18.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fontSizeUsed_ = size;
    // Needed again after best fit, because the last size tried may not be the one chosen.
    Measure(settings, measurer, size);
    BreakLines(rect.width, wrap);
    if (lines_.empty()) return;

    static const std::string kNoFont;
    const std::string& font = settings.font ? *settings.font : kNoFont;
    FontMetrics fm = measurer.Metrics(font, size, settings.fontStyle == FontStyle::Bold);
    float lineAdvance = fm.lineHeight * settings.lineSpacing;
    int shown = static_cast<int>(lines_.size());
    // The test for a positive advance guards the division below.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && lineAdvance > 0) {
        // A height of 50 with an advance of 20 leaves room for 2 lines.
        int fit = static_cast<int>(std::floor((rect.height + 1e-3f) / lineAdvance));
        // The first line is drawn even when the rectangle is too low for it.
        shown = std::clamp(fit, 1, shown);
    }
    lines_.resize(shown);
    float blockHeight = shown * lineAdvance;
    // Y grows upwards, so the block starts at yMax and moves down by its share of the free height:
    // 100 high with a block of 40, middle-aligned, starts 30 below the top. A block taller than
    // the rectangle makes the share negative and rises above it.
    float top = rect.yMax() - (rect.height - blockHeight) * VerticalFraction(settings.alignment);
    float cellHeight = fm.ascent + fm.descent;
    float hFraction = HorizontalFraction(settings.alignment);
    for (int k = 0; k < shown; ++k) {
        const Line& line = lines_[k];
        // Centres the glyph cell in the line's advance. With advance 20, ascent 12 and descent 4,
        // 2 are left above and below, and the baseline lies 14 under the line's top.
        float baseline = top - k * lineAdvance - (lineAdvance - cellHeight) / 2 - fm.ascent;
        float x = rect.xMin() + (rect.width - line.width) * hFraction;
        for (int i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars_[i];
            float adv = advances_[i];
            if (!IsInvisible(c.codePoint)) {
                // Corners run bottom-left, top-left, top-right, bottom-right, and the texture
                // coordinates below follow the same order.
                UIVertex q[4];
                q[0].position = {x, baseline - fm.descent, 0};
                q[1].position = {x, baseline + fm.ascent, 0};
                q[2].position = {x + adv, baseline + fm.ascent, 0};
                q[3].position = {x + adv, baseline - fm.descent, 0};
                q[0].uv = {0, 0};
                q[1].uv = {0, 1};
                q[2].uv = {1, 1};
                q[3].uv = {1, 0};
                for (auto& v : q) {
                    v.color = c.color;
                    v.glyph = c.codePoint;
                    v.bold = c.bold;
                }
                vh.AddQuad(q);
                ++visibleCount_;
            }
            // Outside the visibility test, so that spaces still push the next character along.
            x += adv;
        }
    }
}

}  // namespace Platform
