// AdsTestSectionTest.cpp: the diagnostics menu's advertising section against a fake ads
// manager: the interval is 0 while the menu is open and restored on closing, the format blocks
// follow the ads' events, the buttons reach the manager, and the listeners are removed.
#include <gtest/gtest.h>

#include "framework/core/AdsTestSection.h"
#include "framework/core/CanvasBuilder.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::GameObject;

namespace {

class FakeAds : public IAdsTestTarget {
public:
    float interstitialInterval() const override { return interval; }
    void set_interstitialInterval(float s) override { interval = s; }
    bool bannerAtTop() const override { return false; }
    bool bannerVisible() const override { return banner; }
    // Interstitial alone has a state, and lastNetwork answers for Rewarded alone, so the
    // Interstitial block starts as "Ready" with no network known.
    std::string state(AdsTestFormat f) const override {
        return f == AdsTestFormat::Interstitial ? "Ready" : "";
    }
    std::string lastNetwork(AdsTestFormat f) const override {
        return f == AdsTestFormat::Rewarded ? network : "";
    }
    void Show(AdsTestFormat f) override { shown.push_back(ToString(f)); }
    void SetBannerVisible(bool v) override { banner = v; }
    void MoveBanner(bool, int) override {}
    int debuggerCount() const override { return 2; }
    void OpenDebugger(int i) override { shown.push_back("debugger " + std::to_string(i)); }
    void ValidateAd() override { shown.push_back("validate"); }
    // Hands out the member by reference, so the section's listeners, the test's Invoke and the
    // final Count all work on one event.
    SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string&)>& OnAdEvent() override {
        return events;
    }

    // Starts at a value other than 0, so both the change to 0 and the return to 45 can be seen.
    float interval = 45;
    bool banner = true;
    std::string network;
    std::vector<std::string> shown;
    SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string&)> events;
};

class AdsTestSectionTest : public TestSupport::FrameworkFixture {
protected:
    // The reset comes before Register, so the extension list holds just what this section adds.
    // The section receives a raw pointer to ads, which is already constructed when this body runs.
    AdsTestSectionTest() {
        HiddenMenuExtensions::ResetForTests();
        AdsTestSection::Register(&ads);
        root = CanvasBuilder::Canvas("HiddenMenu", 1, Platform::SceneManager::CreateScene("Menu"));
        view = CanvasBuilder::Stretched("RectView", root, {0, 0}, {1, 1});
        content = CanvasBuilder::Element("Content", view, {0, 0, 1080, 1920});
    }
    // Runs before the members are destroyed, so the section is unregistered while ads still
    // exists.
    ~AdsTestSectionTest() override {
        AdsTestSection::Unregister();
        HiddenMenuExtensions::ResetForTests();
    }
    // Looks the block up by its full path on every call, so it reads the text as it stands now.
    // The block must already have been built, because the result is dereferenced.
    std::string Block(const char* name) {
        return GameObject::Find(std::string("HiddenMenu/RectView/Content/") + name)
            ->GetComponent<Platform::Text>()
            ->text();
    }
    // Fires the click event itself, with no pointer input or layout involved.
    void Press(const char* name) {
        GameObject::Find(std::string("HiddenMenu/RectView/Content/") + name)
            ->GetComponent<Platform::Button>()
            ->onClick()
            .Invoke();
    }

    FakeAds ads;
    GameObject *root, *view, *content;
};

TEST_F(AdsTestSectionTest, TheSectionFollowsTheAdsAndUndoesItsChangesOnClosing) {
    const std::vector<Extension> ext = HiddenMenuExtensions::Sorted();
    // An ASSERT, because ext[0] and ext[1] are indexed below.
    ASSERT_EQ(ext.size(), 2u);
    // Building the block is what opens the section here: after this one call the interval has gone
    // from 45 to 0.
    const float end = ext[0].block(content, 300);
    EXPECT_GT(end, 300);
    EXPECT_EQ(ads.interval, 0);
    EXPECT_EQ(Block("AdsInterstitial"), "Ready\nLast Interstitial information not found");
    ads.network = "NetA";
    ads.events.Invoke(AdsTestFormat::Rewarded, AdsTestEvent::Shown, "NetA, home");
    EXPECT_EQ(Block("AdsRewarded"), "Visible (NetA, home)\nLast Rewarded: NetA");
    // This event carries no detail, yet the second line still names NetA: the last network
    // outlives the event that showed it.
    ads.events.Invoke(AdsTestFormat::Rewarded, AdsTestEvent::RewardReceived, "");
    EXPECT_EQ(Block("AdsRewarded"), "Reward received\nLast Rewarded: NetA");
    Press("Interstitial");
    // The number in the label is the index passed on: button 1 records "debugger 1".
    Press("Open Debugger 1");
    Press("ValidateAd");
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"Interstitial", "debugger 1", "validate"}));

    // Closing goes through the second extension, while the first one built the block, so the
    // sorted order of the two matters here.
    ext[1].closed();
    EXPECT_EQ(ads.interval, 45);
    EXPECT_EQ(ads.events.Count(), 0u);
}

// EventText is static and needs neither engine nor fake. An empty detail drops the brackets:
// "Visible" here, "Visible (NetA, home)" in the test above.
TEST(AdsTestSectionTextTest, EventTexts) {
    EXPECT_EQ(AdsTestSection::EventText(AdsTestFormat::Banner, AdsTestEvent::LoadFailed, "no fill"),
              "Failed: no fill");
    EXPECT_EQ(AdsTestSection::EventText(AdsTestFormat::Interstitial, AdsTestEvent::Closed, ""),
              "Completed");
    EXPECT_EQ(AdsTestSection::EventText(AdsTestFormat::Banner, AdsTestEvent::Shown, ""), "Visible");
    EXPECT_EQ(AdsTestSection::EventText(AdsTestFormat::Interstitial, AdsTestEvent::ShowFailed, "x"),
              "Show failed: x");
}

}  // namespace
