// Object.h: the base of everything that lives in a scene, and Ref<T>, the weak handle to it.
//
// Ownership: a scene owns its root game objects, a game object owns its children and its
// components. Everything else holds a Ref<T>, which reads as null once the object has been
// destroyed (the destruction itself is deferred to the end of the frame, see Destroy).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform {

class Object;
class GameObject;

// Shared between an object and every Ref to it; outlives the object.
struct ObjectToken {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Stable per process; unique among live and dead objects.
    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectToken>& token() const { return token_; }
    // True between Destroy() and the actual destruction at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys a game object (with its children) or a component at the end of the frame, or
    // after `delay` seconds of scaled time. Null and already-destroyed objects are ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys now. Only for code that owns the moment (scene unload, tests); never while the
    // engine walks the object (use Destroy from hooks).
    static void DestroyImmediate(Object* object);
    // Moves a root game object (or the root of a component's object) to the scene that
    // survives single scene loads.
    static void DontDestroyOnLoad(Object* object);

    // The first object of type T in the loaded scenes (active ones only unless asked).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    friend class GameObject;
    friend class Engine;
    void MarkDestroyPending() { destroyPending_ = true; }
    // Set while the object is being torn down; it no longer counts as active.
    void MarkDying() { dying_ = true; destroyPending_ = true; }
    bool IsDying() const { return dying_; }

private:
    std::string name_;
    int instanceId_;
    bool destroyPending_ = false;
    bool dying_ = false;
    std::shared_ptr<ObjectToken> token_;
};

// Weak handle to a scene object. Reads null once the object is destroyed. T may be any type a
// scene object derives from (an interface too), as long as the object itself is an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // True when this handle once pointed at an object that is now gone.
    bool IsStale() const { return token_ && !token_->object; }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_.reset();
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token_ = static_cast<const Object*>(p)->token();
        } else {
            auto* obj = dynamic_cast<const Object*>(p);
            if (obj) token_ = obj->token();
            else ptr_ = nullptr;  // not a scene object: nothing to track
        }
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectToken> token_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Platform

// The find templates above walk game objects, so they are defined after GameObject in its header,
// which comes in through Component.h (included here, not at the top: Component.h needs Object
// whole). Every file that sees the declarations sees the definitions too; without them an
// optimised build, which inlines the templates elsewhere, leaves calls with nothing to link to.
#include "platform/core/Component.h"
