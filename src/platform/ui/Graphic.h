// Graphic.h: the base of everything the interface draws (Image, Text, custom meshes): a colour,
// a raycast-target flag and a mesh that is rebuilt only when marked dirty.
//
// Mesh building, when the renderer (or GetMesh) finds the vertices dirty:
//   1. OnPopulateMesh(vh) fills the vertex list in the rectangle's local units; a custom
//      graphic overrides it (the default is one quad over the rectangle in `color`);
//   2. every enabled IMeshModifier component on the same object, in component order, gets
//      ModifyMesh(vh) with the finished list and may move, recolour, add or drop vertices.
// The mesh is rebuilt when SetVerticesDirty was called (colour, sprite, text, a modifier's
// settings) or when the rectangle's size or pivot changed. Moving, scaling or rotating the
// object, or fading a canvas group, never rebuilds it: the renderer re-places the cached mesh.
//
// A graphic is drawn when it is active and enabled and lies under a Canvas. Graphics are drawn
// in tree order (parents before children, siblings in order), canvases by sorting order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/VertexHelper.h"

namespace Platform {

class Camera;
class Canvas;

// A component that edits the finished mesh of the Graphic on its object. Call
// graphic->SetVerticesDirty() when the modifier's own settings change.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    virtual void set_color(Color c);
    // Whether pointer raycasts may stop at this graphic (see the event system).
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool value) { raycastTarget_ = value; }
    // The texture the triangles sample; 0 = plain colour.
    virtual TextureId mainTexture() const { return 0; }

    // The nearest Canvas on this object or above it; null when there is none.
    Canvas* canvas() const;

    // --- Dirtiness ---
    void SetVerticesDirty() { verticesDirty_ = true; }
    // Tells the layout pass that this graphic's preferred size may have changed.
    virtual void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }

    // The finished mesh (after modifiers) in local units, rebuilt first if it is dirty.
    const std::vector<UIVertex>& GetMesh();
    void Rebuild();
    unsigned meshVersion() const { return meshVersion_; }  // bumps on every rebuild

    // Text runs: the face that glyph vertices (UIVertex::glyph != 0) are drawn with.
    virtual const std::string& glyphFont() const;
    virtual int glyphFontSize() const { return 0; }

    // True when `screenPoint` lies on this graphic's rectangle. `eventCamera` is null for
    // overlay canvases. Graphics with odd shapes may narrow it.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    Graphic() = default;
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    friend class UIRenderer;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    unsigned meshVersion_ = 0;
    Rect meshRect_;  // the local rectangle the mesh was built for
    VertexHelper helper_;

    // Screen-space copy kept by the renderer; redone only when the mesh, the placement or the
    // group opacity changed since the last frame.
    struct Segment {
        bool text;
        uint32_t first, count;  // into screenVertices_ (triangles) or screenGlyphs_ (text)
    };
    std::vector<DrawVertex> screenVertices_;
    std::vector<DrawGlyph> screenGlyphs_;
    std::vector<Segment> segments_;
    Rect screenBounds_;  // of screenVertices_ and screenGlyphs_, for clipping
    Affine2D screenMatrix_{0, 0, 0, 0, 0, 0};
    float screenAlpha_ = -1;
    unsigned screenMeshVersion_ = ~0u;
};

}  // namespace Platform
