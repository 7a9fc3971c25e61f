// SdlStillLayer.h: the back of the picture that stayed the same since the last frame (the
// leading draw commands equal to the last frame's: backgrounds, the board, the wheel's disk)
// kept drawn in one texture, so a frame in which only the front changes (a drag) copies that
// texture once instead of blending every picture under the front again.
//
// Each frame the draw list is compared with the last one, command by command, with every
// vertex and glyph, and with what else the pixels depend on (the output's size, the clear
// colour, the renderer's textures): the layer holds a part of the list only while all of it
// stays equal, so any change under it (a board cell revealed, an animation step, a resize)
// is drawn in that same frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class SdlStillLayer {
public:
    // What the pixels depend on besides the draw list.
    struct Setting {
        int width = 0, height = 0;  // the viewport, and so the layer
        Vector2 screen;             // the size the draw list was built for
        uint32_t clearColor = 0;    // RGB, shown where nothing opaque covers the screen
        bool covered = false;       // an opaque first command hides the clear colour
        uint64_t textures = 0;      // changes whenever a texture or glyph page is replaced
        bool operator==(const Setting&) const = default;
    };

    explicit SdlStillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlStillLayer();
    SdlStillLayer(const SdlStillLayer&) = delete;
    SdlStillLayer& operator=(const SdlStillLayer&) = delete;

    // Starts a frame: the number of leading commands of `list` that have stayed equal, under
    // the same setting, for kSettleFrames frames running (0 for the first frames or a new
    // setting). A part that stopped changing a moment ago (a finger resting for a frame during
    // a drag) is not worth keeping: when it moves again the whole layer must be drawn anew.
    // A layer holding commands that changed since the last frame is dropped. `list` is
    // remembered as the last frame's.
    size_t Begin(const DrawList& list, const Setting& setting);
    static constexpr int kSettleFrames = 6;
    // True when drawing the first `count` commands costs more than a copy of the layer
    // (they cover the screen about twice over).
    static bool Pays(const DrawList& list, size_t count);

    // Commands whose picture the layer holds; 0 when it holds none.
    size_t held() const { return held_; }
    // The clips open after the held commands, in output pixels.
    const std::vector<Rect>& clips() const { return clips_; }
    // The texture to draw more commands into (made at the setting's size, its old pixels kept
    // while it holds some); null when it cannot be made.
    SDL_Texture* Target();
    // The first `count` commands are drawn into the target, with `clips` open after them.
    void Hold(size_t count, const std::vector<Rect>& clips);
    // The layer's pixels are gone or stale (render targets lost): it holds nothing.
    void Drop() { held_ = 0; }

private:
    static bool SameCommand(const DrawList& a, const DrawCommand& ca, const DrawCommand& cb,
                            const std::vector<DrawVertex>& vb, const std::vector<DrawGlyph>& gb);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    size_t held_ = 0;
    std::vector<Rect> clips_;
    size_t same_[kSettleFrames] = {};  // equal leading commands in the last frames, a ring
    int at_ = 0;
    // The last frame's list and setting.
    Setting setting_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<DrawGlyph> glyphs_;
};

}  // namespace Platform
