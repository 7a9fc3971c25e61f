// RemoteConfigLoadableTest.cpp: scene changes wait for the remote values' first fetch: the
// start-up's first transition shows its target only once a slow fetch has finished; a fetch that
// hangs is given up by the loader's time limit in each transition while it runs and never again
// once it has finished; a failing source (a missing file) ends the wait at once with its
// warning, and the service that has no address never holds a transition up.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/ILoadable.h"
#include "framework/engagement/ConfigService.h"
#include "framework/engagement/InvalidService.h"
#include "framework/engagement/RemoteConfig.h"
#include "framework/engagement/RemoteConfigLoadable.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "platform/core/Scene.h"
#include "support/FrameworkFixture.h"
#include "support/PanelTemplates.h"
#include "support/TestHttpsServer.h"

using namespace Kelda;
using namespace Kelda::SceneManagement;
using Platform::LogType;
using Platform::SceneManager;

namespace {

constexpr const char* kResourceLine =
    "Kelda SceneLoader ► Load resources for scene: Remote Config update";
constexpr const char* kGivenUp =
    "Kelda SceneLoader ► Loadable Remote Config update did not finish within 2 s; the transition "
    "goes on without it";

// A fetch the test finishes when it likes (or never); it knows no key, like the service of a
// build without an address.
class HeldFetch : public InvalidService {
public:
    std::string identifier() const override { return "Remote Config update"; }
    bool isDone() const override { return done; }
    bool done = false;
};

class RemoteConfigLoadableTest : public TestSupport::FrameworkFixture {
protected:
    RemoteConfigLoadableTest() {
        TestSupport::ResetSceneFlow();
        TestSupport::RegisterPanelTemplates();
        NextFrameCall::EnsureAgent();
        for (const char* name : {"InitScene", "Main_Grid", "Levels"})
            SceneManager::RegisterScene(
                name, [name](Platform::Scene s) { Platform::GameObject::CreateInScene(name, s); });
        KeldaDebugExtensions::SetEnabled(KeldaDebug::SceneLoader, true);
        SceneLoaderBase::set_loadable_timeout(2.0f);
    }
    ~RemoteConfigLoadableTest() override {
        TestSupport::ResetSceneFlow();
        RemoteConfig::ResetForTests();
    }

    // As the game lists it: later transitions find the fetch through the offers.
    static void ListTheOffer() {
        SceneLoaderBase::RegisterOfferType("RemoteConfigLoadable",
                                           [] { return RemoteConfigLoadable::Shared(); });
    }
    HeldFetch& UseHeldFetch() {
        auto service = std::make_unique<HeldFetch>();
        HeldFetch& held = *service;
        RemoteConfig::SetService(std::move(service));
        return held;
    }
    // The game's start-up: the fetch handed over before the loader starts, then the switch from
    // "InitScene" to the first scene.
    void StartUp() {
        RemoteConfig::UpdateWhileSceneLoading();
        SceneLoaderBase::Startup();
        SceneManager::LoadScene("InitScene");
        engine().Step();
        ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
    }
    // Frames until the loader is idle and the screen visible; `each` runs before every frame.
    bool RunToVisible(const std::function<void(int frame)>& each = {}) {
        for (int i = 0; i < 3000; ++i) {
            if (each) each(i);
            engine().Step();
            if (!SceneLoaderBase::IsLoadingLevel() && !ServiceFade::IsShown() &&
                !ServiceFade::IsFading())
                return true;
        }
        return false;
    }
    bool Switch(const char* target) {
        log_.Clear();
        return SceneLoaderBase::SwitchToScene(target, 0.25f) != nullptr && RunToVisible();
    }
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : log_.Lines()) n += line.text == text;
        return n;
    }
};

TEST_F(RemoteConfigLoadableTest, TheFirstSceneOpensOnlyOnceASlowFetchHasFinished) {
    HeldFetch& fetch = UseHeldFetch();
    StartUp();
    bool shownEarly = false;
    ASSERT_TRUE(RunToVisible([&](int frame) {
        if (frame == 60) fetch.done = true;  // a second after the start, screen dark
        shownEarly |= !fetch.done && SceneLoaderBase::GetCurrentSceneName() == "Main_Grid";
    }));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_FALSE(shownEarly);
    EXPECT_FALSE(log_.ContainsSubstring("did not finish within"));
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());

    // Done for the rest of the run: the next transition does not wait for it.
    ASSERT_TRUE(Switch("Levels"));
    EXPECT_EQ(Count(kResourceLine), 0u);
}

TEST_F(RemoteConfigLoadableTest, AHungFetchIsGivenUpInEachTransitionWhileItRunsAndNeverAfter) {
    ListTheOffer();
    HeldFetch& fetch = UseHeldFetch();
    StartUp();
    ASSERT_TRUE(RunToVisible());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_EQ(Count(kGivenUp), 1u);
    // The loader's giving up does not end the fetch.
    EXPECT_FALSE(RemoteConfig::IsUpdated());

    ASSERT_TRUE(Switch("Levels"));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Levels");
    EXPECT_EQ(Count(kResourceLine), 1u);
    EXPECT_EQ(Count(kGivenUp), 1u);

    fetch.done = true;
    ASSERT_TRUE(Switch("Main_Grid"));
    EXPECT_EQ(Count(kResourceLine), 0u);
    EXPECT_EQ(Count(kGivenUp), 0u);
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());
}

TEST_F(RemoteConfigLoadableTest, AFailingSourceEndsTheWaitWithTheDefaultsInUse) {
    ConfigService::Options options;
    options.address =
        (std::filesystem::temp_directory_path() / "ww-no-such-remote-file.json").string();
    RemoteConfig::SetService(std::make_unique<ConfigService>(std::move(options)));
    StartUp();
    bool shownEarly = false;
    ASSERT_TRUE(RunToVisible([&](int frame) {
        // The worker has given up on the file by a few frames into the dark phase, however
        // slowly its thread got going: its completion is then queued for the next frame.
        if (frame == 5)
            ASSERT_TRUE(TestSupport::WaitFor(
                [] { return RemoteConfig::IsUpdated() || NextFrameCall::QueuedCount() > 0; }));
        shownEarly |=
            !RemoteConfig::IsUpdated() && SceneLoaderBase::GetCurrentSceneName() == "Main_Grid";
    }));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Main_Grid");
    EXPECT_FALSE(shownEarly);
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_TRUE(log_.ContainsSubstring("Remote config: fetching "));
    EXPECT_EQ(Count(kGivenUp), 0u);
    EXPECT_EQ(RemoteConfig::GetInt("anything", 7), 7);
}

TEST_F(RemoteConfigLoadableTest, WithoutAnAddressNothingWaits) {
    ListTheOffer();
    RemoteConfig::UpdateWhileSceneLoading();
    EXPECT_FALSE(RemoteConfigLoadable::Shared()->IsValid());
    SceneLoaderBase::Startup();
    EXPECT_TRUE(SceneLoaderBase::loadables().empty());
    EXPECT_EQ(SceneLoaderBase::FindOffer<RemoteConfigLoadable>(), nullptr);
}

}  // namespace
