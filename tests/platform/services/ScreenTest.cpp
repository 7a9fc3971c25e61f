// ScreenTest.cpp: the screen's size, safe area and sleep settings as a backend sets them.
#include <gtest/gtest.h>

#include "platform/services/Screen.h"

using namespace Platform;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Other tests in the same program may leave a backend's screen size behind.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilSetAndForgottenOnResize) {
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
    Screen::SetSafeArea(Rect(0, 40, 540, 880));  // a notch above, a bar below
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 880));
    Screen::SetSize(540, 960);  // the same size keeps it
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 880));
    Screen::SetSize(960, 540);  // rotated: the old area no longer fits
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 960, 540));
}

TEST_F(ScreenTest, SleepTimeoutAndOrientation) {
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::set_sleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::set_sleepTimeout(60);
    EXPECT_EQ(Screen::sleepTimeout(), 60);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::Reset();
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
}

// Under automatic rotation the orientation follows the screen's shape as the backend reports it.
TEST_F(ScreenTest, AutoRotationAnswersTheCurrentShapeAndItsAllowedTurns) {
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::autorotateToLandscapeRight());
    Screen::set_orientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::set_orientation(ScreenOrientation::PortraitUpsideDown);  // a fixed orientation is kept
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);

    Screen::set_autorotateToLandscapeRight(false);
    Screen::set_autorotateToPortraitUpsideDown(false);
    EXPECT_FALSE(Screen::autorotateToLandscapeRight());
    EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
    Screen::Reset();
    EXPECT_TRUE(Screen::autorotateToLandscapeRight());
}

}  // namespace

// A device's notch and rounded corners stay through resizes and turns, unlike an area set for
// one size; insets larger than the screen leave an empty area instead of a negative one.
TEST_F(ScreenTest, SafeInsetsOutliveSizeChanges) {
    Screen::SetSize(1080, 2400);
    Screen::SetSafeInsets(120, 60, 10, 20);
    EXPECT_EQ(Screen::safeArea(), Rect(10, 60, 1050, 2220));
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(Screen::safeArea(), Rect(10, 60, 2370, 900));
    Screen::SetSafeArea(Rect(0, 0, 100, 100));  // a backend's own answer wins for its size
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 100, 100));
    Screen::SetSize(100, 50);
    Screen::SetSafeInsets(15, 30, -5, 0);  // a negative inset is none
    EXPECT_EQ(Screen::safeArea(), Rect(0, 30, 100, 5));
    Screen::SetSafeInsets(80, 80, 0, 0);
    EXPECT_EQ(Screen::safeArea().height, 0);
    EXPECT_EQ(Screen::safeArea().yMin(), 50);
}
