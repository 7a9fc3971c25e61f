// ImageTest.cpp: the meshes of simple, aspect-preserving, sliced and filled images, and their
// preferred sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {

// Checks the geometry that an image hands to the renderer by reducing its triangle list to simpler
// numbers. Each test makes an image of known size, sets its properties and calls GetMesh, then
// compares vertex counts, area, bounding rectangle or centroid with values worked out by hand. The
// reductions read the vertices in threes, one triangle each, so they don't depend on how a shape
// is cut into triangles. Coordinates are local to the image, with the origin at its centre.
class ImageTest : public TestSupport::UiFixture {
protected:
    // The canvas is made on the first call and shared by later images of the same test. gtest
    // builds a new fixture for each test, so the pointer starts out null again.
    Image* MakeImage(Vector2 size) {
        if (!canvas_) canvas_ = MakeCanvas();
        return MakeRect(canvas_->gameObject(), "image", size)->gameObject()->AddComponent<Image>();
    }

    // Adds half the cross product of two edges per triangle. fabs makes the winding irrelevant,
    // but overlapping triangles count twice, so a matching total also speaks against overlaps.
    static float Area(const std::vector<UIVertex>& m) {
        float area = 0;
        // Written as i + 3 <= size because size() - 3 would wrap around for an empty mesh.
        for (size_t i = 0; i + 3 <= m.size(); i += 3) {
            Vector2 a = m[i].position.xy(), b = m[i + 1].position.xy(), c = m[i + 2].position.xy();
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }

    static Rect Bounds(const std::vector<UIVertex>& m) {
        // The limits start inverted so that the first vertex replaces all four. An empty mesh
        // leaves them inverted, so the result means something only for a mesh with vertices.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : m) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }

    // Mean of the triangle centroids, weighted by area: which part of the rectangle is filled.
    static Vector2 Centroid(const std::vector<UIVertex>& m) {
        Vector2 sum;
        float total = 0;
        for (size_t i = 0; i + 3 <= m.size(); i += 3) {
            Vector2 a = m[i].position.xy(), b = m[i + 1].position.xy(), c = m[i + 2].position.xy();
            float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            // Without the weight, a finely cut region would pull the mean towards itself. Areas 1
            // and 3 centred at x = 0 and x = 4 give 12 / 4 = 3, not 2.
            sum += (a + b + c) / 3 * area;
            total += area;
        }
        return total > 0 ? sum / total : Vector2{};
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(ImageTest, PlainImageIsOneQuadInItsColour) {
    Image* image = MakeImage({100, 50});
    image->set_color(Color(0, 1, 0, 0.5f));
    const auto& m = image->GetMesh();
    // ASSERT rather than EXPECT, since m[0] is read below.
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(Bounds(m), Rect(-50, -25, 100, 50));
    EXPECT_EQ(m[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(image->mainTexture(), 0u);
    EXPECT_EQ(image->preferredWidth(), 0);
}

TEST_F(ImageTest, SpriteSetsTextureUvAndPreferredSize) {
    Image* image = MakeImage({100, 100});
    auto sprite = Sprite::Create("images/wide.png", {200, 100});
    image->set_sprite(sprite);
    EXPECT_EQ(image->mainTexture(), sprite->texture());
    EXPECT_EQ(image->preferredWidth(), 200);
    EXPECT_EQ(image->preferredHeight(), 100);
    EXPECT_EQ(image->GetMesh()[0].uv, Vector2(0, 1));
    image->set_preserveAspect(true);
    // The 200 x 100 sprite is scaled by min(100 / 200, 100 / 100) = 0.5, leaving 25 units free
    // above and below.
    EXPECT_EQ(Bounds(image->GetMesh()), Rect(-50, -25, 100, 50)) << "fitted inside, centred";
    image->SetNativeSize();
    EXPECT_EQ(image->transform()->rect().size(), Vector2(200, 100));
}

TEST_F(ImageTest, SlicedKeepsBordersUnstretched) {
    Image* image = MakeImage({200, 100});
    // A border of 10 on a 40-unit sprite is 0.25 in texture coordinates, which the corner's uv
    // values below rely on.
    image->set_sprite(Sprite::Create("images/panel.png", {40, 40}, SpriteBorder{10, 10, 10, 10}));
    image->set_type(Image::Type::Sliced);
    const auto& m = image->GetMesh();
    ASSERT_EQ(m.size(), 9u * 6);
    // The bottom-left piece is the 10 x 10 corner, with the corner's quarter of the texture.
    Rect corner = Bounds({m.begin(), m.begin() + 6});
    EXPECT_EQ(corner, Rect(-100, -50, 10, 10));
    EXPECT_EQ(m[4].uv, Vector2(0, 0));
    EXPECT_EQ(m[1].uv, Vector2(0.25f, 0.25f));
    EXPECT_FLOAT_EQ(Area(m), 200 * 100);
    image->set_fillCenter(false);
    EXPECT_EQ(image->GetMesh().size(), 8u * 6);
    // Too small for its borders: they shrink together.
    image->transform()->set_sizeDelta({10, 10});
    image->set_fillCenter(true);
    // Borders of 10 + 10 need 20 units but only 10 are there, so each is halved to 5. Both
    // iterators must belong to one vector, so GetMesh has to return the same stored mesh on both
    // calls.
    EXPECT_EQ(Bounds({image->GetMesh().begin(), image->GetMesh().begin() + 6}), Rect(-5, -5, 5, 5));
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top,
    // 3 left.
    int origin;
    bool clockwise;
    float amount;
    float area;        // of the 200 x 100 rectangle (20 000)
    Vector2 centroid;  // where the filled part lies
};

// A horizontal fill of 0.25 is a strip 50 wide from x = -100 to -50: area 50 x 100 = 5000,
// centroid x = -75. A clockwise radial quarter from the left sweeps up to the top and covers the
// upper-left quadrant, 100 x 50 = 5000, centred at (-50, 25).
TEST_F(ImageTest, FillTable) {
    using F = Image::FillMethod;
    const FillCase cases[] = {
        {"horizontal from the left", F::Horizontal, 0, true, 0.25f, 5000, {-75, 0}},
        {"horizontal from the right", F::Horizontal, 1, true, 0.25f, 5000, {75, 0}},
        {"vertical from the bottom", F::Vertical, 0, true, 0.5f, 10000, {0, -25}},
        {"vertical from the top", F::Vertical, 1, true, 0.5f, 10000, {0, 25}},
        {"radial full", F::Radial360, 0, true, 1, 20000, {0, 0}},
        {"radial half from the bottom, clockwise", F::Radial360, 0, true, 0.5f, 10000, {-50, 0}},
        {"radial half from the bottom, counter-clockwise",
         F::Radial360,
         0,
         false,
         0.5f,
         10000,
         {50, 0}},
        {"radial half from the top, clockwise", F::Radial360, 2, true, 0.5f, 10000, {50, 0}},
        {"radial half from the right, clockwise", F::Radial360, 1, true, 0.5f, 10000, {0, -25}},
        {"radial quarter from the left, clockwise", F::Radial360, 3, true, 0.25f, 5000, {-50, 25}},
        {"nothing", F::Horizontal, 0, true, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        Image* image = MakeImage({200, 100});
        image->set_type(Image::Type::Filled);
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        image->set_fillClockwise(c.clockwise);
        image->set_fillAmount(c.amount);
        const auto& m = image->GetMesh();
        EXPECT_EQ(m.size() % 3, 0u) << c.name;
        if (c.area >= 0) {
            EXPECT_NEAR(Area(m), c.area, 0.5f) << c.name;
        }
        if (m.empty()) continue;
        // The checks below use a dead band of 1 unit: an expected 0 accepts values from -1 to 1,
        // while a signed value must lie beyond it.
        Vector2 centre = Centroid(m);
        // The sign of the centroid tells the filled side; its size depends on the shape.
        EXPECT_EQ(centre.x > 1, c.centroid.x > 0) << c.name;
        EXPECT_EQ(centre.x < -1, c.centroid.x < 0) << c.name;
        EXPECT_EQ(centre.y > 1, c.centroid.y > 0) << c.name;
        EXPECT_EQ(centre.y < -1, c.centroid.y < 0) << c.name;
        Rect b = Bounds(m);
        EXPECT_GE(b.xMin(), -100.01f) << c.name;
        EXPECT_LE(b.xMax(), 100.01f) << c.name;
        EXPECT_GE(b.yMin(), -50.01f) << c.name;
        EXPECT_LE(b.yMax(), 50.01f) << c.name;
    }
}

// Fill method, origin and direction stay at their defaults here. Each amount must cover strictly
// more than the one before it.
TEST_F(ImageTest, RadialFillGrowsWithTheAmount) {
    Image* image = MakeImage({100, 100});
    image->set_type(Image::Type::Filled);
    // Below any possible area, so the first comparison passes and the later ones do the work.
    float last = -1;
    for (float amount : {0.05f, 0.125f, 0.2f, 0.375f, 0.5f, 0.7f, 0.875f, 0.99f, 1.0f}) {
        image->set_fillAmount(amount);
        float area = Area(image->GetMesh());
        EXPECT_GT(area, last) << amount;
        last = area;
    }
    // A square swept by angle: an eighth of the turn is an eighth of the area.
    image->set_fillAmount(0.125f);
    EXPECT_NEAR(Area(image->GetMesh()), 1250, 0.5f);
    // Amounts above 1 are clamped when set.
    image->set_fillAmount(2);
    EXPECT_EQ(image->fillAmount(), 1);
}

}  // namespace
