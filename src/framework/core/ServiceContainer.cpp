// ServiceContainer.cpp: the persistent container object and its overlay canvas.
#include "framework/core/ServiceContainer.h"

#include "platform/core/Object.h"
#include "platform/services/Debug.h"
#include "platform/ui/Canvas.h"

namespace Kelda {
namespace {

// Builds the persistent container and its overlay canvas lazily and remembers each through a Ref.
// Asking for the canvas also brings up the container, since the canvas is created as its child and
// so shares its lifetime. Prefab copies go under one or the other.
Platform::Ref<Platform::GameObject>& ContainerRef() {
    static Platform::Ref<Platform::GameObject> ref;
    return ref;
}

Platform::Ref<Platform::RectTransform>& CanvasRef() {
    static Platform::Ref<Platform::RectTransform> ref;
    return ref;
}

}  // namespace

Platform::GameObject* ServiceContainer::container() {
    if (Platform::GameObject* live = ContainerRef().get()) return live;
    Platform::GameObject* go = Platform::GameObject::Create("ServiceContainer");
    // Without this the container, and everything parented to it, would go with the scene that was
    // active at its creation.
    Platform::Object::DontDestroyOnLoad(go);
    ContainerRef() = Platform::Ref<Platform::GameObject>(go);
    return go;
}

Platform::RectTransform* ServiceContainer::canvas() {
    if (Platform::RectTransform* live = CanvasRef().get()) return live;
    Platform::GameObject* go = Platform::GameObject::Create("ServiceCanvas", container());
    auto* canvas = go->AddComponent<Platform::Canvas>();
    canvas->set_renderMode(Platform::RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingOrder(kCanvasSortingOrder);
    Platform::RectTransform* rect = go->transform();
    // Anchors at the corners (0,0) and (1,1) with zero offsets make the rectangle match its parent
    // on all sides.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_offsetMin({0, 0});
    rect->set_offsetMax({0, 0});
    CanvasRef() = Platform::Ref<Platform::RectTransform>(rect);
    return rect;
}

bool ServiceContainer::IsContainer(const Platform::Object* object) {
    // The null test comes first because an empty reference also yields null, which would otherwise
    // compare equal. The check never creates the container.
    return object && object == ContainerRef().get();
}

Platform::GameObject* ServiceContainer::Instantiate(const Platform::Prefab& prefab) {
    return prefab.Instantiate(container());
}

Platform::GameObject* ServiceContainer::InstantiateUI(const Platform::Prefab& prefab,
                                                      bool add_beginning) {
    Platform::RectTransform* parent = canvas();
    Platform::GameObject* go = prefab.Instantiate(parent->gameObject());
    if (go && add_beginning) go->SetAsFirstSibling();
    return go;
}

}  // namespace Kelda
