// AgentObjectTest.cpp: single-instance helpers under the service container, templates by path,
// the service canvas, and the container's protection.
#include <gtest/gtest.h>

#include "framework/core/AgentObject.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;

namespace {

// Passes itself as the template argument, so Instance and CheckAgent answer a Helper pointer. The
// counter shows how often the awake hook ran on this one component.
class Helper : public AgentObject<Helper> {
public:
    int awakened = 0;

protected:
    void OnAgentAwake() override { ++awakened; }
};

// A type of its own, so its instance is separate from Helper's.
class UiHelper : public AgentObject<UiHelper> {};

class AgentObjectTest : public TestSupport::FrameworkFixture {};

TEST_F(AgentObjectTest, CheckAgentMakesOneInstanceUnderTheContainerAndALaterOneGoes) {
    EXPECT_EQ(Helper::Instance(), nullptr);
    Helper* h = Helper::CheckAgent();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Helper::CheckAgent(), h);
    // The helper sits on the container object itself, not on a child of it.
    EXPECT_EQ(h->gameObject(), ServiceContainer::container());
    EXPECT_EQ(ServiceContainer::container()->name(), "ServiceContainer");

    // Bypasses CheckAgent to make a duplicate on another object. After the step the first instance
    // is the one left, so this pointer must not be dereferenced any more.
    Helper* second = Platform::GameObject::Create("other")->AddComponent<Helper>();
    engine().Step();
    EXPECT_EQ(Helper::Instance(), h);
    EXPECT_EQ(Platform::Object::FindObjectsOfType<Helper>().size(), 1u);
    EXPECT_EQ(h->awakened, 1);
    (void)second;
}

TEST_F(AgentObjectTest, ContainerSurvivesSceneLoadsAndCannotBeDestroyed) {
    // The scene builds nothing, so a helper found after the load was carried over.
    Platform::SceneManager::RegisterScene("Next", [](Platform::Scene) {});
    Helper* h = Helper::CheckAgent();
    Platform::SceneManager::LoadScene("Next");
    engine().Step();
    EXPECT_EQ(Helper::Instance(), h);
    Helper::Destroy(ServiceContainer::container());
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "It is impossible to destroy a service container!"));
    // Another frame passes before the check, so a destruction put off to the frame's end would
    // show.
    engine().Step();
    EXPECT_EQ(Helper::Instance(), h);

    // The protection covers the container object; the helper on it can still be destroyed, and
    // Instance then answers null.
    Helper::Destroy(h);
    engine().Step();
    EXPECT_EQ(Helper::Instance(), nullptr);
}

TEST_F(AgentObjectTest, ServiceCanvasIsAnOverlayAtTheTopOrder) {
    Platform::RectTransform* canvas = ServiceContainer::canvas();
    EXPECT_EQ(canvas->gameObject()->name(), "ServiceCanvas");
    EXPECT_EQ(canvas->gameObject()->parent(), ServiceContainer::container());
    auto* c = canvas->gameObject()->GetComponent<Platform::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sortingOrder(), 32766);
    EXPECT_EQ(ServiceContainer::canvas(), canvas);
}

TEST_F(AgentObjectTest, TemplateByPathOrAWarningNamingTypeAndPath) {
    // A missing template gives no instance at all; the call does not fall back to a bare
    // component.
    EXPECT_FALSE(Helper::CheckAgent("helpers/missing"));
    EXPECT_TRUE(log().ContainsSubstring("Helper] No template at helpers/missing"));
    EXPECT_EQ(Helper::Instance(), nullptr);

    // Knows a single path and answers null for others. The prefab's builder adds UiHelper itself
    // and must create its object under the parent it is given.
    Platform::Resources::RegisterLoader<Platform::Prefab>(
        [](const std::string& path) -> std::shared_ptr<Platform::Prefab> {
            if (path != "helpers/ui") return nullptr;
            return std::make_shared<Platform::Prefab>("ui", [](Platform::GameObject* parent) {
                auto* go = Platform::GameObject::Create("ui helper", parent);
                go->AddComponent<UiHelper>();
                return go;
            });
        });
    // Made first so that index 0 means something: a helper appended after this child would have
    // index 1.
    Platform::GameObject::Create("existing child", ServiceContainer::canvas()->gameObject());
    EXPECT_TRUE(UiHelper::CheckUIAgent("helpers/ui", true));
    ASSERT_NE(UiHelper::Instance(), nullptr);
    EXPECT_EQ(UiHelper::Instance()->gameObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(UiHelper::Instance()->gameObject()->parent(),
              ServiceContainer::canvas()->gameObject());
    // The loader registration is shared, so an empty one replaces it before the next test.
    Platform::Resources::RegisterLoader<Platform::Prefab>({});
}

}  // namespace
