// ObjectPoolTest.cpp: both object pools: handing out and taking back, growth, re-parenting,
// hiding by activation or by opacity (idle objects stay active but take no taps), replacing
// objects destroyed by someone else, and the warning for objects from no pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystemFixture.h"
#include "platform/ui/Image.h"
#include "shell/ObjectPool.h"

using namespace Platform;

namespace {

// Runs two separate object pools against a live scene: first Tessary's, then Orlune's, which puts
// a PoolObject marker on its objects so that they can be returned without naming the pool. Both
// are fed by one template that counts in made_ how often it ran, which is how the tests tell a
// reused object from a new one. Idle objects usually wait under container_ and go to list_ when
// taken. Destroying an object takes effect with an engine step, so the tests step before they look
// at the result.
class PoolTest : public TestSupport::EventSystemFixture {
protected:
    PoolTest() {
        // The function captures the fixture, so a pool using item_ must not outlive it. The size,
        // the image and the recorder let an item be hit by a tap and note the click in g_events.
        item_ = Prefab("item", [this](GameObject* parent) {
            ++made_;
            GameObject* go = GameObject::Create("item", parent);
            go->transform()->set_sizeDelta({200, 200});
            go->AddComponent<Image>();
            go->AddComponent<TestSupport::EventRecorder>();
            return go;
        });
        container_ = GameObject::Create("container", root());
        list_ = GameObject::Create("list", root());
    }

    Prefab item_;
    int made_ = 0;
    GameObject* container_ = nullptr;
    GameObject* list_ = nullptr;
};

// --- Tessary::ObjectPool ---

TEST_F(PoolTest, PuzzlePoolDeactivatesIdleObjectsAndGrows) {
    // Both starting objects are made in the constructor, so made_ is already 2. Taking a and b
    // uses them up, and the third request brings it to 3.
    Tessary::ObjectPool pool(item_, 2, container_);
    ASSERT_EQ(pool.objects().size(), 2u);
    for (auto& o : pool.objects()) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), container_);
    }
    GameObject* a = pool.GetObject(list_);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->parent(), list_);
    // Without a parent the object stays under the container, but active.
    GameObject* b = pool.GetObject();
    EXPECT_EQ(b->parent(), container_);
    GameObject* c = pool.GetObject();
    EXPECT_EQ(made_, 3) << "all were in use: a new one";
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    pool.ReturnObjectToPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), container_);
    EXPECT_EQ(pool.GetObject(), a) << "the first idle one again";

    // Typed form, and taking out moves it to the end of the new parent.
    GameObject::Create("first", list_);
    // Puts a, b and c back at once, so the typed request below finds an idle object and made_
    // stays at 3.
    pool.ReturnAllObjectsToPool();
    Image* image = pool.GetObject<Image>(list_);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->gameObject()->GetSiblingIndex(), list_->childCount() - 1);
    EXPECT_EQ(made_, 3);

    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.objects().empty());
    // The list is empty at once, but the objects leave the scene with this step. Two of the three
    // were under container_; the third had been moved to list_.
    engine().Step();
    EXPECT_EQ(container_->childCount(), 0);
}

TEST_F(PoolTest, PuzzlePoolReplacesAnIdleObjectDestroyedElsewhere) {
    Tessary::ObjectPool pool(item_, 2, container_);
    // A Ref turns false when its object is destroyed, while a raw pointer would be left dangling.
    Ref<GameObject> first = pool.objects()[0];
    Object::Destroy(first.get());
    engine().Step();
    ASSERT_FALSE(first);
    GameObject* got = pool.GetObject();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(made_, 3);
    EXPECT_EQ(pool.objects().size(), 2u) << "replaced in its place, not added";
    EXPECT_EQ(pool.objects()[0].get(), got);

    // One destroyed while in use is nobody's to reuse: the idle one is handed out instead.
    Object::Destroy(got);
    engine().Step();
    EXPECT_EQ(pool.GetObject(), pool.objects()[1].get());
    // The lost object's slot is not refilled as long as another idle one can serve the request.
    EXPECT_EQ(made_, 3);
}

// The container can stay active because this pool switches off the idle objects themselves.
// Orlune's container, tested last, is inactive.
TEST_F(PoolTest, PuzzleContainerIsAnActiveChild) {
    GameObject* box = Tessary::ObjectPool::CreatePoolContainer(root(), "pool_container");
    EXPECT_EQ(box->name(), "pool_container");
    EXPECT_EQ(box->parent(), root());
    EXPECT_TRUE(box->activeSelf());
}

// --- Orlune::ObjectPool ---

TEST_F(PoolTest, ShellPoolByActivation) {
    Orlune::ObjectPool pool(item_, 1, container_);
    ASSERT_EQ(pool.poolObjects().size(), 1u);
    // The marker stays on its object for good, so this pointer can follow isInPool through taking
    // and returning.
    Orlune::PoolObject* marker = pool.poolObjects()[0].get();
    EXPECT_TRUE(marker->isInPool);
    EXPECT_EQ(marker->pool(), &pool);
    EXPECT_FALSE(marker->gameObject()->activeSelf());

    // Starts as the opposite of the expected answer, so the pool has to write it. The second
    // request works the same way, going from false to true.
    bool instantiated = true;
    GameObject* a = pool.GetObject(list_, instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(a, marker->gameObject());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(marker->isInPool);
    EXPECT_EQ(a->parent(), list_);

    GameObject* b = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_NE(b, a);
    // An object made on demand needs the marker too, or it could not find its way back to the
    // pool.
    EXPECT_NE(b->GetComponent<Orlune::PoolObject>(), nullptr);

    // A static call: the pool to return to is found through the object's marker.
    Orlune::ObjectPool::ReturnObjectToPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), container_);
    EXPECT_TRUE(marker->isInPool);
    EXPECT_NE(pool.GetObject<Image>(), nullptr);
}

TEST_F(PoolTest, ShellPoolByOpacityKeepsIdleObjectsActiveButHiddenAndNotClickable) {
    // The pool's container is list_, which is active. Under an inactive parent the idle object
    // would not be active in the hierarchy, and the tap below would prove nothing.
    Orlune::ObjectPool pool(item_, 1, list_, Orlune::PoolBehaviour::ByOpacity);
    GameObject* idle = pool.poolObjects()[0]->gameObject();
    EXPECT_TRUE(idle->activeInHierarchy());
    CanvasGroup* group = idle->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->interactable());
    // Zero opacity is a matter of drawing; this flag is what lets a tap pass through the object.
    EXPECT_FALSE(group->blocksRaycasts());
    Tap(Screen({0, 0}));
    EXPECT_TRUE(TestSupport::g_events.empty()) << "an idle object takes no tap";

    GameObject* shown = pool.GetObject();
    EXPECT_EQ(shown, idle);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    // The same tap at the same place as before, so the recorded click comes from the changed group
    // values alone.
    Tap(Screen({0, 0}));
    EXPECT_NE(std::find(TestSupport::g_events.begin(), TestSupport::g_events.end(), "item.Click"),
              TestSupport::g_events.end());

    // This overload takes the marker itself instead of the object.
    pool.ReturnObjectToPool(shown->GetComponent<Orlune::PoolObject>());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(PoolTest, ShellPoolReplacesADestroyedIdleObject) {
    Orlune::ObjectPool pool(item_, 2, container_);
    // Destroys the object in slot 0 while the one in slot 1 is still idle. The pool nevertheless
    // fills slot 0 with a new object, which gives 2 + 1 = 3 made and a list that is still two
    // long.
    Object::Destroy(pool.poolObjects()[0]->gameObject());
    engine().Step();
    bool instantiated = false;
    GameObject* got = pool.GetObject(instantiated);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(instantiated) << "the caller must set up a replacement like any new object";
    EXPECT_EQ(pool.poolObjects().size(), 2u);
    EXPECT_EQ(pool.poolObjects()[0]->gameObject(), got);
    EXPECT_EQ(made_, 3);
}

TEST_F(PoolTest, ReturningAnObjectOfNoPoolWarns) {
    GameObject* stray = GameObject::Create("stray", list_);
    Orlune::ObjectPool::ReturnObjectToPool(stray);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[ObjectPool] ReturnToPool: stray does not belong to any pool."));
    // A refused object is left where it was.
    EXPECT_EQ(stray->parent(), list_);

    GameObject* orphan = nullptr;
    {
        // Starts with no objects, so the request makes one and marks it. The pool ends with this
        // block, while the object lives on under list_ with a marker whose pool is gone.
        Orlune::ObjectPool gone(item_, 0, container_);
        orphan = gone.GetObject(list_);
    }
    log().Clear();
    Orlune::ObjectPool::ReturnObjectToPool(orphan);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[ObjectPool] ReturnToPool: item does not belong to any pool."))
        << "its pool no longer exists";
    // As with the stray, the return changes nothing: the object is not hidden.
    EXPECT_TRUE(orphan->activeSelf());
}

TEST_F(PoolTest, MovingAShellPoolTakesItsObjectsAlong) {
    Orlune::ObjectPool first(item_, 1, container_);
    Orlune::ObjectPool second;
    // The markers refer to their pool, so the move has to point them at the new one. Otherwise the
    // return below would go to the emptied pool.
    second = std::move(first);
    GameObject* go = second.GetObject(list_);
    ASSERT_NE(go, nullptr);
    // Still 1: the request was served by the object that moved along, not by a new one.
    EXPECT_EQ(made_, 1);
    Orlune::ObjectPool::ReturnObjectToPool(go);
    EXPECT_EQ(go->GetComponent<Orlune::PoolObject>()->pool(), &second);
    EXPECT_TRUE(go->GetComponent<Orlune::PoolObject>()->isInPool);
}

// An inactive container hides whatever waits in it, so it does not suit a pool that hides by
// opacity and keeps idle objects active.
TEST_F(PoolTest, ShellContainerIsInactiveAndKeepsItsPlace) {
    root()->transform()->set_anchoredPosition({0, 0});
    GameObject* box = Orlune::ObjectPool::CreatePoolContainer(list_, "pool_container");
    EXPECT_EQ(box->parent(), list_);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(box->name(), "pool_container");
}

}  // namespace
