// SkeletonAnimationTest.cpp: sampling eased keys, the track's loops, queue and blend, and the
// posed shapes reaching the draw list.
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiFixture.h"

using namespace Platform;

namespace {

// root > arm: "Raise" moves the root up 100 over 1 s (ease-in cubic), "Turn" turns the arm 90
// degrees over 0.5 s, linear.
std::shared_ptr<SkeletonData> TwoBones() {
    auto d = std::make_shared<SkeletonData>();
    SkeletonBone root;
    root.name = "root";
    SkeletonBone arm;
    arm.name = "arm";
    // An index into the bones list, not a name: root is entry 0 there. The timelines below refer
    // to bones the same way, so reordering the list means changing them too.
    arm.parent = 0;
    arm.position = {0, 50};
    SkeletonShape shape;
    shape.size = {20, 60};
    shape.outline = Color::black();
    shape.outlineWidth = 2;
    arm.shapes.push_back(shape);
    d->bones = {root, arm};
    SkeletonClip raise;
    raise.name = "Raise";
    raise.duration = 1;
    SkeletonBoneTimeline up;
    up.bone = 0;
    // The ease of a key shapes the stretch from that key to the next. Halfway through, the cubic
    // gives 0.5³ = 0.125, so the root is at 12.5 and not 50; the ease on the last key has no
    // stretch to act on.
    up.translate = {{0, {0, 0}, Ease::InCubic}, {1, {0, 100}, Ease::Linear}};
    raise.timelines.push_back(up);
    SkeletonClip turn;
    turn.name = "Turn";
    turn.duration = 0.5f;
    SkeletonBoneTimeline t;
    t.bone = 1;
    t.rotate = {{0, 0, Ease::Linear}, {0.5f, 90, Ease::Linear}};
    turn.timelines.push_back(t);
    d->clips = {raise, turn};
    return d;
}

}  // namespace

TEST(SkeletonDataTest, KeysAreEasedHeldAtTheEndsAndAddedToTheSetupPose) {
    auto d = TwoBones();
    std::vector<BonePose> pose;
    struct Case {
        float time;
        float rootY;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 12.5f}, {1, 100}, {2, 100}};
    // Times before the first key and after the last, -1 and 2, must give the end values without
    // extrapolating.
    for (const Case& c : cases) {
        d->Sample(*d->FindClip("Raise"), c.time, pose);
        EXPECT_NEAR(pose[0].position.y, c.rootY, 1e-3f) << c.time;
        EXPECT_EQ(pose[1].position, Vector2(0, 50)) << "unkeyed bones keep their setup";
    }
    d->Sample(*d->FindClip("Turn"), 0.25f, pose);
    EXPECT_NEAR(pose[1].rotation, 45, 1e-4f);

    // Children follow their parents: the arm's origin rides on the raised root.
    d->Sample(*d->FindClip("Raise"), 1, pose);
    std::vector<Affine2D> world;
    d->WorldTransforms(pose, world);
    // The raised root adds 100 to the arm's own offset of 50.
    EXPECT_NEAR(world[1].Apply({0, 0}).y, 150, 1e-3f);
    EXPECT_EQ(d->Validate(), "");
    // The arm becomes its own parent. A parent must stand earlier in the list than its child, so
    // equal indices are refused as well.
    d->bones[1].parent = 1;
    EXPECT_EQ(d->Validate(), "bone 'arm' comes before its parent");
}

TEST(SkeletonDataTest, BlendTurnsTheShortWayRound) {
    const BonePose a{{0, 0}, 350, {1, 1}}, b{{10, 0}, 10, {2, 2}};
    const BonePose half = Blend(a, b, 0.5f);
    // From 350 to 10 the short way is 20 degrees forward, so half is 360; a plain average would
    // swing through 180. The result is not wrapped back to 0.
    EXPECT_NEAR(half.rotation, 360, 1e-4f);
    EXPECT_EQ(half.position, Vector2(5, 0));
    EXPECT_EQ(half.scale, Vector2(1.5f, 1.5f));
}

class SkeletonAnimationTest : public TestSupport::UiFixture {
protected:
    SkeletonAnimationTest() {
        Canvas* canvas = MakeCanvas();
        GameObject* go = GameObject::Create("hand", canvas->gameObject());
        anim_ = go->AddComponent<SkeletonAnimation>();
        // Blending is off by default here, so a new clip shows its own pose at once and the
        // expected positions need no mixing. Each test gets fresh skeleton data.
        anim_->mixDuration = 0;
        anim_->SetSkeleton(TwoBones());
    }
    SkeletonAnimation* anim_ = nullptr;
};

TEST_F(SkeletonAnimationTest, ALoopingClipWrapsAndAOneShotHoldsItsEnd) {
    ASSERT_TRUE(anim_->SetAnimation("Raise", true));
    // 1.25 s into a clip of 1 s wraps to 0.25 s, where the ease gives 100 × 0.25³ = 1.5625.
    anim_->Advance(1.25f);
    EXPECT_NEAR(anim_->currentTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(anim_->BonePosition("root").y, 100 * 0.25f * 0.25f * 0.25f, 1e-3f);

    ASSERT_TRUE(anim_->SetAnimation("Raise", false));
    anim_->Advance(3);
    EXPECT_NEAR(anim_->BonePosition("root").y, 100, 1e-3f);
    EXPECT_FALSE(anim_->SetAnimation("Fly", true)) << "an unknown clip changes nothing";
    EXPECT_EQ(anim_->currentClip(), "Raise");
}

TEST_F(SkeletonAnimationTest, AQueuedClipStartsWhenTheCurrentEnds) {
    anim_->SetAnimation("Turn", false);
    anim_->AddAnimation("Raise", true);
    EXPECT_EQ(anim_->queuedCount(), 1u);
    // "Turn" lasts 0.5 s, so 0.4 s leaves it playing. The next 0.2 s reaches 0.6 s, and the 0.1 s
    // left over is carried into "Raise" instead of being lost.
    anim_->Advance(0.4f);
    EXPECT_EQ(anim_->currentClip(), "Turn");
    anim_->Advance(0.2f);
    EXPECT_EQ(anim_->currentClip(), "Raise");
    EXPECT_NEAR(anim_->currentTime(), 0.1f, 1e-4f);
    EXPECT_TRUE(anim_->currentLoops());
    anim_->ClearTrack();
    EXPECT_EQ(anim_->currentClip(), "");
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroHoldsAndAChangeOfClipBlends) {
    anim_->SetAnimation("Raise", false);
    anim_->timeScale = 0;
    anim_->Advance(0.5f);
    EXPECT_EQ(anim_->currentTime(), 0);
    anim_->timeScale = 1;
    anim_->Advance(1);
    // The blend below starts from this pose, so going on without it would make the later numbers
    // meaningless.
    ASSERT_NEAR(anim_->BonePosition("root").y, 100, 1e-3f);

    // From the raised pose to "Turn" (root at rest) over 0.2 s: halfway is halfway down.
    anim_->mixDuration = 0.2f;
    anim_->SetAnimation("Turn", false);
    anim_->Advance(0.1f);
    EXPECT_NEAR(anim_->BonePosition("root").y, 50, 1e-3f);
    // This takes the blend to 0.3 s, past its 0.2 s, so nothing of the old pose may remain.
    anim_->Advance(0.2f);
    EXPECT_NEAR(anim_->BonePosition("root").y, 0, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ThePosedShapesAreDrawnAndTakeNoRaycasts) {
    anim_->SetAnimation("Raise", true);
    // One full frame is needed for the component to be drawn into the list that is searched below.
    engine().Step();
    const std::vector<UIVertex>& mesh = anim_->GetMesh();
    // A capsule and its outline: two fans of 2 × (12 + 1) triangles.
    EXPECT_EQ(mesh.size(), 2u * 26 * 3);
    EXPECT_FALSE(anim_->raycastTarget());
    const DrawList& list = renderer().drawList();
    bool drawn = false;
    // Commands are matched by the component's instance ID, and an empty command does not count as
    // drawn.
    for (const DrawCommand& c : list.commands())
        drawn |= c.sourceId == anim_->GetInstanceID() && c.count > 0;
    EXPECT_TRUE(drawn);
}
