// UILine.h: the thick selection line through the chosen letters: a graphic that builds its own
// mesh of segment quads, round end caps and round joins, optionally smoothed by a spline.
//
// Points are in the wheel's local units, so the line's own rectangle must have its pivot on the
// wheel's centre (and no scale or rotation of its own). The mesh is rebuilt only when SetPoints
// marks it dirty (or the rectangle changes size), never every frame.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace Tessary {

class UILine : public Platform::Graphic {
public:
    // --- Authored ---
    float thickness = 16;        // half the line width; caps and joins have this radius
    int lineRoundness = 8;       // triangles per round cap or join; 0 = square ends, open notches
    bool cubicSpline = false;    // smooth the points with the parametric spline
    int cubicSplinePoints = 24;  // samples along the spline; raised to the point count if lower

    const std::vector<Platform::Vector2>& LinePoints();
    // Replaces the drawn points (consecutive duplicates dropped) and marks the mesh dirty.
    void SetPoints(const std::vector<Platform::Vector2>& newPoints);

    // Adds the fan that closes the gap between two segment corners around `pivot`.
    void FillGap(Platform::VertexHelper& vh, Platform::Vector2 point1, Platform::Vector2 point2,
                 Platform::Vector2 pivot, float angle);
    // Adds a fan of `lineRoundness` triangles covering `angle` degrees centred on `direction`.
    void PopulateCircle(Platform::VertexHelper& vh, Platform::Vector2 center,
                        Platform::Vector2 direction, float angle);

protected:
    void OnPopulateMesh(Platform::VertexHelper& vh) override;

private:
    void AddTriangle(Platform::VertexHelper& vh, Platform::Vector2 a, Platform::Vector2 b,
                     Platform::Vector2 c);

    std::vector<Platform::Vector2> linePoints_;
};

}  // namespace Tessary
