// Shadow.h: mesh effects that draw copies of a graphic's mesh behind it: Shadow (one copy,
// offset) and Outline (four copies, one per diagonal), for legible text over busy backgrounds.
//
// They are IMeshModifier components on the graphic's object; the copies come first in the
// vertex list (so they are drawn underneath), glyph quads stay glyph quads.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class Shadow : public UIBehaviour, public IMeshModifier {
public:
    Color effectColor() const { return effectColor_; }
    void set_effectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }  // local units
    void set_effectDistance(Vector2 d);
    // The copies' alpha is also multiplied by each vertex's own alpha (so fading the graphic
    // fades its shadow).
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

protected:
    void Refresh();
    // Appends a copy of vertices [0, count) of `v`, moved by `offset`, in the effect colour.
    void AppendCopy(std::vector<UIVertex>& v, size_t count, Vector2 offset) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Platform
