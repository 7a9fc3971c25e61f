// BackgroundImage.h: paints a pack's background from its colour (a soft vertical gradient with a
// few large, faint glows) and writes it as a PNG.
//
// The picture is lighter than the pack colour, so the wheel, strip and board cells that wear the
// pack colour stand out on it; the same colour and index always paint the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentPlan.h"

namespace LevelTools {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGB, row by row from the top
};

// `variant` moves the glows, so packs of similar colour still look different.
RgbImage PaintBackground(const PlanColor& color, int width, int height, uint32_t variant);

// False (with a one-line reason) when the file cannot be written.
bool WritePng(const RgbImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace LevelTools
