// ScreenSaverTest.cpp: the screen's sleep time-out reaching the backend's screen-saver switch:
// told on every change, told the current choice when installed, quiet without a switch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/Screen.h"
#include "platform/services/ScreenSaver.h"

namespace {

using Platform::Screen;
using Platform::ScreenSaver;
using Platform::SleepTimeout;

class ScreenSaverTest : public ::testing::Test {
protected:
    ScreenSaverTest() { Screen::set_sleepTimeout(SleepTimeout::SystemSetting); }
    ~ScreenSaverTest() override {
        ScreenSaver::ClearSwitch();
        Screen::set_sleepTimeout(SleepTimeout::SystemSetting);
    }
};

TEST_F(ScreenSaverTest, NeverSleepDisablesTheSaverAndAnythingElseEnablesIt) {
    std::vector<bool> calls;
    ScreenSaver::SetSwitch([&](bool allowed) { calls.push_back(allowed); });
    EXPECT_EQ(calls, (std::vector<bool>{true}));  // the current choice at once
    Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
    Screen::set_sleepTimeout(SleepTimeout::NeverSleep);  // no change, no call
    Screen::set_sleepTimeout(60);
    Screen::set_sleepTimeout(30);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(ScreenSaver::allowed());
}

TEST_F(ScreenSaverTest, ASwitchInstalledLaterLearnsTheChoiceMadeBefore) {
    Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
    std::vector<bool> calls;
    ScreenSaver::SetSwitch([&](bool allowed) { calls.push_back(allowed); });
    EXPECT_EQ(calls, (std::vector<bool>{false}));
}

}  // namespace
