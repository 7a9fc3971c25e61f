// SceneOffersTest.cpp: the offers between scenes: equal priorities asked in the order they were
// registered, a redirecting offer's rules and its completion (back to the scene put aside, or
// the first scene when nothing was put aside), and the keep-awake offer's sleep policy.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneOfferBase.h"
#include "framework/scenes/SleeplessSceneOffer.h"
#include "framework/scenes/TransitionHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Screen.h"
#include "support/FrameworkFixture.h"
#include "support/PanelTemplates.h"

namespace {

using namespace Kelda::SceneManagement;
using Platform::SceneManager;

// Drives the static scene loader frame by frame and checks how offers get their say between two
// scenes. A scene switch asks the registered offers in turn; one that replies Skipped passes the
// question on, while a redirecting one loads its own scene and leaves the wanted destination
// suspended until OnComplete resumes it. Loader, screen and network state are shared through
// static calls, so the fixture resets the scene flow before and after each test. Tests must step
// the engine until loading ends before they read the current scene.
class SceneOffersTest : public TestSupport::FrameworkFixture {
protected:
    SceneOffersTest() {
        TestSupport::ResetSceneFlow();
        TestSupport::RegisterPanelTemplates();
        // Only these three names can be loaded, and the emptiness test relies on "Nowhere" not
        // being among them. The callback captures a pointer to a string literal, which stays valid
        // after the loop ends.
        for (const char* name : {"InitScene", "Main_Grid", "Offer_Scene"})
            SceneManager::RegisterScene(name, [name](Platform::Scene s) {
                Platform::GameObject::CreateInScene(std::string(name) + "_root", s);
            });
        // A redirecting offer is skipped without a network, so reachability has to be set before
        // any test expects one to show.
        Platform::Application::SetInternetReachability(
            Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::Screen::Reset();
    }
    ~SceneOffersTest() override { TestSupport::ResetSceneFlow(); }

    // Steps at least once before looking, and returns true on the first frame with no load in
    // progress. The frame limit turns a load that never ends into a failed assertion instead of a
    // hang.
    bool RunUntilIdle(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            engine().Step();
            if (!SceneLoaderBase::IsLoadingLevel()) return true;
        }
        return false;
    }
};

// Records that it was asked and replies Skipped, so one check runs through the whole list and
// leaves the asking order in the vector.
class NamedOffer : public ISceneOffer {
public:
    // The vector is borrowed, so it must outlive every check that can reach this offer.
    NamedOffer(std::string name, int32_t p, std::vector<std::string>* asked)
        : name_(std::move(name)), p_(p), asked_(asked) {}
    int32_t priority() const override { return p_; }
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return true; }
    OfferReply TryShow(const std::string&, const std::string&) override {
        asked_->push_back(name_);
        return OfferReply::Skipped;
    }

private:
    std::string name_;
    int32_t p_;
    std::vector<std::string>* asked_;
};

TEST_F(SceneOffersTest, EqualPrioritiesAreAskedInTheOrderTheyWereRegistered) {
    std::vector<std::string> asked;
    SceneLoaderBase::RegisterOfferType(
        "first", [&] { return std::make_shared<NamedOffer>("first", 50, &asked); });
    // Registered between two offers of priority 50 yet expected last, which separates sorting by
    // priority from plain registration order.
    SceneLoaderBase::RegisterOfferType(
        "low", [&] { return std::make_shared<NamedOffer>("low", -300, &asked); });
    SceneLoaderBase::RegisterOfferType(
        "second", [&] { return std::make_shared<NamedOffer>("second", 50, &asked); });
    // Ready-made offers share one order with those built by factories: this 50 comes after "first"
    // and "second", and the 80 added last is asked first.
    SceneLoaderBase::AddOffer(std::make_shared<NamedOffer>("third", 50, &asked));
    SceneLoaderBase::AddOffer(std::make_shared<NamedOffer>("high", 80, &asked));
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("a", "b"), OfferReply::Skipped);
    EXPECT_EQ(asked, (std::vector<std::string>{"high", "first", "second", "third", "low"}));
    // The same order at every check.
    asked.clear();
    SceneLoaderBase::CheckAllOffers("b", "a");
    EXPECT_EQ(asked, (std::vector<std::string>{"high", "first", "second", "third", "low"}));
}

// An offer with its own scene, shown after "Main_Grid", completing when the test says so.
class PromoOffer : public SceneOfferBase {
public:
    int32_t priority() const override { return 50; }
    std::set<std::string> ScenesList() const override { return {"Main_Grid"}; }
    std::string OfferScene() const override { return "Offer_Scene"; }
    int shown = 0;
    // Counts only the calls that get past the checks in TryShow, so an unchanged count proves that
    // a skipped offer never began to show.
    OfferReply OnShow(const std::string& current) override {
        ++shown;
        return SceneOfferBase::OnShow(current);
    }
};

TEST_F(SceneOffersTest, ARedirectingOfferShowsItsSceneThenSendsTheUserOnAndRestsForItsInterval) {
    auto offer = std::make_shared<PromoOffer>();
    ASSERT_FALSE(offer->IsEmpty());
    SceneLoaderBase::AddOffer(offer);
    // The offer lists "Main_Grid" as the scene it follows, so that scene must be current before
    // the switch starts.
    SceneManager::LoadScene("Main_Grid");
    engine().Step();
    ASSERT_NE(SceneLoaderBase::SwitchToScene("InitScene", 0), nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(offer->shown, 1);
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Offer_Scene");
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "InitScene");

    offer->OnComplete();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene");
    // Within its interval it stays quiet; no network, no offer either.
    EXPECT_EQ(offer->TryShow("Main_Grid", "InitScene"), OfferReply::Skipped);
    // Puts the last show one second more than the interval into the past, leaving the missing
    // network as the reason for the next skip. The two scene checks further down depend on this as
    // well.
    offer->last_show_time = Platform::Time::time() - SceneOfferBase::default_interval - 1;
    Platform::Application::SetInternetReachability(Platform::NetworkReachability::NotReachable);
    EXPECT_EQ(offer->TryShow("Main_Grid", "InitScene"), OfferReply::Skipped);
    EXPECT_EQ(offer->shown, 1);
    // Never towards its own scene, never on a same-scene transition.
    Platform::Application::SetInternetReachability(
        Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(offer->TryShow("Main_Grid", "Offer_Scene"), OfferReply::Skipped);
    EXPECT_EQ(offer->TryShow("Main_Grid", "Main_Grid"), OfferReply::Skipped);
    EXPECT_EQ(offer->shown, 1);
}

TEST_F(SceneOffersTest, CompletingWithNothingPutAsideGoesToTheFirstSceneInsteadOfStranding) {
    SceneLoaderBase::SetFallbackFirstScene("Main_Grid");
    auto offer = std::make_shared<PromoOffer>();
    // Loading the offer's scene directly, without a switch, leaves no suspended destination to
    // return to.
    SceneManager::LoadScene("Offer_Scene");
    engine().Step();
    ASSERT_TRUE(SceneLoaderBase::GetSuspendedSceneName().empty());
    offer->OnComplete();
    // Loading has already begun when OnComplete returns, before any further frame is stepped.
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
}

TEST_F(SceneOffersTest, AnOfferWhoseSceneIsNotInTheBuildOrWithNoScenesIsEmpty) {
    class Missing : public PromoOffer {
        std::string OfferScene() const override { return "Nowhere"; }
    };
    class NoScenes : public PromoOffer {
        std::set<std::string> ScenesList() const override { return {}; }
    };
    EXPECT_TRUE(Missing().IsEmpty());
    EXPECT_TRUE(NoScenes().IsEmpty());
    // AddOffer does not keep an empty offer, so the list stays as the fixture left it.
    SceneLoaderBase::AddOffer(std::make_shared<Missing>());
    EXPECT_TRUE(SceneLoaderBase::offers().empty());
}

TEST_F(SceneOffersTest, TheGameSceneKeepsTheScreenAwakeAndOtherScenesLetItSleep) {
    SleeplessSceneOffer offer;
    ASSERT_FALSE(offer.IsEmpty());
    EXPECT_EQ(offer.priority(), 80);
    // The reply is Skipped even though the sleep timeout changes, so this offer acts without
    // holding up the transition or the offers after it.
    EXPECT_EQ(offer.TryShow("InitScene", "Main_Grid"), OfferReply::Skipped);
    EXPECT_EQ(Platform::Screen::sleepTimeout(), Platform::SleepTimeout::NeverSleep);
    // The same scene again changes nothing.
    Platform::Screen::set_sleepTimeout(30);
    offer.TryShow("Main_Grid", "Main_Grid");
    EXPECT_EQ(Platform::Screen::sleepTimeout(), 30);
    offer.TryShow("Main_Grid", "InitScene");
    EXPECT_EQ(Platform::Screen::sleepTimeout(), 60);
    // Without scenes the offer is dropped and the screen may sleep.
    offer.slepless_scenes.clear();
    EXPECT_TRUE(offer.IsEmpty());
    // Starts from NeverSleep because IsValid has a side effect: with no scenes left it returns
    // false and also puts the timeout back to 60.
    Platform::Screen::set_sleepTimeout(Platform::SleepTimeout::NeverSleep);
    EXPECT_FALSE(offer.IsValid());
    EXPECT_EQ(Platform::Screen::sleepTimeout(), 60);
}

}  // namespace
