// OrderedSceneObject.cpp: registration from the object's life cycle and the registry's toggles.
#include "framework/core/OrderedSceneObject.h"

#include "framework/core/OrderedViewsManager.h"
#include "platform/core/GameObject.h"

namespace Kelda {

void OrderedSceneObject::OnEnable() {
    if (!ignoreNext) OrderedViewsManager::AddView(this, 0);
}

void OrderedSceneObject::OnDisable() {
    if (!ignoreNext) OrderedViewsManager::RemoveView(this);
}

void OrderedSceneObject::OnDestroy() {
    OrderedViewsManager::RemoveView(this);
}

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
    // Only the registry's own toggle is ignored by the enable and disable hooks; the flag is
    // cleared again at once so that disabling the object later still unregisters it.
    ignoreNext = true;
    gameObject()->SetActive(visible);
    ignoreNext = false;
    if (visible)
        OnShown.Invoke();
    else
        OnHide.Invoke();
}

}  // namespace Kelda
