// BackgroundImage.cpp: gradient painting and PNG writing.
#include "BackgroundImage.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SeededRandom.h"

namespace LevelTools {

namespace {

// Paints a vertical gradient between two tints of a pack's colour, lays six soft white glows over
// it and writes the picture as an 8-bit RGB PNG. PaintBackground works in doubles and turns a
// pixel into bytes only once all glows are mixed in, so rounding does not add up. WritePng relies
// on pixels holding width * height * 3 bytes without padding, which is how PaintBackground fills
// it.
struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.156, 0.5 gives 0.5. The clamp makes
// everything past 1 stay 1, which is what ends a glow at its radius.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Glow {
    double x, y, radius, strength;
};

}  // namespace

RgbImage PaintBackground(const PlanColor& color, int width, int height, uint32_t variant) {
    RgbImage image;
    // At least one pixel each way, since the sizes are divisors below.
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);

    const Rgb base{color.r, color.g, color.b};
    const Rgb white{1, 1, 1};
    // Light at the top, where the board sits, a little deeper under the wheel at the bottom.
    const Rgb top = Mix(base, white, 0.80);
    // For a base red of 0.8 the top is 0.96; the bottom goes to 0.884 and then a quarter of the
    // way to 0.64, which is 0.823.
    const Rgb bottom =
        Mix(Mix(base, white, 0.42), Rgb{base.r * 0.8, base.g * 0.8, base.b * 0.9}, 0.25);

    SeededRandom random(0x5EED0000ull + variant);
    std::vector<Glow> glows;
    for (int i = 0; i < 6; ++i) {
        // Braces evaluate left to right, so the draws are taken as x, y, radius, strength. Another
        // order or number of draws changes the pictures.
        glows.push_back({random.Unit(), random.Unit(), 0.18 + 0.30 * random.Unit(),
                         0.10 + 0.12 * random.Unit()});
    }
    const double w = image.width, h = image.height;
    for (int y = 0; y < image.height; ++y) {
        const double fy = (y + 0.5) / h;
        const Rgb row = Mix(top, bottom, Smooth(fy));
        for (int x = 0; x < image.width; ++x) {
            const double fx = (x + 0.5) / w;
            Rgb c = row;
            for (const Glow& g : glows) {
                // Distances in width units keep the glows round on a tall picture.
                const double dx = fx - g.x, dy = (fy - g.y) * h / w;
                const double d = std::sqrt(dx * dx + dy * dy) / g.radius;
                // Full strength at the glow's centre, where d is 0, and nothing from d = 1
                // outwards.
                c = Mix(c, white, g.strength * (1 - Smooth(d)));
            }
            uint8_t* px = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
            // Without the clamp a channel of 1.2 would come to 306, which does not fit a byte.
            px[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0, 1.0) * 255));
            px[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0, 1.0) * 255));
            px[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0, 1.0) * 255));
        }
    }
    return image;
}

bool WritePng(const RgbImage& image, const std::filesystem::path& file, std::string& error) {
    FILE* fp = std::fopen(file.string().c_str(), "wb");
    if (!fp) {
        error = file.string() + ": cannot write the image";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        error = file.string() + ": out of memory for the image";
        return false;
    }
    // With no error handler given, libpng reports a failure by jumping back here, so this must be
    // set before the first call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        error = file.string() + ": writing the image failed";
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, &image.pixels[static_cast<size_t>(y) * image.width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show up only now.
    const bool closed = std::fclose(fp) == 0;
    if (!closed) error = file.string() + ": writing the image failed";
    return closed;
}

}  // namespace LevelTools
