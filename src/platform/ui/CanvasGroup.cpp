// CanvasGroup.cpp: combining group opacity and input switches down the tree.
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Platform {

void CanvasGroup::set_alpha(float value) { alpha_ = Mathf::Clamp01(value); }

CanvasGroupState CanvasGroup::Apply(const GameObject* go, CanvasGroupState state) {
    // Two passes over few components: a group that ignores its parents resets what came from
    // above before any group of this object is folded in.
    size_t n = go->componentCount();
    for (size_t i = 1; i < n; ++i) {
        auto* g = dynamic_cast<CanvasGroup*>(go->componentAt(i));
        if (g && g->isActiveAndEnabled() && g->ignoreParentGroups_) {
            state = {};
            break;
        }
    }
    for (size_t i = 1; i < n; ++i) {
        auto* g = dynamic_cast<CanvasGroup*>(go->componentAt(i));
        if (!g || !g->isActiveAndEnabled()) continue;
        state.alpha *= g->alpha_;
        state.interactable = state.interactable && g->interactable_;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts_;
    }
    return state;
}

CanvasGroupState CanvasGroup::Combined(const GameObject* go) {
    // Walk up to the first object whose group ignores its parents, then fold back down.
    const GameObject* chain[256];
    int depth = 0;
    for (const GameObject* g = go; g && depth < 256; g = g->parent()) {
        chain[depth++] = g;
        bool stops = false;
        for (auto* cg : g->GetComponents<CanvasGroup>())
            if (cg->isActiveAndEnabled() && cg->ignoreParentGroups()) stops = true;
        if (stops) break;
    }
    CanvasGroupState state;
    for (int i = depth - 1; i >= 0; --i) state = Apply(chain[i], state);
    return state;
}

}  // namespace Platform
