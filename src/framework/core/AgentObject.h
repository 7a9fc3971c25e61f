// AgentObject.h: the base of the framework's single-instance helper objects (the next-frame
// agent, the routine runner, the key listener, the orientation monitor and others), created on
// demand under the service container.
//
// Derive as `class KeyListener : public AgentObject<KeyListener>`. The first instance to wake
// becomes `Instance()`; any later one destroys itself at once. Derived classes put their
// start-up in OnAgentAwake and their tear-down in OnAgentDestroy, which run only for the live
// instance. The instance is held through a Ref, so it reads as none once destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"

namespace Kelda {

template <class T>
class AgentObject : public Platform::Behaviour {
public:
    // The live instance, or null.
    static T* Instance() { return agent_.get(); }

    // If there is no instance, adds a T component to the service container.
    static T* CheckAgent() {
        if (T* live = agent_.get()) return live;
        return ServiceContainer::AddComponent<T>();
    }
    // If there is no instance, builds the template at `path` under the service container. False,
    // with a warning naming T and the path, when the template is missing.
    static bool CheckAgent(std::string_view path) { return CheckFromTemplate(path, false, false); }
    // The same, under the service canvas; add_beginning puts it first among the canvas's children.
    static bool CheckUIAgent(std::string_view path, bool add_beginning) {
        return CheckFromTemplate(path, true, add_beginning);
    }

    // Destroys an object, except the service container itself.
    static void Destroy(Platform::Object* object, float delay = 0.0f) {
        if (ServiceContainer::IsContainer(object)) {
            Platform::Debug::LogError("It is impossible to destroy a service container!");
            return;
        }
        Platform::Object::Destroy(object, delay);
    }

    void Awake() final {
        if (T* live = agent_.get(); live && live != this) {
            Platform::Object::Destroy(this);
            return;
        }
        agent_ = Platform::Ref<T>(static_cast<T*>(this));
        OnAgentAwake();
    }
    void OnDestroy() final {
        if (agent_.get() != this) return;
        OnAgentDestroy();
        agent_.Reset();
    }

protected:
    AgentObject() = default;
    virtual void OnAgentAwake() {}
    virtual void OnAgentDestroy() {}

private:
    static bool CheckFromTemplate(std::string_view path, bool ui, bool add_beginning) {
        if (agent_) return true;
        std::shared_ptr<Platform::Prefab> prefab =
            Platform::Resources::Load<Platform::Prefab>(path);
        if (!prefab || !*prefab) {
            Platform::Debug::LogWarning("[" + TypeName<T>() + "] No template at " +
                                        std::string(path));
            return false;
        }
        if (ui)
            ServiceContainer::InstantiateUI(*prefab, add_beginning);
        else
            ServiceContainer::Instantiate(*prefab);
        return static_cast<bool>(agent_);
    }

    static inline Platform::Ref<T> agent_;
};

}  // namespace Kelda
