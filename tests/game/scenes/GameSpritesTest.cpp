// GameSpritesTest.cpp: the PNG files the game screen draws at start-up: their structure read
// back by an independent reader (chunks, CRCs, stored zlib blocks, Adler-32, pixel rows), the
// size reader, and the sprite folder (written once, mended when damaged, refused cleanly).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/scenes/GameSprites.h"
#include "game/scenes/PngFile.h"
#include "support/LogCapture.h"

using Wordwheel::Scenes::EncodePng;
using Wordwheel::Scenes::GameSprites;
using Wordwheel::Scenes::PngSize;

namespace {

uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Bit by bit, as the PNG standard writes it out.
uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (char ch : bytes) {
        c ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct Chunk {
    std::string type, data;
};

// Splits a PNG into its chunks, checking every CRC on the way.
std::vector<Chunk> Chunks(const std::string& png) {
    std::vector<Chunk> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = Be32(png, at);
        Chunk c{png.substr(at + 4, 4), png.substr(at + 8, length)};
        EXPECT_EQ(Be32(png, at + 8 + length), Crc32(c.type + c.data)) << c.type;
        out.push_back(c);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return out;
}

struct Inflated {
    std::string raw;
    std::vector<size_t> blockSizes;
};

// Reads a zlib stream of stored blocks and checks its Adler-32.
Inflated InflateStored(const std::string& z) {
    Inflated out;
    EXPECT_EQ(uint8_t(z[0]), 0x78);
    EXPECT_EQ((uint8_t(z[0]) * 256 + uint8_t(z[1])) % 31, 0);  // the header's check bits
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        last = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "not a stored block";
        const uint16_t len = uint8_t(z[at + 1]) | (uint8_t(z[at + 2]) << 8);
        const uint16_t nlen = uint8_t(z[at + 3]) | (uint8_t(z[at + 4]) << 8);
        EXPECT_EQ(uint16_t(~len), nlen);
        out.raw += z.substr(at + 5, len);
        out.blockSizes.push_back(len);
        at += 5 + len;
    }
    EXPECT_TRUE(last);
    uint32_t a = 1, b = 0;
    for (char ch : out.raw) {
        a = (a + uint8_t(ch)) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Be32(z, at), (b << 16) | a);
    EXPECT_EQ(at + 4, z.size());
    return out;
}

std::vector<uint8_t> Pattern(int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + 3);
    return rgba;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ino_t Inode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SpriteFolderTest : public ::testing::Test {
protected:
    SpriteFolderTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("ww-sprites-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder_);
    }
    ~SpriteFolderTest() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

}  // namespace

TEST(PngFile, EncodesRowsWithTheirFilterBytesInStoredBlocks) {
    struct Case {
        int width, height;
        std::vector<size_t> blocks;  // stored block sizes expected
    };
    // 2 × 2 fits one block; 200 × 100 (80,100 bytes of rows) needs a second.
    for (const Case& c : {Case{2, 2, {18}}, Case{1, 1, {5}}, Case{200, 100, {65535, 14565}}}) {
        const std::vector<uint8_t> rgba = Pattern(c.width, c.height);
        const std::string png = EncodePng(c.width, c.height, rgba);
        const std::vector<Chunk> chunks = Chunks(png);
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(Be32(chunks[0].data, 0), uint32_t(c.width));
        EXPECT_EQ(Be32(chunks[0].data, 4), uint32_t(c.height));
        EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        EXPECT_TRUE(chunks[2].data.empty());

        const Inflated inflated = InflateStored(chunks[1].data);
        EXPECT_EQ(inflated.blockSizes, c.blocks);
        std::string expected;
        for (int y = 0; y < c.height; ++y) {
            expected.push_back(0);
            expected.append(reinterpret_cast<const char*>(rgba.data()) + size_t(y) * c.width * 4,
                            size_t(c.width) * 4);
        }
        EXPECT_EQ(inflated.raw, expected) << c.width << " x " << c.height;
    }
}

TEST(PngFile, RefusesPixelsThatDoNotMatchTheSize) {
    EXPECT_EQ(EncodePng(2, 2, std::vector<uint8_t>(15)), "");
    EXPECT_EQ(EncodePng(0, 2, {}), "");
}

TEST(PngFile, SizeComesFromTheHeader) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("ww-png-size-" + std::to_string(::getpid()) + ".png");
    {
        std::ofstream out(file, std::ios::binary);
        out << EncodePng(3, 5, Pattern(3, 5));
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

TEST_F(SpriteFolderTest, WritesEveryPictureOnceAndMendsADamagedOne) {
    const GameSprites s = GameSprites::Make(folder_.string());
    const GameSprites::SpritePtr all[] = {
        s.circle,      s.disk, s.softCircle, s.rounded,  s.cell,   s.cellShadow, s.smallRounded,
        s.softRounded, s.coin, s.bulb,       s.sparkles, s.target, s.shuffle,    s.star};
    for (const auto& sprite : all) {
        ASSERT_NE(sprite, nullptr);
        // Each sprite names its own file, which holds a picture of the sprite's size.
        EXPECT_EQ(std::filesystem::path(sprite->texturePath()).parent_path(), folder_);
        EXPECT_EQ(PngSize(sprite->texturePath()), sprite->size()) << sprite->name();
    }
    EXPECT_EQ(s.disk->size(), (Platform::Vector2{512, 512}));
    EXPECT_FALSE(s.rounded->border().IsZero());  // nine-sliced
    EXPECT_TRUE(s.cell->border().IsZero());      // drawn whole

    // Unchanged files are left alone; a damaged one is replaced by the picture.
    const auto coinFile = folder_ / "coin.png";
    const auto circleFile = folder_ / "circle.png";
    const std::string coin = ReadFile(coinFile);
    const ino_t circleInode = Inode(circleFile);
    {
        std::ofstream out(coinFile, std::ios::binary | std::ios::trunc);
        out << "damaged";
    }
    GameSprites::Make(folder_.string());
    EXPECT_EQ(ReadFile(coinFile), coin);
    EXPECT_EQ(Inode(circleFile), circleInode);
}

TEST_F(SpriteFolderTest, AFolderThatCannotBeWrittenLeavesPlainImages) {
    // A file where the folder should be: nothing can be created or written there.
    {
        std::ofstream out(folder_, std::ios::binary);
        out << "in the way";
    }
    TestSupport::LogCapture log;
    const GameSprites s = GameSprites::Make(folder_.string());
    EXPECT_EQ(s.circle, nullptr);
    EXPECT_EQ(s.coin, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("[GameSprites] Could not write "));
}
