// Prefab.h: a template of an object tree. There is no asset editor, so a prefab is a factory
// that builds a fresh tree; Instantiate runs it and then wakes the new objects.
#pragma once

#include <functional>
#include <string>

namespace Platform {

class GameObject;

class Prefab {
public:
    // The builder creates the tree's root under `parent` (a scene root when null) and returns it.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(builder_); }
    explicit operator bool() const { return IsValid(); }

    // Builds with activation held back, so the builder's authored values are in place before
    // Awake; then wakes the tree. Logs an error and answers null for an empty prefab.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

// Engine-style free function.
inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return prefab.Instantiate(parent);
}

}  // namespace Platform
