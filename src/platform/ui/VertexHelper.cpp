// VertexHelper.cpp: building triangle lists for graphics.
#include "platform/ui/VertexHelper.h"

namespace Platform {

// Appends geometry to one growing list in which each run of three vertices is a triangle. Output
// order is call order, and counts are not checked, so a caller using AddVert must supply whole
// triangles itself. AddRect builds four corners and passes them to AddQuad, which expands them to
// six vertices.
void VertexHelper::AddVert(Vector3 position, Color color, Vector2 uv) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv = uv;
    vertices_.push_back(v);
}

void VertexHelper::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void VertexHelper::AddQuad(const UIVertex corners[4]) {
    // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
    const UIVertex& bl = corners[0];
    const UIVertex& tl = corners[1];
    const UIVertex& tr = corners[2];
    const UIVertex& br = corners[3];
    // The corners tl and br are pushed twice because both triangles, tl-tr-br and br-bl-tl, share
    // that diagonal and wind the same way.
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    vertices_.push_back(br);
    vertices_.push_back(bl);
    vertices_.push_back(tl);
}

void VertexHelper::AddRect(Rect rect, Color color, Rect uv) {
    UIVertex c[4];
    c[0].position = {rect.xMin(), rect.yMin(), 0};
    c[1].position = {rect.xMin(), rect.yMax(), 0};
    c[2].position = {rect.xMax(), rect.yMax(), 0};
    c[3].position = {rect.xMax(), rect.yMin(), 0};
    c[0].uv = {uv.xMin(), uv.yMin()};
    c[1].uv = {uv.xMin(), uv.yMax()};
    c[2].uv = {uv.xMax(), uv.yMax()};
    c[3].uv = {uv.xMax(), uv.yMin()};
    for (auto& v : c) v.color = color;
    AddQuad(c);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
}

}  // namespace Platform
