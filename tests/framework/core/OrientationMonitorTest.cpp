// OrientationMonitorTest.cpp: turns between landscape and portrait raise `changed` once each,
// and subscribing needs a rotation that can turn both ways.
#include <gtest/gtest.h>

#include "framework/core/OrientationMonitor.h"
#include "platform/services/Screen.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::Screen;

namespace {

// A counter records how often the monitor reports a turn while the tests swap the screen's width
// and height and step the engine, since a new size is noticed when a frame runs. Each test starts
// in portrait with automatic rotation, which subscribing depends on.
class OrientationMonitorTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        Screen::set_orientation(Platform::ScreenOrientation::AutoRotation);
        Screen::SetSize(1080, 1920);
    }
    int changes = 0;
};

TEST_F(OrientationMonitorTest, TurningRaisesChangedOncePerTurn) {
    OrientationMonitor::AddOnOrientationChanged([this] { ++changes; });
    EXPECT_FALSE(OrientationMonitor::IsLandscape());
    engine().Step();
    EXPECT_EQ(changes, 0);
    Screen::SetSize(1920, 1080);
    // Three frames at the same new size still give one event.
    engine().RunFrames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(OrientationMonitor::IsLandscape());
    Screen::SetSize(1080, 1920);
    engine().Step();
    EXPECT_EQ(changes, 2);
}

TEST_F(OrientationMonitorTest, NoSubscriptionWhenRotationCannotReachBothShapes) {
    Screen::set_autorotateToLandscapeLeft(false);
    Screen::set_autorotateToLandscapeRight(false);
    OrientationMonitor::AddOnOrientationChanged([this] { ++changes; });
    Screen::SetSize(1920, 1080);
    engine().Step();
    EXPECT_EQ(changes, 0);
    // The refused subscription does not even create the agent.
    EXPECT_EQ(OrientationMonitor::Instance(), nullptr);
}

TEST_F(OrientationMonitorTest, LastListenerGoneDisablesTheAgent) {
    // Kept in a variable because removal needs a listener equal to the one added.
    OrientationMonitor::Listener listener([this] { ++changes; });
    OrientationMonitor::AddOnOrientationChanged(listener);
    OrientationMonitor::RemoveOnOrientationChanged(listener);
    EXPECT_FALSE(OrientationMonitor::Instance()->enabled());
    Screen::SetSize(1920, 1080);
    engine().Step();
    EXPECT_EQ(changes, 0);
    // The direct check reads 1920x1080 as landscape even with the agent disabled.
    EXPECT_TRUE(OrientationMonitor::CheckLandscapeOrientation());
}

}  // namespace
