// Shadow.cpp: copying a mesh behind itself for shadows and outlines.
#include "platform/ui/Shadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Platform {

// Draws tinted, shifted copies of a graphic's mesh beneath it. A setter that changes a value marks
// the graphic's vertices dirty through Refresh. ModifyMesh then has AppendCopy add the copies at
// the end of the vertex list and rotates the list so that the originals come last.
void Shadow::set_effectColor(Color c) {
    if (effectColor_ == c) return;
    effectColor_ = c;
    Refresh();
}

void Shadow::set_effectDistance(Vector2 d) {
    if (effectDistance_ == d) return;
    effectDistance_ = d;
    Refresh();
}

void Shadow::set_useGraphicAlpha(bool v) {
    if (useGraphicAlpha_ == v) return;
    useGraphicAlpha_ = v;
    Refresh();
}

void Shadow::Refresh() {
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::AppendCopy(std::vector<UIVertex>& v, size_t count, Vector2 offset) const {
    for (size_t i = 0; i < count; ++i) {
        UIVertex c = v[i];
        c.position.x += offset.x;
        c.position.y += offset.y;
        // With the default effect alpha of 0.5, a vertex of alpha 0.5 gives a copy of alpha 0.25.
        float alpha = effectColor_.a * (useGraphicAlpha_ ? c.color.a : 1.0f);
        c.color = effectColor_.WithAlpha(alpha);
        v.push_back(c);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    auto& v = vh.vertices();
    size_t n = v.size();
    if (n == 0) return;
    v.reserve(n * 2);
    AppendCopy(v, n, effectDistance_);
    // Copies first, so they are drawn under the original.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
}

void Outline::ModifyMesh(VertexHelper& vh) {
    auto& v = vh.vertices();
    size_t n = v.size();
    if (n == 0) return;
    Vector2 d = effectDistance();
    // Room for the originals and four copies, so the appends do not reallocate.
    v.reserve(n * 5);
    AppendCopy(v, n, {d.x, d.y});
    AppendCopy(v, n, {d.x, -d.y});
    AppendCopy(v, n, {-d.x, d.y});
    AppendCopy(v, n, {-d.x, -d.y});
    // The first n entries are the originals; rotating by n puts them after the 4n copies.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
}

}  // namespace Platform
