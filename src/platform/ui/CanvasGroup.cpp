// CanvasGroup.cpp: combining group opacity and input switches down the tree.
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

namespace Platform {

void CanvasGroup::set_alpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

CanvasGroupState CanvasGroup::Apply(const GameObject* go, CanvasGroupState state) {
    // Two passes over few components: a group that ignores its parents resets what came from
    // above before any group of this object is folded in.
    const auto& parts = go->transform()->uiBehaviours();
    for (UIBehaviour* b : parts) {
        CanvasGroup* g = b->parts().group;
        if (g && g->isActiveAndEnabled() && g->ignoreParentGroups_) {
            state = {};
            break;
        }
    }
    for (UIBehaviour* b : parts) {
        CanvasGroup* g = b->parts().group;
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
        for (UIBehaviour* b : g->transform()->uiBehaviours())
            if (CanvasGroup* cg = b->parts().group;
                cg && cg->isActiveAndEnabled() && cg->ignoreParentGroups())
                stops = true;
        if (stops) break;
    }
    CanvasGroupState state;
    for (int i = depth - 1; i >= 0; --i) state = Apply(chain[i], state);
    return state;
}

}  // namespace Platform
