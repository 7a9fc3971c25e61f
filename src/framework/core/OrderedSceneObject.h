// OrderedSceneObject.h: a scene object that takes part in the ordered-views registry: enabling it
// registers it on top (order 0), disabling or destroying it unregisters it, and the registry
// shows and hides it by activating and deactivating its object, raising OnShown and OnHide.
//
// The registry's own activation and deactivation are told apart from everyone else's, so only
// the registry's toggles leave the registration alone: after the registry has hidden and shown
// the object, disabling it from outside still unregisters it.
#pragma once

#include <cstdint>

#include "framework/core/IOrderedView.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Component.h"

namespace Kelda {

class OrderedSceneObject : public Platform::Behaviour, public IOrderedView {
public:
    int32_t order = 0;        // authored; not used by the registration
    bool ignoreNext = false;  // set while the registry itself toggles the object

    SafeEvent<void()> OnShown;
    SafeEvent<void()> OnHide;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override;
};

}  // namespace Kelda
