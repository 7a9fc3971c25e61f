// UILineTest.cpp: the selection line's point handling and mesh: triangle counts for every shape
// of polyline, where caps and joins sit, square ends, and the spline-smoothed variant.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "puzzle/view/UILine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Tessary::UILine;

namespace {

class UILineTest : public TestSupport::EngineFixture {
protected:
    UILine* MakeLine(float thickness, int roundness, bool spline = false, int splinePoints = 24) {
        GameObject* go = GameObject::Create("line");
        auto* line = go->AddComponent<UILine>();
        line->thickness = thickness;
        line->lineRoundness = roundness;
        line->cubicSpline = spline;
        line->cubicSplinePoints = splinePoints;
        return line;
    }
    static int Triangles(UILine* line) { return static_cast<int>(line->GetMesh().size()) / 3; }
};

struct MeshCase {
    const char* name;
    std::vector<Vector2> points;
    int roundness;
    bool spline;
    int triangles;  // expected
};

TEST_F(UILineTest, TriangleCountsByShape) {
    const int R = 6;
    const MeshCase cases[] = {
        {"no points", {}, R, false, 0},
        {"one point", {{5, 5}}, R, false, 0},
        {"two points: one quad and two semicircle caps", {{0, 0}, {100, 0}}, R, false, 2 + 2 * R},
        {"left turn: two quads, two caps, one fan",
         {{0, 0}, {100, 0}, {100, 100}},
         R,
         false,
         4 + 2 * R + R},
        {"right turn: same counts", {{0, 0}, {100, 0}, {100, -100}}, R, false, 4 + 2 * R + R},
        {"two turns", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, R, false, 6 + 2 * R + 2 * R},
        {"collinear points have no join",
         {{0, 0}, {50, 0}, {100, 0}, {150, 0}},
         R,
         false,
         6 + 2 * R},
        {"consecutive duplicates are dropped",
         {{0, 0}, {0, 0}, {100, 0}, {100, 0}},
         R,
         false,
         2 + 2 * R},
        {"going back over a point is a full turn",
         {{0, 0}, {100, 0}, {0, 0}},
         R,
         false,
         4 + 2 * R + R},
        {"roundness 0: square ends, no fans", {{0, 0}, {100, 0}, {100, 100}}, 0, false, 4},
        {"spline on but two points: a plain segment", {{0, 0}, {100, 0}}, R, true, 2 + 2 * R},
    };
    for (const auto& c : cases) {
        UILine* line = MakeLine(10, c.roundness, c.spline);
        line->SetPoints(c.points);
        EXPECT_EQ(Triangles(line), c.triangles) << c.name;
    }
}

TEST_F(UILineTest, DuplicatesDroppedOnlyWhenConsecutive) {
    UILine* line = MakeLine(10, 4);
    line->SetPoints({{0, 0}, {0, 0}, {10, 0}, {0, 0}, {0, 0}, {0, 10}});
    const std::vector<Vector2> expected{{0, 0}, {10, 0}, {0, 0}, {0, 10}};
    EXPECT_EQ(line->LinePoints(), expected);
}

TEST_F(UILineTest, SetPointsReplacesAndMarksTheMeshDirty) {
    UILine* line = MakeLine(10, 4);
    line->SetPoints({{0, 0}, {10, 0}});
    line->GetMesh();
    EXPECT_FALSE(line->verticesDirty());
    unsigned version = line->meshVersion();

    line->SetPoints({});
    EXPECT_TRUE(line->verticesDirty());
    EXPECT_TRUE(line->LinePoints().empty());
    EXPECT_TRUE(line->GetMesh().empty());
    EXPECT_GT(line->meshVersion(), version);
}

TEST_F(UILineTest, SegmentQuadAndCapsOfAHorizontalSegment) {
    const float t = 4;
    const int R = 8;
    UILine* line = MakeLine(t, R);
    line->SetPoints({{0, 0}, {20, 0}});
    const auto& mesh = line->GetMesh();
    ASSERT_EQ(mesh.size(), static_cast<size_t>(3 * (2 + 2 * R)));

    // Start cap first: R triangles round (0, 0), all on the side away from the segment.
    for (int i = 0; i < 3 * R; ++i) {
        Vector2 p = mesh[i].position.xy();
        EXPECT_LE(p.x, 1e-4f) << "start cap vertex " << i;
        EXPECT_LE(Vector2::Distance(p, {0, 0}), t + 1e-4f);
    }
    // Then the quad: q - off, p - off, p + off, then p + off, q + off, q - off. The
    // perpendicular of a segment going right is (0, -1), so -off is above the line.
    const Vector2 quad[6] = {{0, t}, {20, t}, {20, -t}, {20, -t}, {0, -t}, {0, t}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(mesh[3 * R + i].position.x, quad[i].x, 1e-4f) << "quad vertex " << i;
        EXPECT_NEAR(mesh[3 * R + i].position.y, quad[i].y, 1e-4f) << "quad vertex " << i;
    }
    // End cap last, beyond the end point.
    for (size_t i = 3 * R + 6; i < mesh.size(); ++i) {
        Vector2 p = mesh[i].position.xy();
        EXPECT_GE(p.x, 20 - 1e-4f) << "end cap vertex " << i;
        EXPECT_LE(Vector2::Distance(p, {20, 0}), t + 1e-4f);
    }
    // Each fan triangle ends at its centre, and the fan spans the full half circle.
    EXPECT_EQ(mesh[2].position.xy(), Vector2(0, 0));
    EXPECT_NEAR(mesh[0].position.y, -t, 1e-4f);
    EXPECT_NEAR(mesh[3 * R - 2].position.y, t, 1e-4f);
    for (const UIVertex& v : mesh) {
        EXPECT_EQ(v.position.z, 0);
        EXPECT_EQ(v.uv, Vector2(0, 0));
    }
}

TEST_F(UILineTest, JoinFillsTheOuterSideOfTheTurn) {
    struct TurnCase {
        const char* name;
        Vector2 end;    // from (0,0) to (100,0) to this point
        Vector2 outer;  // direction of the outer corner at (100, 0)
    };
    const TurnCase cases[] = {
        {"left turn", {100, 100}, {1, -1}},
        {"right turn", {100, -100}, {1, 1}},
    };
    const float t = 10;
    const int R = 5;
    for (const auto& c : cases) {
        UILine* line = MakeLine(t, R);
        line->SetPoints({{0, 0}, {100, 0}, c.end});
        const auto& mesh = line->GetMesh();
        // Order: start cap, first quad, second quad, join, end cap.
        size_t joinStart = 3 * (R + 2 + 2);
        const Vector2 pivot{100, 0};
        for (size_t i = joinStart; i < joinStart + 3 * R; ++i) {
            Vector2 d = mesh[i].position.xy() - pivot;
            EXPECT_GE(Vector2::Dot(d, c.outer), -1e-3f) << c.name << " vertex " << i;
            EXPECT_LE(d.magnitude(), t + 1e-3f) << c.name;
        }
        // The fan runs between the two segments' outer corners.
        Vector2 first = mesh[joinStart].position.xy() - pivot;
        Vector2 last = mesh[joinStart + 3 * R - 2].position.xy() - pivot;
        EXPECT_NEAR(std::fabs(first.x) + std::fabs(first.y), t, 1e-3f) << c.name;
        EXPECT_NEAR(std::fabs(last.x) + std::fabs(last.y), t, 1e-3f) << c.name;
        EXPECT_NEAR(Vector2::Dot(first, last), 0, 1e-2f) << c.name << ": a right angle apart";
    }
}

TEST_F(UILineTest, VerticesCarryTheColourAtEightBits) {
    UILine* line = MakeLine(5, 3);
    line->set_color({0.5f, 0.25f, 1.0f, 0.3f});
    line->SetPoints({{0, 0}, {10, 10}});
    const Color expected{128 / 255.0f, 64 / 255.0f, 1.0f, 77 / 255.0f};
    for (const UIVertex& v : line->GetMesh()) {
        EXPECT_NEAR(v.color.r, expected.r, 1e-6f);
        EXPECT_NEAR(v.color.g, expected.g, 1e-6f);
        EXPECT_NEAR(v.color.b, expected.b, 1e-6f);
        EXPECT_NEAR(v.color.a, expected.a, 1e-6f);
    }
}

TEST_F(UILineTest, SplineSmoothingResamplesThreePoints) {
    const int R = 4;
    UILine* line = MakeLine(8, R, true, 24);
    const std::vector<Vector2> input{{0, 0}, {100, 50}, {200, 0}};
    line->SetPoints(input);

    const auto& pts = line->LinePoints();
    ASSERT_EQ(pts.size(), 24u);
    EXPECT_EQ(pts.front(), input.front());
    // The last sample sits at the far end, up to the step accumulated 23 times.
    EXPECT_NEAR(pts.back().x, 200, 0.05f);
    EXPECT_NEAR(pts.back().y, 0, 0.05f);
    // The curve passes through the middle knot's height and stays a smooth arch.
    float top = 0;
    for (auto p : pts) top = std::max(top, p.y);
    EXPECT_GE(top, 49.0f);
    EXPECT_LE(top, 60.0f);

    // 23 segments with a single-triangle join at each of the 22 bends (the arch always turns
    // clockwise, so no join is skipped) and two round caps.
    EXPECT_EQ(Triangles(line), 23 * 2 + 22 + 2 * R);
}

TEST_F(UILineTest, SplineSampleCountIsRaisedToThePointCountAndKept) {
    UILine* line = MakeLine(8, 4, true, 2);
    line->SetPoints({{0, 0}, {50, 40}, {100, 0}, {150, 40}});
    EXPECT_EQ(line->cubicSplinePoints, 4);
    EXPECT_EQ(line->LinePoints().size(), 4u);

    line->SetPoints({{0, 0}, {50, 40}, {100, 0}});
    EXPECT_EQ(line->cubicSplinePoints, 4) << "a raised count is not lowered again";
    EXPECT_EQ(line->LinePoints().size(), 4u);
}

}  // namespace
