// ServiceContainer.h: the one persistent scene object ("ServiceContainer", kept across scene
// loads) under which the framework's single-instance helpers live, with its full-screen overlay
// canvas ("ServiceCanvas", sorting order 32766) for the helpers that draw.
//
// Both are created on first use and live for the whole run of an engine; when the engine that
// held them goes away the handles read as empty and the next use creates them afresh. The
// container owns what is added to it; callers keep Refs. Main thread only.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"

namespace Kelda {

class ServiceContainer {
public:
    static constexpr int kCanvasSortingOrder = 32766;

    // The container object, created on demand.
    static Platform::GameObject* container();
    // The service canvas's rectangle, created on demand.
    static Platform::RectTransform* canvas();
    // True when the object is the container itself (which must never be destroyed).
    static bool IsContainer(const Platform::Object* object);

    template <class T>
    static T* AddComponent() {
        return container()->AddComponent<T>();
    }
    // On the canvas object.
    template <class T>
    static T* AddComponentUI() {
        return canvas()->gameObject()->AddComponent<T>();
    }
    // A copy of the template parented to the container.
    static Platform::GameObject* Instantiate(const Platform::Prefab& prefab);
    // A copy parented to the canvas, keeping the template's anchored position; first child of
    // the canvas when add_beginning.
    static Platform::GameObject* InstantiateUI(const Platform::Prefab& prefab, bool add_beginning);
};

}  // namespace Kelda
