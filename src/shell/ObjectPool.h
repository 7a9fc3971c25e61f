// ObjectPool.h: pools that recycle interface elements instead of creating and destroying them:
// the puzzle's (idle objects deactivated) and the shell's (idle objects deactivated, or kept
// active but see-through and deaf to input), with the marker the shell's pool puts on its objects.
//
// A pool is a plain object owned by the component that uses it; the pooled objects belong to the
// scene tree, and the pool holds Refs to them. An object destroyed by someone else is replaced
// by a fresh copy of the template when the pool would have handed it out again. Pools never
// shrink.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Platform {
class CanvasGroup;
}

namespace Tessary {

class ObjectPool {
public:
    ObjectPool() = default;
    // Makes initialSize copies of the template under `parent`, inactive.
    ObjectPool(Platform::Prefab objectTemplate, int initialSize, Platform::GameObject* parent);

    // A new empty element of that name under containerParent.
    static Platform::GameObject* CreatePoolContainer(Platform::GameObject* containerParent,
                                                     const std::string& name);

    // The first idle object (or a new one), activated.
    Platform::GameObject* GetObject();
    // The same, moved under `parent` as its last child (local placement kept).
    Platform::GameObject* GetObject(Platform::GameObject* parent);
    template <class T>
    T* GetObject() {
        Platform::GameObject* go = GetObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetObject(Platform::GameObject* parent) {
        Platform::GameObject* go = GetObject(parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Deactivates the object and moves it back under the pool's parent.
    void ReturnObjectToPool(Platform::GameObject* object);
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    const std::vector<Platform::Ref<Platform::GameObject>>& objects() const { return objects_; }
    Platform::GameObject* parent() const { return parent_.get(); }

private:
    Platform::GameObject* Build();

    Platform::Prefab template_;
    std::vector<Platform::Ref<Platform::GameObject>> objects_;  // every object it made
    std::vector<char> idle_;  // per object: the pool last left it idle (read once it is gone)
    Platform::Ref<Platform::GameObject> parent_;  // where idle objects live
};

}  // namespace Tessary

namespace Orlune {

class ObjectPool;

enum class PoolBehaviour {
    ByActivation = 0,  // idle objects are deactivated
    ByOpacity = 1,     // idle objects stay active, with group opacity 0 and no input
};

// Put on every object of an Orlune::ObjectPool.
class PoolObject : public Platform::Component {
public:
    bool isInPool = false;
    // The owning pool, or null once the pool is gone.
    ObjectPool* pool() const;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;  // with PoolBehaviour::ByOpacity

private:
    friend class ObjectPool;
    std::weak_ptr<ObjectPool*> pool_;
};

class ObjectPool {
public:
    ObjectPool();
    // Makes initialSize copies of the template, each returned to the pool at once.
    ObjectPool(Platform::Prefab objectTemplate, int initialSize, Platform::GameObject* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::ByActivation);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Moving hands the objects over: their markers then name the new owner.
    ObjectPool(ObjectPool&& other);
    ObjectPool& operator=(ObjectPool&& other);

    // A new inactive element of that name under containerParent, keeping its world placement.
    static Platform::GameObject* CreatePoolContainer(Platform::GameObject* containerParent,
                                                     const std::string& name);

    // The first object in the pool (or a new one, then `instantiated` is set), shown.
    Platform::GameObject* GetObject();
    Platform::GameObject* GetObject(bool& instantiated);
    // The same, moved under `parent` as its last child (local placement kept).
    Platform::GameObject* GetObject(Platform::GameObject* parent);
    Platform::GameObject* GetObject(Platform::GameObject* parent, bool& instantiated);
    template <class T>
    T* GetObject() {
        bool instantiated = false;
        return Typed<T>(GetObject(instantiated));
    }
    template <class T>
    T* GetObject(bool& instantiated) {
        return Typed<T>(GetObject(instantiated));
    }
    template <class T>
    T* GetObject(Platform::GameObject* parent) {
        bool instantiated = false;
        return Typed<T>(GetObject(parent, instantiated));
    }
    template <class T>
    T* GetObject(Platform::GameObject* parent, bool& instantiated) {
        return Typed<T>(GetObject(parent, instantiated));
    }

    // Returns the object to the pool it came from; an object from no pool is left alone.
    static void ReturnObjectToPool(Platform::GameObject* object);
    void ReturnObjectToPool(PoolObject* poolObject);
    void ReturnAllObjectsToPool();

    PoolBehaviour poolBehaviour() const { return poolBehaviour_; }
    const std::vector<Platform::Ref<PoolObject>>& poolObjects() const { return poolObjects_; }
    Platform::GameObject* parent() const { return parent_.get(); }

private:
    template <class T>
    static T* Typed(Platform::GameObject* go) {
        return go ? go->GetComponent<T>() : nullptr;
    }
    PoolObject* Build();
    // Builds a copy at `index` (replacing or appending) and returns it to the pool.
    PoolObject* Make(size_t index);
    void Show(PoolObject* marker);
    Platform::CanvasGroup* GroupOf(PoolObject* marker);

    Platform::Prefab template_;
    std::vector<Platform::Ref<PoolObject>> poolObjects_;
    std::vector<char> inPool_;  // per marker: last known isInPool (read once the object is gone)
    Platform::Ref<Platform::GameObject> parent_;
    PoolBehaviour poolBehaviour_ = PoolBehaviour::ByActivation;
    std::shared_ptr<ObjectPool*> self_;  // the markers' way back to a pool that still exists
};

}  // namespace Orlune
