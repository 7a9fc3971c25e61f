// EventSystemHandlers.h: the interfaces a component implements to receive pointer and
// selection events, and ExecuteEvents, which finds and calls them.
//
// The event system sends each event to the handler found on the hit object or the nearest of
// its ancestors that has a component implementing the interface (GetEventHandler). Every such
// component on that one object that is enabled and active receives it, in component order.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// At the press, to the object that would be dragged (before any threshold is crossed).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(PointerEventData* eventData) = 0;  // null when selected by code
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(PointerEventData* eventData) = 0;
};

namespace ExecuteEvents {

// A component counts as a handler while it is enabled and active (plain components always).
template <class H>
bool IsLiveHandler(Component* c) {
    if (!dynamic_cast<H*>(c)) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (IsLiveHandler<H>(go->componentAt(i))) return true;
    return false;
}

// `go` or the nearest ancestor with a live H handler; null when there is none.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->parent())
        if (CanHandle<H>(go)) return go;
    return nullptr;
}

// Calls `call(handler)` on every live H of `go`. True when there was one. A handler that
// throws is logged; the others still run.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    Ref<GameObject> keep(go);
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (IsLiveHandler<H>(go->componentAt(i))) handlers.emplace_back(go->componentAt(i));
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !keep || !IsLiveHandler<H>(c)) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Event handler on ") + go->name() +
                                " failed: " + e.what());
        } catch (...) {
            Debug::LogException("Event handler on " + go->name() + " failed.");
        }
    }
    return !handlers.empty();
}

// Execute on the handler found from `go` upwards; returns that object, or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* handler = GetEventHandler<H>(go);
    if (handler) Execute<H>(handler, std::forward<F>(call));
    return handler;
}

}  // namespace ExecuteEvents

}  // namespace Platform
