// TweenPath.h: a path through points (straight or Catmull-Rom) measured by arc length, so a
// path tween moves along it at constant speed.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Platform {

enum class PathType;

class TweenPath {
public:
    // points[0] is the start. `resolution` samples per segment measure curved segments.
    void Build(const std::vector<Vector3>& points, PathType type, int resolution);
    void Clear();

    float length() const { return length_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // The position at fraction t of the length (clamped to [0, 1]); `reached` gets the index of
    // the last path point at or behind it.
    Vector3 Evaluate(float t, int* reached = nullptr) const;

private:
    Vector3 SegmentPoint(int segment, float u) const;

    std::vector<Vector3> points_;
    std::vector<float> samples_;  // cumulative length at each sample, `resolution_` per segment
    int resolution_ = 1;
    bool curved_ = false;
    float length_ = 0;
};

}  // namespace Platform
