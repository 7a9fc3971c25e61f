// RectTransformTest.cpp: anchor, pivot and size arithmetic, world corners under scale and
// rotation, reparenting and size-change notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Checks rectangle arithmetic against figures worked out by hand: each test builds a small tree of
// objects, sets layout values on it, and compares the derived rectangles, positions or corners
// with literals. Most trees hang from a 400 x 300 root centred on the origin, so a child's place
// in that parent's frame is also its world place. Float comparisons go through a shared helper
// with a small tolerance. Two table-driven tests cover combinations of anchors and of turns and
// scales, while the others follow a sequence of changes, where every expectation depends on the
// steps before it.
class RectTransformTest : public TestSupport::EngineFixture {
protected:
    // A bare root 400 x 300 with its pivot in the middle: its rectangle is (-200,-150)-(200,150).
    RectTransform* MakeParent() {
        GameObject* go = GameObject::Create("parent");
        go->transform()->set_sizeDelta({400, 300});
        return go->transform();
    }
};

// Compares each component separately within 0.001, which absorbs float rounding in chained
// transforms. The text in what names the table row or step, since a failure inside a loop would
// otherwise not say which case broke.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One row of inputs with the results they must give. Size is the anchor span times the parent's
// size plus sizeDelta, and the local rectangle starts at minus pivot times size. offsetMin is
// anchoredPosition minus pivot times sizeDelta, and offsetMax is offsetMin plus sizeDelta.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;              // expected, local frame
    // Measured from the parent's pivot, not from its corner: a bottom-left anchor in the 400 x 300
    // parent is at (-200, -150), so an anchoredPosition of (5, 5) gives (-195, -145).
    Vector2 localPosition;  // expected pivot position in the parent's frame
    Vector2 offsetMin, offsetMax;
};

// For example, the half-width row spans anchors 0.25 to 0.75 of 400, which is 200, and sizeDelta
// adds 10 for a width of 210. The inset row has sizeDelta (-20, -40), so the size shrinks to 380 x
// 260 and the offsets split the loss evenly about the centred pivot: (10, 20) and (-10, -20).
TEST_F(RectTransformTest, AnchorPivotAndSizeTable) {
    const AnchorCase cases[] = {
        {"fixed at the centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {"fixed at the bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 50},
         {0, 0, 100, 50},
         {-195, -145},
         {5, 5},
         {105, 55}},
        {"fixed at the top-right, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {-50, -50, 50, 50},
         {190, 140},
         {-60, -60},
         {-10, -10}},
        {"stretched to fill",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {-200, -150, 400, 300},
         {0, 0},
         {0, 0},
         {0, 0}},
        {"stretched with an inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {0, 0},
         {10, 20},
         {-10, -20}},
        {"top strip",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 80},
         {-200, -80, 400, 80},
         {0, 150},
         {0, -80},
         {0, 0}},
        {"half-width anchors, pivot bottom-left",
         {.25f, .5f},
         {.75f, .5f},
         {0, 0},
         {0, 0},
         {10, 60},
         {0, 0, 210, 60},
         {-100, 0},
         {0, 0},
         {10, 60}},
    };
    // All rows share one parent. The children are siblings with fixed expectations of their own,
    // so a row added here must not resize the parent.
    RectTransform* parent = MakeParent();
    for (const auto& c : cases) {
        RectTransform* rt = GameObject::Create(c.name, parent->gameObject())->transform();
        rt->set_anchorMin(c.anchorMin);
        rt->set_anchorMax(c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_anchoredPosition(c.anchoredPosition);
        rt->set_sizeDelta(c.sizeDelta);
        // Read only after all five setters have run, so the row tests the finished combination and
        // not a state halfway through.
        Rect r = rt->rect();
        ExpectNear(r.position(), c.rect.position(), std::string(c.name) + ": rect position");
        ExpectNear(r.size(), c.rect.size(), std::string(c.name) + ": rect size");
        ExpectNear(rt->localPosition().xy(), c.localPosition,
                   std::string(c.name) + ": local position");
        ExpectNear(rt->offsetMin(), c.offsetMin, std::string(c.name) + ": offsetMin");
        ExpectNear(rt->offsetMax(), c.offsetMax, std::string(c.name) + ": offsetMax");
    }
}

// Offsets are distances from the anchors, here the parent's own corners. The size is then 400 - 10
// - 30 = 360 by 300 - 20 - 40 = 240. Setting one offset has to change both sizeDelta and
// anchoredPosition, or the opposite edge would move too.
TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform* rt = GameObject::Create("child", MakeParent()->gameObject())->transform();
    rt->StretchToParent();
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    EXPECT_EQ(rt->rect().size(), Vector2(360, 240));
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin after set");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax after set");
    // Only the top-right corner goes back to the parent's, so the size grows to 400 - 10 = 390 by
    // 300 - 20 = 280 while offsetMin stays at (10, 20).
    rt->set_offsetMax({0, 0});
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin kept");
    EXPECT_EQ(rt->rect().size(), Vector2(390, 280));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromEdge) {
    RectTransform* parent = MakeParent();
    RectTransform* rt = GameObject::Create("child", parent->gameObject())->transform();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0.5f, 1});
    // The first argument is the axis, 0 for width and 1 for height. The anchors stay as they are,
    // so sizeDelta takes up the difference: they span 200 x 300, giving 120 - 200 = -80 and 100 -
    // 300 = -200.
    rt->SetSizeWithCurrentAnchors(0, 120);
    rt->SetSizeWithCurrentAnchors(1, 100);
    EXPECT_EQ(rt->rect().size(), Vector2(120, 100));
    EXPECT_EQ(rt->sizeDelta(), Vector2(-80, -200));

    // Each call settles one axis, so the two together replace the size set above. Top 10 with size
    // 50 puts the edges at y 140 and 90; left 20 with size 70 puts them at x -180 and -110.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 70);
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Parent spans (-200,-150)-(200,150): 20 in from the left, 10 down from the top.
    ExpectNear(c[1].xy(), {-180, 140}, "top-left corner");
    ExpectNear(c[3].xy(), {-110, 90}, "bottom-right corner");
}

// With its pivot at (0, 0) the root spans (0, 0) to (800, 600). The middle rectangle is inset by
// 100 on every side, to (100, 100)-(700, 500). The child's top-right corner is 10 in from that
// corner, at (690, 490), and its 50 x 50 size puts the bottom-left at (640, 440).
TEST_F(RectTransformTest, NestedStretchedParentsPlaceTheGrandchild) {
    GameObject* root = GameObject::Create("root");
    root->transform()->set_pivot({0, 0});
    root->transform()->set_sizeDelta({800, 600});
    RectTransform* middle = GameObject::Create("middle", root)->transform();
    middle->StretchToParent();
    middle->set_offsetMin({100, 100});
    middle->set_offsetMax({-100, -100});
    RectTransform* child = GameObject::Create("child", middle->gameObject())->transform();
    child->SetAnchorsAndSize({1, 1}, {50, 50});
    child->set_pivot({1, 1});
    child->set_anchoredPosition({-10, -10});

    Vector3 c[4];
    child->GetWorldCorners(c);
    ExpectNear(c[0].xy(), {640, 440}, "bottom-left");
    ExpectNear(c[1].xy(), {640, 490}, "top-left");
    ExpectNear(c[2].xy(), {690, 490}, "top-right");
    ExpectNear(c[3].xy(), {690, 440}, "bottom-right");

    // The cached geometry follows a change two levels up.
    root->transform()->set_sizeDelta({1000, 600});
    // The corners were already read once, so a stale result would still say 690. The middle's
    // right edge is now 1000 - 100 = 900, and the child's is 10 less.
    child->GetWorldCorners(c);
    ExpectNear(c[2].xy(), {890, 490}, "top-right after the root widened");
}

// Rotations are in degrees, counter-clockwise. The expected corners keep the order of the child's
// own corners, whatever side they end up on: after a quarter turn, the child's bottom-left is at
// the lower right in the world.
struct CornerCase {
    const char* name;
    Vector2 parentPosition;
    float parentScale, parentRotation, childRotation;
    Vector2 childScale;
    Vector2 expected[4];  // bottom-left, top-left, top-right, bottom-right of the 100 x 50 child
};

// The child's own scale and turn apply first, then the parent's scale, turn and position. In the
// quarter-turn row the corner (-50, -25) turns to (25, -50), doubles to (50, -100) and moves by
// (100, 200) to (150, 100).
TEST_F(RectTransformTest, WorldCornersUnderScaleAndRotation) {
    const CornerCase cases[] = {
        {"plain", {0, 0}, 1, 0, 0, {1, 1}, {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}},
        {"parent moved and doubled",
         {100, 200},
         2,
         0,
         0,
         {1, 1},
         {{0, 150}, {0, 250}, {200, 250}, {200, 150}}},
        {"child turned a quarter",
         {100, 200},
         2,
         0,
         90,
         {1, 1},
         {{150, 100}, {50, 100}, {50, 300}, {150, 300}}},
        {"parent turned a quarter",
         {0, 0},
         1,
         90,
         0,
         {1, 1},
         {{25, -50}, {-25, -50}, {-25, 50}, {25, 50}}},
        {"child squashed",
         {0, 0},
         1,
         0,
         0,
         {0.5f, 2},
         {{-25, -50}, {-25, 50}, {25, 50}, {25, -50}}},
        {"half turn", {0, 0}, 1, 0, 180, {1, 1}, {{50, 25}, {50, -25}, {-50, -25}, {-50, 25}}},
    };
    for (const auto& c : cases) {
        GameObject* parent = GameObject::Create(std::string(c.name) + " parent");
        parent->transform()->set_sizeDelta({400, 300});
        parent->transform()->set_anchoredPosition(c.parentPosition);
        parent->transform()->set_localScale({c.parentScale, c.parentScale, 1});
        parent->transform()->set_localRotationZ(c.parentRotation);
        // The child keeps its default anchors and pivot, which centre it on the parent, so the
        // parent's 400 x 300 size has no effect on the expected corners.
        RectTransform* child = GameObject::Create(c.name, parent)->transform();
        child->set_sizeDelta({100, 50});
        child->set_localRotationZ(c.childRotation);
        child->set_localScale({c.childScale.x, c.childScale.y, 1});
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        for (int i = 0; i < 4; ++i)
            ExpectNear(corners[i].xy(), c.expected[i],
                       std::string(c.name) + " corner " + std::to_string(i));
    }
}

// Covers both values of SetParent's second argument: true recomputes the local values so that the
// corners stay put in the world, false keeps the local values and lets the world placement change.
TEST_F(RectTransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform()->set_sizeDelta({400, 300});
    a->transform()->set_anchoredPosition({100, 50});
    a->transform()->set_localScale({2, 2, 1});
    a->transform()->set_localRotationZ(30);
    GameObject* b = GameObject::Create("b");
    b->transform()->set_sizeDelta({200, 200});
    b->transform()->set_anchoredPosition({-40, 10});

    RectTransform* child = GameObject::Create("child", a)->transform();
    child->set_sizeDelta({60, 20});
    child->set_anchoredPosition({30, -10});
    Vector3 before[4];
    child->GetWorldCorners(before);

    child->SetParent(b->transform(), true);
    Vector3 after[4];
    child->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i)
        ExpectNear(after[i].xy(), before[i].xy(), "corner " + std::to_string(i));
    // The new parent is neither turned nor scaled, so the child has to carry the old parent's 30
    // degrees and factor of 2 itself.
    EXPECT_NEAR(child->localRotationZ(), 30, 1e-4f);
    EXPECT_NEAR(child->localScale().x, 2, 1e-5f);

    GameObject* c = GameObject::Create("c");
    Vector2 anchored = child->anchoredPosition();
    child->SetParent(c->transform(), false);
    EXPECT_EQ(child->anchoredPosition(), anchored);
    EXPECT_EQ(child->parentRect(), c->transform());
}

// Counts the size notifications that reach its own object, so a test can tell which rectangles
// were told and how often.
class SizeRecorder : public Behaviour {
public:
    int calls = 0;
    void OnRectTransformDimensionsChange() override { ++calls; }
};

// The recorders are added after the initial sizes and stretching are set, so their counts start at
// zero for the changes made below.
TEST_F(RectTransformTest, SizeChangesReachTheRectanglesWhoseSizeFollows) {
    RectTransform* parent = MakeParent();
    auto* own = parent->gameObject()->AddComponent<SizeRecorder>();
    GameObject* stretched = GameObject::Create("stretched", parent->gameObject());
    stretched->transform()->StretchToParent();
    auto* follows = stretched->AddComponent<SizeRecorder>();
    // Left with its default anchors, which meet at a point, so its size comes from sizeDelta alone
    // and a wider parent does not alter it.
    GameObject* fixed = GameObject::Create("fixed", parent->gameObject());
    auto* stays = fixed->AddComponent<SizeRecorder>();

    parent->set_sizeDelta({500, 300});
    EXPECT_EQ(own->calls, 1);
    EXPECT_EQ(follows->calls, 1);
    EXPECT_EQ(stays->calls, 0);

    parent->set_anchoredPosition({10, 10});  // a move is not a size change
    parent->set_sizeDelta({500, 300});       // nor is setting the same size
    EXPECT_EQ(own->calls, 1);

    // A stretched rectangle moved under a parent of another size hears about it.
    GameObject* other = GameObject::Create("other");
    other->transform()->set_sizeDelta({50, 50});
    // Passing false keeps the zero offsets, so the rectangle fills its new parent and goes from
    // 500 x 300 to 50 x 50. Keeping the world placement would have kept the old size and sent no
    // such change.
    stretched->SetParent(other, false);
    EXPECT_EQ(follows->calls, 2);
    EXPECT_EQ(stretched->transform()->rect().size(), Vector2(50, 50));
}

// Moving one child shifts the index of the other, and reordering must neither add nor drop a
// child.
TEST_F(RectTransformTest, SiblingOrderThroughTheRectangle) {
    RectTransform* parent = MakeParent();
    RectTransform* first = GameObject::Create("first", parent->gameObject())->transform();
    RectTransform* second = GameObject::Create("second", parent->gameObject())->transform();
    EXPECT_EQ(parent->GetChild(0), first);
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    second->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(1), second);
    EXPECT_EQ(parent->childCount(), 2);
}

}  // namespace
