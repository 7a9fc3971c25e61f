// SdlScaledTextures.h: copies of texture parts already scaled to the size they are drawn at and
// tinted with the colour they are drawn in, so an interface that holds still costs the software
// renderer plain blended copies instead of a filtered rescale (with its scratch surfaces) and a
// per-pixel tint of every stretched or tinted picture in every frame.
//
// A size is copied once it is asked for in two frames running; a size seen once (one step of
// an animation) is drawn scaled directly, which gives the same pixels. Copies not drawn for a
// while are freed, unless pinned: a picture kept drawn elsewhere (the renderer's still layer)
// is not drawn again until that changes, and its copies are then wanted at once. Clear() frees
// all of them (the output was resized, every drawn size changes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Platform {

class SdlScaledTextures {
public:
    explicit SdlScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledTextures();
    SdlScaledTextures(const SdlScaledTextures&) = delete;
    SdlScaledTextures& operator=(const SdlScaledTextures&) = delete;

    // The part `src` of `texture` scaled to `width` × `height` with the texture's filtering and
    // multiplied by `tint` (red, green, blue, alpha: what the texture's colour and alpha
    // modulation would do), to be drawn untinted; null when that size and tint are new this
    // frame (or cannot be made): then draw the texture scaled and tinted directly.
    // `visible`, when given, receives the part of the copy that is not fully transparent (what
    // needs drawing; empty when nothing does).
    SDL_Texture* Find(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                      uint32_t tint = 0xffffffffu, SDL_Rect* visible = nullptr);
    // Ends a frame: copies not drawn for kKeepFrames frames are freed, unless pinned.
    void EndFrame();
    // While on, every copy found (or asked for) is pinned: kept however long it is not drawn.
    void set_pinning(bool on) { pinning_ = on; }
    // Nothing is pinned any more: copies not drawn for a while are freed again.
    void Unpin();
    void Clear();
    // Copies of `texture` are freed (before the texture itself is destroyed).
    void Forget(SDL_Texture* texture);

    size_t copyCount() const;
    int copiesMade() const { return made_; }

    static constexpr int kKeepFrames = 30;

private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        int64_t lastFrame = 0;
        bool failed = false;
        bool pinned = false;
        int visibleX = 0, visibleY = 0, visibleW = 0, visibleH = 0;
    };
    SDL_Texture* Make(const Key& key, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int64_t frame_ = 0;
    std::vector<uint32_t> readBack_;  // a new copy's pixels, to find its visible part
    int made_ = 0;
    bool pinning_ = false;
};

}  // namespace Platform
