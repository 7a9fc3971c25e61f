// TextTest.cpp: rich-text parsing, one quad per visible character, line breaking, alignment,
// overflow, best fit and preferred sizes under the fixed headless font rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"

using namespace Platform;

namespace {

// Lays out text on a headless canvas and compares the mesh, line count and preferred sizes with
// numbers worked out by hand. MakeText puts a Text of known size on a canvas shared within the
// test, and GetMesh then yields six vertices per visible character, which Characters and
// QuadTopLeft turn into readable values. Most expectations rest on the fixed rule at size 10: 6
// units per character, 6.5 when bold, and 12 per line. The parsing table calls ParseRichText
// directly and needs no canvas, while two small subclasses further down swap the font numbers and
// move finished quads.
class TextTest : public TestSupport::UiFixture {
protected:
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 10) {
        // The canvas is made on the first call and reused, so a test that loops over a table adds
        // its texts as siblings under one canvas.
        if (!canvas_) canvas_ = MakeCanvas();
        auto* text =
            MakeRect(canvas_->gameObject(), "text", size)->gameObject()->AddComponent<Text>();
        text->set_fontSize(fontSize);
        text->set_text(s);
        return text;
    }

    // The code points of the mesh, one per quad.
    static std::u32string Characters(Text* text) {
        std::u32string out;
        const auto& mesh = text->GetMesh();
        // Steps one quad at a time and reads the glyph from its first vertex; the bound i + 6
        // keeps the loop from starting on an incomplete quad.
        for (size_t i = 0; i + 6 <= mesh.size(); i += 6) out.push_back(mesh[i].glyph);
        return out;
    }

    // Top-left corner of quad k, relative to the rectangle's top-left.
    static Vector2 QuadTopLeft(Text* text, int k) {
        // Mesh positions have y pointing up, so y is measured down from yMax: a quad on the second
        // line gives 13 rather than a negative number.
        Rect r = text->transform()->rect();
        Vector3 p = text->GetMesh()[6 * k].position;
        return {p.x - r.xMin(), r.yMax() - p.y};
    }

    Canvas* canvas_ = nullptr;
};

// The expected text, the mask and the colours run in parallel. A tag that is kept as text counts
// as ordinary characters, so "<i>x</i>" needs a mask of eight.
struct RichCase {
    const char* name;
    const char* input;
    bool richText;
    const char32_t* expected;   // visible code points, spaces included
    const char* boldMask;       // 'b' for bold, '.' for normal, per character
    std::vector<Color> colors;  // per character; empty = every character in the base colour
};

TEST(RichTextTest, ParsingTable) {
    // The base alpha is one half so that the table also shows how alphas combine: a tag's alpha is
    // multiplied by the base's. Opaque red therefore ends at 0.5, and the hex alpha 80, which is
    // 128 of 255, ends near 0.251.
    const Color base(1, 1, 1, 0.5f);
    const Color red(1, 0, 0, 0.5f);
    // In the crossed case </b> meets a colour tag that is still open, so it stays as text and both
    // styles run on over all five characters of "x</b>". The broken UTF-8 input is written as two
    // adjacent literals because a hex escape takes in every hex digit after it, and "\xffb" would
    // swallow the b. Its stray byte and its cut-off sequence each become one U+FFFD.
    const RichCase cases[] = {
        {"plain", "abc", true, U"abc", "...", {}},
        {"bold", "a<b>b</b>c", true, U"abc", ".b.", {}},
        {"hex colour", "<color=#ff0000>r</color>g", true, U"rg", "..", {red, base}},
        {"hex colour with alpha",
         "<color=#00ff0080>g</color>",
         true,
         U"g",
         ".",
         {Color(0, 1, 0, 128 / 255.0f * 0.5f)}},
        {"named colour", "<color=red>r</color>", true, U"r", ".", {red}},
        {"quoted name", "<color=\"red\">r</color>", true, U"r", ".", {red}},
        {"nested", "<b>a<color=red>b</color></b>", true, U"ab", "bb", {base, red}},
        {"unknown tag stays", "<i>x</i>", true, U"<i>x</i>", "........", {}},
        {"closing tag that does not match", "a</color>", true, U"a</color>", ".........", {}},
        {"crossed tags", "<b><color=red>x</b>", true, U"x</b>", "bbbbb", {red, red, red, red, red}},
        {"bad colour stays", "<color=#12>x", true, U"<color=#12>x", "............", {}},
        {"unclosed tag runs to the end", "<b>xy", true, U"xy", "bb", {}},
        {"rich text off", "<b>x</b>", false, U"<b>x</b>", "........", {}},
        {"utf-8", "é✓😀", true, U"é✓😀", "...", {}},
        {"broken utf-8",
         "a\xff"
         "b\xc3",
         true,
         U"a\uFFFDb\uFFFD",
         "....",
         {}},
        {"lone angle bracket", "1 < 2 > 0", true, U"1 < 2 > 0", ".........", {}},
    };
    // One vector serves all cases, so ParseRichText has to replace its contents; characters left
    // from the case before would show up in the next comparison.
    std::vector<StyledChar> out;
    for (const auto& c : cases) {
        ParseRichText(c.input, c.richText, false, base, out);
        std::u32string got;
        std::string bold;
        for (const auto& ch : out) {
            got.push_back(ch.codePoint);
            bold.push_back(ch.bold ? 'b' : '.');
        }
        EXPECT_EQ(got, std::u32string(c.expected)) << c.name;
        EXPECT_EQ(bold, c.boldMask) << c.name;
        if (!c.colors.empty()) {
            // The loop below indexes the colours by character, so a length mismatch has to end the
            // test here before it reads past the list.
            ASSERT_EQ(c.colors.size(), out.size()) << c.name;
        }
        for (size_t i = 0; i < out.size(); ++i) {
            Color want = c.colors.empty() ? base : c.colors[i];
            EXPECT_NEAR(out[i].color.r, want.r, 1e-6f) << c.name << " " << i;
            EXPECT_NEAR(out[i].color.g, want.g, 1e-6f) << c.name << " " << i;
            EXPECT_NEAR(out[i].color.a, want.a, 1e-6f) << c.name << " " << i;
        }
    }
}

TEST_F(TextTest, OneQuadOfSixVerticesPerVisibleCharacterInOrder) {
    Text* text = MakeText("Hi <b>there</b>\nyou", {400, 100});
    EXPECT_EQ(Characters(text), U"Hithereyou");
    // Ten visible characters times six vertices. The space, the newline and the tags add no quads.
    EXPECT_EQ(text->GetMesh().size(), 60u);
    // Every quad: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    const auto& m = text->GetMesh();
    for (size_t q = 0; q < m.size() / 6; ++q) {
        const UIVertex* v = &m[q * 6];
        EXPECT_EQ(v[0].position, v[5].position);
        EXPECT_EQ(v[2].position, v[3].position);
        EXPECT_EQ(v[0].position.y, v[1].position.y);
        EXPECT_EQ(v[0].position.x, v[4].position.x);
        EXPECT_LT(v[4].position.y, v[0].position.y);
        EXPECT_GT(v[1].position.x, v[0].position.x);
    }
    // Quad 2 is the t of "there", inside the bold tag; quad 7 is the y of "you", after it has
    // closed.
    EXPECT_TRUE(m[6 * 2].bold);
    EXPECT_FALSE(m[6 * 7].bold);
}

TEST_F(TextTest, FixedRulePlacesCharacters) {
    Text* text = MakeText("ab <b>c</b>d\nef", {400, 100});
    // Size 10: advance 6 (bold 6.5), line box 12 with the 10-high cell 1 unit below its top.
    EXPECT_EQ(QuadTopLeft(text, 0), Vector2(0, 1));
    EXPECT_EQ(QuadTopLeft(text, 1), Vector2(6, 1));
    // The c is only the third quad, but the space before it still takes its 6 units: 3 * 6 = 18.
    EXPECT_EQ(QuadTopLeft(text, 2), Vector2(18, 1));
    // The c is bold and advances 6.5, so d starts at 18 + 6.5 = 24.5.
    EXPECT_EQ(QuadTopLeft(text, 3), Vector2(24.5f, 1));
    EXPECT_EQ(QuadTopLeft(text, 4), Vector2(0, 13)) << "second line";
    const auto& m = text->GetMesh();
    EXPECT_FLOAT_EQ(m[1].position.x - m[0].position.x, 6);
    EXPECT_FLOAT_EQ(m[0].position.y - m[4].position.y, 10);
    EXPECT_EQ(text->lineCount(), 2);
}

// Lines are seen through their quads, so an empty line has no entry of its own and shows only as a
// gap: "a\n\nb" starts lines at 1 and 25, with nothing at 13.
struct BreakCase {
    const char* name;
    const char* text;
    float width;
    HorizontalWrapMode wrap;
    std::vector<float> lineStarts;  // y of each line's first quad from the top (1 + 12 k)
    std::u32string firstOfLines;    // the first character of every line
};

TEST_F(TextTest, LineBreakingTable) {
    // With 6 units per character, "aaa bbb" is 42 wide and has to break at 40. In "aa bb cc" the
    // first two words take 30 and all three 48, so the break falls before cc. A width of 30 holds
    // exactly five characters, which is why the ten-letter word splits at f and "aaaaa" does not
    // split.
    const BreakCase cases[] = {
        {"fits", "aaa bbb", 100, HorizontalWrapMode::Wrap, {1}, U"a"},
        {"breaks at the space", "aaa bbb", 40, HorizontalWrapMode::Wrap, {1, 13}, U"ab"},
        {"breaks at the last space that fits",
         "aa bb cc",
         40,
         HorizontalWrapMode::Wrap,
         {1, 13},
         U"ac"},
        {"long word breaks between characters",
         "abcdefghij",
         30,
         HorizontalWrapMode::Wrap,
         {1, 13},
         U"af"},
        {"exactly full", "aaaaa", 30, HorizontalWrapMode::Wrap, {1}, U"a"},
        {"trailing spaces do not wrap", "aaaaa   ", 30, HorizontalWrapMode::Wrap, {1}, U"a"},
        {"newline always breaks", "a\nb", 100, HorizontalWrapMode::Wrap, {1, 13}, U"ab"},
        {"empty line", "a\n\nb", 100, HorizontalWrapMode::Wrap, {1, 25}, U"ab"},
        {"overflow does not wrap", "aaa bbb", 40, HorizontalWrapMode::Overflow, {1}, U"a"},
    };
    for (const auto& c : cases) {
        Text* text = MakeText(c.text, {c.width, 100});
        text->set_horizontalOverflow(c.wrap);
        // Keeps the rectangle's height from dropping lines, so that width and newlines alone
        // decide the result.
        text->set_verticalOverflow(VerticalWrapMode::Overflow);
        const auto& mesh = text->GetMesh();
        std::vector<float> starts;
        std::u32string firsts;
        // Distances from the top start at 1 here, so -1 differs from the first quad's and makes it
        // open a line.
        float lastY = -1;
        Rect r = text->transform()->rect();
        for (size_t i = 0; i < mesh.size(); i += 6) {
            float y = r.yMax() - mesh[i].position.y;
            // The quads come in reading order, so a change of y marks the first character of a new
            // line.
            if (y != lastY) {
                starts.push_back(y);
                firsts.push_back(mesh[i].glyph);
                lastY = y;
                EXPECT_FLOAT_EQ(mesh[i].position.x, r.xMin())
                    << c.name << ": lines start at the left edge";
            }
        }
        EXPECT_EQ(starts, c.lineStarts) << c.name;
        EXPECT_EQ(firsts, c.firstOfLines) << c.name;
    }
}

struct AlignCase {
    TextAnchor anchor;
    Vector2 firstQuad;  // top-left of the first quad from the rectangle's top-left
};

TEST_F(TextTest, AlignmentTable) {
    // "ab" is 12 x 12 in a 100 x 50 rectangle.
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, {0, 1}},      {TextAnchor::UpperCenter, {44, 1}},
        {TextAnchor::UpperRight, {88, 1}},    {TextAnchor::MiddleLeft, {0, 20}},
        {TextAnchor::MiddleCenter, {44, 20}}, {TextAnchor::MiddleRight, {88, 20}},
        {TextAnchor::LowerLeft, {0, 39}},     {TextAnchor::LowerCenter, {44, 39}},
        {TextAnchor::LowerRight, {88, 39}},
    };
    for (const auto& c : cases) {
        Text* text = MakeText("ab", {100, 50});
        text->set_alignment(c.anchor);
        EXPECT_EQ(QuadTopLeft(text, 0), c.firstQuad) << static_cast<int>(c.anchor);
    }
    // Each line is aligned on its own.
    Text* text = MakeText("abcd\nab", {100, 50});
    text->set_alignment(TextAnchor::UpperRight);
    // "abcd" is 24 wide and starts at 76. Quad 4 is the a of the second line, since the newline
    // has no quad, and its 12 units start at 88.
    EXPECT_EQ(QuadTopLeft(text, 0), Vector2(76, 1));
    EXPECT_EQ(QuadTopLeft(text, 4), Vector2(88, 13));
}

TEST_F(TextTest, VerticalOverflowTruncatesWholeLines) {
    Text* text = MakeText("a\nb\nc", {100, 30});
    // Two lines take 24 and a third would need 36, so c is dropped as a whole line.
    EXPECT_EQ(Characters(text), U"ab") << "two 12-unit lines fit in 30";
    EXPECT_EQ(text->lineCount(), 2);
    text->set_verticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Characters(text), U"abc");
    Text* tiny = MakeText("a\nb", {100, 5});
    EXPECT_EQ(Characters(tiny), U"a") << "the first line is always kept";
}

TEST_F(TextTest, LineSpacingSpreadsLines) {
    Text* text = MakeText("a\nb", {100, 100});
    text->set_lineSpacing(2);
    // Spacing 2 doubles the line box to 24 and the 10-high cell stays centred in it: (24 - 10) / 2
    // = 7. The next line lies one box lower, at 24 + 7 = 31.
    EXPECT_EQ(QuadTopLeft(text, 0), Vector2(0, 7));
    EXPECT_EQ(QuadTopLeft(text, 1), Vector2(0, 31));
    EXPECT_FLOAT_EQ(text->preferredHeight(), 48);
}

TEST_F(TextTest, PreferredSizes) {
    Text* text = MakeText("aaaa bbbb cccc", {50, 10});
    // The preferred width ignores the rectangle: 14 characters with their spaces on one line, 14 *
    // 6 = 84.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 84);
    // "aaaa bbbb" needs 54, which is over 50, so each word gets its own line of 12.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 36) << "three lines at the current width of 50";
    text->transform()->set_sizeDelta({60, 10});
    // At 60 the first two words share a line. Only the rectangle has changed, so the height must
    // be worked out anew from its current width.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 24) << "two lines at 60";
    text->set_fontStyle(FontStyle::Bold);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 14 * 6.5f);
    text->set_text("");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 0);
    // Empty text has no line at all, whereas a single character would already give 12.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 0);
    text->set_text("<b>x</b>");
    text->set_fontStyle(FontStyle::Normal);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 6.5f) << "tags take no room";
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* text = MakeText("abcdefghij", {60, 12});
    text->set_resizeTextForBestFit(true);
    text->set_resizeTextMinSize(2);
    text->set_resizeTextMaxSize(40);
    text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    // At 10 the line is exactly 12 high and fits; at 11 it would be 13.2. The maximum of 40 leaves
    // room for a larger answer, so the height is what stops the search.
    EXPECT_EQ(text->fontSizeUsed(), 10);
    EXPECT_EQ(text->glyphFontSize(), 10);
    text->transform()->set_sizeDelta({120, 50});
    text->set_horizontalOverflow(HorizontalWrapMode::Wrap);
    // One line of ten at 20 (advance 12, 24 high); from 21 on it takes two lines, over 50 high.
    EXPECT_EQ(text->fontSizeUsed(), 20);
    text->transform()->set_sizeDelta({1, 1});
    EXPECT_EQ(text->fontSizeUsed(), 2) << "nothing fits: the minimum";
}

// A measurer with other numbers, as a font backend would supply.
class WideFont : public ITextMeasurer {
public:
    float Advance(const std::string&, int size, bool, char32_t cp) override {
        // A w is as wide as the font size and other characters half that, so "wa" at size 10
        // measures 10 + 5 = 15.
        return cp == 'w' ? size : size * 0.5f;
    }
    FontMetrics Metrics(const std::string&, int size, bool) override {
        // At size 10 this gives 7.5 and 2.5 for the glyph cell, 10 together, and 15 for the line.
        return {size * 0.75f, size * 0.25f, size * 1.5f};
    }
};

TEST_F(TextTest, BackendMetricsDriveSizes) {
    Text* text = MakeText("wa", {100, 100});
    EXPECT_FLOAT_EQ(text->preferredWidth(), 12);
    // The renderer takes ownership of the measurer. The text itself is not touched between the two
    // reads, so its sizes have to follow the measurer and not an earlier result.
    renderer().SetTextMeasurer(std::make_unique<WideFont>());
    EXPECT_FLOAT_EQ(text->preferredWidth(), 15);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 15);
    // The a follows the 10-wide w, and the 10-high cell is centred in a line of 15: (15 - 10) / 2
    // = 2.5.
    EXPECT_EQ(QuadTopLeft(text, 1), Vector2(10, 2.5f));
    // Passing null brings the fixed rule back, and with it the width of 12.
    renderer().SetTextMeasurer(nullptr);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 12);
}

// Puts each character on a circle, the way the level preview does with the finished mesh.
class CircleText : public Text {
public:
    float radius = 100;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        // The base class has to build the quads first, because the code below only moves the
        // vertices it finds.
        Text::OnPopulateMesh(vh);
        auto& v = vh.vertices();
        int n = static_cast<int>(v.size() / 6);
        for (int k = 0; k < n; ++k) {
            UIVertex* q = &v[6 * k];
            // Half the quad's own width and height, read before any vertex is overwritten, so each
            // character keeps its size at its new place.
            float hw = std::fabs(q[0].position.x - q[1].position.x) / 2;
            float hh = std::fabs(q[0].position.y - q[2].position.y) / 2;
            // Spreads n characters evenly from the top: with four they stand at 0, 90, 180 and 270
            // degrees. Empty text gives n = 0 and never reaches the division.
            float a = (360.0f / n * k) * Mathf::Deg2Rad;
            // The minus sign makes the circle run anticlockwise: at 90 degrees the centre is
            // (-100, 0), to the left.
            float cx = -radius * std::sin(a), cy = radius * std::cos(a);
            // The corners follow the mesh's own order, top-left, top-right, bottom-right, then
            // bottom-right, bottom-left, top-left, so both triangles keep their shape.
            const Vector2 to[6] = {{cx - hw, cy + hh}, {cx + hw, cy + hh}, {cx + hw, cy - hh},
                                   {cx + hw, cy - hh}, {cx - hw, cy - hh}, {cx - hw, cy + hh}};
            for (int i = 0; i < 6; ++i) q[i].position = {to[i].x, to[i].y, q[i].position.z};
        }
    }
};

TEST_F(TextTest, CustomTextCanMoveItsCharacters) {
    Canvas* canvas = MakeCanvas();
    auto* text = MakeRect(canvas->gameObject(), "preview", {300, 300})
                     ->gameObject()
                     ->AddComponent<CircleText>();
    text->set_fontSize(10);
    text->set_text("abcd");
    const auto& m = text->GetMesh();
    ASSERT_EQ(m.size(), 24u);
    // The first centre is (0, 100) and the quad is 6 x 10, so its top-left corner is (-3, 105).
    EXPECT_NEAR(m[0].position.x, -3, 1e-4f);
    EXPECT_NEAR(m[0].position.y, 105, 1e-4f);
    EXPECT_NEAR(m[6].position.x, -103, 1e-4f) << "the second character is a quarter turn on";
    // Only positions were rewritten, so the glyph stays with its quad.
    EXPECT_EQ(m[6].glyph, U'b');
}

}  // namespace
