// TweenPath.cpp: path segments, their length table and the constant-speed lookup.
#include "platform/tween/TweenPath.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace Platform {

void TweenPath::Clear() {
    points_.clear();
    samples_.clear();
    length_ = 0;
}

void TweenPath::Build(const std::vector<Vector3>& points, PathType type, int resolution) {
    points_ = points;
    curved_ = type == PathType::CatmullRom && points_.size() > 2;
    resolution_ = curved_ ? std::max(resolution, 1) : 1;
    samples_.clear();
    length_ = 0;
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    samples_.reserve(static_cast<size_t>(segments * resolution_ + 1));
    samples_.push_back(0);
    Vector3 prev = points_[0];
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            const Vector3 p =
                SegmentPoint(s, static_cast<float>(i) / static_cast<float>(resolution_));
            length_ += Vector3::Distance(prev, p);
            samples_.push_back(length_);
            prev = p;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int s, float u) const {
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    if (!curved_) return Vector3::LerpUnclamped(p1, p2, u);
    // Uniform Catmull-Rom; the missing neighbours at the ends are mirrored so the curve leaves
    // the first point and arrives at the last one heading along the end segments.
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector3 p0 = s > 0 ? points_[s - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = s + 2 <= last ? points_[s + 2] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 TweenPath::Evaluate(float t, int* reached) const {
    if (points_.empty()) return {};
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1 || length_ <= 0) {
        if (reached) *reached = t >= 1.0f ? segments : 0;
        return t >= 1.0f ? points_.back() : points_.front();
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) {
        if (reached) *reached = segments;
        return points_.back();
    }
    const float d = t * length_;
    // The first sample at or beyond d; the position lies between it and the one before.
    const auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), d);
    const int k = static_cast<int>(it - samples_.begin());  // 1 .. samples-1
    const float d0 = samples_[k - 1];
    const float d1 = samples_[k];
    const float f = d1 > d0 ? (d - d0) / (d1 - d0) : 0.0f;
    const int segment = (k - 1) / resolution_;
    const int step = (k - 1) % resolution_;
    const float u = (static_cast<float>(step) + f) / static_cast<float>(resolution_);
    if (reached) *reached = d > 0 && f >= 1.0f ? segment + 1 : segment;
    return curved_ ? SegmentPoint(segment, u)
                   : Vector3::LerpUnclamped(points_[segment], points_[segment + 1], u);
}

}  // namespace Platform
