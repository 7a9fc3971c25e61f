// OrderedViewsManagerTest.cpp: the ordered-views registry: orders, the visibility rule, the
// full-screen advertisement, lost views, failing views, and the scene-object view.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/OrderedSceneObject.h"
#include "framework/core/OrderedViewsManager.h"
#include "platform/core/GameObject.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::LogType;

namespace {

// Views register with a static registry, and a recording view writes its name plus + or - into a
// list owned by the fixture, so a test can check which views were told and in what sequence. After
// an add, a removal or a refresh the registry compares the orders and shows the views that hold
// the highest one. The later tests reach the same registry through scene objects: enabling one
// registers it, and the registry hides it by deactivating the object, which must not be mistaken
// for the object leaving.
struct View : IOrderedView {
    explicit View(std::string n, std::vector<std::string>* log) : name(std::move(n)), calls(log) {}
    void OnVisibilityChanged(bool visible) override {
        shown = visible;
        calls->push_back(name + (visible ? "+" : "-"));
        // Thrown last, so the call is already recorded and `shown` already updated when the
        // registry catches it.
        if (throws) throw std::runtime_error("view failed");
    }
    std::string name;
    // Not owned; the vector must outlive the view.
    std::vector<std::string>* calls;
    bool shown = false;
    bool throws = false;
};

class OrderedViewsManagerTest : public TestSupport::FrameworkFixture {
protected:
    std::vector<std::string> calls;
    // Declared after `calls`, whose address they keep: members are built in order and destroyed in
    // reverse.
    View a{"A", &calls}, b{"B", &calls}, c{"C", &calls};
};

TEST_F(OrderedViewsManagerTest, OrderZeroGoesOnTopAndOnlyTheTopIsShown) {
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(&b, 0);
    // Order 0 asks for the current top plus one: in the empty registry A gets 1, then B gets 2,
    // and 3 would be next.
    EXPECT_EQ(OrderedViewsManager::OrderOf(&a), 1);
    EXPECT_EQ(OrderedViewsManager::OrderOf(&b), 2);
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(b.shown);
    EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 3);

    OrderedViewsManager::RemoveView(&b);
    EXPECT_TRUE(a.shown);
    // B+ comes before A-: the new top is shown before the old one is hidden. Removing B sends it
    // no call, so there is no B-.
    EXPECT_EQ(calls, (std::vector<std::string>{"A+", "B+", "A-", "A+"}));
}

TEST_F(OrderedViewsManagerTest, LowOrderViewIsHiddenWithTheMessageAndSharesTheTopLater) {
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(&b, 0);
    calls.clear();
    // C takes order 1, the same as A, while B holds 2.
    OrderedViewsManager::AddView(&c, 1);
    EXPECT_TRUE(
        log().ContainsSubstring("Ordered Views: You added new View with low order and call "
                                "hide.\nYour order: 1 < top order: 2 of "));
    EXPECT_EQ(calls, (std::vector<std::string>{"C-"}));  // told even though its flag was false

    calls.clear();
    // With B gone the highest order is 1, held by both A and C, so both are shown.
    OrderedViewsManager::RemoveView(&b);
    EXPECT_TRUE(a.shown);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(calls, (std::vector<std::string>{"C+", "A+"}));  // the later-added first
}

TEST_F(OrderedViewsManagerTest, FullScreenAdvertisementHidesEveryViewUntilItCloses) {
    OrderedViewsManager::AddView(&a, 0);
    // An explicit order may leave a gap: A holds 1 and B holds 5.
    OrderedViewsManager::AddView(&b, 5);
    FullScreenAdVisibility::Set(true);
    EXPECT_FALSE(b.shown);
    EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
    FullScreenAdVisibility::Set(false);
    EXPECT_TRUE(b.shown);
    // Closing the advertisement applies the order rule again, so A stays hidden under B.
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(OrderedViewsManager::IsVisibilityAny());
}

TEST_F(OrderedViewsManagerTest, AddingAgainWithTheSameOrderChangesNothing) {
    OrderedViewsManager::AddView(&a, 3);
    OrderedViewsManager::AddView(&b, 0);
    calls.clear();
    // B holds 4, one above A's 3. Reading 0 as "top plus one" again would move it to 5 and walk
    // the views for nothing.
    OrderedViewsManager::AddView(&b, 0);  // already one below "top + 1"
    OrderedViewsManager::AddView(&a, 3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(OrderedViewsManager::Count(), 2u);
    OrderedViewsManager::AddView(&a, 9);  // re-ordered to the top
    EXPECT_TRUE(a.shown);
    EXPECT_FALSE(b.shown);
}

TEST_F(OrderedViewsManagerTest, LostViewIsDroppedWithTheWarning) {
    // Held on the heap so that it can be destroyed while still registered.
    auto lost = std::make_unique<View>("L", &calls);
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(lost.get(), 0);
    lost.reset();  // gone without RemoveView
    OrderedViewsManager::Refresh();
    EXPECT_TRUE(
        log().Contains(LogType::Warning,
                       "Ordered Views: The view with order 2 was removed from memory before "
                       "`this.RemoveView()` was called.\nPlease check if you forgot to call "
                       "`this.RemoveView()` in the view's life cycle."));
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(OrderedViewsManager::Count(), 1u);
}

TEST_F(OrderedViewsManagerTest, ThrowingViewIsLoggedAndRemoved) {
    // Set before the add, since A throws in the very call that shows it as the new top; B must
    // then end up shown.
    a.throws = true;
    OrderedViewsManager::AddView(&b, 0);
    OrderedViewsManager::AddView(&a, 0);
    EXPECT_TRUE(log().Contains(LogType::Exception, "Ordered View runtime_error - view failed"));
    EXPECT_FALSE(OrderedViewsManager::Contains(&a));
    EXPECT_TRUE(b.shown);
}

TEST_F(OrderedViewsManagerTest, EmptyViewsAreRefused) {
    OrderedViewsManager::AddView(nullptr, 0);
    OrderedViewsManager::RemoveView(nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "Ordered Views: You trying add is NULL"));
    EXPECT_TRUE(log().Contains(LogType::Error, "Ordered Views: You trying remove is NULL view"));
}

// A view that registers another one when it is shown: the walk starts again from the new top.
TEST_F(OrderedViewsManagerTest, ViewAddingAViewWhileShownLeavesOnlyTheNewTopVisible) {
    struct Opener : View {
        using View::View;
        IOrderedView* next = nullptr;
        void OnVisibilityChanged(bool visible) override {
            View::OnVisibilityChanged(visible);
            if (visible && next) {
                IOrderedView* opened = next;
                // Cleared before the add, because that call walks the views again from inside this
                // one; a later show must not register the same view a second time.
                next = nullptr;
                OrderedViewsManager::AddView(opened, 0);
            }
        }
    } opener{"O", &calls};
    opener.next = &b;
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(&opener, 0);
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(opener.shown);
    EXPECT_FALSE(a.shown);
    // A holds 1 and O holds 2; B is added from inside O's own show call and gets 3, before the
    // outer add has returned.
    EXPECT_EQ(OrderedViewsManager::OrderOf(&b), 3);
}

// --- The scene-object view ---

class OrderedSceneObjectTest : public TestSupport::FrameworkFixture {
protected:
    // The component is enabled and registered by the time this returns, so handlers added
    // afterwards miss the first show. The pointer belongs to its game object.
    OrderedSceneObject* Make(const char* name) {
        return Platform::GameObject::Create(name)->AddComponent<OrderedSceneObject>();
    }
};

TEST_F(OrderedSceneObjectTest, EnablingRegistersOnTopAndTheRegistryTogglesTheObject) {
    OrderedSceneObject* low = Make("low");
    int shown = 0, hidden = 0;
    low->OnShown += [&] { ++shown; };
    low->OnHide += [&] { ++hidden; };
    EXPECT_TRUE(OrderedViewsManager::Contains(low));
    OrderedSceneObject* high = Make("high");
    EXPECT_FALSE(low->gameObject()->activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(OrderedViewsManager::Contains(low));  // hidden by the registry, still registered

    high->gameObject()->SetActive(false);  // unregisters high; low comes back
    EXPECT_FALSE(OrderedViewsManager::Contains(high));
    EXPECT_TRUE(low->gameObject()->activeSelf());
    EXPECT_EQ(shown, 1);  // the first show came before the subscription
}

// After the registry has hidden and shown the object, its own disabling must still unregister it.
TEST_F(OrderedSceneObjectTest, DisablingAfterARegistryToggleStillUnregisters) {
    OrderedSceneObject* view = Make("panel");
    OrderedSceneObject* cover = Make("cover");
    // Destroyed within the call, not at the end of the frame, so the cover has already left the
    // registry when the next line looks at the panel.
    Platform::Object::DestroyImmediate(cover->gameObject());
    ASSERT_TRUE(view->gameObject()->activeSelf());  // toggled off and on by the registry

    view->gameObject()->SetActive(false);
    EXPECT_FALSE(OrderedViewsManager::Contains(view));
    EXPECT_EQ(OrderedViewsManager::Count(), 0u);
    EXPECT_FALSE(view->ignoreNext);
}

TEST_F(OrderedSceneObjectTest, DestroyedObjectLeavesTheRegistry) {
    OrderedSceneObject* view = Make("panel");
    Platform::Object::Destroy(view->gameObject());
    // Destroy is deferred to the end of the frame, so the object leaves during this step.
    engine().Step();
    EXPECT_EQ(OrderedViewsManager::Count(), 0u);
    // No warning means the object unregistered itself and was not found later as a lost view.
    EXPECT_EQ(log().Count(LogType::Warning), 0u);
}

}  // namespace
