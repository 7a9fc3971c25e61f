// Graphic.cpp: colour, dirtiness and the mesh build with its modifiers.
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform {

Graphic::~Graphic() = default;

void Graphic::set_color(Color c) {
    // The default OnPopulateMesh writes the colour into the vertices, so a real change needs a
    // rebuild, while setting the same colour again costs nothing.
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

const std::vector<UIVertex>& Graphic::GetMesh() {
    // Comparing against meshRect_ catches a changed rectangle even when nothing called
    // SetVerticesDirty. The returned reference points into helper_, so the next rebuild changes
    // its contents.
    if (verticesDirty_ || transform()->rect() != meshRect_) Rebuild();
    return helper_.vertices();
}

void Graphic::Rebuild() {
    meshRect_ = transform()->rect();
    helper_.Clear();
    OnPopulateMesh(helper_);
    GameObject* go = gameObject();
    for (size_t i = 1; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (!modifier) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(helper_);
    }
    // A modifier that left a partial triangle would make every later triangle wrong.
    auto& v = helper_.vertices();
    // Extra vertices are cut from the end: 8 become 6, and a list of 2 becomes empty.
    v.resize(v.size() - v.size() % 3);
    // Cleared only after the modifiers have run, so a SetVerticesDirty call made during the build
    // does not cause another one.
    verticesDirty_ = false;
    ++meshVersion_;
}

const std::string& Graphic::glyphFont() const {
    static const std::string none;
    return none;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint,
                                                              eventCamera);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.AddRect(transform()->rect(), color_);
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Only the layout is marked; the cached mesh can stay, since OnEnable marks it dirty again.
    SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

}  // namespace Platform
