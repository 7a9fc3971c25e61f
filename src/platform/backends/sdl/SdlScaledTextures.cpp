// SdlScaledTextures.cpp: making scaled copies through a render target, and dropping them.
#include "platform/backends/sdl/SdlScaledTextures.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace Platform {

// Keeps a map from a request (source texture, part, drawn size, tint) to a copy rendered once
// through a render target. Find notes each request and has Make render the copy on the second
// consecutive frame. EndFrame advances the frame counter that this test and the ageing of entries
// compare against, so it has to run once per drawn frame. The map owns the copies: a pointer from
// Find is good only until EndFrame, Forget or Clear destroys it, and the renderer must outlive
// this object.
SdlScaledTextures::~SdlScaledTextures() {
    Clear();
}

size_t SdlScaledTextures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    // Going through unsigned keeps a tint with its top bit set from being sign-extended into the
    // upper half of a 64-bit hash.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.tint)})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

SDL_Texture* SdlScaledTextures::Find(SDL_Texture* texture, const SDL_Rect& src, int width,
                                     int height, uint32_t tint, SDL_Rect* visible) {
    if (!texture || width <= 0 || height <= 0) return nullptr;
    const Key key{texture, src.x, src.y, src.w, src.h, width, height, tint};
    auto it = entries_.find(key);
    // A first sighting only leaves an entry without a copy. Asked for in frames 7 and 8, the copy
    // is made in 8; asked for in 7 and 9, it waits until 10.
    if (it == entries_.end()) {
        Entry e;
        e.lastFrame = frame_;
        e.pinned = pinning_;
        entries_.emplace(key, e);
        return nullptr;
    }
    Entry& e = it->second;
    // Has to be read before lastFrame is overwritten. A repeat within the same frame does not
    // count as a second frame.
    const bool seenLastFrame = e.lastFrame == frame_ - 1;
    e.lastFrame = frame_;
    e.pinned = e.pinned || pinning_;
    if (!e.copy && !e.failed && seenLastFrame) {
        e.copy = Make(key, e);
        // A failure is remembered so that it is not retried every frame; it lasts until the entry
        // is erased.
        e.failed = !e.copy;
    }
    if (e.copy && visible) *visible = SDL_Rect{e.visibleX, e.visibleY, e.visibleW, e.visibleH};
    return e.copy;
}

SDL_Texture* SdlScaledTextures::Make(const Key& key, Entry& entry) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(key.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!copy) return nullptr;
    SDL_GetTextureBlendMode(key.texture, &blend);
    SDL_GetTextureScaleMode(key.texture, &scale);
    SDL_GetTextureColorMod(key.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.texture, &a);
    // The texture's pixels scaled and tinted as a direct draw would do it, but replacing the
    // target's pixels: the blending comes when the copy is drawn. Going back to a texture
    // target resets its viewport and clip, which are put back as they were.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
        // Red is the top byte: a tint of 0xff800040 gives red 255, green 128, blue 0 and alpha 64.
        SDL_SetTextureColorMod(key.texture, static_cast<Uint8>(key.tint >> 24),
                               static_cast<Uint8>(key.tint >> 16),
                               static_cast<Uint8>(key.tint >> 8));
        SDL_SetTextureAlphaMod(key.texture, static_cast<Uint8>(key.tint));
        const SDL_Rect src{key.x, key.y, key.w, key.h};
        ok = SDL_RenderCopy(renderer_, key.texture, &src, nullptr) == 0;
        // Only the part that is not fully transparent is drawn from the copy (soft shadows
        // and round shapes have wide clear margins).
        entry.visibleX = entry.visibleY = 0;
        // The whole copy counts as visible unless the read-back succeeds, so a failed read never
        // cuts anything off.
        entry.visibleW = key.width;
        entry.visibleH = key.height;
        readBack_.resize(static_cast<size_t>(key.width) * key.height);
        if (ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       readBack_.data(), key.width * 4) == 0) {
            // The bounds start inside out, so the first pixel with alpha sets all four. Columns 3
            // to 6 give x 3 and width 4; with no such pixel x1 stays -1 and the rectangle becomes
            // empty.
            int x0 = key.width, y0 = key.height, x1 = -1, y1 = -1;
            for (int y = 0; y < key.height; ++y)
                for (int x = 0; x < key.width; ++x)
                    if (readBack_[static_cast<size_t>(y) * key.width + x] >> 24) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            entry.visibleX = x1 < 0 ? 0 : x0;
            entry.visibleY = y1 < 0 ? 0 : y0;
            entry.visibleW = x1 < 0 ? 0 : x1 - x0 + 1;
            entry.visibleH = y1 < 0 ? 0 : y1 - y0 + 1;
        }
        // These settings belong to the source texture, which is also drawn directly, so the tint
        // must not stay on it.
        SDL_SetTextureBlendMode(key.texture, blend);
        SDL_SetTextureColorMod(key.texture, r, g, b);
        SDL_SetTextureAlphaMod(key.texture, a);
    }
    SDL_SetRenderTarget(renderer_, target);
    if (target) {
        SDL_RenderSetViewport(renderer_, &viewport);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, scale);
    ++made_;
    return copy;
}

void SdlScaledTextures::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 30 frames kept, an entry last asked for in frame 100 goes at the end of frame 130.
        // Entries without a copy age the same way.
        if (!it->second.pinned && frame_ - it->second.lastFrame >= kKeepFrames) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void SdlScaledTextures::Clear() {
    for (auto& [key, e] : entries_)
        if (e.copy) SDL_DestroyTexture(e.copy);
    // Sightings and failures go too, so every picture must again be asked for in two frames
    // running.
    entries_.clear();
}

// Keys hold the bare pointer, so a later texture at the same address would otherwise match the old
// copies.
void SdlScaledTextures::Forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlScaledTextures::Unpin() {
    // lastFrame is left alone, so a copy long undrawn goes at the next EndFrame unless Find asks
    // for it first.
    for (auto& [key, e] : entries_) e.pinned = false;
}

size_t SdlScaledTextures::copyCount() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_)
        if (e.copy) ++n;
    return n;
}

}  // namespace Platform
