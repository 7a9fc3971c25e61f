// BannerLifecycleTest.cpp: when the banner is on screen: the scene rules, explicit requests
// that last until the next transition, the fade, higher-ordered views and full-screen ads that
// cover it, and a replaced lifecycle taking over its predecessor's state.
#include "framework/ads/BannerListener.h"
#include "framework/ads/BaseBannerLifecycle.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/ads/AdsInterop.h"
#include "framework/core/OrderedViewsManager.h"
#include "framework/core/ServiceFade.h"
#include "support/AdsFixture.h"

namespace {

using namespace Kelda::ADS;

// A lifecycle without a banner in the scenes listed.
class ListedLifecycle : public SmallBannerAdLifecycle {
public:
    std::set<std::string> hiddenIn;
    bool IsVisibleOnScene(const std::string& s) const override { return !hiddenIn.count(s); }
};

class BannerLifecycleTest : public TestSupport::AdsFixture {
protected:
    // The manager with its banner loaded, the scene rules applied.
    BaseBannerLifecycle& Banner() {
        Ready();
        BaseBannerLifecycle* l = AdsManager::bannerLifecycle();
        l->RestoreImpression();
        Seconds(0.1f);
        return *l;
    }
    static bool OnScreen() {
        return AdsManager::bannerView() && AdsManager::bannerView()->IsActive();
    }
    // The fade panel without its template: the receivers are told at once by thresholds.
    static void Darken() { Kelda::ServiceFade::FadeScreen(1, 0, {}); }
    static void Lighten() { Kelda::ServiceFade::FadeScreen(0, 0, {}); }
    static void Fade() {
        Darken();
        Lighten();
    }
};

TEST_F(BannerLifecycleTest, HideLastsUntilTheNextTransition) {
    BaseBannerLifecycle& banner = Banner();
    ASSERT_TRUE(OnScreen());
    AdsManager::HideSmallBanner();
    EXPECT_FALSE(OnScreen());
    banner.RestoreImpression();  // the rules do not bring it back within the scene
    EXPECT_FALSE(OnScreen());
    Fade();
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(AdsManager::GetBannerVisible());
}

TEST_F(BannerLifecycleTest, ShowWhileFadedOnlyRecordsAndTheFadeEndClearsIt) {
    BaseBannerLifecycle& banner = Banner();
    Darken();
    EXPECT_FALSE(OnScreen());
    AdsManager::ShowSmallBanner();
    EXPECT_EQ(banner.visibleByAPI, 1);
    EXPECT_FALSE(OnScreen());
    Lighten();
    EXPECT_TRUE(OnScreen());  // by the scene's rule, the forced show having ended with the fade
    Darken();
    EXPECT_EQ(banner.visibleByAPI, 0);
}

TEST_F(BannerLifecycleTest, HigherViewsAndFullScreenAdsCoverTheBanner) {
    Banner();
    struct Panel : Kelda::IOrderedView {
        void OnVisibilityChanged(bool) override {}
    } panel;
    Kelda::OrderedViewsManager::AddView(&panel, -100);
    EXPECT_FALSE(OnScreen());
    Kelda::OrderedViewsManager::RemoveView(&panel);
    EXPECT_TRUE(OnScreen());
    AdsManager::ShowInterstitial();
    EXPECT_FALSE(OnScreen());
    Seconds(settings.interstitial_countdown + 0.1f);
    ShownAd()->Close();
    Seconds(0.1f);
    EXPECT_TRUE(OnScreen());
}

TEST_F(BannerLifecycleTest, SceneRulesKeepItOffInInitSceneAndListedScenes) {
    auto lifecycle = std::make_unique<ListedLifecycle>();
    lifecycle->hiddenIn = {"Quiet"};
    AdsManager::InstallBannerLifecycle(std::move(lifecycle));
    Ready();
    for (const char* scene : {"InitScene", "Quiet"}) {
        SCOPED_TRACE(scene);
        Platform::SceneManager::SetActiveScene(Platform::SceneManager::CreateScene(scene));
        AdsManager::RefreshSmallBannerForCurrentScene();
        Seconds(0.1f);
        EXPECT_FALSE(OnScreen());
    }
    Platform::SceneManager::SetActiveScene(Platform::SceneManager::CreateScene("Main_Grid"));
    AdsManager::RefreshSmallBannerForCurrentScene();
    Seconds(0.1f);
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(log().ContainsSubstring("Banner not visible: Scene Quiet in lifecycle black list"));
}

TEST_F(BannerLifecycleTest, ReplacementTakesOverTheStateAndTheFade) {
    BaseBannerLifecycle& old = Banner();
    AdsManager::SetBannerPosition(AdPosition::TopLeft);
    AdsManager::HideSmallBanner();
    const BaseBannerLifecycle* oldPtr = &old;
    AdsManager::InstallBannerLifecycle(std::make_unique<SmallBannerAdLifecycle>());
    BaseBannerLifecycle* now = AdsManager::bannerLifecycle();
    EXPECT_NE(now, oldPtr);
    EXPECT_EQ(now->visibleByAPI, 2);
    EXPECT_EQ(now->positionByAPI, AdPosition::TopLeft);
    // The fade now reaches the new lifecycle (and not the old one, which is gone): its forced
    // hide ends there and the banner is back.
    Fade();
    EXPECT_EQ(now->visibleByAPI, 0);
    EXPECT_TRUE(OnScreen());
}

// Real transitions through the scene loader, with the fade panel built from its template.
class BannerTransitionTest : public TestSupport::AdsSceneFlowFixture {
protected:
    static bool OnScreen() {
        return AdsManager::bannerView() && AdsManager::bannerView()->IsActive();
    }
};

TEST_F(BannerTransitionTest, TheFadeOfATransitionTakesTheBannerOffUntilTheNewSceneIsVisible) {
    Ready();
    AdsManager::bannerLifecycle()->RestoreImpression();
    Seconds(0.1f);
    AdsManager::SetBannerPosition(AdPosition::TopLeft);
    ASSERT_TRUE(OnScreen());
    ASSERT_TRUE(Kelda::SceneManagement::SceneLoaderBase::SwitchToScene("Main_Grid", 0.2f));
    engine().RunFrames(3);  // the fade has begun
    EXPECT_FALSE(OnScreen());
    EXPECT_TRUE(Kelda::ServiceFade::IsShown());
    ASSERT_TRUE(RunToVisible());
    ASSERT_EQ(Platform::SceneManager::GetActiveScene().name(), "Main_Grid");
    EXPECT_TRUE(OnScreen());
    // The position asked for in the scene left ended with it.
    EXPECT_EQ(AdsManager::bannerLifecycle()->positionByAPI, AdPosition::Undefined);
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter);
}

}  // namespace

namespace {

// Records what the banner listener is told.
class RecordingListener : public Kelda::ADS::BannerListener {
public:
    Platform::Vector2 size{-1, -1}, anchor{-1, -1};
    int calls = 0;

protected:
    void BannerUpdated(Platform::Vector2 s, Platform::Vector2 a) override {
        size = s;
        anchor = a;
        ++calls;
    }
};

TEST_F(BannerLifecycleTest, ListenersFollowTheBannerUntilDisabled) {
    Banner();
    AdsManager::SetBannerPosition(AdPosition::TopRight);
    auto* go = Platform::GameObject::Create("follower");
    auto* listener = go->AddComponent<RecordingListener>();
    EXPECT_EQ(listener->anchor, Platform::Vector2(1, 1));
    EXPECT_GT(listener->size.y, 0);
    AdsManager::HideSmallBanner();
    EXPECT_EQ(listener->size, Platform::Vector2(0, 0));
    EXPECT_EQ(listener->anchor, Platform::Vector2(0.5f, 0));
    go->SetActive(false);
    const int calls = listener->calls;
    AdsManager::ShowSmallBanner();
    EXPECT_EQ(listener->calls, calls);
}

}  // namespace
