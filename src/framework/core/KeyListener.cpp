// KeyListener.cpp: the watched keys, the per-frame check and the agent's enabled rule.
#include "framework/core/KeyListener.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Kelda {
namespace {

// Kept outside the agent so that keys and listeners can be registered before an agent exists.
struct State {
    std::vector<Platform::KeyCode> keys{Platform::KeyCode::Escape};
    SafeEvent<void(Platform::KeyCode)> pressed;
    bool sceneLoading = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void KeyListener::UpdateEnabled() {
    // Without an agent there is nothing to switch; OnAgentAwake applies the same rule once one
    // wakes.
    if (KeyListener* agent = Instance())
        agent->set_enabled(S().pressed.Count() > 0 && !S().keys.empty());
}

void KeyListener::OnAgentAwake() {
    set_enabled(S().pressed.Count() > 0 && !S().keys.empty());
}

void KeyListener::AddOnKeyPressed(Listener listener) {
    // Without an engine the listener is still stored, and an agent that wakes later finds it.
    if (Platform::Engine::Current()) CheckAgent();
    S().pressed.Add(std::move(listener));
    UpdateEnabled();
}

void KeyListener::RemoveOnKeyPressed(const Listener& listener) {
    S().pressed.Remove(listener);
    UpdateEnabled();
}

void KeyListener::AddKey(Platform::KeyCode key, Listener on_pressed) {
    auto& keys = S().keys;
    // A key listed twice would raise the event twice for one press.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    if (on_pressed)
        AddOnKeyPressed(std::move(on_pressed));
    else
        UpdateEnabled();
}

void KeyListener::RemoveKey(Platform::KeyCode key) {
    std::erase(S().keys, key);
    UpdateEnabled();
}

const std::vector<Platform::KeyCode>& KeyListener::keys_to_check() {
    return S().keys;
}

void KeyListener::SetSceneLoading(bool loading) {
    S().sceneLoading = loading;
}

bool KeyListener::sceneLoading() {
    return S().sceneLoading;
}

void KeyListener::Update() {
    State& s = S();
    // Only the registered instance checks keys, so a second agent cannot report the same press
    // again.
    if (Instance() != this || s.sceneLoading) return;
    // By index: a listener may add or remove keys.
    for (size_t i = 0; i < s.keys.size(); ++i) {
        // Copied, because a listener that adds a key may reallocate the list during Invoke.
        const Platform::KeyCode key = s.keys[i];
        if (Platform::Input::GetKeyDown(key)) s.pressed.Invoke(key);
    }
}

void KeyListener::ResetForTests() {
    State& s = S();
    s.keys = {Platform::KeyCode::Escape};
    s.pressed.Clear();
    s.sceneLoading = false;
    UpdateEnabled();
}

}  // namespace Kelda
