// GameObject.cpp: the scene tree, component ownership and the activation rules.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneData.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Owner for the component under construction. The Component constructor copies it into
// gameObject_, so a component can already reach its object inside its own constructor. It is per
// thread, so constructions on two threads can't mix up owners.
thread_local GameObject* t_constructingOwner = nullptr;

// Runs one lifecycle hook and turns an exception into a log entry, so a throwing behaviour doesn't
// stop RefreshActivation from reaching the ones after it.
template <class F>
void SafeHook(Behaviour* b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(hook) + " of " + b->gameObject()->name() + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(hook) + " of " + b->gameObject()->name() + " threw");
    }
}

}  // namespace

// --- Component / Behaviour ---

Component::Component() : gameObject_(t_constructingOwner) {}

Component::~Component() = default;

RectTransform* Component::transform() const { return gameObject_->transform(); }

// The AddComponent template lives in the header and can't see the thread-local above, so it sets
// the owner through this function.
void GameObject::SetConstructingOwner(GameObject* owner) { t_constructingOwner = owner; }

// An unchanged value returns early. Otherwise the switch takes effect through RefreshActivation,
// so OnEnable or OnDisable can run before this returns.
void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    gameObject()->RefreshActivation();
}

// --- Creation ---

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    // The rectangle is built by hand instead of through AddComponent, because that would refresh
    // activation before the object has a parent or scene. It becomes components_[0], which
    // transform_ points to for the object's whole life.
    SetConstructingOwner(this);
    auto rt = std::make_unique<RectTransform>();
    SetConstructingOwner(nullptr);
    rt->gameObject_ = this;
    transform_ = rt.get();
    components_.push_back(std::move(rt));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // With a parent the scene argument goes unused, so an empty Scene is enough; the active scene
    // matters only for a root.
    return Adopt(std::move(go), parent, parent ? Scene() : SceneManager::GetActiveScene());
}

GameObject* GameObject::CreateInScene(std::string name, Scene scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    return Adopt(std::move(go), nullptr, scene);
}

// Hands the new object to its owner, then activates it. The links must be set before
// RefreshActivation, because activeInHierarchy climbs parent_ to decide whether Awake and OnEnable
// may run.
GameObject* GameObject::Adopt(std::unique_ptr<GameObject> go, GameObject* parent, Scene scene) {
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        // Only roots carry a scene handle; a child finds its scene by climbing to its root.
        raw->sceneHandle_ = 0;
        parent->children_.push_back(std::move(go));
    } else {
        SceneManager::Data* data = SceneManager::Find(scene.handle());
        // A scene that is unknown or not loaded can't take the object, so it goes to the active
        // scene instead.
        if (!data || !data->loaded) {
            SceneManager::Data* active = SceneManager::Find(SceneManager::GetActiveScene().handle());
            data = active;
        }
        raw->sceneHandle_ = data->handle;
        data->roots.push_back(std::move(go));
    }
    raw->RefreshActivation();
    return raw;
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    components_.push_back(std::move(c));
    // Unless activation is held, Awake and OnEnable of the new component run here, before
    // AddComponent returns to its caller.
    RefreshActivation();
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer deletes the component, so c dangles afterwards. A component that
    // isn't in the list is ignored.
    if (it != components_.end()) components_.erase(it);
}

// Finds the list that owns this object and moves the pointer out of it. The result is null when no
// list holds the object. No activation refresh happens here; callers that need one do it after
// relinking.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (SceneManager::Data* data = SceneManager::Find(sceneHandle_)) {
        list = &data->roots;
    }
    std::unique_ptr<GameObject> owned;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    parent_ = nullptr;
    sceneHandle_ = 0;
    return owned;
}

// --- Activity ---

bool GameObject::activeInHierarchy() const {
    // One inactive or dying ancestor makes the whole branch inactive. Counting dying objects lets
    // DestroyImmediate switch a subtree off by marking it and refreshing.
    for (const GameObject* go = this; go; go = go->parent_)
        if (!go->activeSelf_ || go->IsDying()) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// Compares what each behaviour of the subtree should be with its recorded state and calls the
// hooks for the difference. Without a change no hook runs, so repeated calls are harmless.
void GameObject::RefreshActivation() {
    if (Engine::ActivationHeld()) {
        Engine::QueueActivation(this);
        return;
    }
    // Hooks may change the tree, so work from a snapshot of handles and re-check each one.
    std::vector<Ref<Behaviour>> behaviours;
    ForEachInTree([&](GameObject* go) {
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    });
    Engine* engine = Engine::Current();
    for (auto& ref : behaviours) {
        Behaviour* b = ref.get();
        // An earlier hook in this loop may have destroyed this behaviour.
        if (!b) continue;
        GameObject* go = b->gameObject();
        // enabled_ isn't tested, so a disabled behaviour on an active object still gets Awake,
        // though not OnEnable.
        if (go->activeInHierarchy() && !b->awakeCalled_ && !b->IsDying()) {
            // Set before the call, so a refresh triggered from inside Awake doesn't run Awake a
            // second time.
            b->awakeCalled_ = true;
            SafeHook(b, "Awake", [b] { b->Awake(); });
            if (!ref) continue;
        }
        // Worked out after Awake, which may have disabled the behaviour or deactivated its object.
        bool want = go->activeInHierarchy() && b->enabled_ && !b->IsDying();
        if (want && !b->enabledState_) {
            b->enabledState_ = true;
            // Without an engine the hooks still run, but nothing is registered for updates or
            // queued for Start.
            if (engine) {
                engine->RegisterEnabled(b);
                if (!b->startCalled_) engine->QueueStart(b);
            }
            SafeHook(b, "OnEnable", [b] { b->OnEnable(); });
        } else if (!want && b->enabledState_) {
            b->enabledState_ = false;
            if (engine) engine->UnregisterEnabled(b);
            SafeHook(b, "OnDisable", [b] { b->OnDisable(); });
        }
        // Routines end when the object becomes inactive. Disabling only the behaviour leaves them
        // running.
        if (ref && engine && !b->gameObject()->activeInHierarchy()) engine->StopRoutinesOf(b);
    }
}

// --- Tree ---

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (auto* data = SceneManager::Find(sceneHandle_)) list = &data->roots;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (auto* data = SceneManager::Find(sceneHandle_)) list = &data->roots;
    if (!list) return;
    // From here on the index counts within the same list GetSiblingIndex searched, either the
    // parent's children or the scene's roots.
    int from = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // A negative or too large index means the last place, which is how SetAsLastSibling works with
    // -1.
    int to = (index < 0 || index > last) ? last : index;
    if (from == to) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final position, so it needs no correction after the erase. In [a, b, c, d],
    // moving b to 3 leaves [a, c, d], and inserting at 3 gives [a, c, d, b].
    list->insert(list->begin() + to, std::move(owned));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (go == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go;
}

Scene GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return Scene(go->sceneHandle_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the object itself, so this also rejects making an object its own
    // parent. Either case would create a cycle and make the loops over parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot make " + name() + " a child of its own descendant " + newParent->name() + ".");
        return;
    }
    // Must run while the old parent is still linked; RestoreWorld follows once the new link is in
    // place.
    if (worldPositionStays) transform_->CaptureWorld();
    // Read before Detach, which clears the parent and scene handle this lookup depends on.
    Scene oldScene = scene();
    std::unique_ptr<GameObject> owned = Detach();
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        SceneManager::Data* data = SceneManager::Find(oldScene.handle());
        if (!data || !data->loaded) data = SceneManager::Find(SceneManager::GetActiveScene().handle());
        sceneHandle_ = data->handle;
        data->roots.push_back(std::move(owned));
    }
    if (worldPositionStays) transform_->RestoreWorld();
    for (auto& c : components_) c->OnTransformParentChanged();
    // The new ancestors may differ in activity, so moving under an inactive parent disables the
    // subtree's behaviours.
    RefreshActivation();
}

// Walks one name per level and takes the first child that matches, without backtracking. If two
// children are called "panel" and only the second has a "button", "panel/button" finds nothing. An
// empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name() == part) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// A name containing a slash is followed from a root, with or without a leading slash. "/a" matches
// roots only, while plain "a" searches whole trees, scene by scene and parents before children.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    for (Scene s : SceneManager::GetLoadedScenes()) {
        for (GameObject* r : s.GetRootGameObjects()) {
            if (slash != std::string_view::npos) {
                if (r->name() != nameOrPath.substr(0, slash)) continue;
                GameObject* go = r->FindChild(nameOrPath.substr(slash + 1));
                if (go && go->activeInHierarchy()) return go;
                continue;
            }
            if (fromRoot) {
                if (r->name() == nameOrPath && r->activeInHierarchy()) return r;
                continue;
            }
            GameObject* found = nullptr;
            r->ForEachInTree(
                [&](GameObject* go) {
                    // The visit can't be stopped early, so the test on found keeps the first
                    // match.
                    if (!found && go->name() == nameOrPath) found = go;
                },
                false);
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace Platform
