// UILine.cpp: point smoothing and the mesh of the selection line.
#include "puzzle/view/UILine.h"

#include <cassert>
#include <cmath>

#include "puzzle/view/CubicSpline.h"
#include "puzzle/view/Vector2Extension.h"

using Platform::Vector2;

namespace Tessary {
namespace {

// A zero vector has no direction and comes back as zero instead of dividing by zero; a vector such
// as (3, 4) becomes (0.6, 0.8).
Vector2 Normalise(Vector2 v) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > 0 ? Vector2{v.x / m, v.y / m} : Vector2{};
}

// Colours are drawn as 8-bit RGBA, so the mesh carries the colour rounded to that precision.
Platform::Color Quantise(Platform::Color c) {
    // Clamping comes first so that out-of-range channels stay within 0 to 1; 0.5 becomes 127.5,
    // rounds to 128 and is carried as 128/255.
    auto q = [](float v) { return std::round(Platform::Mathf::Clamp01(v) * 255.0f) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

const std::vector<Vector2>& UILine::LinePoints() {
    return linePoints_;
}

// With the spline on and at least three distinct points, linePoints_ ends up holding the curve's
// samples and no longer the points passed in, so LinePoints returns those samples too.
void UILine::SetPoints(const std::vector<Vector2>& newPoints) {
    linePoints_.clear();
    for (size_t i = 0; i < newPoints.size(); ++i)
        if (i == 0 || !(newPoints[i] == newPoints[i - 1])) linePoints_.push_back(newPoints[i]);

    if (cubicSpline && linePoints_.size() >= 3) {
        // The raised count is written back to the field, so it also applies to later, shorter
        // lines: 30 points against 24 samples leaves the field at 30.
        if (cubicSplinePoints < static_cast<int>(linePoints_.size()))
            cubicSplinePoints = static_cast<int>(linePoints_.size());
        std::vector<float> x, y;
        x.reserve(linePoints_.size());
        y.reserve(linePoints_.size());
        [[maybe_unused]] float chord = 0;
        for (size_t i = 0; i < linePoints_.size(); ++i) {
            // The spline's knots are the cumulative chord lengths, and its solver divides by
            // their differences unguarded: they must strictly increase. Letter centres lie far
            // apart and the finger point joins only beyond the hit radius, so they always do.
            if (i > 0) {
                [[maybe_unused]] float next =
                    chord + (linePoints_[i] - linePoints_[i - 1]).magnitude();
                assert(next > chord && "selection line: spline knots must be distinct");
                chord = next;
            }
            x.push_back(linePoints_[i].x);
            y.push_back(linePoints_[i].y);
        }
        std::vector<float> xs, ys;
        CubicSpline::FitParametric(x, y, cubicSplinePoints, xs, ys);
        linePoints_.clear();
        for (size_t i = 0; i < xs.size(); ++i) linePoints_.push_back({xs[i], ys[i]});
    }
    // Needed for an empty list as well, since the rebuild is what clears the old line from the
    // mesh.
    SetVerticesDirty();
}

void UILine::AddTriangle(Platform::VertexHelper& vh, Vector2 a, Vector2 b, Vector2 c) {
    Platform::Color col = Quantise(color());
    vh.AddVert(Platform::Vector3(a), col, {0, 0});
    vh.AddVert(Platform::Vector3(b), col, {0, 0});
    vh.AddVert(Platform::Vector3(c), col, {0, 0});
}

// The fan starts half the angle counter-clockwise of `direction` and sweeps clockwise; a negative
// angle sweeps the other way. With direction (1, 0), 180 degrees and 8 triangles it runs from (0,
// 1) to (0, -1) in steps of 22.5. Only the direction's heading counts, not its length.
void UILine::PopulateCircle(Platform::VertexHelper& vh, Vector2 center, Vector2 direction,
                            float angle) {
    if (lineRoundness <= 0) return;
    Vector2 start = Normalise(Vector2Extension::Rotate(direction, angle / 2));
    float step = angle / static_cast<float>(lineRoundness);
    Vector2 previous = start;
    for (int i = 1; i <= lineRoundness; ++i) {
        // Each rim point is rotated from `start`, not from the one before, so rounding errors do
        // not build up along the arc.
        Vector2 v = Normalise(Vector2Extension::Rotate(start, -step * static_cast<float>(i)));
        AddTriangle(vh, center + previous * thickness, center + v * thickness, center);
        previous = v;
    }
}

void UILine::FillGap(Platform::VertexHelper& vh, Vector2 point1, Vector2 point2, Vector2 pivot,
                     float angle) {
    // The midpoint of the two corners, seen from the pivot, gives the bisector of the notch, which
    // is the heading PopulateCircle centres its fan on.
    Vector2 mid = (point1 + point2) * 0.5f;
    PopulateCircle(vh, pivot, mid - pivot, angle);
}

void UILine::OnPopulateMesh(Platform::VertexHelper& vh) {
    vh.Clear();
    const std::vector<Vector2>& pts = linePoints_;
    if (pts.size() < 2) return;

    PopulateCircle(vh, pts[0], pts[0] - pts[1], 180);
    Vector2 prevDir, prevOff;
    bool havePrev = false;
    for (size_t i = 1; i < pts.size(); ++i) {
        Vector2 q = pts[i - 1], p = pts[i];
        if (p == q) continue;
        Vector2 dir = Normalise(p - q);
        // The normal points to the right of travel: direction (1, 0) gives (0, -1), so `+ off` is
        // the right edge and `- off` the left one.
        Vector2 n = Normalise({dir.y, -dir.x});
        Vector2 off = n * thickness;
        // The quad (q - off, p - off, p + off, q + off) as triangles (0,1,2) and (2,3,0).
        AddTriangle(vh, q - off, p - off, p + off);
        AddTriangle(vh, p + off, q + off, q - off);
        if (havePrev) {
            // Signed turn in radians from cross and dot products. Going (1, 0) then (0, 1) gives
            // atan2(1, 0), a left turn of 90 degrees, which opens the notch on the right, the `+
            // off` side; a right turn is negative and opens it on the left.
            float angle = std::atan2(prevDir.x * dir.y - prevDir.y * dir.x,
                                     prevDir.x * dir.x + prevDir.y * dir.y);
            if (angle > 0) {
                if (!cubicSpline)
                    FillGap(vh, q + off, q + prevOff, q, angle * 57.29578f);
                else
                    AddTriangle(vh, q + off, q + prevOff, q);
            } else if (angle < 0) {
                if (!cubicSpline)
                    FillGap(vh, q - prevOff, q - off, q, angle * 57.29578f);
                else
                    AddTriangle(vh, q - prevOff, q - off, q);
            }
        }
        // Skipped zero-length segments never get here, so the next join is measured against the
        // last segment actually drawn.
        prevDir = dir;
        prevOff = off;
        havePrev = true;
    }
    PopulateCircle(vh, pts.back(), pts.back() - pts[pts.size() - 2], 180);
}

}  // namespace Tessary
