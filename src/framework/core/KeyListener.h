// KeyListener.h: raises on_key_pressed for each watched key that went down this frame (the list
// holds Escape, the Android back key, from the start), except while a scene is loading.
//
// The agent (under the service container) is created on the first subscription and is enabled
// only while someone listens and the key list is not empty. Keys come from the engine's input
// (Input::GetKeyDown), which the backends feed: on SDL, Escape and the Android back key both
// arrive as KeyCode::Escape. Back-key handling goes through BackKeyDispatcher, which is one
// listener here; code that must react to any key press subscribes directly. Main thread only.
//
// Connection: the scene loader calls SetSceneLoading(true) while it loads a scene and false
// after, so a back press during a load raises nothing.
#pragma once

#include <vector>

#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"
#include "platform/input/Input.h"

namespace Kelda {

class KeyListener : public AgentObject<KeyListener> {
public:
    using Listener = SafeEvent<void(Platform::KeyCode)>::Listener;

    static void AddOnKeyPressed(Listener listener);
    static void RemoveOnKeyPressed(const Listener& listener);
    // Appends the key if it is not watched yet and subscribes on_pressed if given.
    static void AddKey(Platform::KeyCode key, Listener on_pressed = {});
    static void RemoveKey(Platform::KeyCode key);
    static const std::vector<Platform::KeyCode>& keys_to_check();

    static void SetSceneLoading(bool loading);
    static bool sceneLoading();

    void Update() override;

    // Escape only, no listeners, not loading (tests).
    static void ResetForTests();

protected:
    void OnAgentAwake() override;

private:
    static void UpdateEnabled();
};

}  // namespace Kelda
