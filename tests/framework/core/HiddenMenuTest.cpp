// HiddenMenuTest.cpp: the diagnostics menu: six quick taps open the access gate, the code opens
// the window, extensions join (and a failing one is reported without stopping the others),
// "Clear data" asks first, "Close" returns; and the test helper's frame rate, time scale and
// error list.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/AccessGateWindow.h"
#include "framework/core/DeviceInformation.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/HiddenWindow.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/TestHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::GameObject;
using Platform::SceneManager;

namespace {

// Drives the menu's real components through engine frames. A scene called "Start" holds the tap
// target, the right code at the gate leads to the window, and closing or cancelling leads back to
// "Start". Loading, building and destroying take frames, so the tests act, run some frames and
// then look objects up again by name. The extension registry and the opened state are static, so
// the fixture resets them before and after each test.
class HiddenMenuTest : public TestSupport::FrameworkFixture {
protected:
    HiddenMenuTest() {
        HiddenMenuExtensions::ResetForTests();
        HiddenInformation::ResetForTests();
        // The callback builds the scene again on each load of "Start", which is why a test that
        // returns from the menu finds a Target once more.
        SceneManager::RegisterScene("Start", [](Platform::Scene scene) {
            GameObject::CreateInScene("Target", scene)->AddComponent<HiddenInformation>();
        });
        SceneManager::LoadScene("Start");
        // One frame carries out the load, so Target exists before the test body begins.
        engine().Step();
    }
    ~HiddenMenuTest() override {
        HiddenMenuExtensions::ResetForTests();
        HiddenInformation::ResetForTests();
        // The time scale is static and the test helper's test changes it, so it is put back to 1
        // here instead of reaching the next test.
        Platform::Time::set_timeScale(1);
    }
    // Looked up on every call because the component goes away with its scene. The result is null
    // once "Start" has been left, so tap only while that scene is active.
    HiddenInformation* Target() {
        GameObject* go = GameObject::Find("Target");
        return go ? go->GetComponent<HiddenInformation>() : nullptr;
    }
    std::string Scene() { return SceneManager::GetActiveScene().name(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Step();
    }
    // The gate of the active scene, opened as the taps open it but with a known code.
    AccessGateWindow* Gate() {
        // The gate runs ShowWindow when the entered text matches the code, and Cancel goes back to
        // the scene named in the second argument.
        return AccessGateWindow::Open("1234", "Start", true, &HiddenInformation::ShowWindow);
    }
    // Stays null until the window's object has been made, which is how the tests tell that a gate
    // did not open.
    HiddenWindow* Window() {
        GameObject* go = GameObject::Find("HiddenMenu");
        return go ? go->GetComponent<HiddenWindow>() : nullptr;
    }
};

TEST_F(HiddenMenuTest, SixTapsWithinEightSecondsOpenTheGate) {
    for (int i = 0; i < 5; ++i) Target()->Tap();
    Frames(2);
    EXPECT_EQ(Scene(), "Start");
    // The sixth tap completes the series. Only two frames have passed since the first five, far
    // less than the time limit.
    Target()->Tap();
    Frames(2);
    EXPECT_EQ(Scene(), "HiddenMenu");
    EXPECT_NE(GameObject::Find("AccessGate"), nullptr);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);  // the scene was left
}

TEST_F(HiddenMenuTest, TapsSpreadOverMoreThanEightSecondsDoNotOpenIt) {
    for (int i = 0; i < 3; ++i) Target()->Tap();
    // Frames count as 1/60 s, so this is 490 frames or about 8.2 s, just past the limit.
    Frames(8 * 60 + 10);  // the series ends 8 s after its first tap
    EXPECT_EQ(Target()->clicksInRow, 0);
    // Three taps before the pause and three after would make six if the count were not reset, and
    // the gate would open.
    for (int i = 0; i < 3; ++i) Target()->Tap();
    Frames(2);
    EXPECT_EQ(Scene(), "Start");
    // An inactive target ignores taps altogether: six more leave the count at the 3 from the new
    // series.
    Target()->active = false;
    for (int i = 0; i < 6; ++i) Target()->Tap();
    EXPECT_EQ(Target()->clicksInRow, 3);
}

TEST_F(HiddenMenuTest, TheGateExpectsTheSettingsCodeAndNeverShowsIt) {
    const std::string code = KeldaSettings::Get().diagnostics_access_code;
    // The masked text checked below has four asterisks, so the settings code must have four
    // characters for this test to hold.
    ASSERT_EQ(code.size(), 4u);
    for (int i = 0; i < 6; ++i) Target()->Tap();
    Frames(2);
    AccessGateWindow* gate = GameObject::Find("AccessGate")->GetComponent<AccessGateWindow>();
    EXPECT_EQ(gate->targetValue, code);
    gate->field()->set_text(code);
    EXPECT_EQ(gate->field()->DisplayText(), "****");
    // Searches inside every line logged so far, so the code is found even when it is part of a
    // longer message.
    for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find(code), std::string::npos);
    gate->Enter();
    Frames(2);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(HiddenMenuTest, AGateWithoutACodeNeverOpens) {
    AccessGateWindow* gate =
        AccessGateWindow::Open("", "Start", true, &HiddenInformation::ShowWindow);
    gate->Enter();
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(HiddenMenuTest, AWrongCodeDoesNothingAndCancelReturns) {
    AccessGateWindow* gate = Gate();
    gate->field()->set_text("9999");
    gate->Enter();
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    // A wrong code leaves the gate in place, so the same pointer can still be used for Cancel.
    EXPECT_NE(GameObject::Find("AccessGate"), nullptr);
    gate->Cancel();
    Frames(2);
    EXPECT_EQ(Scene(), "Start");
    EXPECT_NE(Target(), nullptr);
}

TEST_F(HiddenMenuTest, TheCodeOpensTheWindowWithItsExtensions) {
    // Records the callbacks in the order they run. They hold a reference to this local while the
    // registry is static, so the fixture's reset has to drop them before another test opens a
    // menu.
    std::vector<std::string> ran;
    // Fills in all four callbacks whatever the type. The menu must call just the one that belongs
    // to the type, since an extra call would put the same target into the list a second time.
    auto add = [&](HiddenMenuExtension type, int priority, std::string target) {
        Extension e;
        e.type = type;
        e.priority = priority;
        e.target = target;
        e.buildInfo = [&ran, target] {
            ran.push_back(target);
            return "Line of " + target;
        };
        e.control = [&ran, target](GameObject*, Platform::Rect) { ran.push_back(target); };
        e.block = [&ran, target](GameObject*, float h) {
            ran.push_back(target);
            // A block returns the height it was given plus what it takes up, here 100.
            return h + 100;
        };
        e.closed = [&ran, target] { ran.push_back(target); };
        HiddenMenuExtensions::Register(e);
    };
    add(HiddenMenuExtension::Utility, 0, "A.Low");
    add(HiddenMenuExtension::Utility, 5, "B.High");
    add(HiddenMenuExtension::BuildInfo, 0, "C.Info");
    add(HiddenMenuExtension::GUIBlock, 0, "D.Block");
    add(HiddenMenuExtension::OnClosed, 0, "E.Closed");
    Extension failing;
    failing.type = HiddenMenuExtension::GUILine;
    failing.target = "F.Broken";
    // Throws while the window is being built. The extensions registered above must still run, and
    // the failure must show up in the log.
    failing.control = [](GameObject*, Platform::Rect) { throw std::runtime_error("no row"); };
    HiddenMenuExtensions::Register(failing);

    AccessGateWindow* gate = Gate();
    gate->field()->set_text("1234");
    gate->Enter();
    // Enter makes the window at once, without a frame in between; only its content comes later.
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(HiddenInformation::isOpened());
    Frames(1);
    EXPECT_FALSE(Window()->built());  // built over frames, behind the loading bar
    EXPECT_NE(GameObject::Find("HiddenMenu/Main/Loading"), nullptr);
    // Seven frames in all since Enter, enough for the build to finish and the loading bar to be
    // destroyed.
    Frames(6);
    ASSERT_TRUE(Window()->built());
    EXPECT_EQ(GameObject::Find("HiddenMenu/Main/Loading"), nullptr);
    const std::string& info = Window()->information()->text();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the application's identifier and version.
    EXPECT_EQ(info.rfind("com.wordwheel.game: <b>1.0.0</b>\n", 0), 0u) << info;
    EXPECT_NE(info.find("</b> Prototype: <b>7.9.5</b>"), std::string::npos);
    EXPECT_NE(info.find("Core: "), std::string::npos);
    // "Line of C.Info" has 14 characters, so the extension's line must end the text, with no line
    // break after it.
    EXPECT_EQ(info.substr(info.size() - 14), "Line of C.Info");
    // Build info runs first, then the utilities by falling priority, then the block. B.High (5)
    // precedes A.Low (0) although it was registered later. E.Closed is missing because the window
    // is still open.
    EXPECT_EQ(ran, (std::vector<std::string>{"C.Info", "B.High", "A.Low", "D.Block"}));
    // The line names the extension type, its target, the exception type without its namespace, and
    // the message.
    EXPECT_TRUE(log_.ContainsSubstring(
        "Hidden menu attach GUILine extension failed. Target: F.Broken runtime_error - no row"));

    Window()->Close();
    Frames(4);
    EXPECT_EQ(ran.back(), "E.Closed");
    EXPECT_EQ(Scene(), "Start");
    EXPECT_FALSE(HiddenInformation::isOpened());
}

TEST_F(HiddenMenuTest, ClearDataAsksBeforeDeletingThePreferences) {
    Platform::PlayerPrefs::SetInt("keep_me", 7);
    HiddenWindow* window = HiddenWindow::Open("Start");
    Frames(6);
    // Only puts up the question; the preference has to survive until ConfirmClearData.
    window->ClearData();
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("keep_me"));
    EXPECT_NE(GameObject::Find("HiddenMenu/ConfirmClearData"), nullptr);
    window->ConfirmClearData();
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("keep_me"));
    // The question object is destroyed with the frame, so the lookup has to wait for one step.
    engine().Step();
    EXPECT_EQ(GameObject::Find("HiddenMenu/ConfirmClearData"), nullptr);
    // Confirming without having asked deletes nothing.
    Platform::PlayerPrefs::SetInt("keep_me", 7);
    window->ConfirmClearData();
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("keep_me"));
}

// Frame rate is 1 divided by the frame time, with 0 for a zero or negative time. The time scale is
// half the whole part of the value: 3.9 counts as 3 and gives 1.5, not 1.95.
TEST(TestHelperMathTest, FrameRateAndTimeScale) {
    EXPECT_EQ(TestHelper::FrameRate(0), 0);
    EXPECT_EQ(TestHelper::FrameRate(-1), 0);
    EXPECT_EQ(TestHelper::FrameRate(0.02f), 50);
    EXPECT_EQ(TestHelper::TimeScaleFor(3), 1.5f);
    EXPECT_EQ(TestHelper::TimeScaleFor(3.9f), 1.5f);
    EXPECT_EQ(TestHelper::TimeScaleFor(6), 3.0f);
}

TEST_F(HiddenMenuTest, TheTestHelperCountsErrorsAndKeepsTheLastHundred) {
    TestHelper::SetEnabled(true);
    TestHelper* helper = TestHelper::Instance();
    ASSERT_NE(helper, nullptr);
    Platform::Debug::LogException("first failure\nat one\n\nat two");
    engine().Step();
    EXPECT_EQ(helper->errorsCount, 1);
    // The first line gets "-- ", each later line " > ", and the blank line is dropped.
    EXPECT_EQ(helper->errors().back(), "-- first failure\n > at one\n > at two");
    for (int i = 0; i < 150; ++i) Platform::Debug::LogError("error " + std::to_string(i));
    Platform::Debug::LogWarning("not an error");
    engine().Step();
    // The counter keeps the full total, 1 exception and 150 errors, while the list is cut to its
    // limit by dropping the oldest. The warning, though logged last, is neither counted nor
    // listed.
    EXPECT_EQ(helper->errorsCount, 151);
    ASSERT_EQ(helper->errors().size(), TestHelper::kMaxErrors);
    EXPECT_EQ(helper->errors().back(), "-- error 149");
    int firstChanges = 0;
    // The event is static and this listener refers to a local, so it is cleared further down
    // before the test ends.
    TestHelper::OnFirstTimeScaleChange().Add([&] { ++firstChanges; });
    helper->SetTimeScale(3);
    EXPECT_EQ(Platform::Time::timeScale(), 1.5f);
    helper->SetTimeScale(6);
    EXPECT_EQ(Platform::Time::timeScale(), 3.0f);
    // The scale was changed twice, but the event is raised for the first change only.
    EXPECT_EQ(firstChanges, 1);
    TestHelper::OnFirstTimeScaleChange().Clear();
    // It survives scene changes until switched off.
    SceneManager::LoadScene("Start");
    Frames(2);
    EXPECT_EQ(TestHelper::Instance(), helper);
    TestHelper::SetEnabled(false);
    Frames(1);
    EXPECT_EQ(TestHelper::Instance(), nullptr);
}

TEST(DeviceInformationTest, ReadsProcessorsMemoryAndSystem) {
    const std::string cpuinfo =
        "processor\t: 0\ncpu MHz\t\t: 2596.124\n\nprocessor\t: 1\ncpu MHz\t\t: 2000.0\n";
    EXPECT_EQ(DeviceInformation::CountProcessors(cpuinfo), 2);
    // 2596.124 MHz times 1,000,000 gives 2596124000, which is above the largest signed 32-bit
    // value. The second processor's 2000 MHz does not affect the result.
    EXPECT_EQ(DeviceInformation::ProcessorFrequencyHz(cpuinfo), 2596124000);
    // 16384000 kB divided by 1024 is 16000 MB.
    EXPECT_EQ(DeviceInformation::MemoryTotalMB("MemTotal:       16384000 kB\n"), 16000);
    EXPECT_EQ(DeviceInformation::PrettyName("NAME=x\nPRETTY_NAME=\"Debian 12\"\n"), "Debian 12");
    // Text without the expected field gives 0 instead of an error.
    EXPECT_EQ(DeviceInformation::ProcessorFrequencyHz("garbage"), 0);
}

}  // namespace
