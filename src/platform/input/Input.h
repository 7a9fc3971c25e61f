// Input.h: keys, mouse buttons and pointers as the game reads them each frame, and the
// injection calls through which backends, bots and tests feed them.
//
// Injected events queue up and take effect in the input phase of the next frame (a backend's
// PollEvents runs just before that phase, so its events count in the same frame). Each key
// changes state at most once per frame: a press and a release injected between two frames are
// seen as GetKeyDown in one frame and GetKeyUp in the next, so no edge is ever lost; the events
// after such a second change wait for the next frame too, keeping their order.
//
// Pointers: screen pixels with the origin at the BOTTOM-LEFT corner and y up (the draw list's
// space). Pointer id -1 is the left mouse button (-2 right, -3 middle); ids 0 and up are touches.
// Every pointer's Down/Move/Up reaches the event system in the order injected, so a press and a
// release within one frame still make a click. Mouse button 0 reads the left button or any
// touch, as on a phone.
//
// Text: InjectText adds typed characters (UTF-8) to inputString; a Backspace press adds '\b'
// and a Return or KeypadEnter press adds '\n', in order with the text, as input fields expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the device's back key
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home = 278,
    End = 279,
    F1 = 282,  // function keys (the editor's screenshot key is F12)
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    RightShift = 303,
    LeftControl = 306,
    RightControl = 305,
    Max = 512
};

enum class PointerEventKind : uint8_t { Down, Move, Up };

// One pointer change, as the event system consumes it.
struct PointerInput {
    PointerEventKind kind = PointerEventKind::Move;
    Vector2 position;  // screen pixels, bottom-left origin
    int pointerId = -1;
};

class Input {
public:
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    // --- Reading (this frame) ---
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    // 0 left (or any touch), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the last pointer event of any pointer was, screen pixels.
    static Vector3 mousePosition();
    // The mouse wheel's movement this frame (y up is away from the user).
    static Vector2 mouseScrollDelta();
    // Characters typed this frame (UTF-8), with '\b' and '\n' for Backspace and Enter presses.
    static const std::string& inputString();
    // The pointer changes of this frame, in the order they happened.
    static const std::vector<PointerInput>& pointerEvents();
    // Whether that pointer is down after this frame's events.
    static bool IsPointerDown(int pointerId);

    // --- Injection (backends, bots, tests) ---
    static void InjectKey(KeyCode key, bool down);
    static void InjectPointer(PointerEventKind kind, Vector2 position, int pointerId = kMouseLeft);
    static void InjectText(const std::string& utf8);
    static void InjectScroll(Vector2 delta);
    // A press and a release at one point, both in the next frame (a click on what is there).
    static void InjectTap(Vector2 position, int pointerId = kMouseLeft);

    // --- For the engine ---
    // Applies the queued events for the current frame; runs once per frame (later calls in the
    // same frame do nothing). The input system calls it; the event system calls it first too,
    // so it never reads last frame's state whichever system runs first.
    static void BeginFrame();
};

}  // namespace Platform
