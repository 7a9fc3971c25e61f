// SdlRenderer.cpp: draw list → SDL_RenderGeometry batches, glyph quads and clip rectangles.
#include "platform/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"
#include "platform/ui/Sprite.h"

namespace Platform {
namespace {

uint8_t ToByte(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// A point of a glyph's cell (u across the advance, v up from the cell's bottom, both 0..1 on
// the cell and beyond it for ink that overhangs) on the glyph's four screen corners.
Vector2 Bilinear(const Vector2 c[4], float u, float v) {
    // corners: bottom-left, top-left, top-right, bottom-right
    return c[0] * ((1 - u) * (1 - v)) + c[3] * (u * (1 - v)) + c[2] * (u * v) +
           c[1] * ((1 - u) * v);
}

// Filtered glyph pictures blur when they land between pixels. An upright glyph is moved to the
// nearest whole pixel, and drawn at its picture's own size when that is within a pixel of the
// laid-out size; turned glyphs (animations) are left exactly where they are. True when the
// glyph is upright.
bool SnapToPixels(Vector2& tl, Vector2& tr, Vector2& br, Vector2& bl, float w, float h) {
    constexpr float kFlat = 0.01f;
    if (std::fabs(tl.y - tr.y) > kFlat || std::fabs(tl.x - bl.x) > kFlat || tr.x <= tl.x ||
        bl.y <= tl.y)
        return false;
    const float x = std::round(tl.x), y = std::round(tl.y);
    float width = tr.x - tl.x, height = bl.y - tl.y;
    if (std::fabs(width - w) < 1 && std::fabs(height - h) < 1) {
        width = w;
        height = h;
    }
    tl = {x, y};
    tr = {x + width, y};
    br = {x + width, y + height};
    bl = {x, y + height};
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts), scaled_(renderer), still_(renderer) {
    batch_.reserve(4096);
    // A graphics card blends for nothing; the software renderer pays for every pixel blended.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    still_.Drop();
    scaled_.Clear();  // the copies before the textures they copy
    for (auto& [id, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    opaque_.clear();
}

std::string SdlRenderer::ResolvePath(const std::string& path) const {
    if (path.empty() || path.front() == '/') return path;
    if (auto file = Resources::Resolve(path, {".png"})) return *file;
    return Resources::contentRoot() + "/" + path;  // for the message: where it was looked for
}

// True when the vertices are one upright rectangle showing the whole texture the right way up;
// its size in whole output pixels.
bool SdlRenderer::WholeTexture(const std::vector<Vertex>& q, int& width, int& height) {
    if (q.size() != 6) return false;
    constexpr float e = 1e-4f;
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[4];
    if (std::fabs(tl.y - tr.y) > e || std::fabs(tr.x - br.x) > e || std::fabs(br.y - bl.y) > e ||
        std::fabs(bl.x - tl.x) > e || !(tl.x < tr.x) || !(tl.y < bl.y))
        return false;
    if (std::fabs(tl.u) > e || std::fabs(tl.v) > e || std::fabs(tr.u - 1) > e ||
        std::fabs(tr.v) > e || std::fabs(br.u - 1) > e || std::fabs(br.v - 1) > e ||
        std::fabs(bl.u) > e || std::fabs(bl.v - 1) > e)
        return false;
    width = static_cast<int>(std::lround(tr.x)) - static_cast<int>(std::lround(tl.x));
    height = static_cast<int>(std::lround(bl.y)) - static_cast<int>(std::lround(tl.y));
    return width > 0 && height > 0;
}

void SdlRenderer::Drop(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second) {
        ++texturesDropped_;  // a picture drawn from it may be kept in the still layer
        scaled_.Forget(it->second);
        opaque_.erase(it->second);
        SDL_DestroyTexture(it->second);
    }
    textures_.erase(it);
    reduced_.erase(id);
}

SDL_Texture* SdlRenderer::Texture(TextureId id, int width, int height) {
    if (id == 0) return nullptr;
    if (auto r = reduced_.find(id); r != reduced_.end()) {
        Size& shown = r->second;
        if (shown.width == width && shown.height == height) return textures_[id];
        // Shown at another size now (the output was resized): decoded again once the new size
        // holds for two frames running; until then (a live resize) the old one is stretched.
        if (shown.wantedWidth != width || shown.wantedHeight != height ||
            shown.wantedFrame < frame_ - 1) {
            shown.wantedWidth = width;
            shown.wantedHeight = height;
            shown.wantedFrame = frame_;
            return textures_[id];
        }
        if (shown.wantedFrame == frame_) return textures_[id];
        Drop(id);
    } else if (auto it = textures_.find(id); it != textures_.end()) {
        return it->second;
    }
    const Vector2 full = TextureRegistry::SizeOf(id);
    const bool fits = width > 0 && height > 0 && width <= full.x && height <= full.y;
    if (!fits || fullOnly_.count(id) || TextureRegistry::PixelsOf(id)) return Texture(id);
    const std::string file = ResolvePath(TextureRegistry::PathOf(id));
    // Strips go straight into the texture: the picture is never held a second time beside it.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return Texture(id);
    const SdlImageCache::Loaded image = images_.LoadRows(
        file, width, height, [tex, &file, width](int y, int rows, const void* pixels, int pitch) {
            const SDL_Rect strip{0, y, width, rows};
            if (SDL_UpdateTexture(tex, &strip, pixels, pitch) == 0) return true;
            Debug::LogError("Renderer: cannot fill the texture of " + file + ": " + SDL_GetError());
            return false;
        });
    if (!image.ok) {
        SDL_DestroyTexture(tex);
        return Texture(id);  // logged; the full picture is tried (and logged)
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (image.opaque) opaque_.insert(tex);
    textures_[id] = tex;
    reduced_[id] = Size{width, height};
    return tex;
}

SDL_Texture* SdlRenderer::Texture(TextureId id) {
    if (id == 0) return nullptr;
    if (reduced_.count(id)) {
        // Drawn some other way than whole: the full picture, from now on (a picture drawn both
        // ways would otherwise be decoded again and again).
        Drop(id);
        fullOnly_.insert(id);
    }
    auto it = textures_.find(id);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (auto pixels = TextureRegistry::PixelsOf(id)) {
        // A picture the program drew: straight to a texture, no file and no decoding.
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                pixels->width, pixels->height);
        if (!tex || SDL_UpdateTexture(tex, nullptr, pixels->rgba.data(), pixels->width * 4) != 0) {
            Debug::LogError("Renderer: cannot make a texture of " + TextureRegistry::PathOf(id) +
                            ": " + SDL_GetError());
            if (tex) SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        textures_.emplace(id, tex);
        return tex;
    }
    const std::string& path = TextureRegistry::PathOf(id);
    std::string file = ResolvePath(path);
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        const Uint32 format = surface->format->format;
        const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format) &&
                            !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_HasColorKey(surface);
        tex = SDL_CreateTextureFromSurface(renderer_, surface);
        if (tex && opaque) opaque_.insert(tex);
        SDL_FreeSurface(surface);
        if (!tex)
            Debug::LogError("Renderer: cannot make a texture of " + file + ": " + SDL_GetError());
    } else {
        Debug::LogError("Renderer: cannot load image " + file + ": " + IMG_GetError());
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    textures_.emplace(id, tex);  // a failure is remembered, so it is logged once
    return tex;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    const Vertex* v = batch_.data();
    // Opaque colour triangles (the drawn line) replace what is below: the same picture, and the
    // software renderer then fills them in place instead of through a scratch surface each.
    const bool replace = !texture && std::all_of(batch_.begin(), batch_.end(),
                                                 [](const Vertex& x) { return x.a == 255; });
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometryRaw(renderer_, texture, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex), &v->u,
                          sizeof(Vertex), static_cast<int>(batch_.size()), nullptr, 0, 0);
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++geometryCalls_;
    batch_.clear();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
               static_cast<int>(std::lround(c.x + c.width)) - static_cast<int>(std::lround(c.x)),
               static_cast<int>(std::lround(c.y + c.height)) - static_cast<int>(std::lround(c.y))};
    r.w = std::max(0, r.w);
    r.h = std::max(0, r.h);
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::CoversScreen(const DrawList& list) {
    // The first thing drawn, unclipped, one opaque upright rectangle over the whole screen.
    const auto& commands = list.commands();
    if (commands.empty() || commands.front().type != DrawCommandType::Triangles) return false;
    const DrawCommand& cmd = commands.front();
    const auto& vertices = list.vertices();
    if (cmd.count < 6 || static_cast<size_t>(cmd.first) + 6 > vertices.size()) return false;
    quad_.clear();
    for (size_t i = cmd.first; i < cmd.first + 6u; ++i) {
        const DrawVertex& dv = vertices[i];
        if (dv.color.a < 1.0f) return false;
        quad_.push_back({dv.position.x * sx_, (height_ - dv.position.y) * sy_, 255, 255, 255, 255,
                         dv.uv.x, 1.0f - dv.uv.y});
    }
    const Vertex &tl = quad_[0], &tr = quad_[1], &br = quad_[2], &bl = quad_[4];
    auto at = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; };
    if (!at(quad_[0], quad_[5]) || !at(quad_[2], quad_[3]) || tl.y != tr.y || tr.x != br.x ||
        br.y != bl.y || bl.x != tl.x)
        return false;
    if (!(tl.x <= 0.5f && tl.y <= 0.5f && br.x >= viewportWidth_ - 0.5f &&
          br.y >= viewportHeight_ - 0.5f))
        return false;
    int w = 0, h = 0;
    if (!WholeTexture(quad_, w, h)) return cmd.texture == 0;
    if (cmd.texture == 0) return true;
    // The same texture the drawing asks for (decoded at the size it is shown).
    if (cmd.count != 6) return false;
    SDL_Texture* texture = Texture(cmd.texture, w, h);
    return texture && opaque_.count(texture) > 0;
}

void SdlRenderer::Draw(const DrawList& list, const SdlViewport& viewport) {
    geometryCalls_ = 0;
    copyCalls_ = 0;
    stillCommands_ = 0;
    fonts_.BeginFrame();
    if (fonts_.generation() != fontGeneration_) {
        // The glyph pages were made anew: copies of their glyphs are stale.
        scaled_.Clear();
        fontGeneration_ = fonts_.generation();
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (viewport.width <= 0 || viewport.height <= 0) {
        SDL_RenderClear(renderer_);
        return;
    }
    if (viewport.width != viewportWidth_ || viewport.height != viewportHeight_) {
        // Every drawn size changes with the output's.
        scaled_.Clear();
        viewportWidth_ = viewport.width;
        viewportHeight_ = viewport.height;
    }
    // The list was built for a screen of screenSize(); it is normally the viewport's size, but
    // a resize between building and drawing only stretches the picture for one frame.
    const Vector2 screen = list.screenSize();
    sx_ = screen.x > 0 ? static_cast<float>(viewport.width) / screen.x : 1.0f;
    sy_ = screen.y > 0 ? static_cast<float>(viewport.height) / screen.y : 1.0f;
    height_ = screen.y;

    // An opaque background over the whole picture hides the clearing: skipped, it is two
    // fewer passes over every pixel.
    const bool covered = CoversScreen(list);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const bool bars = viewport.x != 0 || viewport.y != 0 || viewport.width != outputWidth ||
                      viewport.height != outputHeight;
    const size_t held = software_ ? DrawStillLayer(list, covered) : 0;
    stillCommands_ = held;
    if (held == 0 && (!covered || bars)) SDL_RenderClear(renderer_);
    if (held > 0 && bars) SDL_RenderClear(renderer_);

    SDL_Rect vp{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer_, &vp);
    clips_.clear();
    if (held > 0) {
        // The still back of the picture in one plain copy, then the front over it.
        SDL_RenderCopy(renderer_, still_.Target(), nullptr, nullptr);
        ++copyCalls_;
        clips_ = still_.clips();
        ApplyClip();
    } else if (!covered) {
        SDL_SetRenderDrawColor(renderer_, ToByte(clearColor_.r), ToByte(clearColor_.g),
                               ToByte(clearColor_.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawCommands(list, held, list.commands().size());
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    scaled_.EndFrame();
    ++frame_;
}

size_t SdlRenderer::DrawStillLayer(const DrawList& list, bool covered) {
    SdlStillLayer::Setting setting;
    setting.width = viewportWidth_;
    setting.height = viewportHeight_;
    setting.screen = list.screenSize();
    setting.clearColor = (uint32_t(ToByte(clearColor_.r)) << 16) |
                         (uint32_t(ToByte(clearColor_.g)) << 8) | ToByte(clearColor_.b);
    setting.covered = covered;
    setting.textures = (uint64_t(static_cast<uint32_t>(fontGeneration_)) << 32) | texturesDropped_;
    const size_t still = still_.Begin(list, setting);
    size_t held = still_.held();
    if (held == 0 && pinned_) {
        // The copies the dropped layer was drawn from are drawn directly again, or not at all.
        scaled_.Unpin();
        pinned_ = false;
    }
    if (still <= held || (held == 0 && !SdlStillLayer::Pays(list, still))) return held;
    // More of the list holds still than the layer has: drawn into it, over what it holds.
    SDL_Texture* target = still_.Target();
    held = still_.held();  // a new texture holds nothing yet
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        still_.Drop();
        return 0;
    }
    if (held == 0 && !covered) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clearColor_.r), ToByte(clearColor_.g),
                               ToByte(clearColor_.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clips_ = held > 0 ? still_.clips() : std::vector<Rect>{};
    ApplyClip();
    // The copies drawn into the layer are kept while it is: when something under them changes,
    // the layer is drawn anew from them at once.
    scaled_.set_pinning(true);
    DrawCommands(list, held, still);
    scaled_.set_pinning(false);
    pinned_ = true;
    still_.Hold(still, clips_);
    clips_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);  // back to the output, its viewport and clip
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return still_.held();
}

void SdlRenderer::DrawCommands(const DrawList& list, size_t from, size_t to) {
    const auto& commands = list.commands();
    for (size_t i = from; i < to && i < commands.size(); ++i) {
        const DrawCommand& cmd = commands[i];
        switch (cmd.type) {
            case DrawCommandType::PushClip: {
                // Screen pixels, y up → viewport pixels, y down.
                Rect c = cmd.clip;
                Rect r = Rect::MinMax(c.xMin() * sx_, (height_ - c.yMax()) * sy_, c.xMax() * sx_,
                                      (height_ - c.yMin()) * sy_);
                clips_.push_back(r);
                ApplyClip();
                break;
            }
            case DrawCommandType::PopClip:
                if (!clips_.empty()) clips_.pop_back();
                ApplyClip();
                break;
            case DrawCommandType::Triangles:
                DrawTriangles(list, cmd);
                break;
            case DrawCommandType::Text:
                DrawText(list, cmd);
                break;
        }
    }
}

bool SdlRenderer::DrawRect(const Vertex* q, SDL_Texture* texture) {
    // Two triangles TL TR BR, BR BL TL (the interface layer's quad order) covering an upright
    // rectangle in one colour, the texture's part upright too and on whole texels: a fill or a
    // copy does the same as the triangles, and much faster on the software renderer.
    constexpr float e = 1e-3f;
    auto same = [](const Vertex& a, const Vertex& b) {
        return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g &&
               a.b == b.b && a.a == b.a;
    };
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[4];
    if (!same(q[0], q[5]) || !same(q[2], q[3])) return false;
    if (std::fabs(tl.y - tr.y) > e || std::fabs(tr.x - br.x) > e || std::fabs(br.y - bl.y) > e ||
        std::fabs(bl.x - tl.x) > e || !(tl.x < tr.x) || !(tl.y < bl.y))
        return false;
    for (int k = 1; k < 5; ++k)
        if (q[k].r != tl.r || q[k].g != tl.g || q[k].b != tl.b || q[k].a != tl.a) return false;
    // The software renderer cuts a float rectangle's position and size down to whole pixels
    // separately, which leaves a pixel gap between neighbours (the seams of a nine-sliced
    // image). Rounding both edges covers exactly the pixels whose centres the rectangle covers,
    // as a graphics card does, so neighbouring parts share their edge.
    const int x0 = static_cast<int>(std::lround(tl.x)), x1 = static_cast<int>(std::lround(tr.x));
    const int y0 = static_cast<int>(std::lround(tl.y)), y1 = static_cast<int>(std::lround(bl.y));
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // Opaque pixels replace what is below: the same picture without blending, which the
    // software renderer does several times faster.
    if (!texture) {
        Flush(nullptr);  // keeps the drawing order: whatever is batched goes first
        if (dst.w <= 0 || dst.h <= 0) return true;  // covers no pixel centre
        SDL_SetRenderDrawColor(renderer_, tl.r, tl.g, tl.b, tl.a);
        if (tl.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &dst);
        if (tl.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    if (std::fabs(tl.u - bl.u) > e || std::fabs(tr.u - br.u) > e || std::fabs(tl.v - tr.v) > e ||
        std::fabs(bl.v - br.v) > e || !(tl.u < tr.u) || !(tl.v < bl.v))
        return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float u0 = tl.u * w, u1 = tr.u * w, v0 = tl.v * h, v1 = bl.v * h;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1)) return false;
    SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                 static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    Flush(texture);
    if (dst.w <= 0 || dst.h <= 0) return true;
    // Stretched or tinted pictures come from a copy made at that size and tint: the software
    // renderer's filtered stretch and its per-pixel tint cost far more than a plain blend.
    SDL_Texture* drawn = texture;
    const uint32_t tint =
        (uint32_t(tl.r) << 24) | (uint32_t(tl.g) << 16) | (uint32_t(tl.b) << 8) | tl.a;
    if (src.w != dst.w || src.h != dst.h || tint != 0xffffffffu) {
        SDL_Rect visible{};
        if (SDL_Texture* copy = scaled_.Find(texture, src, dst.w, dst.h, tint, &visible)) {
            if (visible.w <= 0 || visible.h <= 0) return true;  // nothing to see
            drawn = copy;
            src = visible;
            dst = {dst.x + visible.x, dst.y + visible.y, visible.w, visible.h};
        }
    }
    const bool replace = tl.a == 255 && opaque_.count(texture) > 0;
    const bool tinted = drawn == texture && tint != 0xffffffffu;
    if (tinted) {
        SDL_SetTextureColorMod(drawn, tl.r, tl.g, tl.b);
        SDL_SetTextureAlphaMod(drawn, tl.a);
    }
    if (replace) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, drawn, &src, &dst);
    if (replace) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    if (tinted) {
        SDL_SetTextureColorMod(drawn, 255, 255, 255);
        SDL_SetTextureAlphaMod(drawn, 255);
    }
    ++copyCalls_;
    return true;
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& cmd) {
    if (ClippedAway()) return;
    const auto& vertices = list.vertices();
    const size_t end =
        std::min<size_t>(vertices.size(), static_cast<size_t>(cmd.first) + cmd.count);
    quad_.clear();
    for (size_t i = cmd.first; i < end; ++i) {
        const DrawVertex& dv = vertices[i];
        quad_.push_back({dv.position.x * sx_, (height_ - dv.position.y) * sy_, ToByte(dv.color.r),
                         ToByte(dv.color.g), ToByte(dv.color.b), ToByte(dv.color.a), dv.uv.x,
                         1.0f - dv.uv.y});
    }
    // A picture drawn whole as one upright rectangle (a background) is decoded at that size.
    SDL_Texture* texture = nullptr;
    int wholeWidth = 0, wholeHeight = 0;
    if (cmd.texture != 0 && WholeTexture(quad_, wholeWidth, wholeHeight))
        texture = Texture(cmd.texture, wholeWidth, wholeHeight);
    else
        texture = Texture(cmd.texture);
    const size_t n = quad_.size() - quad_.size() % 3;
    for (size_t i = 0; i < n;) {
        if (i + 6 <= n && quad_[i].a > 0) {
            if (DrawRect(&quad_[i], texture)) {
                i += 6;
                continue;
            }
        }
        batch_.insert(batch_.end(), quad_.begin() + static_cast<std::ptrdiff_t>(i),
                      quad_.begin() + static_cast<std::ptrdiff_t>(i + 3));
        i += 3;
    }
    Flush(texture);
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& cmd) {
    if (ClippedAway()) return;
    const auto& glyphs = list.glyphs();
    const size_t end = std::min<size_t>(glyphs.size(), static_cast<size_t>(cmd.first) + cmd.count);
    const int pixelSize = static_cast<int>(
        std::lround(static_cast<float>(cmd.fontSize) * cmd.pixelScale * std::max(sx_, sy_)));
    if (pixelSize <= 0) return;
    SDL_Texture* current = nullptr;
    for (size_t i = cmd.first; i < end; ++i) {
        const DrawGlyph& dg = glyphs[i];
        if (dg.color.a <= 0) continue;
        const SdlGlyph* g = fonts_.Glyph(pixelSize, dg.bold, dg.codePoint);
        if (!g || !g->page || g->cellWidth <= 1e-3f || g->cellHeight <= 1e-3f) continue;
        if (g->page != current) {
            Flush(current);
            current = g->page;
        }
        Vector2 corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = {dg.corners[k].x * sx_, (height_ - dg.corners[k].y) * sy_};
        // corners are now y down; the cell's v still runs from its bottom edge (corners 0 and 3)
        // to its top edge (corners 1 and 2), so the same bilinear map applies.
        auto at = [&](float px, float py) {
            float u = (px - g->cellLeft) / g->cellWidth;
            float v = (g->cellTop + g->cellHeight - py) / g->cellHeight;
            return Bilinear(corners, u, v);
        };
        const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
        Vector2 tl = at(0, 0), tr = at(w, 0), br = at(w, h), bl = at(0, h);
        if (SnapToPixels(tl, tr, br, bl, w, h)) {
            // Upright: a copy from the atlas page, tinted; from a kept copy at this size and
            // tint (as pictures are) once it holds still.
            Flush(current);
            SDL_Rect src{g->x, g->y, g->width, g->height};
            const int x0 = static_cast<int>(std::lround(tl.x));
            const int y0 = static_cast<int>(std::lround(tl.y));
            SDL_Rect dst{x0, y0, static_cast<int>(std::lround(tr.x)) - x0,
                         static_cast<int>(std::lround(bl.y)) - y0};
            if (dst.w <= 0 || dst.h <= 0) continue;
            const uint8_t r = ToByte(dg.color.r), gg = ToByte(dg.color.g), b = ToByte(dg.color.b),
                          a = ToByte(dg.color.a);
            const uint32_t tint =
                (uint32_t(r) << 24) | (uint32_t(gg) << 16) | (uint32_t(b) << 8) | a;
            SDL_Rect visible{};
            if (SDL_Texture* copy = scaled_.Find(g->page, src, dst.w, dst.h, tint, &visible)) {
                if (visible.w > 0 && visible.h > 0) {
                    const SDL_Rect part{dst.x + visible.x, dst.y + visible.y, visible.w, visible.h};
                    SDL_RenderCopy(renderer_, copy, &visible, &part);
                }
            } else {
                SDL_SetTextureColorMod(g->page, r, gg, b);
                SDL_SetTextureAlphaMod(g->page, a);
                SDL_RenderCopy(renderer_, g->page, &src, &dst);
                SDL_SetTextureColorMod(g->page, 255, 255, 255);
                SDL_SetTextureAlphaMod(g->page, 255);
            }
            ++copyCalls_;
            continue;
        }
        const float page = static_cast<float>(g->pageSize);
        const float u0 = static_cast<float>(g->x) / page, v0 = static_cast<float>(g->y) / page;
        const float u1 = static_cast<float>(g->x + g->width) / page;
        const float v1 = static_cast<float>(g->y + g->height) / page;
        const uint8_t r = ToByte(dg.color.r), gg = ToByte(dg.color.g), b = ToByte(dg.color.b),
                      a = ToByte(dg.color.a);
        const Vertex q[6] = {{tl.x, tl.y, r, gg, b, a, u0, v0}, {tr.x, tr.y, r, gg, b, a, u1, v0},
                             {br.x, br.y, r, gg, b, a, u1, v1}, {tl.x, tl.y, r, gg, b, a, u0, v0},
                             {br.x, br.y, r, gg, b, a, u1, v1}, {bl.x, bl.y, r, gg, b, a, u0, v1}};
        batch_.insert(batch_.end(), q, q + 6);
    }
    Flush(current);
}

}  // namespace Platform
