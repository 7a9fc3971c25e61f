// KeyListenerTest.cpp: key presses through the engine's input, the agent's enabled rule, the
// scene-load guard, and the back-key dispatcher's consume-once order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/KeyListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::Input;
using Platform::KeyCode;

namespace {

// Feeds key presses into the engine's input and checks who hears of them. KeyListener reports
// watched keys to its listeners, and for Escape the BackKeyDispatcher offers the press to its
// handlers from the highest priority down until one returns true. Some tests go the whole way
// through Press, others call Dispatch directly to look at the handler order alone.
class KeyListenerTest : public TestSupport::FrameworkFixture {
protected:
    // Press and release get a frame each. Without the second frame a repeated press of the same
    // key would not be seen as a new one.
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        engine().Step();
        Input::InjectKey(key, false);
        engine().Step();
    }
    std::vector<std::string> calls;
};

TEST_F(KeyListenerTest, EscapeIsWatchedFromTheStartAndReachesListeners) {
    EXPECT_EQ(KeyListener::keys_to_check(), (std::vector<KeyCode>{KeyCode::Escape}));
    std::vector<KeyCode> pressed;
    KeyListener::AddOnKeyPressed([&](KeyCode k) { pressed.push_back(k); });
    ASSERT_NE(KeyListener::Instance(), nullptr);
    EXPECT_TRUE(KeyListener::Instance()->enabled());
    Press(KeyCode::Escape);
    Press(KeyCode::A);  // not watched
    // From here on A is watched; the earlier press is not reported afterwards, so the list holds A
    // once.
    KeyListener::AddKey(KeyCode::A);
    Press(KeyCode::A);
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::A}));
}

TEST_F(KeyListenerTest, AgentIsEnabledOnlyWhileSomeoneListensToSomeKey) {
    // Kept in a variable because RemoveOnKeyPressed has to be given the same listener that was
    // added.
    KeyListener::Listener listener([](KeyCode) {});
    KeyListener::AddOnKeyPressed(listener);
    // Takes away the only watched key. The listener is still there, but with no key to check the
    // agent switches off.
    KeyListener::RemoveKey(KeyCode::Escape);
    EXPECT_FALSE(KeyListener::Instance()->enabled());
    KeyListener::AddKey(KeyCode::Escape);
    EXPECT_TRUE(KeyListener::Instance()->enabled());
    KeyListener::RemoveOnKeyPressed(listener);
    EXPECT_FALSE(KeyListener::Instance()->enabled());
}

TEST_F(KeyListenerTest, BackKeyDuringASceneLoadRaisesNothing) {
    int presses = 0;
    KeyListener::AddOnKeyPressed([&](KeyCode) { ++presses; });
    KeyListener::SetSceneLoading(true);
    Press(KeyCode::Escape);
    EXPECT_EQ(presses, 0);
    KeyListener::SetSceneLoading(false);
    Press(KeyCode::Escape);
    // The press made during the load is dropped and not held back, so the count is 1 and not 2.
    EXPECT_EQ(presses, 1);
}

// One press goes to the top-most handler that consumes it, and to no one after it.
TEST_F(KeyListenerTest, BackPressIsConsumedOnceFromTheTop) {
    // Registered first yet asked last: the order follows priority, with dialogues ahead of popups
    // and popups ahead of screens.
    BackKeyDispatcher::Register(BackKeyDispatcher::kScreens, [this] {
        calls.push_back("screen");
        return true;
    });
    const int popup = BackKeyDispatcher::Register(BackKeyDispatcher::kPopups, [this] {
        calls.push_back("popup");
        return true;
    });
    BackKeyDispatcher::Register(BackKeyDispatcher::kDialogues, [this] {
        calls.push_back("dialogue declines");
        // Returning false passes the press on to the next handler, here the popup.
        return false;
    });
    // No key listener is added by the test, so registering handlers is enough for Escape to reach
    // the dispatcher.
    Press(KeyCode::Escape);
    EXPECT_EQ(calls, (std::vector<std::string>{"dialogue declines", "popup"}));

    calls.clear();
    BackKeyDispatcher::Unregister(popup);
    Press(KeyCode::Escape);
    EXPECT_EQ(calls, (std::vector<std::string>{"dialogue declines", "screen"}));
}

TEST_F(KeyListenerTest, LaterHandlerOfEqualPriorityComesFirstAndOwnedHandlersGoWithTheirOwner) {
    auto* panel = Platform::GameObject::Create("panel");
    BackKeyDispatcher::Register(BackKeyDispatcher::kPanels, [this] {
        calls.push_back("first");
        return true;
    });
    // This overload ties the handler to the panel. It has the same priority as the one above, and
    // the later registration is asked first.
    BackKeyDispatcher::Register(panel, BackKeyDispatcher::kPanels, [this] {
        calls.push_back("owned");
        return true;
    });
    EXPECT_TRUE(BackKeyDispatcher::Dispatch());
    Platform::Object::Destroy(panel);
    // Destroying takes effect with the frame; after it the owned handler is gone and "first" gets
    // the press.
    engine().Step();
    EXPECT_TRUE(BackKeyDispatcher::Dispatch());
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "first"}));
    EXPECT_EQ(BackKeyDispatcher::HandlerCount(), 1u);
}

TEST_F(KeyListenerTest, HandlerThatClosesItselfAndThrowingHandlers) {
    // Declared ahead of the lambda, which captures it by reference and reads it only when it runs,
    // after Register has returned the real id.
    int id = 0;
    id = BackKeyDispatcher::Register(BackKeyDispatcher::kPopups, [&] {
        BackKeyDispatcher::Unregister(id);  // a popup closing on back
        calls.push_back("closed");
        return true;
    });
    // Has the highest priority of the three, so it throws on both dispatches. Each time the
    // exception is logged and the press goes on to the next handler.
    BackKeyDispatcher::Register(BackKeyDispatcher::kDialogues,
                                []() -> bool { throw std::runtime_error("x"); });
    BackKeyDispatcher::Register(BackKeyDispatcher::kScreens, [this] {
        calls.push_back("screen");
        return true;
    });
    EXPECT_TRUE(BackKeyDispatcher::Dispatch());
    EXPECT_TRUE(BackKeyDispatcher::Dispatch());
    // The popup removed itself during the first dispatch, so the second one reaches the screen.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "screen"}));
    EXPECT_TRUE(
        log().Contains(Platform::LogType::Exception, "BackKeyDispatcher runtime_error - x"));
    // An empty handler is refused with id 0.
    EXPECT_EQ(BackKeyDispatcher::Register(1, {}), 0);
}

TEST_F(KeyListenerTest, NoHandlerLeavesThePressUnconsumed) {
    EXPECT_FALSE(BackKeyDispatcher::Dispatch());
}

}  // namespace
