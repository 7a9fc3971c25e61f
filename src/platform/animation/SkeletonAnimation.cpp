// SkeletonAnimation.cpp: the track (current clip, queue, blend) and the tessellation of the
// posed shapes.
#include "platform/animation/SkeletonAnimation.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/VertexHelper.h"

namespace Platform {

namespace {

// Plays one clip at a time on a shared skeleton and turns the result into triangles. Changes of
// clip go through Start, which keeps the shown pose as the blend source; Advance then moves the
// clock, and RebuildPose samples the clip, mixes it with that source and leaves the outcome in
// pose_. OnPopulateMesh later reads pose_, places the bones and emits a fan per visible shape.
// Track entries hold bare pointers into data_, so they are valid only while the same skeleton
// stays set.
const std::string kNoClip;

}  // namespace

SkeletonAnimation::SkeletonAnimation() {
    set_raycastTarget(false);
}

// The current entry and the queue point at clips of the old data, so both are dropped before the
// pose is rebuilt. Zeroing mixLength_ prevents a blend from the old skeleton's bones, which the
// size check in RebuildPose would let through if both had equally many.
void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    current_ = {};
    queue_.clear();
    mixLength_ = 0;
    RebuildPose();
}

bool SkeletonAnimation::SetAnimation(std::string_view clip, bool loop) {
    const SkeletonClip* found = data_ ? data_->FindClip(clip) : nullptr;
    if (!found) return false;
    queue_.clear();
    Start({found, loop, 0, 0});
    return true;
}

// On an idle track the clip starts at once and the delay is dropped. A negative delay counts as 0.
bool SkeletonAnimation::AddAnimation(std::string_view clip, bool loop, float delay) {
    const SkeletonClip* found = data_ ? data_->FindClip(clip) : nullptr;
    if (!found) return false;
    if (!current_.clip && queue_.empty()) {
        Start({found, loop, 0, 0});
        return true;
    }
    queue_.push_back({found, loop, delay > 0 ? delay : 0, 0});
    return true;
}

// The empty entry goes through Start as well, so the bones blend back to the setup pose over
// mixDuration instead of snapping.
void SkeletonAnimation::ClearTrack() {
    queue_.clear();
    Start({});
}

// Returns a reference, so the idle case needs kNoClip, a string that outlives the call.
const std::string& SkeletonAnimation::currentClip() const {
    return current_.clip ? current_.clip->name : kNoClip;
}

float SkeletonAnimation::currentTime() const {
    return current_.time;
}

void SkeletonAnimation::Start(Entry entry) {
    // Blend from wherever the bones are now, so a change of clip never jumps.
    mixFrom_ = pose_;
    mixTime_ = 0;
    // With no pose yet, as before the first skeleton is set, there is nothing to blend from.
    mixLength_ = mixFrom_.empty() ? 0 : mixDuration;
    current_ = entry;
    RebuildPose();
}

void SkeletonAnimation::Advance(float seconds) {
    if (!data_) return;
    const float step = seconds * timeScale;
    if (step <= 0) return;
    // Runs even without a clip, or the blend back after ClearTrack would never finish.
    mixTime_ += step;
    if (current_.clip) {
        current_.time += step;
        const float length = current_.clip->duration;
        if (current_.time >= length) {
            // While a clip waits in the queue, time runs on past the end, even for a looping clip,
            // and Sample clamps it to the last pose. With length 1 and delay 0.5, reaching 1.6
            // starts the next clip at 0.1, so the excess is not lost. One call takes at most one
            // entry.
            if (!queue_.empty() && current_.time >= length + queue_.front().delay) {
                // Copied, because pop_front destroys the element that front refers to.
                Entry next = queue_.front();
                queue_.pop_front();
                const float over = current_.time - length - next.delay;
                Start(next);
                current_.time = over > 0 ? over : 0;
            } else if (current_.loop && queue_.empty()) {
                // A time of 4.5 in a 2 second loop becomes 0.5. A clip of length 0 stays at 0,
                // since fmod by zero gives NaN.
                current_.time = length > 0 ? std::fmod(current_.time, length) : 0;
            }
        }
    }
    // After a change of clip, Start has built the pose for time 0; this build picks up the time
    // set since.
    RebuildPose();
}

void SkeletonAnimation::RebuildPose() {
    if (!data_) {
        pose_.clear();
        return;
    }
    if (current_.clip) {
        data_->Sample(*current_.clip, current_.time, sampled_);
    } else {
        data_->SetupPose(sampled_);
    }
    // At 0.025 s into a 0.1 s mix the weight is 0.25. The sizes must match because bones are
    // paired by index.
    if (mixLength_ > 0 && mixTime_ < mixLength_ && mixFrom_.size() == sampled_.size()) {
        const float w = mixTime_ / mixLength_;
        pose_.resize(sampled_.size());
        for (size_t i = 0; i < sampled_.size(); ++i) pose_[i] = Blend(mixFrom_[i], sampled_[i], w);
    } else {
        pose_ = sampled_;
    }
    SetVerticesDirty();
}

// Places the bones afresh from pose_, because world_ is refreshed only when the mesh is built and
// may lag behind. An unknown bone gives (0, 0), which a caller cannot tell from a bone at the
// origin.
Vector2 SkeletonAnimation::BonePosition(std::string_view bone) const {
    if (!data_) return {};
    const int index = data_->FindBone(bone);
    if (index < 0) return {};
    std::vector<Affine2D> world;
    data_->WorldTransforms(pose_, world);
    return world[index].Apply({0, 0});
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime());
}

void SkeletonAnimation::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!data_) return;
    // The unit circle, worked out once per segment count rather than per vertex and frame.
    const int n = circleSegments < 3 ? 3 : circleSegments;
    if (static_cast<int>(circle_.size()) != 2 * n) {
        circle_.clear();
        for (int k = 0; k < 2 * n; ++k) {
            // With n = 12 this gives 24 points, 15 degrees apart. Indices 0 to n span the upper
            // half, which the capsule below relies on.
            const float a = Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
            circle_.push_back({std::cos(a), std::sin(a)});
        }
    }
    data_->WorldTransforms(pose_, world_);
    for (size_t i = 0; i < data_->bones.size() && i < world_.size(); ++i)
        for (const SkeletonShape& shape : data_->bones[i].shapes) AddShape(vh, world_[i], shape);
}

// A shape's outline is the same shape grown by the outline width, drawn first; both are fans
// round the shape's centre (both kinds are convex).
void SkeletonAnimation::AddShape(VertexHelper& vh, const Affine2D& bone,
                                 const SkeletonShape& shape) {
    const Affine2D frame = bone * Affine2D::TRS(shape.center, shape.rotation, {1, 1});
    const Color tint = color();
    auto fan = [&](float grow, Color c) {
        if (c.a <= 0) return;
        c = c * tint;
        outlineScratch_.clear();
        const int n = static_cast<int>(circle_.size()) / 2;
        const float w = shape.size.x / 2 + grow;
        if (shape.kind == SkeletonShape::Kind::Ellipse) {
            const float h = shape.size.y / 2 + grow;
            for (int k = 0; k < 2 * n; ++k)
                outlineScratch_.push_back({circle_[k].x * w, circle_[k].y * h});
        } else {
            // Two half circles of radius w joined by straight sides; the length runs along y.
            const float half = std::max(shape.size.y / 2 - shape.size.x / 2, 0.0f);
            // half comes from the ungrown size, so an outline widens evenly: a 10 by 30 capsule
            // has radius 5 and half 10 and reaches y = 15; with an outline of 2 the radius is 7
            // and it reaches 17. A capsule no longer than it is wide becomes a circle.
            for (int k = 0; k <= n; ++k)
                outlineScratch_.push_back({circle_[k].x * w, half + circle_[k].y * w});
            for (int k = 0; k <= n; ++k) {
                // The lower half starts at index n, and at k = n the index reaches 2n and wraps to
                // 0. This c hides the colour c only inside the loop.
                const Vector2 c = circle_[(n + k) % (2 * n)];
                outlineScratch_.push_back({c.x * w, -half + c.y * w});
            }
        }
        const Vector2 centre = frame.Apply({0, 0});
        const size_t count = outlineScratch_.size();
        // Each triangle brings its own three vertices; the modulo joins the last outline point to
        // the first.
        for (size_t k = 0; k < count; ++k) {
            const Vector2 a = frame.Apply(outlineScratch_[k]);
            const Vector2 b = frame.Apply(outlineScratch_[(k + 1) % count]);
            vh.AddVert({centre.x, centre.y, 0}, c, {0, 0});
            vh.AddVert({a.x, a.y, 0}, c, {0, 0});
            vh.AddVert({b.x, b.y, 0}, c, {0, 0});
        }
    };
    if (shape.outlineWidth > 0) fan(shape.outlineWidth, shape.outline);
    fan(0, shape.fill);
}

}  // namespace Platform
