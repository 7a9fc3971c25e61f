// TimeAndSceneTest.cpp: the frame clock and scene loading (sync, async with held activation,
// additive, unload, unknown names).
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Checks the clock and scene changes by stepping the engine a known number of frames and reading
// the static Time and SceneManager state. Scenes are registered as a name with a builder callback,
// and the engine calls the builder when the load is carried out. The tests run a frame between
// asking for a load or unload and checking its result. Scene names, object lookups and the
// returned operation then show what happened.
class TimeAndSceneTest : public TestSupport::EngineFixture {};

TEST_F(TimeAndSceneTest, ClockValuesPerFrame) {
    engine().RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60, 1e-6);
    Time::set_timeScale(0.5f);
    engine().Step();
    // Half speed halves the scaled delta, 1/60 to 1/120, while the unscaled one stays at 1/60.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
    // A long stall is cut to the maximum delta in scaled time, not in unscaled time.
    Time::set_timeScale(1);
    backend().AdvanceRealtime(2.0, true);
    engine().Step();
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
    EXPECT_GT(Time::unscaledDeltaTime(), 2.0f);
    // 62 frames have run by now, 60 + 1 + 1, and the 2 s stall comes on top in full: real time is
    // not cut as scaled time is.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 62.0f / 60 + 2.0f, 1e-3);
}

TEST_F(TimeAndSceneTest, RunForAdvancesGameTime) {
    engine().RunFor(2.0f);
    // Game time moves in whole frames, so the end may be off by up to one frame.
    EXPECT_NEAR(Time::time(), 2.0f, 1.0f / 60);
}

TEST_F(TimeAndSceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    int built = 0;
    SceneManager::RegisterScene("Main", [&](Scene s) {
        ++built;
        GameObject::CreateInScene("thing", s);
    });
    std::vector<std::pair<std::string, std::string>> changes;
    // Names are copied when the change happens, so the check below does not need a handle to the
    // replaced scene.
    SceneManager::AddActiveSceneChanged([&](Scene from, Scene to) { changes.emplace_back(from.name(), to.name()); });
    auto op = SceneManager::LoadSceneAsync("Main");
    ASSERT_TRUE(op);
    // Has to come before the first frame, or the load could finish before it is held.
    op->set_allowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // Held means not built at all: the builder runs in the frame that activates the scene, so no
    // object of it exists at 90%.
    EXPECT_EQ(built, 0);
    op->set_allowSceneActivation(true);
    engine().Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    // One load must give exactly one change, from the starting scene straight to the new one.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<std::string, std::string>{"Untitled", "Main"}));
    EXPECT_NE(GameObject::Find("thing"), nullptr);
}

TEST_F(TimeAndSceneTest, AdditiveLoadAndUnload) {
    SceneManager::RegisterScene("Base", [](Scene s) { GameObject::CreateInScene("base", s); });
    // Creates its object without naming a scene, on purpose: Base is the active scene at that
    // time, yet the object has to land in Extra.
    SceneManager::RegisterScene("Extra", [](Scene) { GameObject::Create("extra"); });
    SceneManager::LoadScene("Base");
    engine().Step();
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    engine().Step();
    // Base and Extra only: the plain load of Base replaced the starting scene, while the additive
    // one kept Base loaded and active.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Base");
    Scene extra = SceneManager::GetSceneByName("Extra");
    ASSERT_TRUE(extra.IsValid());
    EXPECT_EQ(extra.rootCount(), 1) << "objects created while building go to the scene being built";
    auto op = SceneManager::UnloadSceneAsync(extra);
    ASSERT_TRUE(op);
    engine().Step();
    EXPECT_TRUE(op->isDone());
    // The old handle may still be asked after the unload and answers that its scene is gone.
    EXPECT_FALSE(extra.isLoaded());
    EXPECT_EQ(GameObject::Find("extra"), nullptr);
    // Base is now the last scene left, and unloading it is refused with a null operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
}

TEST_F(TimeAndSceneTest, UnknownSceneFailsWithLogAndNoOperation) {
    // The async form reports failure by a null result, so callers must test it before use; the
    // plain form returns nothing to test and the current scene stays.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Nowhere");
    engine().Step();
    EXPECT_TRUE(log().Contains(LogType::Error, "Scene 'Nowhere' cannot be loaded: it is not in the scene list."));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(TimeAndSceneTest, CreateSceneAndSetActive) {
    Scene s = SceneManager::CreateScene("Empty");
    EXPECT_TRUE(s.isLoaded());
    EXPECT_TRUE(SceneManager::SetActiveScene(s));
    // No scene is being built here, so the object goes to the active scene. CreateScene and
    // SetActiveScene take effect at once, with no frame between.
    GameObject::Create("x");
    EXPECT_EQ(s.rootCount(), 1);
}

}  // namespace
