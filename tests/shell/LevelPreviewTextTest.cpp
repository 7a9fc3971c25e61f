// LevelPreviewTextTest.cpp: the level preview's characters placed upright on a circle, the
// first at the top and the rest counter-clockwise at equal angles, each keeping its size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/VertexHelper.h"
#include "shell/LevelPreviewText.h"

using Orlune::LevelPreviewText;
using Platform::UIVertex;
using Platform::Vector2;

namespace {

// Character k's quad at (x, 0), w wide and h high, in the text's vertex order.
void AddQuad(std::vector<UIVertex>& v, float x, float w, float h, float depth) {
    const Vector2 corners[6] = {{x, h}, {x + w, h}, {x + w, 0}, {x + w, 0}, {x, 0}, {x, h}};
    for (int i = 0; i < 6; ++i) {
        UIVertex u;
        u.position = {corners[i].x, corners[i].y, depth};
        u.uv = {static_cast<float>(i), 0.5f};
        v.push_back(u);
    }
}

TEST(LevelPreviewText, FiveCharactersStandEvery72DegreesFromTheTop) {
    const float r = 40;
    for (int k = 0; k < 5; ++k) {
        const Vector2 c = LevelPreviewText::CharacterCenter(k, 5, r);
        const double angle = k * 72.0 * 3.14159265358979 / 180.0;
        EXPECT_NEAR(c.x, -std::sin(angle) * r, 1e-4) << k;
        EXPECT_NEAR(c.y, std::cos(angle) * r, 1e-4) << k;
    }
    // Counter-clockwise: the second character is up and to the left.
    const Vector2 second = LevelPreviewText::CharacterCenter(1, 5, r);
    EXPECT_LT(second.x, 0);
    EXPECT_GT(second.y, 0);
}

TEST(LevelPreviewText, EachQuadMovesToItsPlaceKeepingSizeDepthAndTexture) {
    std::vector<UIVertex> v;
    AddQuad(v, 0, 10, 20, 1);
    AddQuad(v, 12, 16, 20, 2);
    AddQuad(v, 30, 8, 14, 3);
    LevelPreviewText::PlaceOnCircle(v, 50);
    ASSERT_EQ(v.size(), 18u);
    const float widths[] = {10, 16, 8}, heights[] = {20, 20, 14};
    for (int k = 0; k < 3; ++k) {
        const UIVertex* q = &v[6 * k];
        const Vector2 c = LevelPreviewText::CharacterCenter(k, 3, 50);
        const float hw = widths[k] / 2, hh = heights[k] / 2;
        const Vector2 want[6] = {{c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh},
                                 {c.x + hw, c.y - hh}, {c.x - hw, c.y - hh}, {c.x - hw, c.y + hh}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(q[i].position.x, want[i].x, 1e-4) << k << "/" << i;
            EXPECT_NEAR(q[i].position.y, want[i].y, 1e-4) << k << "/" << i;
            EXPECT_EQ(q[i].position.z, static_cast<float>(k + 1));
            EXPECT_EQ(q[i].uv.x, static_cast<float>(i));
        }
    }
}

}  // namespace
