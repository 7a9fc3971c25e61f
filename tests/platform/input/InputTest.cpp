// InputTest.cpp: key edges per frame, presses shorter than a frame, typed text, mouse buttons
// and touches, and the pointer event order the event system reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

using InputTest = TestSupport::EngineFixture;

// One key's state within a frame: down and up are edges that last a single frame, held is the
// level between them. The defaulted comparison lets a test check all three at once, so a stray
// edge fails as well as a missing one.
struct KeyState {
    bool down, held, up;
    bool operator==(const KeyState&) const = default;
};
// Fills the fields in declaration order, so expected values read as {down, held, up}.
KeyState Read(KeyCode k) {
    return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)};
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::Alpha0, KeyCode::Alpha9,
                        KeyCode::Backspace, KeyCode::A}) {
        // Injected events wait in a queue until the next Step applies them, so code running within
        // one frame sees a steady state.
        Input::InjectKey(key, true);
        EXPECT_EQ(Read(key), (KeyState{false, false, false})) << "nothing changes before the frame";
        engine().Step();
        EXPECT_EQ(Read(key), (KeyState{true, true, false}));
        engine().Step();
        EXPECT_EQ(Read(key), (KeyState{false, true, false}));
        Input::InjectKey(key, false);
        engine().Step();
        EXPECT_EQ(Read(key), (KeyState{false, false, true}));
        engine().Step();
        EXPECT_EQ(Read(key), (KeyState{false, false, false}));
    }
}

TEST_F(InputTest, PressShorterThanAFrameIsSeenInTwoFrames) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    // One key changes at most once per frame, so the release of Escape is put off to the second
    // frame. Events queued behind it wait too, even for other keys, which keeps the order in which
    // they were injected.
    Input::InjectKey(KeyCode::Return, true);  // after the second change: waits with it
    engine().Step();
    EXPECT_EQ(Read(KeyCode::Escape), (KeyState{true, true, false}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    engine().Step();
    EXPECT_EQ(Read(KeyCode::Escape), (KeyState{false, false, true}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    // Repeats of a held key and the release of a free key change nothing.
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectKey(KeyCode::Alpha5, false);
    engine().Step();
    EXPECT_EQ(Read(KeyCode::Return), (KeyState{false, true, false}));
    EXPECT_EQ(Read(KeyCode::Alpha5), (KeyState{false, false, false}));
}

TEST_F(InputTest, BehavioursSeeTheBackKeyInOneUpdate) {
    // Notes the frame numbers in which the press edge was seen, so a press seen twice would show
    // up as an extra entry.
    struct Watcher : Behaviour {
        std::vector<int> frames;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) frames.push_back(Time::frameCount());
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    engine().Step();
    Input::InjectKey(KeyCode::Escape, true);
    engine().RunFrames(3);
    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectKey(KeyCode::Escape, true);
    engine().RunFrames(3);
    // The Step above is frame 1, so the first press lands in frame 2. After frame 4 a release and
    // a new press are queued for the same key: frame 5 takes the release and frame 6 the press.
    EXPECT_EQ(w->frames, (std::vector<int>{2, 6}));
}

TEST_F(InputTest, TypedTextKeepsBackspaceAndEnterInOrder) {
    Input::InjectText("12");
    Input::InjectKey(KeyCode::Backspace, true);
    Input::InjectText("3");
    Input::InjectKey(KeyCode::Backspace, true);  // key repeat: another deletion, no new edge
    Input::InjectKey(KeyCode::Return, true);
    engine().Step();
    // Backspace and Return add \b and \n at their place among the typed characters. A text field
    // can then replay the string in order: 12, delete the 2, add 3, delete it, confirm. The
    // repeated Backspace is no change of state, so it does not push the rest into another frame.
    EXPECT_EQ(Input::inputString(), "12\b3\b\n");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    engine().Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, PointersDriveMouseButtonsAndKeepTheirOrder) {
    // A tap is a press and a release that both land in one frame, which keys never do. Both edges
    // are therefore true while the held level is already false again.
    Input::InjectTap({10, 20});
    engine().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Down);
    EXPECT_EQ(Input::pointerEvents()[1].kind, PointerEventKind::Up);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    // Two touches hold button 0 until the last one lifts; the right button is button 1.
    Input::InjectPointer(PointerEventKind::Down, {1, 1}, 0);
    Input::InjectPointer(PointerEventKind::Down, {2, 2}, 1);
    Input::InjectPointer(PointerEventKind::Down, {3, 3}, Input::kMouseRight);
    engine().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The two 1s differ: here it is the mouse button number, held by the right-button pointer,
    // while IsPointerDown takes a pointer id, here the second touch.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::IsPointerDown(1));
    Input::InjectPointer(PointerEventKind::Up, {1, 1}, 0);
    engine().Step();
    // Pointer 1 still holds button 0, so lifting pointer 0 gives no release edge.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::InjectPointer(PointerEventKind::Move, {5, 6}, 1);
    Input::InjectPointer(PointerEventKind::Up, {5, 6}, 1);
    engine().Step();
    // Button 0 is released with its last touch, although the right button is still down: that one
    // counts for button 1 alone.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::IsPointerDown(1));
    EXPECT_TRUE(Input::pointerEvents().size() == 2 && Input::pointerEvents()[0].pointerId == 1);
    engine().Step();
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, ScrollAddsUpWithinAFrame) {
    Input::InjectScroll({0, 1});
    Input::InjectScroll({0, 2});
    engine().Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    // With no new scroll the delta falls back to zero, so it is the movement of one frame and not
    // a running total.
    engine().Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, HeldKeysEndWithTheirEngine) {
    Input::InjectKey(KeyCode::Escape, true);
    engine().Step();
    // Destroys the engine early, so engine() must not be used after this. Input is static and can
    // still be called: it reports the key as free, and a new event is dropped with an error, not
    // kept for a later engine.
    engine_.reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "Input: no engine is running; the event is dropped."));
}

}  // namespace
