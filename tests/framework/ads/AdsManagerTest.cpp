// AdsManagerTest.cpp: the ads manager over the house-ads service: every full-screen path
// (watched, closed early, no fill, show failure, refused while another ad runs), the consent
// step, creation in real time, the stored network and mute forwarding.
#include "framework/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ads/AdsInterop.h"
#include "framework/core/AdsTestSection.h"
#include "framework/core/CanvasBuilder.h"
#include "framework/core/FrameworkTexts.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/OrderedViewsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/AdsFixture.h"

namespace {

using namespace Kelda::ADS;
using Kelda::Action;

// Counts what a rewarded request was answered with, and the coins it would pay.
struct Request {
    int success = 0, fail = 0;
    // The action captures this, so a Request has to outlive the ad it was handed to.
    Action onSuccess() {
        return Action([this] { ++success; });
    }
    Action onFail() {
        return Action([this] { ++fail; });
    }
};

class AdsManagerTest : public TestSupport::AdsFixture {
protected:
    // Records the manager's events in order.
    void Record() {
        AdsManager::OnRewardedShown() += Action([this] { events.push_back("RewardedShown"); });
        AdsManager::OnRewardedComplete() += Action([this] { events.push_back("Complete"); });
        AdsManager::OnRewardedClosed() += Action([this] { events.push_back("RewardedClosed"); });
        AdsManager::OnInterstitialShown() += Action([this] { events.push_back("InterShown"); });
        AdsManager::OnInterstitialClosed() += Action([this] { events.push_back("InterClosed"); });
    }
    std::vector<std::string> events;
};

// The reward is paid when the countdown ends, not when the ad closes: success is already 1 before
// Close and stays 1 after it.
TEST_F(AdsManagerTest, RewardedWatchedToTheEndPaysOnceThenCloses) {
    Ready();
    Record();
    Request r;
    ASSERT_TRUE(AdsManager::ShowRewardedAd(r.onSuccess(), r.onFail()));
    EXPECT_TRUE(Kelda::FullScreenAdVisibility::IsVisible());
    // The extra 0.1 s carries the clock past the end of the countdown.
    Seconds(settings.rewarded_countdown + 0.1f);
    EXPECT_EQ(r.success, 1);
    ASSERT_NE(ShownAd(), nullptr);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_EQ(r.success, 1);
    EXPECT_EQ(r.fail, 0);
    // Comparing the whole list checks the order and also that no event came twice.
    EXPECT_EQ(events, (std::vector<std::string>{"RewardedShown", "Complete", "RewardedClosed"}));
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_FALSE(AdsManager::IsRewardedRequestPending());
    // The details of the last ad remain readable after it has closed.
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "HouseAds(wordwheel_card)");
}

// Whatever goes wrong, the request must be answered with one fail and no success, and the closed
// event must come last, so a caller waiting for either is released.
TEST_F(AdsManagerTest, RewardedPathsThatEarnNothingFailOnce) {
    struct Case {
        const char* name;
        bool noFill, showFailure, earlyClose, playerCloses;
        // The expected return value of ShowRewardedAd. Only the missing fill is refused on the
        // spot; the other cases are accepted first and fail afterwards.
        bool accepted;
    };
    const Case cases[] = {
        {"no fill", true, false, false, false, false},
        {"show failure", false, true, false, false, true},
        {"closed at once", false, false, true, false, true},
        {"player closes before the reward", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case from a fresh manager, with the fault switches set before Ready brings
        // the service up.
        AdsManager::ResetForTests();
        settings.fault_no_fill = c.noFill;
        settings.fault_show_failure = c.showFailure;
        settings.fault_early_close = c.earlyClose;
        Ready();
        Record();
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // events, letting an old RewardedClosed satisfy the last check.
        events.clear();
        Request r;
        EXPECT_EQ(AdsManager::ShowRewardedAd(r.onSuccess(), r.onFail()), c.accepted);
        if (c.playerCloses) {
            // The close button of a rewarded ad follows the interstitial countdown. It has to be
            // shorter than the rewarded one here, or the reward would be earned before the player
            // closes.
            Seconds(settings.interstitial_countdown + 0.1f);  // the close button is up
            ASSERT_NE(ShownAd(), nullptr);
            ShownAd()->Close();
        }
        // Runs past the moment the reward would have been due, so a late payment would show up as
        // a success.
        Seconds(settings.rewarded_countdown + 0.5f);
        EXPECT_EQ(r.success, 0);
        EXPECT_EQ(r.fail, 1);
        EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
        EXPECT_FALSE(AdsManager::IsRewardedRequestPending());
        EXPECT_EQ(ShownAd(), nullptr);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "RewardedClosed");
    }
}

TEST_F(AdsManagerTest, CloseButtonWaitsForItsCountdown) {
    Ready();
    AdsManager::ShowInterstitial();
    // Has to stay below the interstitial countdown, or the button would already be up.
    Seconds(0.5f);
    ASSERT_NE(ShownAd(), nullptr);
    EXPECT_FALSE(ShownAd()->CanClose());
    ShownAd()->Close();  // too early: the button is not up yet
    Seconds(0.1f);
    EXPECT_NE(ShownAd(), nullptr);
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
}

// A request made while a rewarded ad is showing is refused with its own fail callback, and it
// neither disturbs the first request nor shares its reward.
TEST_F(AdsManagerTest, SecondRewardedRequestFailsAtOnceAndOneAdPaysOnce) {
    Ready();
    Request first, second;
    ASSERT_TRUE(AdsManager::ShowRewardedAd(first.onSuccess(), first.onFail()));
    EXPECT_FALSE(AdsManager::ShowRewardedAd(second.onSuccess(), second.onFail()));
    Seconds(0.1f);
    EXPECT_EQ(second.fail, 1);
    // Together with the 0.1 s already run this passes the end of the countdown.
    Seconds(settings.rewarded_countdown);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(second.success, 0);
    EXPECT_EQ(second.fail, 1);
}

// The refused request must not leave its callbacks behind, where the next rewarded ad could pay
// them.
TEST_F(AdsManagerTest, RewardedDuringAnInterstitialFailsAndNeverPaysLater) {
    Ready();
    AdsManager::ShowInterstitial();
    Request r;
    EXPECT_FALSE(AdsManager::ShowRewardedAd(r.onSuccess(), r.onFail()));
    Seconds(0.1f);
    EXPECT_EQ(r.fail, 1);
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());  // the interstitial still shows
    Seconds(settings.interstitial_countdown);
    ShownAd()->Close();
    // Gives the service time to load before the next ad is requested.
    Seconds(settings.load_latency + 0.1f);
    // A later rewarded ad watched to the end pays its own request only.
    Request later;
    ASSERT_TRUE(AdsManager::ShowRewardedAd(later.onSuccess(), later.onFail()));
    Seconds(settings.rewarded_countdown + 0.1f);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_EQ(later.success, 1);
    // Checked after another ad has paid out, so callbacks kept from the refused request would be
    // noticed here.
    EXPECT_EQ(r.success, 0);
    EXPECT_EQ(r.fail, 1);
}

// With the service installed but no manager created, a show logs an error and still reports a
// close, so a game that continues on InterstitialClosed does not hang.
TEST_F(AdsManagerTest, InterstitialBeforeTheManagerStillCloses) {
    Install();
    Record();
    std::vector<bool> visibility;
    AdsInterop::fullscreenAdVisibilityChanged() +=
        Kelda::Delegate<void(bool)>([&](bool v) { visibility.push_back(v); });
    AdsManager::ShowInterstitial();
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               Kelda::KeldaDebugExtensions::Tag(Kelda::KeldaDebug::ADS) +
                                   "Show Interstitial failed: Ads Manager bridge not created"));
    // Nothing is raised inside the call itself; the close arrives with the next frame, after the
    // caller has returned.
    EXPECT_TRUE(events.empty());
    engine().Step();
    EXPECT_EQ(events, (std::vector<std::string>{"InterClosed"}));
    // Visibility is reported once, as false, with no true before it, because no ad appeared.
    EXPECT_EQ(visibility, (std::vector<bool>{false}));
}

TEST_F(AdsManagerTest, InterstitialHidesOrderedViewsUntilClosed) {
    Ready();
    Record();
    struct View : Kelda::IOrderedView {
        bool visible = false;
        void OnVisibilityChanged(bool v) override { visible = v; }
    } panel;
    Kelda::OrderedViewsManager::AddView(&panel, 5);
    // Makes sure the view was visible to begin with, so the false below can only come from the ad.
    ASSERT_TRUE(panel.visible);
    AdsManager::ShowInterstitial();
    // Checked without advancing time: the view is hidden within the show call.
    EXPECT_FALSE(panel.visible);
    Seconds(settings.interstitial_countdown + 0.1f);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(events, (std::vector<std::string>{"InterShown", "InterClosed"}));
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Interstitial), "HouseAds(wordwheel_card)");
    // The manager was given the address of a local, so the view is taken out before it goes out of
    // scope.
    Kelda::OrderedViewsManager::RemoveView(&panel);
}

// The interval also applies before the first interstitial. One second after creation none is
// ready; at 1 + 9.5 = 10.5 s the 10 s have passed.
TEST_F(AdsManagerTest, InterstitialIntervalHoldsTheNextOne) {
    settings.interstitial_interval = 10;
    Install();
    AdsManager::CreateManager();
    Seconds(1);
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial));
    Seconds(9.5f);
    EXPECT_TRUE(AdsManager::IsAdReady(AdType::Interstitial));
}

// The diagnostics menu's ads section is there once the manager exists and tests the real
// service: opening it lifts the interstitial interval, a shown ad is listed with its network,
// and closing it puts the interval back.
TEST_F(AdsManagerTest, TheDiagnosticsAdsSectionDrivesTheRealManager) {
    using namespace Kelda;
    // The extension list is static, so it is emptied first and the two entries counted below are
    // the manager's own.
    HiddenMenuExtensions::ResetForTests();
    settings.interstitial_interval = 30;
    Install();
    EXPECT_TRUE(HiddenMenuExtensions::Sorted().empty());
    AdsManager::CreateManager();
    Seconds(settings.load_latency + 0.1f);
    const std::vector<Extension> ext = HiddenMenuExtensions::Sorted();
    ASSERT_EQ(ext.size(), 2u);
    auto* svc = dynamic_cast<HouseAdsService*>(AdsManager::service());
    ASSERT_NE(svc, nullptr);

    // The names used here form the path that the Find calls below look up, so they have to match
    // it.
    Platform::GameObject* root =
        CanvasBuilder::Canvas("HiddenMenu", 1, Platform::SceneManager::CreateScene("Menu"));
    Platform::GameObject* view = CanvasBuilder::Stretched("RectView", root, {0, 0}, {1, 1});
    Platform::GameObject* content = CanvasBuilder::Element("Content", view, {0, 0, 1080, 1920});
    // Building the first entry's block counts as opening the section, which drops the interval
    // from 30 to 0.
    ext[0].block(content, 0);
    EXPECT_FLOAT_EQ(svc->InterstitialInterval(), 0.0f);
    // Only the load latency is waited for, so the ad being ready shows that the 30 s no longer
    // hold it back.
    Seconds(settings.load_latency + 0.1f);
    ASSERT_TRUE(AdsManager::IsAdReady(AdType::Interstitial));
    // Looks the text up again on each call, so it returns what the section shows at that moment.
    auto block = [] {
        return Platform::GameObject::Find("HiddenMenu/RectView/Content/AdsInterstitial")
            ->GetComponent<Platform::Text>()
            ->text();
    };
    Platform::GameObject::Find("HiddenMenu/RectView/Content/Interstitial")
        ->GetComponent<Platform::Button>()
        ->onClick()
        .Invoke();
    Seconds(0.1f);
    // Only the first line holds the status. Without a line break find returns npos, and substr
    // then takes the whole text.
    EXPECT_EQ(block().substr(0, block().find('\n')), "Visible (HouseAds, wordwheel_card)");
    ASSERT_NE(ShownAd(), nullptr);
    Seconds(settings.interstitial_countdown + 0.1f);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_EQ(block().substr(0, block().find('\n')), "Completed");

    // The second entry carries the closing hook, which restores the interval.
    ext[1].closed();
    EXPECT_FLOAT_EQ(svc->InterstitialInterval(), 30.0f);
    HiddenMenuExtensions::ResetForTests();
}

// The ad's own texts come from the player's language: the countdown with its number, the
// earned reward, the close button and the label.
TEST_F(AdsManagerTest, TheAdsTextsSpeakThePlayersLanguage) {
    using Kelda::FrameworkTexts;
    // Set before the ad is built, so its texts are created in this language.
    FrameworkTexts::SetLanguageQuery([] { return FrameworkTexts::kRussian; });
    Ready();
    // Both callbacks may be null; the ad still runs through to its reward.
    ASSERT_TRUE(AdsManager::ShowRewardedAd(nullptr, nullptr));
    Seconds(0.1f);
    // A missing object yields "(none)", so the comparison fails with a readable value instead of a
    // null access.
    auto text = [](const char* path) {
        Platform::GameObject* go =
            Platform::GameObject::Find(std::string("ServiceContainer/HouseFullScreenAd/") + path);
        return go ? go->GetComponentInChildren<Platform::Text>()->text() : std::string("(none)");
    };
    // The remaining time is shown rounded up: with a countdown of 5 s, 4.9 s are left after the
    // 0.1 s above and the text still says 5.
    EXPECT_EQ(text("countdown"),
              "Награда через " + std::to_string(static_cast<int>(settings.rewarded_countdown)));
    EXPECT_EQ(text("card/ad_label"), "РЕКЛАМА");
    Seconds(settings.rewarded_countdown + 0.1f);
    EXPECT_EQ(text("countdown"), "Награда получена!");
    EXPECT_EQ(text("close"), "ЗАКРЫТЬ");
    ShownAd()->Close();
    Seconds(0.1f);
    // The language query is static and would carry over into later tests.
    FrameworkTexts::ResetForTests();
}

// Creation waits for the answer rather than the clock, and the answer is stored so that it can be
// changed later.
TEST_F(AdsManagerTest, ConsentIsAskedStoredAndCreatesTheManager) {
    settings.consent_required = true;
    Install();
    AdsManager::Startup();
    ASSERT_NE(ConsentDialog(), nullptr);
    ASSERT_NE(AdsManager::consentWaiter(), nullptr);
    EXPECT_TRUE(AdsManager::consentWaiter()->keepWaiting());
    // Longer than the 5 s after which the manager is created when no answer is awaited.
    Seconds(6);  // no manager while the dialog waits, whatever the time
    EXPECT_EQ(AdsManager::current(), nullptr);
    ConsentDialog()->Accept();
    EXPECT_TRUE(AdsManager::consentWaiter()->isDone());
    // No frame has run since Accept, so the manager is created within that call.
    EXPECT_NE(AdsManager::current(), nullptr);
    EXPECT_EQ(AdsManager::consentStatus(), ConsentStatus::Accepted);
    // The dialog is checked only after a frame, while the consent results above hold at once.
    engine().Step();
    EXPECT_EQ(ConsentDialog(), nullptr);

    // Withdrawn from the settings: the dialog opens again and the new answer is kept.
    ConsentStatus answered = ConsentStatus::Undefined;
    AdsManager::ReopenConsent([&](ConsentStatus s) { answered = s; });
    ASSERT_NE(ConsentDialog(), nullptr);
    ConsentDialog()->Decline();
    EXPECT_EQ(answered, ConsentStatus::Denied);
    // A refusal is stored as 2; the next test starts from a stored 1, which also counts as
    // answered.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(HouseAdsService::kConsentKey), 2);
}

TEST_F(AdsManagerTest, AnsweredConsentIsNotAskedAgainAndCreationCountsRealTime) {
    settings.consent_required = true;
    // Stored before Startup runs, since that is where it is decided whether to open the dialog.
    Platform::PlayerPrefs::SetInt(HouseAdsService::kConsentKey, 1);
    Install();
    AdsManager::Startup();
    EXPECT_EQ(ConsentDialog(), nullptr);
    // A paused game: game time stands still, the manager still comes after 5 s.
    Platform::Time::set_timeScale(0);
    // The two waits bracket the delay: nothing at 4.9 s, a manager by 5.1 s.
    Seconds(4.9f);
    EXPECT_EQ(AdsManager::current(), nullptr);
    Seconds(0.2f);
    EXPECT_NE(AdsManager::current(), nullptr);
    // The time scale is global, so it is put back for the tests that follow.
    Platform::Time::set_timeScale(1);
}

// The setting is made on AdsInterop, not on the service, so this covers the forwarding between
// them in both directions.
TEST_F(AdsManagerTest, MuteIsForwardedToTheService) {
    HouseAdsService* service = Ready();
    AdsInterop::set_muteSounds(true);
    EXPECT_TRUE(service->MutedAdSounds());
    EXPECT_TRUE(log().ContainsSubstring("Call Mute Sounds Changed to True"));
    AdsInterop::set_muteSounds(false);
    EXPECT_FALSE(service->MutedAdSounds());
}

TEST_F(AdsManagerTest, EnabledTypesFollowTheServiceAndThePlatform) {
    Ready();
    EXPECT_TRUE(AdsManager::IsAdsEnabled());
    EXPECT_TRUE(AdsManager::IsAdsEnabled(AdTypeFlags::Rewarded | AdTypeFlags::Interstitial));
    // The house-ads service offers no native ads, so the type is off although ads as a whole are
    // on.
    EXPECT_FALSE(AdsManager::IsAdsEnabled(AdTypeFlags::Native));
    // Narrows the allowed types at run time. The banner falls under Small and continues, while
    // rewarded ads stop being processed.
    AdsInterop::set_enabledAdsFlags(AdTypeFlags::Small);
    EXPECT_FALSE(AdsManager::IsAdsProcessing(AdType::Rewarded));
    EXPECT_TRUE(AdsManager::IsAdsProcessing(AdType::Banner));
    // The manager already exists, so the answer below shows that the platform is checked on each
    // query and not just at creation.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Desktop);
    EXPECT_FALSE(AdsManager::IsAdsEnabled());
}

TEST_F(AdsManagerTest, DesktopGetsNoManagerAndEveryShowStillCloses) {
    // Has to come before CreateManager, which refuses to build a manager on this platform.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Desktop);
    Install();
    AdsManager::CreateManager();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_TRUE(log().ContainsSubstring("ads are served on phones only"));
    Request r;
    EXPECT_FALSE(AdsManager::ShowRewardedAd(r.onSuccess(), r.onFail()));
    // The fail callback is due by the next frame, so a caller gets its answer even with no manager
    // to serve the request.
    engine().Step();
    EXPECT_EQ(r.fail, 1);
    EXPECT_EQ(r.success, 0);
}

}  // namespace
