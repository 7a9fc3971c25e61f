// GameObject.h: a node of the scene tree with its components, children and rectangle.
//
// A game object owns its children and its components; its scene owns it when it is a root.
// Hold other objects through Ref<T>. Changing the tree from a hook is safe: the engine walks
// snapshots of handles and re-checks each object before calling it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Platform {

class RectTransform;

class GameObject : public Object {
public:
    // A new active object under `parent`, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A new active root object of the given scene.
    static GameObject* CreateInScene(std::string name, Scene scene);
    ~GameObject() override;

    // --- Activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- Tree ---
    GameObject* parent() const { return parent_; }
    // worldPositionStays keeps the object where it is on screen; false keeps its local values.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* root();
    Scene scene() const;
    // Child by name or by a path of names ("panel/button"); inactive children included.
    GameObject* FindChild(std::string_view path) const;
    // An active object anywhere in the loaded scenes by name, or by path from a root ("/a/b").
    static GameObject* Find(std::string_view nameOrPath);

    // --- Components ---
    RectTransform* transform() const { return transform_; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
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
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t i) const { return components_[i].get(); }

    // Visits this object and its descendants depth-first, parents before children.
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive = true);

    // For the engine: every Behaviour of the subtree re-evaluates Awake/OnEnable/OnDisable.
    void RefreshActivation();

    // Takes this object out of its owner (parent or scene); the caller now owns it.
    std::unique_ptr<GameObject> Detach();

private:
    friend class Object;
    friend class SceneManager;
    friend class Engine;
    explicit GameObject(std::string name);
    static GameObject* Adopt(std::unique_ptr<GameObject> go, GameObject* parent, Scene scene);
    void AddComponentInternal(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);
    static void SetConstructingOwner(GameObject* owner);

    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;  // owner when set
    int sceneHandle_ = 0;           // owner scene when a root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* transform_ = nullptr;  // components_[0]
};

// --- Template definitions ---

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    SetConstructingOwner(this);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    SetConstructingOwner(nullptr);
    T* raw = component.get();
    AddComponentInternal(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDying()) out.push_back(t);
    return out;
}

template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject* go) {
            for (auto* t : go->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene s : SceneManager::GetLoadedScenes())
        for (GameObject* root : s.GetRootGameObjects())
            for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (Scene s : SceneManager::GetLoadedScenes())
        for (GameObject* root : s.GetRootGameObjects())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace Platform
