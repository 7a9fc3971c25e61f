// LayoutRebuilder.cpp: finding the layout root of a change and reading combined layout sizes.
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

bool IsEnabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class I>
bool HasEnabled(const GameObject* go) {
    for (size_t i = 1; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (dynamic_cast<I*>(c) && IsEnabled(c)) return true;
    }
    return false;
}

// The winning value of one property over an object's enabled layout elements: highest
// priority with an opinion (>= 0), ties take the largest.
template <class Getter>
float Combined(const GameObject* go, Getter get, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool any = false;
    for (size_t i = 1; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !IsEnabled(c)) continue;
        float v = get(e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    UIRenderer* renderer = UIRenderer::Get();
    if (!renderer) return;
    GameObject* go = rect->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    while (GameObject* parent = go->parent()) {
        if (!HasEnabled<ILayoutGroup>(parent)) break;
        go = parent;
    }
    // Nothing here lays anything out: the change needs no pass.
    if (!HasEnabled<ILayoutController>(go)) return;
    renderer->QueueLayoutRoot(go->transform());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    if (UIRenderer* renderer = UIRenderer::Get()) renderer->RebuildLayoutNow(rect);
}

float LayoutUtility::GetMinSize(const GameObject* go, int axis) {
    return Combined(go, [axis](ILayoutElement* e) { return axis == 0 ? e->minWidth() : e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const GameObject* go, int axis) {
    float pref = Combined(
        go, [axis](ILayoutElement* e) { return axis == 0 ? e->preferredWidth() : e->preferredHeight(); }, 0);
    return std::max(pref, GetMinSize(go, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject* go, int axis) {
    return Combined(go, [axis](ILayoutElement* e) { return axis == 0 ? e->flexibleWidth() : e->flexibleHeight(); },
                    0);
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    for (size_t i = 1; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* ig = dynamic_cast<ILayoutIgnorer*>(c);
        if (ig && IsEnabled(c) && ig->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Platform
