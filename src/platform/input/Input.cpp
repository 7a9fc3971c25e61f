// Input.cpp: the queue of injected input events and the per-frame key, button, pointer and text
// state built from it.
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Turns a queue of injected events into input state that stays fixed for a frame. The Inject
// methods tie the state to the running engine through EnsureHooked and append to the queue.
// BeginFrame clears the previous frame's edges, text and scroll, then applies events from the
// front until one key would change twice. The reading methods return only this stored state and
// never look at the queue.
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Max);

struct QueuedEvent {
    enum class Type : uint8_t { Key, Pointer, Text, Scroll } type = Type::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    PointerInput pointer;
    std::string text;
    Vector2 scroll;
};

// The held keys, held buttons, pointers down and mouse position carry over between frames; the
// edges, text, scroll and frame events are rebuilt by BeginFrame. The appliedFrame value of -1
// lets frame 0 be applied.
struct InputState {
    std::vector<QueuedEvent> queue;
    std::bitset<kKeyCount> held, downEdge, upEdge;
    std::vector<PointerInput> frameEvents;
    std::string text;
    Vector2 scroll;
    Vector3 mousePosition;
    std::vector<int> pointersDown;
    bool button[3] = {}, buttonDown[3] = {}, buttonUp[3] = {};
    int appliedFrame = -1;
    Engine* hookedEngine = nullptr;
};

InputState& State() {
    static InputState s;
    return s;
}

// Owned by the engine's system list: when the engine goes, so does every held key and pointer.
struct Lease {
    explicit Lease(Engine* e) : engine(e) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
        // Resets only if the state still belongs to this engine. If a newer engine has hooked in
        // the meantime, the old lease must not wipe its input.
        if (State().hookedEngine == engine) State() = InputState{};
    }
    Engine* engine;
};

// Returns false only when no engine is running. The first call under a different engine discards
// everything, queued events included, and adds the input system once.
bool EnsureHooked(bool quiet = false) {
    InputState& s = State();
    Engine* engine = Engine::Current();
    if (!engine) {
        if (!quiet) Debug::LogError("Input: no engine is running; the event is dropped.");
        return false;
    }
    if (s.hookedEngine == engine) return true;
    s = InputState{};
    s.hookedEngine = engine;
    // Held by shared_ptr because std::function needs a copyable callable and Lease cannot be
    // copied. The state is reset when the last copy of the callback goes.
    auto lease = std::make_shared<Lease>(engine);
    engine->AddSystem(FramePhase::Input, [lease] { Input::BeginFrame(); });
    return true;
}

// None and values from Max upward map to 0, which callers treat as "no key"; 512 gives 0, for
// instance.
size_t KeyIndex(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeyCount ? i : 0;
}

int ButtonOf(int pointerId) {
    if (pointerId == Input::kMouseRight) return 1;
    if (pointerId == Input::kMouseMiddle) return 2;
    return 0;  // the left button and every touch
}

bool ButtonHeld(const InputState& s, int button) {
    return std::any_of(s.pointersDown.begin(), s.pointersDown.end(),
                       [button](int id) { return ButtonOf(id) == button; });
}

// Button edges come from comparing the whole button before and after. With the left mouse button
// and touch 0 both pressed, only the first press sets buttonDown[0] and only the last release sets
// buttonUp[0].
void ApplyPointer(InputState& s, const PointerInput& p) {
    s.frameEvents.push_back(p);
    s.mousePosition = Vector3(p.position.x, p.position.y, 0);
    int button = ButtonOf(p.pointerId);
    bool wasHeld = ButtonHeld(s, button);
    auto it = std::find(s.pointersDown.begin(), s.pointersDown.end(), p.pointerId);
    if (p.kind == PointerEventKind::Down && it == s.pointersDown.end())
        s.pointersDown.push_back(p.pointerId);
    // The kind is tested first because the push_back above may have invalidated the iterator; it
    // runs only for Down, so the iterator is still good for Up.
    if (p.kind == PointerEventKind::Up && it != s.pointersDown.end()) s.pointersDown.erase(it);
    bool nowHeld = ButtonHeld(s, button);
    s.button[button] = nowHeld;
    if (!wasHeld && nowHeld) s.buttonDown[button] = true;
    if (wasHeld && !nowHeld) s.buttonUp[button] = true;
}

}  // namespace

void Input::BeginFrame() {
    // The event system may be the first reader in an engine; tie the state to it, so what the
    // last engine left (held keys, the frame already applied) does not leak into this one.
    EnsureHooked(true);
    InputState& s = State();
    // Later calls in the same frame must stop here, or they would clear the edges that readers
    // have yet to see.
    if (s.appliedFrame == Time::frameCount()) return;
    s.appliedFrame = Time::frameCount();
    s.downEdge.reset();
    s.upEdge.reset();
    s.frameEvents.clear();
    s.text.clear();
    s.scroll = {};
    for (int b = 0; b < 3; ++b) s.buttonDown[b] = s.buttonUp[b] = false;

    std::bitset<kKeyCount> changed;
    size_t used = 0;
    for (; used < s.queue.size(); ++used) {
        QueuedEvent& e = s.queue[used];
        if (e.type == QueuedEvent::Type::Key) {
            size_t k = KeyIndex(e.key);
            bool change = e.down != s.held[k];
            // Leaves this event and all behind it queued. For press A, release A, press B, the
            // first frame applies only the press of A; the next applies the release and B.
            if (change && changed[k]) break;  // a second change of this key waits a frame
            // Sits before the repeat test, so a repeated press of a held key adds another
            // character without a new edge. It follows the break, so a postponed press adds its
            // character only once.
            if (e.down && (e.key == KeyCode::Backspace)) s.text += '\b';
            if (e.down && (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter))
                s.text += '\n';
            if (!change) continue;  // a repeat of a held key, or the release of a free one
            changed[k] = true;
            s.held[k] = e.down;
            (e.down ? s.downEdge : s.upEdge)[k] = true;
        } else if (e.type == QueuedEvent::Type::Pointer) {
            ApplyPointer(s, e.pointer);
        } else if (e.type == QueuedEvent::Type::Text) {
            s.text += e.text;
        } else {
            s.scroll += e.scroll;
        }
    }
    // Removes just the applied events; after a break, used is the index of the event that must
    // wait.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

// --- Reading ---

bool Input::GetKey(KeyCode key) {
    // Index 0 means no valid key, so None and out-of-range codes read as not held.
    return KeyIndex(key) && State().held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyIndex(key) && State().downEdge[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyIndex(key) && State().upEdge[KeyIndex(key)];
}
bool Input::anyKey() {
    return State().held.any() || GetMouseButton(0) || GetMouseButton(1) || GetMouseButton(2);
}
bool Input::anyKeyDown() {
    const InputState& s = State();
    return s.downEdge.any() || s.buttonDown[0] || s.buttonDown[1] || s.buttonDown[2];
}

bool Input::GetMouseButton(int button) {
    // The range test must come before the array access, as callers may pass any integer.
    return button >= 0 && button < 3 && State().button[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && State().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && State().buttonUp[button];
}
Vector3 Input::mousePosition() {
    return State().mousePosition;
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}
// Returns a reference to live state, so its content changes when the next frame is applied; copy
// it to keep it longer.
const std::string& Input::inputString() {
    return State().text;
}
const std::vector<PointerInput>& Input::pointerEvents() {
    return State().frameEvents;
}

bool Input::IsPointerDown(int pointerId) {
    const auto& ids = State().pointersDown;
    return std::find(ids.begin(), ids.end(), pointerId) != ids.end();
}

// --- Injection ---

void Input::InjectKey(KeyCode key, bool down) {
    // An invalid key is dropped silently, before the engine check could log an error.
    if (!KeyIndex(key)) return;
    if (!EnsureHooked()) return;
    QueuedEvent e;
    e.type = QueuedEvent::Type::Key;
    e.key = key;
    e.down = down;
    State().queue.push_back(std::move(e));
}

void Input::InjectPointer(PointerEventKind kind, Vector2 position, int pointerId) {
    if (!EnsureHooked()) return;
    QueuedEvent e;
    e.type = QueuedEvent::Type::Pointer;
    e.pointer = {kind, position, pointerId};
    State().queue.push_back(std::move(e));
}

void Input::InjectText(const std::string& utf8) {
    if (utf8.empty() || !EnsureHooked()) return;
    QueuedEvent e;
    e.type = QueuedEvent::Type::Text;
    e.text = utf8;
    State().queue.push_back(std::move(e));
}

void Input::InjectScroll(Vector2 delta) {
    if (!EnsureHooked()) return;
    QueuedEvent e;
    e.type = QueuedEvent::Type::Scroll;
    e.scroll = delta;
    State().queue.push_back(std::move(e));
}

// Only key changes split the queue, so both halves land in the same frame. Unless that button is
// otherwise held, GetMouseButtonDown and GetMouseButtonUp are then both true while GetMouseButton
// is false.
void Input::InjectTap(Vector2 position, int pointerId) {
    InjectPointer(PointerEventKind::Down, position, pointerId);
    InjectPointer(PointerEventKind::Up, position, pointerId);
}

}  // namespace Platform
