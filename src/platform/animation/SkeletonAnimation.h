// SkeletonAnimation.h: the graphic that plays a skeleton's clips: one track with a current clip
// (looping or not), clips queued after it, a short blend from the previous pose whenever the
// clip changes, and the posed shapes drawn as triangles on the interface's draw list.
//
// The skeleton data is shared (several hands draw one data set). Time advances in Update by the
// scaled frame step times `timeScale` (0 pauses). A non-looping clip holds its last pose once
// it ends, unless a queued clip takes over. The graphic takes no raycasts by default: whatever
// it shows is pointed at, not pressed.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/SkeletonData.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class SkeletonAnimation : public Graphic {
public:
    SkeletonAnimation();

    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeleton() const { return data_; }

    float timeScale = 1;       // speed of the track; 0 holds the pose
    float mixDuration = 0.1f;  // seconds a clip change blends from the pose before it
    int circleSegments = 12;   // triangles per half circle of a rounded shape

    // Plays the clip now, replacing the current one and whatever was queued. False (nothing
    // changes) when the skeleton has no clip of that name.
    bool SetAnimation(std::string_view clip, bool loop);
    // Queues the clip to start when the current one ends (a looping one at the end of the
    // loop it is in) plus `delay` seconds; plays it now when nothing is playing.
    bool AddAnimation(std::string_view clip, bool loop, float delay = 0);
    // Stops the track; the skeleton returns to its setup pose.
    void ClearTrack();

    // The clip playing now ("" when none), its time in the current loop and whether it loops.
    const std::string& currentClip() const;
    float currentTime() const;
    bool currentLoops() const { return current_.loop; }
    size_t queuedCount() const { return queue_.size(); }

    // Moves the track on by `seconds` (the frame step does this in Update).
    void Advance(float seconds);
    // The pose now (blend included) and a bone's origin in the graphic's local units.
    const std::vector<BonePose>& pose() const { return pose_; }
    Vector2 BonePosition(std::string_view bone) const;

    void Update() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float delay = 0;
        float time = 0;
    };
    void Start(Entry entry);
    void RebuildPose();
    void AddShape(VertexHelper& vh, const Affine2D& bone, const SkeletonShape& shape);

    std::shared_ptr<const SkeletonData> data_;
    Entry current_;
    std::deque<Entry> queue_;
    std::vector<BonePose> pose_, mixFrom_, sampled_;
    std::vector<Affine2D> world_;
    std::vector<Vector2> outlineScratch_;
    std::vector<Vector2> circle_;  // cos and sin of 2 × circleSegments steps round
    float mixTime_ = 0;
    float mixLength_ = 0;
};

}  // namespace Platform
