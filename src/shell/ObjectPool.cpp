// ObjectPool.cpp: making, handing out, hiding and replacing pooled interface elements.
#include "shell/ObjectPool.h"

#include <utility>

#include "platform/services/Debug.h"
#include "platform/ui/CanvasGroup.h"

using Platform::GameObject;

namespace {

// Gone, or about to be at the end of the frame: either way it cannot be handed out.
bool Gone(const GameObject* go) {
    return !go || go->IsDestroyPending();
}

// A copy of the template under `parent`, keeping the template's local placement.
GameObject* Copy(const Platform::Prefab& prefab, GameObject* parent) {
    GameObject* go = prefab.Instantiate(parent);
    // An object that already landed under the right parent is left alone.
    if (go && go->parent() != parent) go->SetParent(parent, false);
    return go;
}

// Going last among the siblings makes a list follow the order in which objects are handed out, not
// the order of the pool's slots.
void MoveUnder(GameObject* go, GameObject* parent) {
    go->SetParent(parent, false);
    go->SetAsLastSibling();
}

}  // namespace

// --- Tessary::ObjectPool ---

namespace Tessary {

ObjectPool::ObjectPool(Platform::Prefab objectTemplate, int initialSize, GameObject* parent)
    : template_(std::move(objectTemplate)), parent_(parent) {
    // The first failed build ends the loop, so the pool may start with fewer objects than asked
    // for. objects_ and idle_ grow together: idle_[i] describes objects_[i].
    for (int i = 0; i < initialSize; ++i) {
        GameObject* go = Build();
        if (!go) break;
        go->SetActive(false);
        objects_.emplace_back(go);
        idle_.push_back(1);
    }
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& name) {
    return GameObject::Create(name, containerParent);
}

GameObject* ObjectPool::Build() {
    return Copy(template_, parent_.get());
}

// A live object counts as free when it is inactive, so one that a user merely deactivated can be
// handed out again. idle_ is consulted only for objects that are gone, since these can no longer
// be asked. If slot 0 is active and slot 1 was destroyed while idle, slot 1 gets a new copy and
// that is returned.
GameObject* ObjectPool::GetObject() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (Gone(go)) {
            if (!idle_[i]) continue;  // it was in use when it went: nobody waits for it
            go = Build();
            if (!go) return nullptr;
            objects_[i] = go;
        } else if (go->activeSelf()) {
            continue;
        }
        idle_[i] = 0;
        go->SetActive(true);
        return go;
    }
    // No slot was free, so the pool grows by one; there is no upper limit.
    GameObject* go = Build();
    if (!go) return nullptr;
    objects_.emplace_back(go);
    idle_.push_back(0);
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::GetObject(GameObject* parent) {
    GameObject* go = GetObject();
    if (go) MoveUnder(go, parent);
    return go;
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
    // The slot of an object that is gone keeps its idle_ value: destroyed while in use, it stays 0
    // and GetObject goes on skipping it.
    if (Gone(object)) return;
    object->SetActive(false);
    object->SetParent(parent_.get(), false);
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] == object) idle_[i] = 1;
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (auto& ref : objects_)
        if (GameObject* go = ref.get()) ReturnObjectToPool(go);
}

// Objects still in use are destroyed too. Both lists are emptied together because they are paired
// by index.
void ObjectPool::DestroyAllObjects() {
    for (auto& ref : objects_) Platform::Object::Destroy(ref.get());
    objects_.clear();
    idle_.clear();
}

}  // namespace Tessary

// --- Orlune::ObjectPool ---

namespace Orlune {

// The marker holds a weak link to a shared cell that contains the pool's address. The result is
// null when the cell has expired and also when it was set to null.
ObjectPool* PoolObject::pool() const {
    auto shared = pool_.lock();
    return shared ? *shared : nullptr;
}

ObjectPool::ObjectPool() : self_(std::make_shared<ObjectPool*>(this)) {}

ObjectPool::ObjectPool(Platform::Prefab objectTemplate, int initialSize, GameObject* parent,
                       PoolBehaviour poolBehaviour)
    : template_(std::move(objectTemplate)),
      parent_(parent),
      poolBehaviour_(poolBehaviour),
      self_(std::make_shared<ObjectPool*>(this)) {
    // self_ is already set at this point, which matters because Build copies it into each marker.
    for (int i = 0; i < initialSize; ++i)
        if (!Make(poolObjects_.size())) break;
}

ObjectPool::~ObjectPool() {
    if (self_) *self_ = nullptr;
}

// The cell has to exist before the assignment, which writes through self_.
ObjectPool::ObjectPool(ObjectPool&& other) : self_(std::make_shared<ObjectPool*>(this)) {
    *this = std::move(other);
}

ObjectPool& ObjectPool::operator=(ObjectPool&& other) {
    // Moving a pool onto itself would otherwise end with its own lists cleared.
    if (this == &other) return *this;
    // Objects this pool had lose their owner; the other pool's now answer to this one.
    *self_ = nullptr;
    template_ = std::move(other.template_);
    poolObjects_ = std::move(other.poolObjects_);
    inPool_ = std::move(other.inPool_);
    parent_ = other.parent_;
    poolBehaviour_ = other.poolBehaviour_;
    // The other pool's markers point at this cell, not at the pool, so redirecting the cell gives
    // all of them their new owner at once, without visiting any.
    self_ = std::move(other.self_);
    *self_ = this;
    // The other pool needs a cell of its own again: a later assignment to it writes through self_,
    // and Build hands self_ to new markers.
    other.self_ = std::make_shared<ObjectPool*>(&other);
    other.poolObjects_.clear();
    other.inPool_.clear();
    return *this;
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& name) {
    GameObject* container = GameObject::Create(name);
    container->SetParent(containerParent, true);
    container->SetActive(false);
    return container;
}

// An index below the size refills that slot, and the size itself appends. With three slots,
// Make(1) replaces the second object and Make(3) adds a fourth.
PoolObject* ObjectPool::Make(size_t index) {
    PoolObject* marker = Build();
    if (!marker) return nullptr;
    if (index < poolObjects_.size()) {
        poolObjects_[index] = marker;
    } else {
        poolObjects_.emplace_back(marker);
        inPool_.push_back(0);
    }
    // This must follow the storing above: the return finds the slot by searching for the marker,
    // and only then sets its inPool_ entry to 1.
    ReturnObjectToPool(marker);  // a new object starts out idle, like every other
    return marker;
}

PoolObject* ObjectPool::Build() {
    GameObject* go = Copy(template_, parent_.get());
    if (!go) return nullptr;
    PoolObject* marker = go->GetComponent<PoolObject>();
    if (!marker) marker = go->AddComponent<PoolObject>();
    // Without this link ReturnObjectToPool would not recognise the object as its own, and Make
    // could not put it to rest.
    marker->pool_ = self_;
    if (poolBehaviour_ == PoolBehaviour::ByOpacity) GroupOf(marker);
    return marker;
}

// The group is remembered on the marker, so the component lookup happens once per object; a group
// that the template already has is used as it is.
Platform::CanvasGroup* ObjectPool::GroupOf(PoolObject* marker) {
    if (Platform::CanvasGroup* group = marker->canvasGroup.get()) return group;
    GameObject* go = marker->gameObject();
    Platform::CanvasGroup* group = go->GetComponent<Platform::CanvasGroup>();
    if (!group) group = go->AddComponent<Platform::CanvasGroup>();
    marker->canvasGroup = group;
    return group;
}

// In the opacity mode the object's active flag is not touched, neither here nor on return; only
// its visibility and its response to input change.
void ObjectPool::Show(PoolObject* marker) {
    GameObject* go = marker->gameObject();
    if (poolBehaviour_ == PoolBehaviour::ByActivation) {
        go->SetActive(true);
    } else {
        Platform::CanvasGroup* group = GroupOf(marker);
        group->set_alpha(1);
        group->set_interactable(true);
        group->set_blocksRaycasts(true);
    }
    marker->isInPool = false;
}

GameObject* ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    for (size_t i = 0; i < poolObjects_.size(); ++i) {
        PoolObject* marker = poolObjects_[i].get();
        // The marker disappears together with its object, and its isInPool with it. inPool_ keeps
        // the same state per slot, so it can still be told whether a lost object was idle and
        // should be replaced.
        if (!marker || Gone(marker->gameObject())) {
            if (!inPool_[i]) continue;  // it was in use when it went: nobody waits for it
            marker = Make(i);
            if (!marker) return nullptr;
            instantiated = true;
        } else if (!marker->isInPool) {
            continue;
        }
        // Make leaves a replacement idle, so the slot is marked as taken here for new and reused
        // objects alike.
        inPool_[i] = 0;
        Show(marker);
        return marker->gameObject();
    }
    PoolObject* marker = Make(poolObjects_.size());
    if (!marker) return nullptr;
    // Make has just appended the object, so its slot is the last one.
    inPool_.back() = 0;
    instantiated = true;
    Show(marker);
    return marker->gameObject();
}

// The object stays under the pool's own parent; the overloads with a parent move it.
GameObject* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

GameObject* ObjectPool::GetObject(GameObject* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
}

GameObject* ObjectPool::GetObject(GameObject* parent, bool& instantiated) {
    GameObject* go = GetObject(instantiated);
    if (go) MoveUnder(go, parent);
    return go;
}

// The owner is found through the object's marker, so an object goes back to the pool that made it,
// whichever pool is asked.
void ObjectPool::ReturnObjectToPool(GameObject* object) {
    if (!object) return;
    PoolObject* marker = object->GetComponent<PoolObject>();
    ObjectPool* owner = marker ? marker->pool() : nullptr;
    if (!owner) {
        Platform::Debug::LogWarning("[ObjectPool] ReturnToPool: " + object->name() +
                                    " does not belong to any pool.");
        return;
    }
    owner->ReturnObjectToPool(marker);
}

void ObjectPool::ReturnObjectToPool(PoolObject* marker) {
    if (!marker || Gone(marker->gameObject())) return;
    // The overload for game objects passes the marker to its owner, where this test no longer
    // applies, so the detour ends after one step.
    if (marker->pool() != this) {
        ReturnObjectToPool(marker->gameObject());  // to its own pool, or a warning
        return;
    }
    GameObject* go = marker->gameObject();
    go->SetParent(parent_.get(), false);
    if (poolBehaviour_ == PoolBehaviour::ByActivation) {
        go->SetActive(false);
    } else {
        Platform::CanvasGroup* group = GroupOf(marker);
        group->set_alpha(0);
        group->set_interactable(false);
        group->set_blocksRaycasts(false);
    }
    // Both records change together: GetObject reads isInPool while the marker lives and inPool_
    // once it is gone.
    marker->isInPool = true;
    for (size_t i = 0; i < poolObjects_.size(); ++i)
        if (poolObjects_[i] == marker) inPool_[i] = 1;
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (size_t i = 0; i < poolObjects_.size(); ++i)
        if (PoolObject* marker = poolObjects_[i].get()) ReturnObjectToPool(marker);
}

}  // namespace Orlune
