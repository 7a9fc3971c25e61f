// PngFile.h: the two PNG chores of the scene builders: encoding the pictures they draw in code
// (uncompressed, 8-bit RGBA) and reading a picture's size from its header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Wordwheel::Scenes {

// A PNG file's bytes for `width` × `height` pixels of straight (not premultiplied) RGBA, rows
// from the top. The image data is stored, not compressed: the pictures are small and made once.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Width and height of the PNG at `path` from its header; zero when it is missing or no PNG.
Platform::Vector2 PngSize(const std::string& path);

}  // namespace Wordwheel::Scenes
