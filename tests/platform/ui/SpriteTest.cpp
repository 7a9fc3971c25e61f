// SpriteTest.cpp: textures made of a program's own pixels: registered with their size, the
// first pixels kept for a name, pixels of the wrong length refused.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Sprite.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Builds textures from pixels held in memory and checks what the sprite and the registry answer
// for them. The helper takes the byte count apart from the width and height, so a test can hand
// over a buffer that does not fit its size; a fitting one holds width * height * 4 bytes. The
// registry is reached through static calls, so each test registers names of its own.
std::shared_ptr<TexturePixels> Pixels(int width, int height, size_t bytes) {
    auto p = std::make_shared<TexturePixels>();
    p->width = width;
    p->height = height;
    p->rgba.assign(bytes, 0x7f);
    return p;
}

TEST(SpriteTest, PixelTextureKeepsItsPixelsAndSize) {
    auto pixels = Pixels(3, 2, 3 * 2 * 4);
    auto sprite = Sprite::CreateFromPixels("test-pixels:a", pixels, SpriteBorder{1, 0, 1, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), (Vector2{3, 2}));
    EXPECT_EQ(sprite->name(), "test-pixels:a");
    EXPECT_FALSE(sprite->border().IsZero());
    // Shared pointers compare by address, so this asks for the very object handed in; an equal
    // copy would fail.
    EXPECT_EQ(TextureRegistry::PixelsOf(sprite->texture()), pixels);
    EXPECT_EQ(TextureRegistry::SizeOf(sprite->texture()), (Vector2{3, 2}));
    // A file texture has no pixels.
    EXPECT_EQ(TextureRegistry::PixelsOf(TextureRegistry::Register("test-pixels/file.png", {4, 4})),
              nullptr);
    EXPECT_EQ(TextureRegistry::PixelsOf(0), nullptr);
}

TEST(SpriteTest, SameNameKeepsTheFirstPixels) {
    auto first = Pixels(2, 2, 16);
    const TextureId id = TextureRegistry::RegisterPixels("test-pixels:b", first);
    TestSupport::LogCapture log;
    // Same size and same bytes, but another object, so the next line can tell which of the two was
    // kept.
    EXPECT_EQ(TextureRegistry::RegisterPixels("test-pixels:b", Pixels(2, 2, 16)), id);
    EXPECT_EQ(TextureRegistry::PixelsOf(id), first);
    // 64 bytes are right for 4 x 4, so only the clash with the registered 2 x 2 can cause the
    // logged message.
    EXPECT_EQ(TextureRegistry::RegisterPixels("test-pixels:b", Pixels(4, 4, 64)), id);
    EXPECT_EQ(TextureRegistry::PixelsOf(id), first);
    EXPECT_TRUE(log.ContainsSubstring("registered before with another size"));
}

TEST(SpriteTest, PixelsOfTheWrongLengthAreRefused) {
    TestSupport::LogCapture log;
    EXPECT_EQ(TextureRegistry::RegisterPixels("test-pixels:c", Pixels(2, 2, 15)), 0u);
    // A width of 0 asks for 0 bytes and gets 0, so the length agrees and the empty side itself has
    // to be refused.
    EXPECT_EQ(TextureRegistry::RegisterPixels("test-pixels:d", Pixels(0, 2, 0)), 0u);
    EXPECT_EQ(TextureRegistry::RegisterPixels("test-pixels:e", nullptr), 0u);
    EXPECT_EQ(Sprite::CreateFromPixels("test-pixels:c", Pixels(2, 2, 15)), nullptr);
    EXPECT_EQ(TextureRegistry::Find("test-pixels:c"), 0u);
    EXPECT_TRUE(log.ContainsSubstring("do not match its size"));
}

}  // namespace
