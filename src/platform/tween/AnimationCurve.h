// AnimationCurve.h: an authored curve of keyframes with tangents, evaluated by cubic Hermite
// interpolation; used as a custom easing and for authored reveal and pop animations.
#pragma once

#include <initializer_list>
#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key; infinite makes the segment before a step
    float outTangent = 0;  // slope leaving the key; infinite holds the value until the next key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

// What the curve answers before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for an empty curve; the key's value for a single key.
    float Evaluate(float time) const;

    // Inserts in time order; a key at an existing time is refused (answers -1). Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    // Sets the key's tangents from its neighbours (Catmull-Rom slopes) so the curve is smooth.
    void SmoothTangents(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int i) const { return keys_[i]; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace Platform
