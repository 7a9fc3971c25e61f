// PngFile.h: the PNG chore of the scene builders: reading a content picture's size from its
// header, so a sprite can be made without decoding the picture.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace Wordwheel::Scenes {

// Width and height of the PNG at `path` from its header; zero when it is missing or no PNG.
Platform::Vector2 PngSize(const std::string& path);

}  // namespace Wordwheel::Scenes
