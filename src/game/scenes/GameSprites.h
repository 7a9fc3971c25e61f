// GameSprites.h: the pictures of the game screen, drawn in code at start-up (soft round shapes,
// the coin and the button icons), and the sprites the scene's images show; the menus, the top
// bar and the popups share them. The pictures go to the backends as pixels
// (TextureRegistry::RegisterPixels): no file is written or decoded.
//
// Everything but the coin is white on transparent, so images tint it (pack colour, ink, shadow
// black).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace Wordwheel::Scenes {

struct GameSprites {
    using SpritePtr = std::shared_ptr<const Platform::Sprite>;

    SpritePtr circle;        // 128 px disk: letter highlight, buttons, badges
    SpritePtr disk;          // 512 px disk: the wheel's plate
    SpritePtr softCircle;    // blurred disk, for shadows under round things
    SpritePtr rounded;       // rounded square, nine-sliced: cells, pills, the strip
    SpritePtr cell;          // a board cell's rounded square, drawn whole at its own size
    SpritePtr cellShadow;    // the blurred shadow under a cell, drawn whole
    SpritePtr smallRounded;  // the same with a smaller corner, nine-sliced: price tags
    SpritePtr softRounded;   // blurred rounded square, nine-sliced: shadows under pills and cells
    SpritePtr coin;          // in colour
    SpritePtr bulb;          // single hint
    SpritePtr sparkles;      // multi hint
    SpritePtr target;        // targeted hint
    SpritePtr shuffle;       // shuffle control
    SpritePtr star;          // extra words
    SpritePtr gear;          // settings
    SpritePtr backArrow;     // the top bar's back arrow
    SpritePtr lock;          // a locked level or category
    SpritePtr tick;          // a completed level
    SpritePtr play;          // a category open to play
    SpritePtr switchOn;      // a settings switch, on (in colour)
    SpritePtr switchOff;     // and off (in colour)

    // Draws every picture (once per process) and makes the sprites. Waits for a Draw that is
    // still running.
    static GameSprites Make();
    // Only the drawing, without sprites: safe on a worker thread, so the start-up can draw
    // while its scene fades.
    static void Draw();
};

// The texture names of the drawn pictures start with this ("drawn:circle").
inline constexpr const char* kTexturePrefix = "drawn:";

// A sprite of a content image (a pack background) with its size read from the file; null
// (logged as a warning) when the file is missing or not a PNG.
std::shared_ptr<const Platform::Sprite> LoadContentSprite(const std::string& contentPath);

}  // namespace Wordwheel::Scenes
