// UIRenderer.cpp: the per-engine interface service: canvas bookkeeping, the layout pass, the
// top-down walk that builds the draw list and the raycast view of the same walk.
//
// Index: --- Instance --- --- Canvases --- --- Layout --- --- Walk --- --- Draw list ---
//        --- Raycast view ---
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"

namespace Platform {
namespace {

UIRenderer* s_instance = nullptr;

bool SameMatrix(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Screen-aligned bounds of a rectangle's corners under a matrix.
Rect Bounds(const Affine2D& m, Rect local, Vector2 corners[4]) {
    corners[0] = m.Apply({local.xMin(), local.yMin()});
    corners[1] = m.Apply({local.xMin(), local.yMax()});
    corners[2] = m.Apply({local.xMax(), local.yMax()});
    corners[3] = m.Apply({local.xMax(), local.yMin()});
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool HasEnabledLayoutGroup(const GameObject* go) {
    for (UIBehaviour* b : go->transform()->uiBehaviours())
        if (b->Is(UIBehaviour::kLayoutGroup) && b->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// --- Instance ---

UIRenderer* UIRenderer::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (s_instance && s_instance->engine_ == engine) return s_instance;
    // The systems own the renderer, so it lives exactly as long as the engine's system list.
    std::shared_ptr<UIRenderer> renderer(new UIRenderer(engine));
    s_instance = renderer.get();
    engine->AddSystem(FramePhase::Layout, [renderer] { renderer->RunLayout(); });
    engine->AddSystem(FramePhase::Render, [renderer] { renderer->BuildDrawList(); });
    return s_instance;
}

UIRenderer::UIRenderer(Engine* engine)
    : engine_(engine), measurer_(std::make_unique<FixedTextMeasurer>()) {
    canvases_.reserve(16);
    layoutGroups_.reserve(256);
    layoutQueue_.reserve(64);
    layoutBatch_.reserve(64);
}

UIRenderer::~UIRenderer() {
    if (s_instance == this) s_instance = nullptr;
}

Vector2 UIRenderer::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UIRenderer::SetScreenSize(Vector2 pixels) {
    if (pixels.x < 1 || pixels.y < 1) return;
    Screen::SetSize(Mathf::RoundToInt(pixels.x), Mathf::RoundToInt(pixels.y));
    for (auto& c : canvases_)
        if (c) c->UpdateRootRect();
}

void UIRenderer::SetTextMeasurer(std::unique_ptr<ITextMeasurer> measurer) {
    measurer_ = measurer ? std::move(measurer) : std::make_unique<FixedTextMeasurer>();
    ++metricsVersion_;
    // Every text's size may have changed: rebuild every layout and mesh that holds text.
    for (auto& c : canvases_) {
        if (!c) continue;
        for (Graphic* g : c->GetComponentsInChildren<Graphic>(true)) g->SetAllDirty();
    }
}

// --- Canvases ---

void UIRenderer::RegisterCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UIRenderer::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

void UIRenderer::SortCanvases() {
    sorted_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    }
    // Creation indices are unique, so this order is total and a plain sort is stable enough
    // (and, unlike stable_sort, needs no buffer).
    std::sort(sorted_.begin(), sorted_.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationIndex() < b->creationIndex();
    });
}

void UIRenderer::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    SortCanvases();
    out = sorted_;
}

// --- Layout ---

void UIRenderer::RegisterLayoutGroup(LayoutGroup* group) {
    for (auto& g : layoutGroups_)
        if (g.get() == group) return;
    layoutGroups_.emplace_back(group);
}

void UIRenderer::UnregisterLayoutGroup(LayoutGroup* group) {
    std::erase_if(layoutGroups_,
                  [group](const Ref<LayoutGroup>& g) { return !g || g.get() == group; });
}

void UIRenderer::QueueLayoutRoot(RectTransform* root) {
    if (std::find(rebuildingRoots_.begin(), rebuildingRoots_.end(), root) != rebuildingRoots_.end())
        return;
    for (auto& q : layoutQueue_)
        if (q.get() == root) return;
    layoutQueue_.emplace_back(root);
}

void UIRenderer::RunLayout() {
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].get(); c && c->isActiveAndEnabled()) c->UpdateRootRect();
    // Children coming, going, reordering or (unmanaged) resizing send no message of their own;
    // each group compares a cheap signature of its children instead.
    for (size_t i = 0; i < layoutGroups_.size(); ++i) {
        LayoutGroup* g = layoutGroups_[i].get();
        if (g && g->isActiveAndEnabled() && g->ChildrenChanged()) g->SetDirty();
    }
    ProcessLayoutQueue();
}

void UIRenderer::ProcessLayoutQueue() {
    // A rebuild can size rectangles that belong to other layout roots; those are queued again
    // and rebuilt in a further round. Rounds are bounded so two layouts that keep resizing each
    // other cannot hang the frame.
    for (int round = 0; round < 16 && !layoutQueue_.empty(); ++round) {
        layoutBatch_.swap(layoutQueue_);
        layoutQueue_.clear();
        // Outer layouts first: inner roots then see their final sizes.
        auto depth = [](const Ref<RectTransform>& r) {
            int d = 0;
            for (GameObject* go = r->gameObject(); go; go = go->parent()) ++d;
            return d;
        };
        std::erase_if(layoutBatch_, [](const Ref<RectTransform>& r) { return !r; });
        for (size_t i = 1; i < layoutBatch_.size();
             ++i)  // few entries: insertion sort keeps marking order
            for (size_t k = i; k > 0 && depth(layoutBatch_[k]) < depth(layoutBatch_[k - 1]); --k)
                std::swap(layoutBatch_[k], layoutBatch_[k - 1]);
        for (auto& ref : layoutBatch_)
            if (RectTransform* rt = ref.get(); rt && rt->gameObject()->activeInHierarchy())
                RebuildLayoutNow(rt);
        layoutBatch_.clear();
    }
    if (!layoutQueue_.empty() && !warnedUnsettled_) {
        // Said once: layouts that keep resizing each other would otherwise say it every frame.
        warnedUnsettled_ = true;
        Debug::LogWarning(
            "Layout did not settle within one frame; the remaining layouts run next frame.");
    }
}

namespace {

void CalculateLayout(GameObject* go, int axis) {
    if (HasEnabledLayoutGroup(go)) {
        // Children first: a group's sizes come from its children's.
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* child = go->GetChild(i);
            if (child->activeSelf()) CalculateLayout(child, axis);
        }
    }
    const auto& parts = go->transform()->uiBehaviours();
    for (size_t i = 0; i < parts.size(); ++i) {
        UIBehaviour* b = parts[i];
        if (!b->Is(UIBehaviour::kLayoutElement) || !b->isActiveAndEnabled()) continue;
        if (axis == 0)
            b->parts().element->CalculateLayoutInputHorizontal();
        else
            b->parts().element->CalculateLayoutInputVertical();
    }
}

void SetLayout(GameObject* go, int axis) {
    // Self controllers first (they size the rectangle the groups then fill), parents before
    // children.
    const auto& parts = go->transform()->uiBehaviours();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < parts.size(); ++i) {
            UIBehaviour* b = parts[i];
            if (!b->Is(UIBehaviour::kLayoutController) || !b->isActiveAndEnabled()) continue;
            if (b->Is(UIBehaviour::kLayoutSelfController) != (pass == 0)) continue;
            if (axis == 0)
                b->parts().controller->SetLayoutHorizontal();
            else
                b->parts().controller->SetLayoutVertical();
        }
    }
    if (!HasEnabledLayoutGroup(go)) return;
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child->activeSelf()) SetLayout(child, axis);
    }
}

}  // namespace

void UIRenderer::RebuildLayoutNow(RectTransform* root) {
    if (!root) return;
    rebuildingRoots_.push_back(root);
    ++rebuildingLayout_;
    GameObject* go = root->gameObject();
    CalculateLayout(go, 0);
    SetLayout(go, 0);
    CalculateLayout(go, 1);
    SetLayout(go, 1);
    --rebuildingLayout_;
    rebuildingRoots_.pop_back();
    // Marks for this root made by its own rebuild were dropped; anything queued for it from
    // before is satisfied too.
    std::erase_if(layoutQueue_, [root](const Ref<RectTransform>& r) { return r.get() == root; });
}

// --- Walk ---

// Visits every drawable node of a canvas in drawing order. `visit(graphic, frame)` for each
// active, enabled graphic; `push(rect, id)` / `pop(id)` around a masked subtree.
template <class Visit>
void UIRenderer::WalkCanvas(Canvas* canvas, Visit&& visit) {
    Affine2D toScreen = canvas->worldToScreen();
    struct Walker {
        Affine2D toScreen;
        Visit& visit;
        void Node(GameObject* go, WalkFrame frame, bool isRoot) {
            if (!go->activeSelf()) return;
            const auto& parts = go->transform()->uiBehaviours();
            bool masked = false;
            // Groups first: they apply to the object's own graphics as well. A disabled canvas
            // below the root hides its subtree.
            bool grouped = false;
            for (UIBehaviour* b : parts) {
                uint16_t kinds = b->parts().kinds;
                if ((kinds & UIBehaviour::kCanvasGroup) && !grouped) {
                    frame.group = CanvasGroup::Apply(go, frame.group);
                    grouped = true;
                } else if ((kinds & UIBehaviour::kCanvas) && !isRoot && !b->enabled()) {
                    return;
                }
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                UIBehaviour* b = parts[i];
                uint16_t kinds = b->parts().kinds;
                if (kinds & UIBehaviour::kGraphic) {
                    if (b->isActiveAndEnabled()) visit.Graphic(b->parts().graphic, frame);
                } else if ((kinds & UIBehaviour::kMask) && b->isActiveAndEnabled()) {
                    masked = true;
                }
            }
            WalkFrame childFrame = frame;
            if (masked) {
                Vector2 corners[4];
                Rect r = Bounds(toScreen * go->transform()->localToWorld(), go->transform()->rect(),
                                corners);
                childFrame.clip = frame.clipped ? Intersect(frame.clip, r) : r;
                childFrame.clipped = true;
                visit.Push(childFrame.clip, go->GetInstanceID());
            }
            for (int i = 0; i < go->childCount(); ++i) Node(go->GetChild(i), childFrame, false);
            if (masked) visit.Pop(go->GetInstanceID());
        }
    };
    Walker walker{toScreen, visit};
    walker.Node(canvas->gameObject(), WalkFrame{}, true);
}

// --- Draw list ---

namespace {

// Re-places a graphic's cached mesh on screen: splits it into triangle runs and glyph runs.
struct ScreenBuilder {
    static void Build(std::vector<UIVertex>& mesh, const Affine2D& m, float alpha,
                      std::vector<DrawVertex>& verts, std::vector<DrawGlyph>& glyphs,
                      auto& segments, Rect& bounds) {
        verts.clear();
        glyphs.clear();
        segments.clear();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        auto grow = [&](Vector2 p) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        };
        size_t n = mesh.size();
        size_t i = 0;
        while (i + 3 <= n) {
            const UIVertex& v = mesh[i];
            bool glyph = v.glyph != 0 && i + 6 <= n && mesh[i + 5].glyph == v.glyph;
            if (glyph) {
                DrawGlyph g;
                g.codePoint = v.glyph;
                g.bold = v.bold;
                g.corners[0] = m.Apply(mesh[i + 4].position.xy());  // bottom-left
                g.corners[1] = m.Apply(mesh[i + 0].position.xy());  // top-left
                g.corners[2] = m.Apply(mesh[i + 1].position.xy());  // top-right
                g.corners[3] = m.Apply(mesh[i + 2].position.xy());  // bottom-right
                g.color = v.color;
                g.color.a *= alpha;
                for (auto& c : g.corners) grow(c);
                if (segments.empty() || !segments.back().text)
                    segments.push_back({true, static_cast<uint32_t>(glyphs.size()), 0});
                glyphs.push_back(g);
                ++segments.back().count;
                i += 6;
                continue;
            }
            if (segments.empty() || segments.back().text)
                segments.push_back({false, static_cast<uint32_t>(verts.size()), 0});
            for (size_t k = 0; k < 3; ++k) {
                const UIVertex& src = mesh[i + k];
                DrawVertex d;
                d.position = m.Apply(src.position.xy());
                d.color = src.color;
                d.color.a *= alpha;
                d.uv = src.uv;
                grow(d.position);
                verts.push_back(d);
            }
            segments.back().count += 3;
            i += 3;
        }
        bounds = x1 >= x0 ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
    }
};

}  // namespace

void UIRenderer::BuildDrawList() {
    drawList_.Clear(screenSize(), Time::frameCount());
    SortCanvases();
    struct Drawer {
        UIRenderer& self;
        Affine2D toScreen;
        void Graphic(Platform::Graphic* g, const WalkFrame& frame) {
            RectTransform* rt = g->transform();
            if (g->verticesDirty_ || rt->rect() != g->meshRect_) g->Rebuild();
            float alpha = frame.group.alpha;
            if (alpha <= 0) return;  // invisible: nothing to draw, the cache stays as it is
            Affine2D m = toScreen * rt->localToWorld();
            if (!SameMatrix(m, g->screenMatrix_) || alpha != g->screenAlpha_ ||
                g->meshVersion_ != g->screenMeshVersion_) {
                ScreenBuilder::Build(g->helper_.vertices(), m, alpha, g->screenVertices_,
                                     g->screenGlyphs_, g->segments_, g->screenBounds_);
                g->screenMatrix_ = m;
                g->screenAlpha_ = alpha;
                g->screenMeshVersion_ = g->meshVersion_;
            }
            if (g->segments_.empty()) return;
            if (frame.clipped && !frame.clip.Overlaps(g->screenBounds_)) return;
            int id = g->GetInstanceID();
            float pixelScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
            TextureId texture = g->mainTexture();
            for (const auto& seg : g->segments_) {
                if (seg.text) {
                    self.drawList_.AddText(g->glyphFont(), g->glyphFontSize(), pixelScale,
                                           g->screenGlyphs_.data() + seg.first, seg.count, id);
                } else {
                    self.drawList_.AddTriangles(texture, g->screenVertices_.data() + seg.first,
                                                seg.count, id);
                }
            }
        }
        void Push(Rect clip, int id) { self.drawList_.PushClip(clip, id); }
        void Pop(int id) { self.drawList_.PopClip(id); }
    };
    for (Canvas* canvas : sorted_) {
        Drawer drawer{*this, canvas->worldToScreen()};
        WalkCanvas(canvas, drawer);
    }
}

// --- Raycast view ---

bool GraphicEntry::Contains(Vector2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    // Inside the convex quad when on the same side of all four edges (either winding).
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return sign != 0;
}

void UIRenderer::CollectGraphics(std::vector<GraphicEntry>& out) {
    out.clear();
    RunLayout();
    SortCanvases();
    struct Collector {
        std::vector<GraphicEntry>& out;
        Canvas* canvas;
        Camera* camera;
        Affine2D toScreen;
        void Graphic(Platform::Graphic* g, const WalkFrame& frame) {
            GraphicEntry e;
            e.graphic = g;
            e.canvas = canvas;
            e.eventCamera = camera;
            Bounds(toScreen * g->transform()->localToWorld(), g->transform()->rect(), e.corners);
            e.clipped = frame.clipped;
            e.clip = frame.clip;
            e.group = frame.group;
            e.order = static_cast<int>(out.size());
            out.push_back(e);
        }
        void Push(Rect, int) {}
        void Pop(int) {}
    };
    for (Canvas* canvas : sorted_) {
        Collector collector{out, canvas, canvas->eventCamera(), canvas->worldToScreen()};
        WalkCanvas(canvas, collector);
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace Platform
