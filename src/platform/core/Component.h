// Component.h: Component (a part of a game object) and Behaviour (a component with an enabled
// flag, the lifecycle hooks and routines).
//
// Lifecycle, as the engine calls it:
//   Awake        once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable     each time the behaviour becomes enabled and active in the hierarchy
//   Start        once, in the Start phase of the frame after it was first enabled, before its
//                first Update
//   FixedUpdate / Update / LateUpdate   per frame while enabled and active (after Start)
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
// Routines started by a behaviour stop when its object is deactivated or destroyed; disabling
// the behaviour alone does not stop them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {

class GameObject;
class RectTransform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    RectTransform* rectTransform() const { return transform(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Called by the tree when this component's rectangle changes size (layout, anchors).
    virtual void OnRectTransformDimensionsChange() {}
    // Called after the object's parent changed.
    virtual void OnTransformParentChanged() {}

protected:
    Component();  // takes its owner from AddComponent, so constructors may use gameObject()

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;  // the owner
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    // --- Hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // --- Routines ---
    // Runs the routine up to its first yield now, then resumes it per frame. Fails (logged, empty
    // handle) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::unique_ptr<IEnumerator> routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    bool awakeCalled() const { return awakeCalled_; }
    bool startCalled() const { return startCalled_; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enabledState_ = false;  // OnEnable was the last of OnEnable/OnDisable called
    bool startCalled_ = false;
    bool startQueued_ = false;
    int updateSlot_ = -1;  // index in the engine's update list while enabled
};

}  // namespace Platform

// The member templates declared above walk game objects, so they are defined after GameObject in
// its header. Every file that sees the declarations sees the definitions too; without them an
// optimised build, which inlines the templates elsewhere, leaves calls with nothing to link to.
#include "platform/core/GameObject.h"
