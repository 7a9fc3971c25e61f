// VertexHelper.h: the vertex list a graphic builds its mesh into, and that mesh modifiers edit.
//
// The list is a plain triangle list: every three vertices form one triangle, no index buffer.
// A quad is six vertices in a fixed order (top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left), which is also how Text lays out one quad per visible character, so
// code that moves characters can rely on vertex 6k being character k's top-left corner.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Platform {

struct UIVertex {
    Vector3 position;    // local units of the graphic's rectangle (origin at the pivot)
    Color color;         // before canvas-group opacity
    Vector2 uv;          // texture coordinates, (0,0) bottom-left
    char32_t glyph = 0;  // text quads: the code point this quad shows; 0 for plain geometry
    bool bold = false;   // text quads: drawn with the bold face
};

class VertexHelper {
public:
    void Clear() { vertices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentQuadCount() const { return currentVertCount() / 6; }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    // corners: bottom-left, top-left, top-right, bottom-right (the order of GetWorldCorners).
    void AddQuad(const UIVertex corners[4]);
    // An axis-aligned quad over `rect` with one colour and the uv rectangle `uv`.
    void AddRect(Rect rect, Color color, Rect uv = {0, 0, 1, 1});

    void PopulateUIVertex(UIVertex& out, int index) const { out = vertices_[index]; }
    void SetUIVertex(const UIVertex& v, int index) { vertices_[index] = v; }
    void GetUIVertexStream(std::vector<UIVertex>& out) const { out = vertices_; }
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    // Direct access for modifiers; keep the count a multiple of three.
    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

}  // namespace Platform
