// SdlStillLayer.cpp: comparing a frame's draw list with the last one, and the layer's texture.
#include "platform/backends/sdl/SdlStillLayer.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace Platform {

// Keeps an unchanged run of leading draw commands in one render-target texture. Begin compares the
// new list with the stored copy of the last one, drops held pixels that no longer match, and
// returns how many commands have settled. Pays estimates whether caching that many is worthwhile,
// Target makes or returns the texture, and Hold records what was drawn into it. The size comes
// from the setting Begin stored, so Begin must run before Target, and Target before Hold. The
// destructor frees the texture through SDL, so the renderer must still be alive then.
SdlStillLayer::~SdlStillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlStillLayer::SameCommand(const DrawList& a, const DrawCommand& ca, const DrawCommand& cb,
                                const std::vector<DrawVertex>& vb,
                                const std::vector<DrawGlyph>& gb) {
    // The producing graphic's id does not change the pixels.
    if (ca.type != cb.type || ca.texture != cb.texture || ca.first != cb.first ||
        ca.count != cb.count || ca.font != cb.font || ca.fontSize != cb.fontSize ||
        ca.pixelScale != cb.pixelScale || !(ca.clip == cb.clip))
        return false;
    // Widened before adding, so the range check is made on the real end, not on a sum wrapped in a
    // narrower type.
    const size_t end = static_cast<size_t>(ca.first) + ca.count;
    switch (ca.type) {
        case DrawCommandType::Triangles: {
            const auto& va = a.vertices();
            if (end > va.size() || end > vb.size()) return false;
            for (size_t i = ca.first; i < end; ++i)
                if (!(va[i].position == vb[i].position) || !(va[i].color == vb[i].color) ||
                    !(va[i].uv == vb[i].uv))
                    return false;
            return true;
        }
        case DrawCommandType::Text: {
            const auto& ga = a.glyphs();
            if (end > ga.size() || end > gb.size()) return false;
            for (size_t i = ca.first; i < end; ++i) {
                const DrawGlyph &x = ga[i], &y = gb[i];
                if (x.codePoint != y.codePoint || x.bold != y.bold || !(x.color == y.color) ||
                    !std::equal(x.corners, x.corners + 4, y.corners))
                    return false;
            }
            return true;
        }
        // Clip commands own no vertices or glyphs, so the fields compared above settle them.
        case DrawCommandType::PushClip:
        case DrawCommandType::PopClip:
            return true;
    }
    return false;
}

size_t SdlStillLayer::Begin(const DrawList& list, const Setting& setting) {
    size_t same = 0;
    if (setting == setting_) {
        const auto& commands = list.commands();
        const size_t n = std::min(commands.size(), commands_.size());
        // Stops at the first difference, because only an unbroken prefix can lie under everything
        // drawn later.
        while (same < n && SameCommand(list, commands[same], commands_[same], vertices_, glyphs_))
            ++same;
    }
    // With 12 commands held and only 9 still equal, the texture contains stale pixels that cannot
    // be taken out singly, so the whole layer is given up.
    if (held_ > same) held_ = 0;
    setting_ = setting;
    // Assigning reuses the storage: no allocation once the lists stop growing.
    commands_ = list.commands();
    vertices_ = list.vertices();
    glyphs_ = list.glyphs();
    if (same == 0) std::fill(std::begin(same_), std::end(same_), 0);
    same_[at_] = same;
    at_ = (at_ + 1) % kSettleFrames;
    // The minimum lets one recent change limit the result: counts of 9, 9, 4, 9, 9, 9 give 4 until
    // the 4 is overwritten six frames later.
    return *std::min_element(std::begin(same_), std::end(same_));
}

bool SdlStillLayer::Pays(const DrawList& list, size_t count) {
    const Vector2 screen = list.screenSize();
    // An empty screen would make the threshold below zero, which an area of zero would meet.
    if (screen.x <= 0 || screen.y <= 0) return false;
    const auto& commands = list.commands();
    const auto& vertices = list.vertices();
    // Sums clamped bounding boxes, so overlaps count again. On a 1000 by 800 screen the threshold
    // is 1,200,000: one full background (800,000) does not pay, two (1,600,000) do.
    double area = 0;
    for (size_t c = 0; c < count && c < commands.size(); ++c) {
        const DrawCommand& cmd = commands[c];
        if (cmd.type != DrawCommandType::Triangles || cmd.count == 0) continue;
        const size_t end = std::min(vertices.size(), static_cast<size_t>(cmd.first) + cmd.count);
        // The box starts inside out, so a command with no vertices in range adds no area.
        float x0 = screen.x, y0 = screen.y, x1 = 0, y1 = 0;
        for (size_t i = cmd.first; i < end; ++i) {
            const Vector2 p = vertices[i].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, 0.0f);
        y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, screen.x);
        y1 = std::min(y1, screen.y);
        if (x1 > x0 && y1 > y0) area += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    // Drawing into the layer and copying it out costs about one screen more than drawing
    // directly, once; every later frame saves what the commands cost less one copy.
    return area >= 1.5 * static_cast<double>(screen.x) * screen.y;
}

SDL_Texture* SdlStillLayer::Target() {
    if (texture_ && (textureWidth_ != setting_.width || textureHeight_ != setting_.height)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        held_ = 0;
    }
    if (!texture_ && setting_.width > 0 && setting_.height > 0) {
        // The output's own format, so the copy out is a plain copy of rows.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            const Uint32 f = SDL_GetWindowPixelFormat(window);
            // Other formats fall back to ARGB8888.
            if (f != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(f) &&
                SDL_BYTESPERPIXEL(f) == 4)
                format = f;
        }
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, setting_.width,
                                     setting_.height);
        if (!texture_) return nullptr;
        // The copy out must replace what is beneath it, not blend with it.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = setting_.width;
        textureHeight_ = setting_.height;
        // A new target has undefined contents, so nothing may count as held yet.
        held_ = 0;
    }
    return texture_;
}

void SdlStillLayer::Hold(size_t count, const std::vector<Rect>& clips) {
    // Without a texture nothing was kept, whatever count the caller passes.
    held_ = texture_ ? count : 0;
    clips_ = clips;
}

}  // namespace Platform
