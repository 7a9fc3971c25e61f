// LayoutCheck.cpp: whether the shown interface fits the screen's safe area without overlaps.
#include "game/scenes/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"

namespace Wordwheel::Scenes {

namespace {

using Platform::GameObject;
using Platform::Rect;

// Rounding in the layout moves edges by a fraction of a pixel; that is not a fault.
constexpr float kSlack = 1.0f;

Rect ScreenRect(const Platform::Component* c) {
    Platform::Vector3 corners[4];
    c->transform()->GetWorldCorners(corners);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Platform::Vector3& p : corners) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

// Seen at all: active, and not faded out by a canvas group above it.
bool Shown(const Platform::Component* c) {
    if (!c->gameObject()->activeInHierarchy()) return false;
    for (GameObject* go = c->gameObject(); go; go = go->parent())
        if (auto* group = go->GetComponent<Platform::CanvasGroup>())
            if (group->enabled() && group->alpha() <= 0.01f) return false;
    return true;
}

// A path such as "game/Buttons/hint" naming the element in reports.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (GameObject* p = go->parent(); p && p->parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::string RectText(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.xMin()) + ", " + n(r.yMin()) + ") to (" + n(r.xMax()) + ", " + n(r.yMax()) +
           ")";
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() + kSlack < b.xMax() && b.xMin() + kSlack < a.xMax() &&
           a.yMin() + kSlack < b.yMax() && b.yMin() + kSlack < a.yMax();
}

std::string CheckBackground(const Rect& screen) {
    auto* screens = Platform::Object::FindObjectOfType<Orlune::ScreenManager>();
    Orlune::Screen* current = screens ? screens->CurrentScreen() : nullptr;
    if (!current) return "";
    // The screen's own background, or one the screens share (the menus' backdrop).
    for (Platform::ScreenCover* cover :
         Platform::Object::FindObjectsOfType<Platform::ScreenCover>())
        if (Shown(cover) && Inside(screen, ScreenRect(cover))) return "";
    return "the background of the screen '" + current->id + "' does not cover the screen " +
           RectText(screen);
}

}  // namespace

std::string CheckLayout() {
    const Rect screen(0, 0, static_cast<float>(Platform::Screen::width()),
                      static_cast<float>(Platform::Screen::height()));
    const Rect safe = Platform::Screen::safeArea();
    if (std::string bad = CheckBackground(screen); !bad.empty()) return bad;

    for (Platform::Graphic* g : Platform::Object::FindObjectsOfType<Platform::Graphic>()) {
        if (!g->enabled() || !Shown(g) || g->color().a <= 0.01f) continue;
        if (auto* text = dynamic_cast<Platform::Text*>(g); text && text->text().empty()) continue;
        const Rect r = ScreenRect(g);
        // Backgrounds, dimmers and other layers over a whole side are meant to run off it.
        if (r.width >= screen.width - kSlack || r.height >= screen.height - kSlack) continue;
        if (r.width <= 0 || r.height <= 0) continue;
        if (!Inside(r, safe))
            return PathOf(g->gameObject()) + " at " + RectText(r) + " is outside the safe area " +
                   RectText(safe);
    }

    // Under an open popup only its own controls can be touched; the screen's lie beneath it.
    GameObject* within = nullptr;
    if (auto* popups = Platform::Object::FindObjectOfType<Orlune::PopupManager>()) {
        const std::vector<Orlune::Popup*> open = popups->ActivePopups();
        if (!open.empty()) within = open.back()->gameObject();
    }
    std::vector<std::pair<Platform::Selectable*, Rect>> controls;
    for (Platform::Selectable* s : Platform::Object::FindObjectsOfType<Platform::Selectable>())
        if (s->enabled() && s->interactable() && Shown(s) &&
            (!within || s->gameObject()->IsChildOf(within)))
            controls.push_back({s, ScreenRect(s)});
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (Overlap(controls[i].second, controls[j].second))
                return PathOf(controls[i].first->gameObject()) + " at " +
                       RectText(controls[i].second) + " overlaps " +
                       PathOf(controls[j].first->gameObject()) + " at " +
                       RectText(controls[j].second);
    return "";
}

}  // namespace Wordwheel::Scenes
