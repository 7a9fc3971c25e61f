// LifecycleTest.cpp: the order of lifecycle hooks, activation, deferred destruction and Ref.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Pins down when an engine calls the hooks of a component, by letting a recording component append
// a line to one shared list and comparing that list after each action. Activating and enabling
// objects run their hooks at once, whereas Start, Update, LateUpdate and destruction happen inside
// a Step. Tests therefore act, check the list, step the engine and check again, clearing the list
// where only later calls matter. Refs are used to ask about objects after a Step has destroyed
// them, when a plain pointer may no longer be used. Some tests define their own components for
// what the recorder does not cover.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    Recorder() = default;
    // The tag has to come in through the constructor, since on an active object Awake already runs
    // inside AddComponent and uses it.
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine().Step();
    engine().Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    engine().Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    engine().Step();
    EXPECT_TRUE(g_calls.empty());
    // Awake comes once, with the first activation, while OnEnable and OnDisable follow each
    // switch.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
    g_calls.clear();
    // Disabled before any Step could run Start, so Start is still owed and comes after the
    // component is enabled again below.
    r->set_enabled(false);
    engine().Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"})) << "no Start or Update while disabled";
    g_calls.clear();
    r->set_enabled(true);
    engine().Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStillAwakes) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->set_enabled(false);
    // Awake depends on the object being active, OnEnable on the component being enabled as well,
    // so just the first one runs.
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    g_calls.clear();
    // The child keeps its own active flag and is inactive only through its parent, which is why
    // leaving the parent is enough to enable it again.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    // Moving an active child out from under an inactive parent enables it.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(g_calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, RefReadsNullAfterDeferredDestroy) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("b", go);
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(r);
    Ref<Behaviour> baseRef = compRef;
    Object::Destroy(go);
    EXPECT_TRUE(goRef) << "still alive until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    engine().Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    // Stale means that the Ref once pointed at something that is gone; a Ref that was never set is
    // also false but not stale.
    EXPECT_TRUE(compRef.IsStale());
    EXPECT_FALSE(Ref<GameObject>().IsStale());
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // 0.4 s is short of the 0.5 s delay, and 0.4 + 0.15 = 0.55 s is past it.
    engine().RunFor(0.4f);
    EXPECT_TRUE(ref);
    engine().RunFor(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    engine().Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine().Step();
    // The new object wakes inside the running Update, but its Start and first Update wait for the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine().Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                                 "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, TreeQueriesAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", b);
    c->AddComponent<Recorder>();
    // The path starts below root, so root's own name is left out; GameObject::Find takes a bare
    // name or a path from the top.
    EXPECT_EQ(root->FindChild("b/c"), c);
    EXPECT_EQ(root->FindChild("b/x"), nullptr);
    EXPECT_EQ(GameObject::Find("c"), c);
    EXPECT_EQ(GameObject::Find("root/b/c"), c);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(c->GetComponentInParent<RectTransform>(), c->transform());
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), a);
    // c stays active itself but is now under an inactive parent, which hides it from searches
    // unless they are passed true.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Recorder>(true), nullptr);
    // A parent cannot become its own descendant's child.
    root->SetParent(c);
    // The move would close a loop, root to b to c and back, so it is refused and root stays
    // without a parent.
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(LifecycleTest, PrefabWakesAfterItsValuesAreSet) {
    std::string seenTag;
    struct Reader : Behaviour {
        std::string tag;
        std::string* out = nullptr;
        void Awake() override {
            if (out) *out = tag;
        }
    };
    Prefab prefab("thing", [&](GameObject* parent) {
        GameObject* go = GameObject::Create("thing", parent);
        // Unlike AddComponent on an active object made directly, this must not run Awake yet: tag
        // and out are set after it, and an early Awake would find out null and leave seenTag
        // empty.
        auto* r = go->AddComponent<Reader>();
        r->tag = "authored";
        r->out = &seenTag;
        return go;
    });
    GameObject* parent = GameObject::Create("parent");
    GameObject* made = Instantiate(prefab, parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), parent);
    EXPECT_EQ(seenTag, "authored");
    EXPECT_EQ(Instantiate(Prefab(), parent), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "The prefab you want to instantiate is null."));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Recorder>();
    // The exception ends at the hook that threw it: it is logged with the hook and object name,
    // and the other object still gets its Update in the same frame.
    engine().Step();
    EXPECT_TRUE(log().Contains(LogType::Exception, "Update of t: boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSingleLoad) {
    SceneManager::RegisterScene("Next", [](Scene) { GameObject::Create("fresh"); });
    GameObject* keep = GameObject::Create("keep");
    GameObject* lose = GameObject::Create("lose");
    Object::DontDestroyOnLoad(keep);
    // Taken before the load, because lose is destroyed by it and its plain pointer may not be read
    // afterwards.
    Ref<GameObject> keepRef(keep), loseRef(lose);
    SceneManager::LoadScene("Next");
    engine().Step();
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

TEST_F(LifecycleTest, QuitAndPauseReachActiveBehaviours) {
    struct AppListener : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* l = GameObject::Create("l")->AddComponent<AppListener>();
    // These calls reach the component directly, with no Step between them, and the list it keeps
    // is still readable after Quit because the object is not destroyed by it.
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    engine().SendApplicationFocus(false);
    engine().Quit();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(l->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

}  // namespace
