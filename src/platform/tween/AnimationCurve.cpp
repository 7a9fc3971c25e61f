// AnimationCurve.cpp: keyframe bookkeeping and Hermite evaluation with wrap modes.
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Keeps keyframes ordered by time and evaluates the curve through them. Construction and moving a
// key sort the list, and adding one inserts it in place, because evaluation finds its segment by
// binary search. A time outside the keys is first folded back by the wrap mode for that side; then
// the two keys around it are blended by a cubic polynomial of their values and tangents.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    // A stable sort keeps keys with equal times in the order given, so the result is repeatable.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so one key with v0 remains.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    const float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope the cubic becomes a line: (0, 0) to (2, 1) uses
    // 0.5 for both.
    return AnimationCurve{Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    // The default tangents of 0 make the flat ends: from 0 to 1, a quarter of the way gives
    // 0.15625.
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) return;
    keys_[index] = key;
    // The key may land at another index and shift others, so indexes held by a caller can go
    // stale.
    Sort();
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length() || length() < 2) return;
    // An end key stands in for its missing neighbour, giving a one-sided slope. For (0, 0), (1,
    // 2), (4, 4) the slopes are 2 at the first key and 1 at the middle one.
    const Keyframe& prev = keys_[std::max(index - 1, 0)];
    const Keyframe& next = keys_[std::min(index + 1, length() - 1)];
    const float dt = next.time - prev.time;
    const float slope = dt != 0 ? (next.value - prev.value) / dt : 0;
    keys_[index].inTangent = keys_[index].outTangent = slope;
}

namespace {

// Folds a time outside [start, end] back into it.
float Wrap(float t, float start, float end, WrapMode mode) {
    const float span = end - start;
    if (mode == WrapMode::Clamp || span <= 0) return std::clamp(t, start, end);
    // PingPong repeats after twice the span, there and back. On [0, 2] a time of 2.5 gives 0.5 for
    // Loop and 1.5 for PingPong.
    float u = std::fmod(t - start, mode == WrapMode::Loop ? span : 2 * span);
    // fmod keeps the sign of its first operand: with a period of 2, -0.5 becomes 1.5.
    if (u < 0) u += mode == WrapMode::Loop ? span : 2 * span;
    if (mode == WrapMode::PingPong && u > span) u = 2 * span - u;
    return start + u;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrapMode);
    else if (time > end)
        time = Wrap(time, start, end, postWrapMode);
    // Past these two tests time lies strictly between the first and last key, so the search below
    // finds a key that has another before it.
    if (time <= start) return keys_.front().value;
    if (time >= end) return keys_.back().value;

    // The segment [k0, k1] holding time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent on either side of the segment would spoil the sum below, so the first
    // value holds until k1's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so dt scales them to the
    // segment.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace Platform
