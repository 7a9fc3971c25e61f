// Scene.cpp: the scene list, loading and unloading (sync and async), and the active scene.
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Keeps all scene state in one process-wide record and changes most of it through a queue. Load
// and unload requests are checked, logged if refused, and queued; ProcessPending then takes them
// from the front and hands them to ActivateLoad or UnloadNow, which destroy roots, run builders
// and raise the listener lists. CreateScene and SetActiveScene skip the queue and act at once. A
// Scene holds just an integer, and its accessors look the record up again through Find, so erasing
// a record is what makes old handles invalid.
struct Registration {
    std::string name;
    SceneManager::Builder builder;
};

// One queued request. A Load is resolved by name and mode when it runs, while an Unload is
// resolved by handle. The op pointer is null for a plain LoadScene, and frames counts how often
// ProcessPending has visited an async load.
struct PendingOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    int handle = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool async = false;
    int frames = 0;
    std::shared_ptr<AsyncOperation> op;
};

template <class... Args>
struct Listeners {
    std::vector<std::pair<int, std::function<void(Args...)>>> list;
    // Calls listeners in the order they were added. Working on the copy also means that a listener
    // added during a raise first hears the next one, and one removed during a raise may still be
    // called in this one. A std::exception from one listener is logged and the rest still run.
    void Raise(Args... args) {
        auto copy = list;  // listeners may remove themselves
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Debug::LogException(std::string("Scene listener: ") + e.what());
            }
        }
    }
};

struct SceneState {
    std::vector<Registration> registry;
    // Ordered by handle, so searches that stop at the first match pick the oldest scene.
    std::map<int, std::unique_ptr<SceneManager::Data>> scenes;
    int nextHandle = 1;
    // The fields active, persistent and building hold handles, with 0 meaning none; real handles
    // start at 1.
    int active = 0;
    int persistent = 0;
    int building = 0;
    std::deque<PendingOp> pending;
    // One counter serves all three listener lists, so an id names a single listener and
    // RemoveListener needs no list argument.
    int nextListenerId = 1;
    Listeners<Scene, Scene> activeChanged;
    Listeners<Scene, LoadSceneMode> loaded;
    Listeners<Scene> unloaded;
};

// Never destroyed: an engine held in a static (tools, fuzzers) may be torn down after this
// file's statics, and its destructor still unloads the scenes.
SceneState& S() {
    static SceneState* state = new SceneState;
    return *state;
}

// The scene counts as loaded from here on, even before its builder has run. The map owns the
// record through a unique_ptr, so the returned pointer stays valid when other scenes are added and
// dies when the record is erased.
SceneManager::Data* NewScene(std::string name, int buildIndex, bool persistent = false) {
    auto data = std::make_unique<SceneManager::Data>();
    data->handle = S().nextHandle++;
    data->name = std::move(name);
    data->buildIndex = buildIndex;
    data->loaded = true;
    data->persistent = persistent;
    auto* raw = data.get();
    S().scenes[raw->handle] = std::move(data);
    return raw;
}

// Creates whichever base scene is missing. On a fresh state the persistent scene gets handle 1 and
// "Untitled" gets 2. Reset zeroes both fields, so the next call makes new ones.
void EnsureBaseScenes() {
    SceneState& s = S();
    if (!s.persistent) s.persistent = NewScene("DontDestroyOnLoad", -1, true)->handle;
    if (!s.active) s.active = NewScene("Untitled", -1)->handle;
}

// Writes the index only on a hit, so the caller's default of -1 survives a miss. The result points
// into the registry vector and is valid only until that vector grows or is cleared.
const Registration* FindRegistration(std::string_view name, int* index = nullptr) {
    auto& reg = S().registry;
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == name) {
            if (index) *index = static_cast<int>(i);
            return &reg[i];
        }
    return nullptr;
}

void DestroyRoots(SceneManager::Data& data) {
    // Destroy from a snapshot: a root's OnDestroy may create or move objects.
    while (!data.roots.empty()) {
        // The last root is read anew on each pass, so roots added during destruction are destroyed
        // too. The loop ends only because DestroyImmediate takes the root out of this list;
        // nothing here removes it.
        GameObject* root = data.roots.back().get();
        Object::DestroyImmediate(root);
    }
}

void SetActiveInternal(int handle) {
    SceneState& s = S();
    if (s.active == handle) return;
    Scene from(s.active);
    // Stored before the raise, so listeners that ask for the active scene already get the new one.
    s.active = handle;
    s.activeChanged.Raise(from, Scene(handle));
}

// Listeners run while the record still exists: they can read the scene's name, but isLoaded is
// already false. The caller erases the record afterwards.
void UnloadNow(SceneManager::Data& data) {
    SceneState& s = S();
    DestroyRoots(data);
    data.loaded = false;
    Scene scene(data.handle);
    s.unloaded.Raise(scene);
    // Checked after the listeners, which may have chosen another active scene themselves.
    // Otherwise the loaded scene with the lowest handle takes over: with 1 persistent and 2, 5 and
    // 7 loaded, unloading active scene 5 makes 2 active.
    if (s.active == data.handle) {
        int next = 0;
        for (auto& [h, d] : s.scenes)
            if (d->loaded && !d->persistent) {
                next = h;
                break;
            }
        if (next) SetActiveInternal(next);
    }
}

void ActivateLoad(const PendingOp& op) {
    EnsureBaseScenes();
    SceneState& s = S();
    int buildIndex = -1;
    const Registration* reg = FindRegistration(op.name, &buildIndex);
    if (!reg) return;  // checked at request time; the list may have been reset since
    // Copied because the builder may itself register scenes, which can reallocate the registry and
    // leave reg dangling.
    SceneManager::Builder builder = reg->builder;
    if (op.mode == LoadSceneMode::Single) {
        // The old scenes are gathered before anything is destroyed, so a scene created by code
        // that runs during destruction is not swept up with them.
        std::vector<SceneManager::Data*> old;
        for (auto& [h, d] : s.scenes)
            if (d->loaded && !d->persistent) old.push_back(d.get());
        for (auto* d : old) {
            DestroyRoots(*d);
            d->loaded = false;
        }
        SceneManager::Data* data = NewScene(op.name, buildIndex);
        Scene from(s.active);
        // Set directly rather than through SetActiveInternal, because activeChanged must wait
        // until the new scene is built. The unloaded listeners below therefore see the new scene
        // as active while it is still empty.
        s.active = data->handle;
        for (auto* d : old) s.unloaded.Raise(Scene(d->handle));
        {
            // The inner block ends the activation hold before activeChanged and loaded are raised,
            // so those listeners meet objects that have already been woken.
            Engine::ActivationScope hold;
            int prevBuilding = s.building;
            // While this is set, GetActiveScene answers with the scene being built. That matters
            // most for additive loads: if 2 is active and 5 is building, it returns 5 until the
            // previous value is restored.
            s.building = data->handle;
            try {
                if (builder) builder(Scene(data->handle));
            } catch (const std::exception& e) {
                // A failed builder does not undo the load: the scene stays loaded with whatever
                // was created, and the events below are still raised.
                Debug::LogException("Building scene " + op.name + ": " + e.what());
            }
            s.building = prevBuilding;
        }
        s.activeChanged.Raise(from, Scene(data->handle));
        s.loaded.Raise(Scene(data->handle), op.mode);
    } else {
        // An additive load leaves the other scenes and the active scene alone, so only the loaded
        // event follows.
        SceneManager::Data* data = NewScene(op.name, buildIndex);
        {
            Engine::ActivationScope hold;
            int prevBuilding = s.building;
            s.building = data->handle;
            try {
                if (builder) builder(Scene(data->handle));
            } catch (const std::exception& e) {
                Debug::LogException("Building scene " + op.name + ": " + e.what());
            }
            s.building = prevBuilding;
        }
        s.loaded.Raise(Scene(data->handle), op.mode);
    }
    // Drop unloaded scenes' records; handles stay safe because Find answers null.
    for (auto it = s.scenes.begin(); it != s.scenes.end();)
        it = it->second->loaded ? std::next(it) : s.scenes.erase(it);
}

}  // namespace

// --- Scene ---

bool Scene::IsValid() const { return SceneManager::Find(handle_) != nullptr; }
bool Scene::isLoaded() const {
    auto* d = SceneManager::Find(handle_);
    return d && d->loaded;
}
std::string Scene::name() const {
    auto* d = SceneManager::Find(handle_);
    return d ? d->name : std::string();
}
int Scene::buildIndex() const {
    auto* d = SceneManager::Find(handle_);
    return d ? d->buildIndex : -1;
}
// The pointers are borrowed; the scene record owns the objects, and they dangle once those are
// destroyed.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = SceneManager::Find(handle_))
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}
int Scene::rootCount() const {
    auto* d = SceneManager::Find(handle_);
    return d ? static_cast<int>(d->roots.size()) : 0;
}

// --- SceneManager ---

SceneManager::Data* SceneManager::Find(int handle) {
    if (handle == 0) return nullptr;
    auto& scenes = S().scenes;
    auto it = scenes.find(handle);
    return it == scenes.end() ? nullptr : it->second.get();
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a known name swaps its builder and keeps its place, so build indices stay
    // stable: after A, B and A again, A is still 0 and B is 1.
    for (auto& r : S().registry)
        if (r.name == name) {
            r.builder = std::move(builder);
            return;
        }
    S().registry.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindRegistration(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!FindRegistration(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: it is not in the scene list.");
        return;
    }
    S().pending.push_back({PendingOp::Kind::Load, std::string(name), 0, mode, false, 0, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!FindRegistration(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: it is not in the scene list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({PendingOp::Kind::Load, std::string(name), 0, mode, true, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    Data* data = Find(scene.handle());
    if (!data || !data->loaded || data->persistent) {
        Debug::LogError("Cannot unload a scene that is not loaded.");
        return nullptr;
    }
    if (sceneCount() <= 1) {
        Debug::LogError("Cannot unload the last loaded scene " + data->name + ".");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({PendingOp::Kind::Unload, data->name, data->handle, LoadSceneMode::Single, true, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene s = GetSceneByName(name);
    if (!s.IsValid()) {
        Debug::LogError("Cannot unload scene '" + std::string(name) + "': it is not loaded.");
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

// Makes the scene without changing the active one and without raising the loaded event. The base
// scenes come first, so "Untitled" may already be taken.
Scene SceneManager::CreateScene(std::string name) {
    EnsureBaseScenes();
    if (GetSceneByName(name).IsValid()) {
        Debug::LogError("A scene named " + name + " is already loaded.");
        return Scene();
    }
    return Scene(NewScene(std::move(name), -1)->handle);
}

Scene SceneManager::GetActiveScene() {
    EnsureBaseScenes();
    return Scene(S().building ? S().building : S().active);
}

bool SceneManager::SetActiveScene(Scene scene) {
    Data* d = Find(scene.handle());
    if (!d || !d->loaded || d->persistent) {
        Debug::LogError("SetActiveScene failed: the scene is not loaded.");
        return false;
    }
    SetActiveInternal(d->handle);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& [h, d] : S().scenes)
        if (d->loaded && !d->persistent && d->name == name) return Scene(h);
    return Scene();
}

std::vector<Scene> SceneManager::GetLoadedScenes() {
    EnsureBaseScenes();
    std::vector<Scene> out;
    for (auto& [h, d] : S().scenes)
        if (d->loaded) out.emplace_back(h);
    return out;
}

// Does not create the base scenes, so it can return 0 before anything else has.
int SceneManager::sceneCount() {
    int n = 0;
    for (auto& [h, d] : S().scenes)
        if (d->loaded && !d->persistent) ++n;
    return n;
}

Scene SceneManager::DontDestroyOnLoadScene() {
    EnsureBaseScenes();
    return Scene(S().persistent);
}

int SceneManager::AddActiveSceneChanged(std::function<void(Scene, Scene)> listener) {
    int id = S().nextListenerId++;
    S().activeChanged.list.emplace_back(id, std::move(listener));
    return id;
}
int SceneManager::AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> listener) {
    int id = S().nextListenerId++;
    S().loaded.list.emplace_back(id, std::move(listener));
    return id;
}
int SceneManager::AddSceneUnloaded(std::function<void(Scene)> listener) {
    int id = S().nextListenerId++;
    S().unloaded.list.emplace_back(id, std::move(listener));
    return id;
}
void SceneManager::RemoveListener(int id) {
    auto drop = [id](auto& l) { std::erase_if(l.list, [id](auto& e) { return e.first == id; }); };
    drop(S().activeChanged);
    drop(S().loaded);
    drop(S().unloaded);
}

void SceneManager::ProcessPending() {
    SceneState& s = S();
    // Operations run one after another; a load held back at 0.9 holds the ones behind it.
    while (!s.pending.empty()) {
        PendingOp& op = s.pending.front();
        if (op.kind == PendingOp::Kind::Unload) {
            // The scene may have gone since the request, for example through a Single load ahead
            // in the queue. The operation then has nothing to do but still completes.
            if (Data* d = Find(op.handle); d && d->loaded) UnloadNow(*d);
            for (auto it = s.scenes.begin(); it != s.scenes.end();)
                it = it->second->loaded ? std::next(it) : s.scenes.erase(it);
            // The operation is copied out because pop_front destroys the entry that op refers to.
            auto done = op.op;
            s.pending.pop_front();
            if (done) done->Complete();
            continue;
        }
        if (op.async) {
            // The first frame "loads" (progress 0.9); activation waits for permission.
            if (op.frames++ == 0) {
                op.op->SetProgress(0.9f);
                return;
            }
            if (!op.op->allowSceneActivation()) return;
        }
        // Moved out and popped first, since the builder and listeners may queue further
        // operations. After the pop, op must not be used.
        PendingOp current = std::move(op);
        s.pending.pop_front();
        ActivateLoad(current);
        if (current.op) current.op->Complete();
        if (current.async) return;  // one async activation per frame
    }
}

void SceneManager::DestroyAll() {
    SceneState& s = S();
    // Pointers are collected first because destruction can run code that adds scenes. Records and
    // their loaded flags are left as they are.
    std::vector<Data*> all;
    for (auto& [h, d] : s.scenes) all.push_back(d.get());
    for (auto* d : all) DestroyRoots(*d);
}

// Objects are destroyed while their records still exist, and no unloaded event is raised. The
// handle and listener id counters keep running, so a Scene or id held from before cannot match a
// new one.
void SceneManager::Reset() {
    DestroyAll();
    SceneState& s = S();
    s.registry.clear();
    s.scenes.clear();
    s.pending.clear();
    s.active = s.persistent = s.building = 0;
    s.activeChanged.list.clear();
    s.loaded.list.clear();
    s.unloaded.list.clear();
}

}  // namespace Platform
