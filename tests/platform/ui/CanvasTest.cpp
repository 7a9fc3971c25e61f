// CanvasTest.cpp: scale factors, the root rectangle, screen and local point conversions, and
// canvas-group values combined down the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"

using namespace Platform;

namespace {

// Runs the canvas code against a screen whose size the tests set through `renderer()`, then reads
// scale factors, rectangles and conversions straight back. No test here steps a frame between a
// change and its check, so the getters must already reflect the newest screen size, scaler mode or
// group value. Expected numbers mix two units: pixels for screen points and overlay world
// positions, canvas units for rectangles and local points, with the scale factor as pixels per
// canvas unit.
class CanvasTest : public TestSupport::UiFixture {};

// One row of the scale table. `expected` serves twice: it is the scale factor itself, and the
// screen size divided by it gives the root rectangle's size.
struct ScalerCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

TEST_F(CanvasTest, ScaleFactorTable) {
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // Against a 1080 × 1920 reference, the 1080 × 960 screen gives ratios 1 for width and 0.5 for
    // height. Match 0 takes the width's 1, match 1 the height's 0.5, and 0.5 their geometric mean,
    // sqrt(1 × 0.5), about 0.707. Expand takes the smaller ratio and Shrink the larger, whatever
    // the match value.
    const ScalerCase cases[] = {
        {"reference screen", {1080, 1920}, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 1},
        {"half-size window", {540, 960}, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 0.5f},
        {"wide screen, half and half",
         {1080, 960},
         M::ScaleWithScreenSize,
         S::MatchWidthOrHeight,
         0.5f,
         std::sqrt(0.5f)},
        {"wide screen, width", {1080, 960}, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, 1},
        {"wide screen, height",
         {1080, 960},
         M::ScaleWithScreenSize,
         S::MatchWidthOrHeight,
         1,
         0.5f},
        {"wide screen, expand", {1080, 960}, M::ScaleWithScreenSize, S::Expand, 0.5f, 0.5f},
        {"wide screen, shrink", {1080, 960}, M::ScaleWithScreenSize, S::Shrink, 0.5f, 1},
        {"tablet",
         {1536, 2048},
         M::ScaleWithScreenSize,
         S::MatchWidthOrHeight,
         0.5f,
         std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
        {"constant pixel size", {540, 960}, M::ConstantPixelSize, S::MatchWidthOrHeight, 0.5f, 2},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    // Set once for the last row. The screen-size rows must ignore this 2, while ConstantPixelSize
    // uses it directly and gives a 270 × 480 root on a 540 × 960 screen.
    scaler->set_scaleFactor(2);
    for (const auto& c : cases) {
        // One canvas serves all rows, so every setting is written again for each of them; a
        // setting left out would carry over from the row before.
        renderer().SetScreenSize(c.screen);
        scaler->set_uiScaleMode(c.mode);
        scaler->set_screenMatchMode(c.match);
        scaler->set_matchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << c.name;
        Rect root = canvas->transform()->rect();
        // The tolerance is wider than for the factor because these sizes run to hundreds or
        // thousands of units, where float division loses more in absolute terms.
        EXPECT_NEAR(root.width, c.screen.x / c.expected, 1e-2f) << c.name;
        EXPECT_NEAR(root.height, c.screen.y / c.expected, 1e-2f) << c.name;
    }
}

TEST_F(CanvasTest, DefaultsAreTheReferenceResolutionHalfAndHalf) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1080, 1920));
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.5f);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    // Without a scaler the factor is the canvas's own.
    GameObject* bare = GameObject::Create("bare");
    auto* plain = bare->AddComponent<Canvas>();
    EXPECT_EQ(plain->scaleFactor(), 1);
    // With a factor of 1 the rectangle equals the screen in pixels, so this line also relies on
    // the fixture starting with a 1080 × 1920 screen.
    EXPECT_EQ(bare->transform()->rect().size(), Vector2(1080, 1920));
}

TEST_F(CanvasTest, OverlayRootCoversTheScreenInPixels) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    Vector3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right. For an overlay canvas, world space
    // is screen pixels, so the corners span 540 × 960 while the rectangle, at factor 0.5, still
    // measures 1080 × 1920 canvas units.
    canvas->transform()->GetWorldCorners(corners);
    EXPECT_EQ(corners[0].xy(), Vector2(0, 0));
    EXPECT_EQ(corners[2].xy(), Vector2(540, 960));
    EXPECT_EQ(canvas->transform()->rect().size(), Vector2(1080, 1920));

    // A window resize reaches the root and what is stretched over it.
    RectTransform* panel = MakeRect(canvas->gameObject(), "panel", {});
    panel->StretchToParent();
    renderer().SetScreenSize({1080, 960});
    // The new factor is sqrt(0.5), so 1080 pixels become about 1527.35 canvas units. The panel has
    // to report this without a frame in between.
    EXPECT_NEAR(panel->rect().width, 1080 / std::sqrt(0.5f), 1e-2f);
}

TEST_F(CanvasTest, ScreenPointsIntoRectanglesAndBack) {
    renderer().SetScreenSize({540, 960});  // scale factor 0.5
    Canvas* canvas = MakeCanvas();
    // At factor 0.5 the 200 × 100 box covers 100 × 50 pixels around (320, 480), that is x 270 to
    // 370 and y 455 to 505. The points below are chosen from those edges.
    RectTransform* box = MakeRect(canvas->gameObject(), "box", {200, 100}, {100, 0});

    // The box's pivot sits 100 canvas units (50 pixels) right of the screen centre.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, box->position()),
              Vector2(320, 480));
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {320, 480}, nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0));
    // The point lies 25 pixels right of the pivot and 10 above it; dividing by 0.5 gives local
    // (50, 20).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {345, 490}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);

    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {320 - 49, 480 + 24}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {320 + 51, 480}));
    // Left and bottom edges count as inside, right and top edges do not, so two boxes sharing an
    // edge cannot both claim a point on it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {270, 455}))
        << "bottom-left edge is inside";
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {370, 505}))
        << "top-right edge is not";

    // Turned a quarter, the box is tall: 50 pixels wide and 100 high on screen.
    box->set_localRotationZ(90);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {320, 480 + 45}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {320 + 45, 480}));
    // After the quarter turn the box's local x axis points up the screen, so 40 pixels up reads as
    // 80 units along x and nothing along y.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {320, 480 + 40},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 80, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);

    // A rectangle scaled to nothing has no local point.
    box->set_localScale({0, 0, 1});
    // Zero scale has no inverse, so the conversion must report failure through its return value,
    // even for a point exactly on the pivot.
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {320, 480}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {320, 480}));
}

TEST_F(CanvasTest, CameraCanvasConvertsThroughItsCamera) {
    renderer().SetScreenSize({540, 960});
    GameObject* cameraObject = GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the visible height: 960 pixels over 9.6 world units makes 100
    // pixels per unit.
    camera->set_orthographicSize(4.8f);  // 100 pixels per world unit
    // Moving the camera off the origin shows that the conversion takes its position into account;
    // with the camera at zero, a missing offset would go unnoticed.
    cameraObject->transform()->set_anchoredPosition({10, 20});
    Canvas* canvas = MakeCanvas();
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    ASSERT_EQ(canvas->eventCamera(), camera);

    RectTransform* box = MakeRect(canvas->gameObject(), "box", {200, 100}, {100, 0});
    // The box lands on the same pixels as under an overlay canvas, although its world position is
    // now half a unit right of the camera. Screen (345, 490) therefore maps to the same local (50,
    // 20) as before.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, box->position());
    EXPECT_NEAR(screen.x, 320, 1e-2f);
    EXPECT_NEAR(screen.y, 480, 1e-2f);
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {345, 490}, camera, local));
    EXPECT_NEAR(local.x, 50, 1e-2f);
    EXPECT_NEAR(local.y, 20, 1e-2f);
}

// Settings for one object in the chain. With `present` false no CanvasGroup is added and the other
// fields go unread, which differs from a group that exists but has `enabled` false.
struct GroupLevel {
    bool present;
    float alpha;
    bool interactable, blocksRaycasts, ignoreParents, enabled;
};

struct GroupCase {
    const char* name;
    GroupLevel levels[3];  // root, middle, leaf
    CanvasGroupState expected;
};

// Checks the values a leaf ends up with: alphas multiply, and one false flag anywhere in reach
// makes the result false. A group that ignores its parents still counts itself and whatever lies
// below it. With 0.5 on all three levels and the middle one ignoring its parents, the leaf gets
// 0.5 × 0.5 = 0.25; including the root would give 0.125.
TEST_F(CanvasTest, GroupValuesCombineDownTheTree) {
    const GroupLevel none{false, 1, true, true, false, true};
    const GroupCase cases[] = {
        {"no groups", {none, none, none}, {1, true, true}},
        {"alphas multiply",
         {{true, 0.5f, true, true, false, true}, none, {true, 0.5f, true, true, false, true}},
         {0.25f, true, true}},
        {"a parent that is not interactable",
         {{true, 1, false, true, false, true}, none, none},
         {1, false, true}},
        {"a parent that does not block",
         {none, {true, 1, true, false, false, true}, none},
         {1, true, false}},
        {"ignoring the parents",
         {{true, 0.5f, false, false, false, true}, none, {true, 0.8f, true, true, true, true}},
         {0.8f, true, true}},
        {"ignoring stops above, not below",
         {{true, 0.5f, true, true, false, true},
          {true, 0.5f, true, true, true, true},
          {true, 0.5f, true, true, false, true}},
         {0.25f, true, true}},
        {"a disabled group counts for nothing",
         {{true, 0, false, false, false, false}, none, none},
         {1, true, true}},
    };
    for (const auto& c : cases) {
        // Each row builds a tree of its own with no parent, so groups left from earlier rows
        // cannot reach this leaf.
        GameObject* root = GameObject::Create(c.name);
        GameObject* middle = GameObject::Create("middle", root);
        GameObject* leaf = GameObject::Create("leaf", middle);
        GameObject* objects[3] = {root, middle, leaf};
        for (int i = 0; i < 3; ++i) {
            const GroupLevel& l = c.levels[i];
            if (!l.present) continue;
            auto* g = objects[i]->AddComponent<CanvasGroup>();
            g->set_alpha(l.alpha);
            g->set_interactable(l.interactable);
            g->set_blocksRaycasts(l.blocksRaycasts);
            g->set_ignoreParentGroups(l.ignoreParents);
            g->set_enabled(l.enabled);
        }
        CanvasGroupState s = CanvasGroup::Combined(leaf);
        EXPECT_NEAR(s.alpha, c.expected.alpha, 1e-6f) << c.name;
        EXPECT_EQ(s.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
    }
}

TEST_F(CanvasTest, NestedCanvasIsNotARootAndUsesTheRootsScale) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    RectTransform* holder = MakeRect(canvas->gameObject(), "holder", {300, 200});
    // The inner canvas has no scaler, and alone its factor would be 1, so the 0.5 checked below
    // has to come from the root canvas. Its rectangle must not be resized to the screen either, as
    // a root's would be.
    auto* inner = holder->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), canvas);
    EXPECT_EQ(inner->scaleFactor(), 0.5f);
    EXPECT_EQ(holder->rect().size(), Vector2(300, 200)) << "keeps its own rectangle";
}

TEST_F(CanvasTest, OverlayCanvasIgnoresTheObjectsAboveIt) {
    renderer().SetScreenSize({540, 960});
    GameObject* holder = GameObject::Create("ui");
    holder->transform()->set_anchoredPosition({500, 500});
    // The offset and the triple scale would show up in the corners and in the box's scale (1.5
    // instead of 0.5) if the canvas inherited them. The holder carries no Canvas, so the one below
    // it is still a root.
    holder->transform()->set_localScale({3, 3, 1});
    GameObject* go = GameObject::Create("canvas", holder);
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    Vector3 corners[4];
    go->transform()->GetWorldCorners(corners);
    EXPECT_EQ(corners[0].xy(), Vector2(0, 0));
    EXPECT_EQ(corners[2].xy(), Vector2(540, 960));
    RectTransform* box = MakeRect(go, "box", {100, 100});
    EXPECT_EQ(box->position().xy(), Vector2(270, 480));
    EXPECT_NEAR(box->lossyScale().x, 0.5f, 1e-6f);
}

}  // namespace
