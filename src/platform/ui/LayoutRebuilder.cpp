// LayoutRebuilder.cpp: finding the layout root of a change and reading combined layout sizes.
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

// Turns a change to one element into a queued rebuild of the layout root it belongs to, and merges
// the sizes reported by an object's behaviours into one set. Both jobs walk uiBehaviours() and
// count only those that are active and enabled. A mark climbs through parent groups and hands the
// root to UIRenderer, which does the rebuilding. The single-size readers go through GetSizes, so
// they share its priority rules.
bool HasEnabled(const GameObject* go, UIBehaviour::Kind kind) {
    for (UIBehaviour* b : go->transform()->uiBehaviours())
        if (b->Is(kind) && b->isActiveAndEnabled()) return true;
    return false;
}

// One property's winner: the highest priority with an opinion (>= 0); ties take the largest.
struct Winner {
    float value = 0;
    int priority = 0;
    // Needed because a first offer with a negative priority would otherwise lose to the initial 0.
    bool any = false;
    // Offers (10, priority 0), (-1, priority 5), (4, priority 1) end at 4: the negative value is
    // skipped whatever its priority, and priority 1 beats the larger 10.
    void Offer(float v, int p) {
        if (v < 0) return;
        if (!any || p > priority) {
            value = v;
            priority = p;
            any = true;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
};

}  // namespace

// A mark on an inactive element, or with no renderer present, is dropped, not remembered.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    UIRenderer* renderer = UIRenderer::Get();
    if (!renderer) return;
    GameObject* go = rect->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // Stops at the first parent without an enabled group, so groups above such a gap are not
    // reached.
    while (GameObject* parent = go->parent()) {
        if (!HasEnabled(parent, UIBehaviour::kLayoutGroup)) break;
        go = parent;
    }
    // Nothing here lays anything out: the change needs no pass.
    if (!HasEnabled(go, UIBehaviour::kLayoutController)) return;
    renderer->QueueLayoutRoot(go->transform());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    if (UIRenderer* renderer = UIRenderer::Get()) renderer->RebuildLayoutNow(rect);
}

void LayoutUtility::GetSizes(const GameObject* go, int axis, float& min, float& preferred,
                             float& flexible) {
    // Each size has its own winner, so the minimum may come from one element and the flexible size
    // from another.
    Winner wMin, wPreferred, wFlexible;
    for (UIBehaviour* b : go->transform()->uiBehaviours()) {
        ILayoutElement* e = b->parts().element;
        if (!e || !b->isActiveAndEnabled()) continue;
        int p = e->layoutPriority();
        if (axis == 0) {
            wMin.Offer(e->minWidth(), p);
            wPreferred.Offer(e->preferredWidth(), p);
            wFlexible.Offer(e->flexibleWidth(), p);
        } else {
            wMin.Offer(e->minHeight(), p);
            wPreferred.Offer(e->preferredHeight(), p);
            wFlexible.Offer(e->flexibleHeight(), p);
        }
    }
    min = wMin.value;
    // Separate winners can disagree: a minimum of 50 and a preferred size of 30 give 50. With no
    // offers all three sizes are 0.
    preferred = std::max(wPreferred.value, min);
    flexible = wFlexible.value;
}

float LayoutUtility::GetMinSize(const GameObject* go, int axis) {
    float min, preferred, flexible;
    GetSizes(go, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const GameObject* go, int axis) {
    float min, preferred, flexible;
    GetSizes(go, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const GameObject* go, int axis) {
    float min, preferred, flexible;
    GetSizes(go, axis, min, preferred, flexible);
    return flexible;
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    for (UIBehaviour* b : go->transform()->uiBehaviours()) {
        ILayoutIgnorer* ig = b->parts().ignorer;
        if (ig && b->isActiveAndEnabled() && ig->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Platform
