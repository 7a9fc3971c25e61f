// DrawList.h: one frame of the interface as an ordered list of draw commands, the only thing a
// rendering backend reads from the interface layer.
//
// How a backend draws it:
//   * Coordinates are screen pixels with the origin at the BOTTOM-LEFT corner and y pointing up
//     (the same space as pointer positions). A backend whose surface has y down flips:
//     yDown = screenSize().y - y.
//   * Commands are in back-to-front order: draw them in sequence, each over the previous ones,
//     with ordinary alpha blending (src × a + dst × (1 − a)). Colours are straight (not
//     premultiplied) RGBA in [0, 1]; canvas-group opacity is already multiplied into them.
//   * Triangles: vertices()[first .. first + count), every three a triangle, either winding.
//     `texture` 0 means untextured: fill with the vertex colours. Otherwise sample the texture
//     (TextureRegistry::PathOf(texture) names its file) at the vertex uv, (0,0) being the
//     bottom-left of the texture, and multiply by the vertex colour.
//   * Text: glyphs()[first .. first + count), all of one font (fontName(font)) and size. Each
//     glyph is drawn as the picture of its code point's cell (advance wide, ascent + descent
//     high, baseline at `descent` from the bottom) stretched into its four corners, tinted by its
//     colour. `fontSize` is the authored size in canvas units; `pixelScale` the screen pixels
//     per canvas unit of the text, so fontSize × pixelScale is the size to rasterise at.
//   * PushClip: from here on draw only inside `clip` (already intersected with the enclosing
//     clip). PopClip: back to the enclosing clip. Pushes and pops always pair up in one frame.
// The list is rebuilt every frame in the render phase; read it after the render systems ran
// (Backend::Present). Its storage is reused from frame to frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace Platform {

struct DrawVertex {
    Vector2 position;  // screen pixels, bottom-left origin
    Color color;
    Vector2 uv;
};

struct DrawGlyph {
    char32_t codePoint = 0;
    bool bold = false;
    // Screen pixels: bottom-left, top-left, top-right, bottom-right of the glyph's cell.
    Vector2 corners[4];
    Color color;
};

enum class DrawCommandType : uint8_t { Triangles, Text, PushClip, PopClip };

struct DrawCommand {
    DrawCommandType type = DrawCommandType::Triangles;
    TextureId texture = 0;  // Triangles only
    uint32_t first = 0;     // first vertex (Triangles) or glyph (Text)
    uint32_t count = 0;     // vertices, a multiple of 3 (Triangles), or glyphs (Text)
    uint16_t font = 0;      // Text: index for DrawList::fontName
    int fontSize = 0;       // Text: authored size, canvas units
    float pixelScale = 1;   // Text: screen pixels per canvas unit
    Rect clip;              // PushClip: screen pixels
    int sourceId = 0;       // instance id of the graphic or mask that produced it
};

class DrawList {
public:
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<DrawGlyph>& glyphs() const { return glyphs_; }
    const std::string& fontName(uint16_t index) const;
    Vector2 screenSize() const { return screenSize_; }
    int frame() const { return frame_; }  // Time::frameCount when it was built
    bool empty() const { return commands_.empty(); }

    // --- Building (the interface renderer) ---
    void Clear(Vector2 screenSize, int frame);
    // Appends triangles; joins the previous command when it has the same texture and source.
    void AddTriangles(TextureId texture, const DrawVertex* vertices, size_t count, int sourceId);
    void AddText(std::string_view font, int fontSize, float pixelScale, const DrawGlyph* glyphs,
                 size_t count, int sourceId);
    void PushClip(Rect clip, int sourceId);
    void PopClip(int sourceId);
    uint16_t FontIndex(std::string_view font);

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<DrawGlyph> glyphs_;
    std::vector<std::string> fonts_;  // grows only: indices stay valid across frames
    Vector2 screenSize_;
    int frame_ = 0;
};

}  // namespace Platform
