// SdlRenderer.h: rasterises the interface layer's DrawList with SDL2's renderer: coloured and
// textured triangles through SDL_RenderGeometry, text as glyph quads from the font atlas, and
// clip rectangles through SDL_RenderSetClipRect.
//
// The draw list is in screen pixels with y up; the renderer draws it into the viewport (the
// whole output, or a letterboxed picture) with y down. Upright rectangles of one colour (most
// of an interface: plain images, sprites, glyphs) are filled or copied instead of rasterised
// as triangles, which is the same picture and several times faster on the software renderer; a
// stretched picture is copied from a copy kept at its drawn size (SdlScaledTextures) once that
// size holds still; on the software renderer, the leading commands that are the same as in
// the last frame are kept drawn in one texture (SdlStillLayer) and copied out whole.
// Rectangles cover the pixels whose centres they cover, as on a graphics card. Textures are
// loaded from PNG files by SDL2_image the first time a draw needs them, by the path the
// TextureRegistry gives (a content path, resolved by Resources, with or without ".png"; or an
// absolute file path); a texture that cannot be loaded is logged once and drawn as plain colour.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backends/sdl/SdlImageCache.h"
#include "platform/backends/sdl/SdlScaledTextures.h"
#include "platform/backends/sdl/SdlStillLayer.h"
#include "platform/core/Math.h"
#include "platform/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class SdlFonts;
struct SdlViewport;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Color clearColor() const { return clearColor_; }
    void set_clearColor(Color c) { clearColor_ = c; }  // inside the viewport; bars stay black

    // Clears the whole output and draws `list` into `viewport`.
    void Draw(const DrawList& list, const SdlViewport& viewport);

    // The texture for an id, loading it on first use; null when it cannot be loaded.
    SDL_Texture* Texture(TextureId id);
    // The texture for an id drawn whole at `width` × `height` output pixels: a file picture at
    // least that large is decoded at that size once (then read back from the image cache) and
    // kept so; drawn any other way later, it is loaded again at full size. Asked for at another
    // size, it is decoded again once that size holds for two frames (not during a live resize).
    SDL_Texture* Texture(TextureId id, int width, int height);
    // The graphics device lost its render targets: the scaled copies and the still layer are
    // made again.
    void OnRenderTargetsLost() {
        scaled_.Clear();
        still_.Drop();
    }
    // Where pictures decoded at their shown size are kept between runs; empty keeps none.
    void set_imageCacheFolder(std::string folder) { images_.set_folder(std::move(folder)); }
    size_t loadedTextureCount() const { return textures_.size(); }
    // Frame statistics of the last Draw: triangle batches, and rectangles filled or copied.
    int lastGeometryCalls() const { return geometryCalls_; }
    int lastCopyCalls() const { return copyCalls_; }
    // Leading commands of the last Draw shown from the still layer instead of drawn.
    size_t lastStillCommands() const { return stillCommands_; }
    // Stretched pictures kept at their drawn size (cleared when the output changes size).
    const SdlScaledTextures& scaledTextures() const { return scaled_; }

private:
    struct Vertex {  // layout-compatible with SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    // Brings the still layer up to date with `list` (software renderer only); the number of
    // leading commands whose picture it holds (0: draw them all).
    size_t DrawStillLayer(const DrawList& list, bool covered);
    void DrawCommands(const DrawList& list, size_t from, size_t to);
    void DrawTriangles(const DrawList& list, const DrawCommand& cmd);
    void Drop(TextureId id);
    bool CoversScreen(const DrawList& list);
    static bool WholeTexture(const std::vector<Vertex>& quad, int& width, int& height);
    void DrawText(const DrawList& list, const DrawCommand& cmd);
    void Flush(SDL_Texture* texture);
    bool DrawRect(const Vertex* quad, SDL_Texture* texture);  // false: not an upright rectangle
    void ApplyClip();
    // An empty clip hides everything until it is popped (SDL would treat it as no clip at all).
    bool ClippedAway() const {
        return !clips_.empty() && (clips_.back().width < 0.5f || clips_.back().height < 0.5f);
    }
    std::string ResolvePath(const std::string& path) const;

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    Color clearColor_{0, 0, 0, 1};
    std::unordered_map<TextureId, SDL_Texture*> textures_;  // null entries: failed loads
    std::unordered_set<SDL_Texture*> opaque_;               // textures without transparency
    struct Size {
        int width = 0, height = 0;
        int wantedWidth = 0, wantedHeight = 0;  // asked for since, from wantedFrame on
        int64_t wantedFrame = -2;
    };
    std::unordered_map<TextureId, Size> reduced_;  // file pictures decoded at their shown size
    std::unordered_set<TextureId> fullOnly_;       // needed at full size once: never reduced
    SdlImageCache images_;
    std::vector<Vertex> batch_;
    std::vector<Vertex> quad_;  // one command's vertices in output pixels
    std::vector<Rect> clips_;
    SdlScaledTextures scaled_;
    SdlStillLayer still_;                         // the unchanged back of the picture
    bool software_ = false;                       // SDL's software renderer draws
    bool pinned_ = false;                         // scaled copies are pinned for the layer
    uint32_t texturesDropped_ = 0;                // textures replaced so far
    int viewportWidth_ = 0, viewportHeight_ = 0;  // of the last Draw
    int64_t frame_ = 0;                           // Draw calls so far
    int fontGeneration_ = 0;                      // of the glyph pages the copies were made of
    int geometryCalls_ = 0;
    int copyCalls_ = 0;
    size_t stillCommands_ = 0;
    float sx_ = 1, sy_ = 1;  // viewport pixels per draw-list pixel
    float height_ = 0;       // the draw list's screen height, for the y flip
};

}  // namespace Platform
