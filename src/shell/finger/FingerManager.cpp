// FingerManager.cpp: loading the hand template and handing out hands.
#include "shell/finger/FingerManager.h"

#include <algorithm>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/Canvas.h"
#include "shell/finger/Finger.h"
#include "shell/finger/FingerTutorial.h"
#include "shell/finger/FingerUtils.h"
#include "shell/finger/SkeletonJson.h"

namespace Orlune {

namespace {

// The one state behind the static methods. Tutorials are held weakly, so being registered does not
// keep one alive, and hands are references that can turn empty when their objects are destroyed.
struct State {
    std::shared_ptr<const Platform::SkeletonData> hand;
    Platform::Ref<Platform::RectTransform> container;
    Platform::Ref<Platform::GameObject> ownCanvas;  // made when no container was given
    std::vector<Platform::Ref<Finger>> fingers;
    std::vector<std::weak_ptr<FingerTutorial>> tutorials;
    bool initialised = false;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are set up.
State& S() {
    static State s;
    return s;
}

constexpr float kHandBox = 320;  // the hand's rectangle; its drawing is not bound by it

}  // namespace

void FingerManager::Init(Platform::RectTransform* container) {
    SkeletonReadResult read = LoadSkeleton(kHandPath);
    if (!read.data)
        Platform::Debug::LogError("[FingerManager] The hand could not be loaded from " +
                                  std::string(kHandPath) + ": " + read.error);
    // This runs after a failed load too: the null template replaces the earlier one, leaves the
    // manager uninitialised and zeroes the clip lengths.
    Init(read.data, container);
}

void FingerManager::Init(std::shared_ptr<const Platform::SkeletonData> hand,
                         Platform::RectTransform* container) {
    State& s = S();
    s.hand = std::move(hand);
    s.container = container;
    // The earlier tutorials are forgotten, not stopped; KillAll no longer reaches them after this.
    s.tutorials.clear();
    s.initialised = s.hand != nullptr;
    // Hands of an earlier scene are gone or go with it; they are not handed out again.
    s.fingers.clear();
    // Without a template (a failed load, or a reset) the lengths are 0 until the next Init.
    if (s.hand) {
        // MeasureClips reads the template back through HandTemplate, so s.hand must be set before
        // this call.
        FingerUtils::MeasureClips();
    } else {
        FingerUtils::ResetClips();
    }
}

bool FingerManager::IsInitialised() {
    return S().initialised;
}

const std::shared_ptr<const Platform::SkeletonData>& FingerManager::HandTemplate() {
    return S().hand;
}

const std::vector<Platform::Ref<Finger>>& FingerManager::fingerList() {
    return S().fingers;
}

Finger* FingerManager::GetAvaliableFinger() {
    State& s = S();
    // Destroyed hands are removed first, so the loop below can use each entry without a check.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                   [](const Platform::Ref<Finger>& f) { return !f; }),
                    s.fingers.end());
    // The search runs from the oldest hand, so a hand given back is reused before a new one is
    // made.
    for (const Platform::Ref<Finger>& f : s.fingers) {
        if (f->avaliable) {
            f->Ocupy();
            return f.get();
        }
    }
    Finger* made = MakeFinger();
    if (!made) return nullptr;
    s.fingers.emplace_back(made);
    // Release hides the new hand but also marks it free, so Ocupy has to come after it. The caller
    // gets a hand that is taken and still hidden.
    made->Release();
    made->Ocupy();
    return made;
}

Finger* FingerManager::MakeFinger() {
    State& s = S();
    if (!s.hand) {
        Platform::Debug::LogError(
            "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread "
            "once");
        return nullptr;
    }
    // A container that was never given and one that has since been destroyed both read as empty,
    // and both lead to the manager's own canvas.
    Platform::GameObject* parent = s.container ? s.container->gameObject() : nullptr;
    if (!parent) {
        // The canvas is shared by later hands and made again only when its reference has turned
        // empty.
        if (!s.ownCanvas) {
            Platform::GameObject* canvas = Platform::GameObject::Create("[Fingers]");
            canvas->AddComponent<Platform::Canvas>()->set_sortingOrder(1000);
            s.ownCanvas = canvas;
        }
        parent = s.ownCanvas.get();
    }
    Platform::GameObject* go = Platform::GameObject::Create("Finger", parent);
    Platform::RectTransform* t = go->transform();
    // Anchors and pivot sit at the centre, so the hand's position refers to the middle of its box.
    t->set_anchorMin({0.5f, 0.5f});
    t->set_anchorMax({0.5f, 0.5f});
    t->set_pivot({0.5f, 0.5f});
    t->set_sizeDelta({kHandBox, kHandBox});
    auto* anim = go->AddComponent<Platform::SkeletonAnimation>();
    anim->SetSkeleton(s.hand);
    auto* finger = go->AddComponent<Finger>();
    finger->skeleton = anim;
    return finger;
}

void FingerManager::Register(const std::shared_ptr<FingerTutorial>& tutorial) {
    // Entries of tutorials that have ended stay in the list until KillAll or Init empties it;
    // KillAll skips them when the lock fails.
    if (tutorial) S().tutorials.push_back(tutorial);
}

void FingerManager::KillAll() {
    // The list is moved out before the walk, so a Stop that leads to a new Register cannot change
    // the vector being walked.
    std::vector<std::weak_ptr<FingerTutorial>> tutorials;
    tutorials.swap(S().tutorials);
    for (const auto& weak : tutorials)
        if (std::shared_ptr<FingerTutorial> t = weak.lock()) t->Stop();
}

}  // namespace Orlune
