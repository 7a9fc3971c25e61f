// Scene.h: scenes (sets of root objects) and the scene manager that loads and unloads them.
//
// Scenes are built by code: each name in the build's scene list is registered with a builder
// that creates its objects. Loading runs the builder with activation held back, then wakes the
// new objects (Awake/OnEnable) in tree order, so builders set authored values before Awake.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace Platform {

class GameObject;

// A value handle; stays safe to hold after the scene is unloaded (it reads as not loaded).
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;  // "" for an invalid scene
    int buildIndex() const;    // position in the scene list, -1 for created scenes
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;

    // The build's scene list, in order (the build index is the registration order).
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Loads at the start of the next frame. Unknown names log an error and do nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the coming frames: progress reaches 0.9, then the scene activates on the next
    // frame once allowSceneActivation is true. Null for an unknown name (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects on the next frame. Null when the scene is not loaded (logged).
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // An empty loaded scene, at once.
    static Scene CreateScene(std::string name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static std::vector<Scene> GetLoadedScenes();  // includes the DontDestroyOnLoad scene
    static int sceneCount();                       // loaded scenes, without DontDestroyOnLoad
    static Scene DontDestroyOnLoadScene();

    // Listener ids are returned for removal.
    static int AddActiveSceneChanged(std::function<void(Scene from, Scene to)> listener);
    static int AddSceneLoaded(std::function<void(Scene scene, LoadSceneMode mode)> listener);
    static int AddSceneUnloaded(std::function<void(Scene scene)> listener);
    static void RemoveListener(int id);

    // --- For the engine ---
    static void Reset();           // forgets every scene (objects destroyed) and registration
    static void ProcessPending();  // runs due loads and unloads; called once per frame
    static void DestroyAll();      // destroys every loaded scene's objects
    struct Data;
    static Data* Find(int handle);
};

}  // namespace Platform
