// Prefab.cpp: building a prefab's tree and waking it once its values are in place.
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"

namespace Platform {

GameObject* Prefab::Instantiate(GameObject* parent) const {
    if (!builder_) {
        Debug::LogError("The prefab you want to instantiate is null.");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        Engine::ActivationScope hold;
        root = builder_(parent);
        if (root && parent && root->parent() != parent) root->SetParent(parent, false);
    }
    return root;
}

}  // namespace Platform
