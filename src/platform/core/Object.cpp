// Object.cpp: object identity, liveness tokens, and the destroy entry points.
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneData.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {
// Atomic, so objects created on different threads get different ids.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

// The token is shared and can outlive the object. The destructor sets its pointer to null, which
// lets a holder of the token notice that the object is gone.
Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(g_nextInstanceId.fetch_add(1)),
      token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}

Object::~Object() { token_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    // An object already pending is left alone, so a second call can't change its delay.
    if (!object || object->destroyPending_) return;
    // The game object keeps a raw pointer to its rectangle, which must stay valid as long as the
    // object lives.
    if (dynamic_cast<RectTransform*>(object)) {
        Debug::LogError("Destroying the rectangle of a game object is not allowed; destroy the game object.");
        return;
    }
    Engine* engine = Engine::Current();
    // With no engine there is no frame to defer to, so the delay is dropped and the object goes
    // now.
    if (!engine) {
        DestroyImmediate(object);
        return;
    }
    engine->ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Everything in the tree stops being enabled first, then learns it is destroyed.
        go->ForEachInTree([](GameObject* g) { g->MarkDying(); });
        // Dying objects count as inactive, so this refresh is what disables their behaviours.
        go->RefreshActivation();
        // Only behaviours that had Awake get OnDestroy. They are kept as handles because one
        // OnDestroy may destroy another behaviour in the list.
        std::vector<Ref<Behaviour>> awake;
        go->ForEachInTree([&](GameObject* g) {
            for (size_t i = 0; i < g->componentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->componentAt(i)); b && b->awakeCalled())
                    awake.emplace_back(b);
        });
        for (auto& b : awake) {
            if (!b) continue;
            if (Engine::Current()) Engine::Current()->StopRoutinesOf(b.get());
            try {
                b->OnDestroy();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("OnDestroy of ") + b->name() + ": " + e.what());
            }
        }
        // Out of the owner's list first, then deleted, so the list no longer holds the object
        // while its destructor runs.
        std::unique_ptr<GameObject> owned = go->Detach();
        owned.reset();
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component) {
        delete object;  // plain objects are owned by whoever destroys them
        return;
    }
    if (dynamic_cast<RectTransform*>(component)) return;
    // Marking must come before the refresh below, which then sees the behaviour as unwanted and
    // disables it.
    component->MarkDying();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        component->gameObject()->RefreshActivation();
        if (Engine::Current()) Engine::Current()->StopRoutinesOf(b);
        if (b->awakeCalled()) {
            try {
                b->OnDestroy();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("OnDestroy of ") + b->name() + ": " + e.what());
            }
        }
    }
    // Comes last because it deletes the component; the hooks above still need it alive.
    component->gameObject()->RemoveComponent(component);
}

// Accepts a game object or one of its components, and ignores null and other objects.
void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene target = SceneManager::DontDestroyOnLoadScene();
    if (go->scene() == target) return;
    // Moves the root between scene lists without refreshing activation, so no enable or disable
    // hooks run. Detach clears the scene handle, so the new one is set afterwards.
    std::unique_ptr<GameObject> owned = go->Detach();
    SceneManager::Data* data = SceneManager::Find(target.handle());
    owned->sceneHandle_ = target.handle();
    data->roots.push_back(std::move(owned));
}

}  // namespace Platform
