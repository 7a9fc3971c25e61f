// SkeletonData.cpp: sampling a clip's keys into a pose, blending poses and placing the bones.
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Turns keyed clips into bone placements. Sample starts from the setup pose and applies each
// timeline's keyed values on top; WorldTransforms chains the local placements from parent to
// child, and Blend mixes two bones' poses before that step. Nothing is cached here: callers pass
// in the output vectors, which are resized and can be reused from frame to frame. Validate checks
// the order and index rules that the sampling and placing lean on.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
// Shares its name with the float version so that ValueAt works for both key types. Unclamped, so
// an ease that leaves 0 to 1 can carry past a key.
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}

// The keyed value at `time`: the nearest key outside the keyed span, else eased between the
// two keys around it.
template <class T>
T ValueAt(const std::vector<SkeletonKey<T>>& keys, float time) {
    // Needs at least one key, which Sample checks, and keys in rising time order. Past these two
    // tests the time lies strictly inside the span, so the walk below stops before the end of the
    // vector.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Clips have a handful of keys per bone: a linear walk beats a search.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const SkeletonKey<T>& a = keys[i - 1];
    const SkeletonKey<T>& b = keys[i];
    const float span = b.time - a.time;
    // Keys of 0 at 0 s and 40 at 2 s, read at 0.5 s, give t = 0.25 and, with a linear ease, the
    // value 10.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Mix(a.value, b.value, Easing::Evaluate(a.ease, t));
}

}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into clips, so changing that vector can leave it dangling.
const SkeletonClip* SkeletonData::FindClip(std::string_view clipName) const {
    for (const SkeletonClip& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

void SkeletonData::SetupPose(std::vector<BonePose>& out) const {
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        out[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
}

void SkeletonData::Sample(const SkeletonClip& clip, float time, std::vector<BonePose>& out) const {
    SetupPose(out);
    // std::clamp needs a duration of at least 0, which Validate tests.
    const float t = std::clamp(time, 0.0f, clip.duration);
    for (const SkeletonBoneTimeline& line : clip.timelines) {
        if (line.bone < 0 || line.bone >= static_cast<int>(out.size())) continue;
        BonePose& pose = out[line.bone];
        if (!line.rotate.empty()) pose.rotation += ValueAt(line.rotate, t);
        if (!line.translate.empty()) pose.position += ValueAt(line.translate, t);
        if (!line.scale.empty()) {
            const Vector2 s = ValueAt(line.scale, t);
            pose.scale = {pose.scale.x * s.x, pose.scale.y * s.y};
        }
    }
}

void SkeletonData::WorldTransforms(const std::vector<BonePose>& pose,
                                   std::vector<Affine2D>& out) const {
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size() && i < pose.size(); ++i) {
        const BonePose& p = pose[i];
        const Affine2D local = Affine2D::TRS(p.position, p.rotation, p.scale);
        const int parent = bones[i].parent;
        // out[parent] must already hold this call's result, hence the parent-first order of the
        // bones.
        out[i] = parent >= 0 ? out[parent] * local : local;
    }
}

std::string SkeletonData::Validate() const {
    // Refusing a parent index equal to or above the bone's own also rules out self-parenting and
    // cycles.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= static_cast<int>(i))
            return "bone '" + bones[i].name + "' comes before its parent";
    for (const SkeletonClip& clip : clips) {
        // Written as a negation so that a NaN duration fails too.
        if (!(clip.duration >= 0)) return "clip '" + clip.name + "' has a negative length";
        for (const SkeletonBoneTimeline& line : clip.timelines)
            if (line.bone < 0 || line.bone >= static_cast<int>(bones.size()))
                return "clip '" + clip.name + "' keys a bone that does not exist";
    }
    return "";
}

BonePose Blend(const BonePose& a, const BonePose& b, float weight) {
    // From 350 to 10 degrees the difference is -340, which becomes +20, so weight 0.5 gives 360.
    // The result is not brought back into 0 to 360.
    float turn = std::fmod(b.rotation - a.rotation, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return {Mix(a.position, b.position, weight), a.rotation + turn * weight,
            Mix(a.scale, b.scale, weight)};
}

}  // namespace Platform
