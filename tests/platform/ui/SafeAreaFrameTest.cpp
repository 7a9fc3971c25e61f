// SafeAreaFrameTest.cpp: the usable part of screens of many shapes, a frame kept over it as the
// screen changes, backgrounds covering the whole screen from inside the frame, and the canvas
// scale fitted to the safe area.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeAreaFrame.h"
#include "platform/ui/ScreenCover.h"

using namespace Platform;

namespace {

constexpr float kPhone = 9.0f / 16.0f;

TEST(SafeAreaFrameAreaTest, AreaForScreenShapes) {
    struct Case {
        const char* name;
        Vector2 screen;
        Rect safe;
        float maxAspect;
        Rect expected;
    };
    const Case cases[] = {
        {"9:16, all safe", {540, 960}, {0, 0, 540, 960}, kPhone, {0, 0, 540, 960}},
        {"tall phone: all of it", {1080, 2400}, {0, 0, 1080, 2400}, kPhone, {0, 0, 1080, 2400}},
        {"notch and home bar", {1170, 2532}, {0, 102, 1170, 2289}, kPhone, {0, 102, 1170, 2289}},
        {"wide window: a centred column",
         {1000, 600},
         {0, 0, 1000, 600},
         kPhone,
         {331.25f, 0, 337.5f, 600}},
        {"no limit: the whole width", {1000, 600}, {0, 0, 1000, 600}, 0, {0, 0, 1000, 600}},
        // Rounded corners on one side only: both sides give way, so the column stays centred.
        {"uneven sides", {1080, 2400}, {30, 0, 1040, 2400}, kPhone, {30, 0, 1020, 2400}},
        // A safe area reaching past the screen (left from an old size) is cut to the screen.
        {"stale safe area", {540, 960}, {-20, -20, 2000, 2000}, kPhone, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        const Rect area = SafeAreaFrame::AreaPixels(c.screen, c.safe, c.maxAspect);
        EXPECT_NEAR(area.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(area.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(area.width, c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(area.height, c.expected.height, 1e-3f) << c.name;
    }
    // Insets are in canvas units: pixels over the scale factor.
    const EdgeInsets insets =
        SafeAreaFrame::InsetsFor({1000, 600}, {0, 30, 1000, 540}, kPhone, 0.5f);
    EXPECT_NEAR(insets.left, (1000 - 540 * kPhone) / 2 / 0.5f, 1e-3f);
    EXPECT_NEAR(insets.right, insets.left, 1e-3f);
    EXPECT_FLOAT_EQ(insets.bottom, 60);
    EXPECT_FLOAT_EQ(insets.top, 60);
}

TEST(ScreenCoverOffsetsTest, CoversKeepingThePicturesShape) {
    struct Case {
        const char* name;
        Vector2 parent;
        EdgeInsets outset;
        Vector2 picture;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"same shape", {1080, 1920}, {}, {1080, 1920}, {0, 0}, {0, 0}},
        {"no picture: the outset only", {1080, 1920}, {10, 20, 30, 40}, {}, {-10, -20}, {30, 40}},
        // Taller screen: the 9:16 picture is as wide as the screen and cropped above and below.
        {"taller than the picture",
         {1080, 2400},
         {},
         {1080, 1920},
         {-(2400 * 0.5625f - 1080) / 2, 0},
         {(2400 * 0.5625f - 1080) / 2, 0}},
        // A column in a wide window: the outset reaches the screen's sides, then the picture
        // grows in height to stay 9:16.
        {"wide",
         {1080, 1920},
         {1000, 0, 1000, 0},
         {1080, 1920},
         {-1000, -(3080 / 0.5625f - 1920) / 2},
         {1000, (3080 / 0.5625f - 1920) / 2}},
    };
    for (const Case& c : cases) {
        Vector2 min, max;
        ScreenCover::CoverOffsets(c.parent, c.outset, c.picture, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-2f) << c.name;
        EXPECT_NEAR(min.y, c.min.y, 1e-2f) << c.name;
        EXPECT_NEAR(max.x, c.max.x, 1e-2f) << c.name;
        EXPECT_NEAR(max.y, c.max.y, 1e-2f) << c.name;
    }
}

class SafeAreaFrameTest : public TestSupport::UiFixture {
protected:
    SafeAreaFrameTest() {
        Platform::Screen::SetSize(540, 960);
        renderer().SetScreenSize({540, 960});
        canvas_ = MakeCanvas();
        auto* scaler = canvas_->GetComponent<CanvasScaler>();
        scaler->set_screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        scaler->set_fitSafeArea(true);
        GameObject* go = GameObject::Create("area", canvas_->gameObject());
        go->transform()->StretchToParent();
        frame_ = go->AddComponent<SafeAreaFrame>();
        frame_->set_maxAspect(kPhone);
        GameObject* bg = GameObject::Create("background", go);
        bg->transform()->StretchToParent();
        image_ = bg->AddComponent<Image>();
        cover_ = bg->AddComponent<ScreenCover>();
    }
    ~SafeAreaFrameTest() override { Screen::SetSafeInsets(0, 0, 0, 0); }

    // The element's rectangle in screen pixels.
    static Rect OnScreen(Component* c) {
        Vector3 corners[4];
        c->transform()->GetWorldCorners(corners);
        return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    static void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 0.05f) << what;
        EXPECT_NEAR(got.y, want.y, 0.05f) << what;
        EXPECT_NEAR(got.width, want.width, 0.05f) << what;
        EXPECT_NEAR(got.height, want.height, 0.05f) << what;
    }

    Canvas* canvas_ = nullptr;
    SafeAreaFrame* frame_ = nullptr;
    Image* image_ = nullptr;
    ScreenCover* cover_ = nullptr;
};

// Resized while running (a window dragged wider, a phone's notch), the frame and the cover
// follow within a frame, and a 9:16 picture still covers the whole screen without stretching.
TEST_F(SafeAreaFrameTest, FollowsResizesAndTheBackgroundCoversTheScreen) {
    image_->set_sprite(Sprite::Create("bg", {1080, 1920}));
    engine().RunFrames(1);
    ExpectRect(OnScreen(frame_), {0, 0, 540, 960}, "9:16");
    ExpectRect(OnScreen(cover_), {0, 0, 540, 960}, "9:16 cover");

    renderer().SetScreenSize({1000, 600});
    engine().RunFrames(1);
    ExpectRect(OnScreen(frame_), {331.25f, 0, 337.5f, 600}, "wide column");
    const Rect wide = OnScreen(cover_);
    ExpectRect(wide, {0, (600 - 1000 / kPhone) / 2, 1000, 1000 / kPhone}, "wide cover");

    Screen::SetSafeInsets(120, 60, 0, 0);  // notch above, home bar below
    renderer().SetScreenSize({1080, 2400});
    engine().RunFrames(1);
    ExpectRect(OnScreen(frame_), {0, 60, 1080, 2220}, "tall, inside the safe area");
    const Rect tall = OnScreen(cover_);
    EXPECT_LE(tall.xMin(), 0.05f);
    EXPECT_LE(tall.yMin(), 0.05f);
    EXPECT_GE(tall.xMax(), 1080 - 0.05f);
    EXPECT_GE(tall.yMax(), 2400 - 0.05f);
    EXPECT_NEAR(tall.width / tall.height, kPhone, 1e-3f) << "cropped, not stretched";
    // The layout's 1080 units span the frame's width: the scale fits the safe area.
    EXPECT_NEAR(canvas_->scaleFactor(), 1, 1e-5f);
    EXPECT_NEAR(frame_->transform()->rect().width, 1080, 0.05f);
}

// A picture given after the cover was laid out (a pack's background loaded later) is covered
// at its own shape.
TEST_F(SafeAreaFrameTest, APictureSetLaterIsCoveredAtItsShape) {
    engine().RunFrames(1);
    ExpectRect(OnScreen(cover_), {0, 0, 540, 960}, "plain colour");
    image_->set_sprite(Sprite::Create("square", {500, 500}));
    engine().RunFrames(1);
    ExpectRect(OnScreen(cover_), {(540 - 960) / 2.0f, 0, 960, 960}, "square picture");
}

}  // namespace
