// GameSpritesTest.cpp: the pictures the game screen draws at start-up, handed to the backends as
// pixels (every sprite a pixel texture of its own size, drawn once per process, white on
// transparent where images tint it), and the PNG size reader for content pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/scenes/GameSprites.h"
#include "game/scenes/PngFile.h"
#include "platform/ui/Sprite.h"

using Platform::TextureRegistry;
using Wordwheel::Scenes::GameSprites;
using Wordwheel::Scenes::PngSize;

namespace {

// The straight RGBA of a pixel of a sprite's texture, from the top-left.
const uint8_t* PixelOf(const Platform::TexturePixels& p, int x, int y) {
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

TEST(GameSprites, EverySpriteIsAPixelTextureOfItsOwnSizeDrawnOnce) {
    const GameSprites s = GameSprites::Make();
    const GameSprites::SpritePtr all[] = {
        s.circle,      s.disk, s.softCircle, s.rounded,  s.cell,   s.cellShadow, s.smallRounded,
        s.softRounded, s.coin, s.bulb,       s.sparkles, s.target, s.shuffle,    s.star};
    for (const auto& sprite : all) {
        ASSERT_NE(sprite, nullptr);
        auto pixels = TextureRegistry::PixelsOf(sprite->texture());
        ASSERT_NE(pixels, nullptr) << sprite->name() << " is not handed over as pixels";
        EXPECT_EQ(sprite->size(), (Platform::Vector2{static_cast<float>(pixels->width),
                                                     static_cast<float>(pixels->height)}))
            << sprite->name();
        EXPECT_EQ(sprite->texturePath().rfind(Wordwheel::Scenes::kTexturePrefix, 0), 0u)
            << "no file behind " << sprite->name();
        // The corner is outside every shape: transparent, and white so filtering never darkens
        // a tinted edge.
        const uint8_t* corner = PixelOf(*pixels, 0, 0);
        EXPECT_EQ(corner[3], 0) << sprite->name();
        EXPECT_EQ(corner[0], 255) << sprite->name();
    }
    EXPECT_EQ(s.disk->size(), (Platform::Vector2{512, 512}));
    EXPECT_FALSE(s.rounded->border().IsZero());  // nine-sliced
    EXPECT_TRUE(s.cell->border().IsZero());      // drawn whole
    // A disk's centre is covered, white; the coin's is in colour.
    auto disk = TextureRegistry::PixelsOf(s.circle->texture());
    const uint8_t* centre = PixelOf(*disk, 64, 64);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[3], 255);
    auto coin = TextureRegistry::PixelsOf(s.coin->texture());
    EXPECT_EQ(PixelOf(*coin, 64, 20)[3], 255);
    EXPECT_LT(PixelOf(*coin, 64, 20)[2], 200) << "gold, not white";

    // A second scene build draws nothing again: the same textures and pixels.
    const GameSprites again = GameSprites::Make();
    EXPECT_EQ(again.coin->texture(), s.coin->texture());
    EXPECT_EQ(TextureRegistry::PixelsOf(again.coin->texture()), coin);
}

TEST(PngFile, SizeComesFromTheHeader) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("ww-png-size-" + std::to_string(::getpid()) + ".png");
    {
        // A PNG signature and IHDR of a 3 × 5 picture.
        std::ofstream out(file, std::ios::binary);
        const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    3,    0, 0, 0, 5};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    EXPECT_EQ(PngSize(file.string()), (Platform::Vector2{3, 5}));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "GIF89a, not a PNG at all";
    }
    EXPECT_EQ(PngSize(file.string()), (Platform::Vector2{}));
    std::filesystem::remove(file);
    EXPECT_EQ(PngSize(file.string()), (Platform::Vector2{}));
    EXPECT_EQ(PngSize(WW_SOURCE_DIR "/content/english/backgrounds/meadow.png"),
              (Platform::Vector2{1080, 1920}));
}

}  // namespace
