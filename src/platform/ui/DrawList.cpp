// DrawList.cpp: appending commands to the frame's draw list without reallocating in the
// steady state.
#include "platform/ui/DrawList.h"

namespace Platform {

const std::string& DrawList::fontName(uint16_t index) const {
    static const std::string none;
    return index < fonts_.size() ? fonts_[index] : none;
}

void DrawList::Clear(Vector2 screenSize, int frame) {
    commands_.clear();
    vertices_.clear();
    glyphs_.clear();
    screenSize_ = screenSize;
    frame_ = frame;
}

void DrawList::AddTriangles(TextureId texture, const DrawVertex* vertices, size_t count,
                            int sourceId) {
    if (count == 0) return;
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.type == DrawCommandType::Triangles && last.texture == texture &&
            last.sourceId == sourceId && last.first + last.count == vertices_.size()) {
            vertices_.insert(vertices_.end(), vertices, vertices + count);
            last.count += static_cast<uint32_t>(count);
            return;
        }
    }
    DrawCommand c;
    c.type = DrawCommandType::Triangles;
    c.texture = texture;
    c.first = static_cast<uint32_t>(vertices_.size());
    c.count = static_cast<uint32_t>(count);
    c.sourceId = sourceId;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    commands_.push_back(c);
}

void DrawList::AddText(std::string_view font, int fontSize, float pixelScale,
                       const DrawGlyph* glyphs, size_t count, int sourceId) {
    if (count == 0) return;
    DrawCommand c;
    c.type = DrawCommandType::Text;
    c.first = static_cast<uint32_t>(glyphs_.size());
    c.count = static_cast<uint32_t>(count);
    c.font = FontIndex(font);
    c.fontSize = fontSize;
    c.pixelScale = pixelScale;
    c.sourceId = sourceId;
    glyphs_.insert(glyphs_.end(), glyphs, glyphs + count);
    commands_.push_back(c);
}

void DrawList::PushClip(Rect clip, int sourceId) {
    DrawCommand c;
    c.type = DrawCommandType::PushClip;
    c.clip = clip;
    c.sourceId = sourceId;
    commands_.push_back(c);
}

void DrawList::PopClip(int sourceId) {
    DrawCommand c;
    c.type = DrawCommandType::PopClip;
    c.sourceId = sourceId;
    commands_.push_back(c);
}

uint16_t DrawList::FontIndex(std::string_view font) {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<uint16_t>(i);
    fonts_.emplace_back(font);
    return static_cast<uint16_t>(fonts_.size() - 1);
}

}  // namespace Platform
