// SkeletonData.h: a small 2-D skeletal animation: bones in a tree, each carrying flat shapes
// (capsules and ellipses drawn as triangles), and named clips that key each bone's rotation,
// translation and scale with the shared easings.
//
// Units are the drawing graphic's local units with y up; rotations are degrees
// counter-clockwise. A clip's keys are offsets from the bone's setup pose: rotation and
// translation add to it, scale multiplies it. Between two keys the value moves with the ease
// of the earlier key; before the first key and after the last the nearest key holds. A bone a
// clip does not key stays in its setup pose. Parents come before their children in `bones`,
// and the shapes are drawn in bone order (each bone's shapes in their order).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/Easing.h"

namespace Platform {

struct SkeletonShape {
    enum class Kind { Capsule, Ellipse };
    Kind kind = Kind::Capsule;
    Vector2 center;        // in the bone's frame
    Vector2 size{10, 10};  // a capsule's width and length (along its own y); an ellipse's axes
    float rotation = 0;
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;  // drawn outside the fill, behind it
};

struct SkeletonBone {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    std::vector<SkeletonShape> shapes;
};

template <class T>
struct SkeletonKey {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;  // toward the next key
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey<float>> rotate;       // degrees added to the setup rotation
    std::vector<SkeletonKey<Vector2>> translate;  // added to the setup position
    std::vector<SkeletonKey<Vector2>> scale;      // multiplies the setup scale
};

struct SkeletonClip {
    std::string name;
    float duration = 0;  // seconds; one loop of a looping clip
    std::vector<SkeletonBoneTimeline> timelines;
};

// A bone's local placement at one moment.
struct BonePose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
};

struct SkeletonData {
    std::string name;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonClip> clips;

    int FindBone(std::string_view boneName) const;                  // -1 when missing
    const SkeletonClip* FindClip(std::string_view clipName) const;  // null when missing
    // The setup pose of every bone.
    void SetupPose(std::vector<BonePose>& out) const;
    // The clip's pose at `time` seconds (clamped to [0, duration]) into `out`, which is first
    // set to the setup pose.
    void Sample(const SkeletonClip& clip, float time, std::vector<BonePose>& out) const;
    // World (graphic-local) transforms of every bone for a pose.
    void WorldTransforms(const std::vector<BonePose>& pose, std::vector<Affine2D>& out) const;
    // Why the data cannot be drawn (a parent after its child, a timeline naming no bone), or "".
    std::string Validate() const;
};

// Blends two poses: weight 0 gives `a`, 1 gives `b` (rotations the short way round).
BonePose Blend(const BonePose& a, const BonePose& b, float weight);

}  // namespace Platform
