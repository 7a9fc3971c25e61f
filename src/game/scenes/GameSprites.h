// GameSprites.h: the pictures of the game screen, drawn in code at start-up (soft round shapes,
// the coin and the button icons), written once as PNG files into the cache folder, and the
// sprites the scene's images show; the menus, the top bar and the popups share them.
//
// Everything but the coin is white on transparent, so images tint it (pack colour, ink, shadow
// black). A picture that cannot be written leaves its sprite null (logged): its images then
// draw as plain colour rectangles, and the game still plays.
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

    // Draws every picture, writes those missing or changed under `folder` (created when
    // needed) and makes the sprites. Pictures already on disk with the same bytes are not
    // rewritten, so several runs can share the folder.
    static GameSprites Make(const std::string& folder);
};

// A sprite of a content image (a pack background) with its size read from the file; null
// (logged as a warning) when the file is missing or not a PNG.
std::shared_ptr<const Platform::Sprite> LoadContentSprite(const std::string& contentPath);

}  // namespace Wordwheel::Scenes
