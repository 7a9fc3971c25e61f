// SdlImageCacheTest.cpp: pictures decoded at the size they are shown: scaled with filtering,
// kept in the folder and read back the same, decoded again when the file changes or the kept
// pixels are damaged, and still decoded without a folder; PNGs read row by row give the pixels
// a whole decode gives, in strips top to bottom, and one cut short fails cleanly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlImageCache.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Platform;

namespace {

// Checks an image cache against PNG files that the tests write themselves. The fixture makes a
// scratch folder with one two-colour picture in it, and a test points a cache at the subfolder
// kept, or at no folder, then loads pictures and compares pixels, the fromCache flag and the
// number of files in that subfolder. A load that succeeds hands back a surface which the test
// frees. The order of loads matters, because what one load leaves in the folder decides whether
// the next one decodes.
class SdlImageCacheTest : public ::testing::Test {
protected:
    // picture_ is set before WritePicture, which saves to that path. The ASSERT sits in
    // WritePicture because it needs a function returning void and cannot be used in a constructor.
    SdlImageCacheTest() : dir_(scratch_.path()) {
        picture_ = (dir_ / "stripes.png").string();
        WritePicture(0xffff0000u, 0xff0000ffu);
    }

    // 8 × 4, opaque, 24-bit: the left half `left`, the right half `right` (ARGB).
    void WritePicture(uint32_t left, uint32_t right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 24, SDL_PIXELFORMAT_RGB24);
        SDL_Rect l{0, 0, 4, 4}, r{4, 0, 4, 4};
        SDL_FillRect(s, &l,
                     SDL_MapRGB(s->format, left >> 16 & 0xff, left >> 8 & 0xff, left & 0xff));
        SDL_FillRect(s, &r,
                     SDL_MapRGB(s->format, right >> 16 & 0xff, right >> 8 & 0xff, right & 0xff));
        ASSERT_EQ(IMG_SavePNG(s, picture_.c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Pitch counts bytes, so dividing by 4 turns it into pixels, which holds only for 32-bit
    // formats. With a pitch of 16, pixel (3, 1) is at 1 * 16 / 4 + 3 = 7.
    static uint32_t At(SDL_Surface* s, int x, int y) {
        return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
    }
    // Goes through At for each visible pixel, so padding at the end of a row is left out and
    // surfaces with different pitches can be compared.
    static std::vector<uint32_t> All(SDL_Surface* s) {
        std::vector<uint32_t> v;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) v.push_back(At(s, x, y));
        return v;
    }
    // Gives an empty list when the folder does not exist. The order of a directory listing is
    // unspecified, so front() is meaningful only with exactly one file.
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(dir_ / "kept"))
            for (auto& e : std::filesystem::directory_iterator(dir_ / "kept"))
                files.push_back(e.path());
        return files;
    }

    TestSupport::TempFolder scratch_{"ww-image-cache"};
    std::filesystem::path dir_;
    std::string picture_;
};

TEST_F(SdlImageCacheTest, DecodesAtTheShownSizeOnceAndReadsTheKeptPixelsBack) {
    SdlImageCache cache((dir_ / "kept").string());
    SdlImageCache::Image first = cache.Load(picture_, 4, 2);
    ASSERT_NE(first.surface, nullptr);
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(first.opaque);
    EXPECT_EQ(first.surface->w, 4);
    EXPECT_EQ(first.surface->h, 2);
    EXPECT_EQ(first.surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(At(first.surface, 0, 0), 0xffff0000u);
    EXPECT_EQ(At(first.surface, 3, 1), 0xff0000ffu);
    // Between the halves the filter mixes them.
    const uint32_t mid = At(first.surface, 1, 0);
    // Pixel 1 of the halved row stands for source columns 2 and 3, both red, so red stays above
    // half even where the filter reaches into the blue.
    EXPECT_GT(mid >> 16 & 0xff, 0x80u);
    EXPECT_EQ(Kept().size(), 1u);

    SdlImageCache::Image again = cache.Load(picture_, 4, 2);
    ASSERT_NE(again.surface, nullptr);
    EXPECT_TRUE(again.fromCache);
    EXPECT_TRUE(again.opaque);
    EXPECT_EQ(All(again.surface), All(first.surface));
    // Another size is another picture, which replaces the kept one; at its own size the pixels
    // are the file's exactly.
    SdlImageCache::Image other = cache.Load(picture_, 8, 4);
    ASSERT_NE(other.surface, nullptr);
    EXPECT_FALSE(other.fromCache);
    EXPECT_EQ(At(other.surface, 3, 0), 0xffff0000u);
    EXPECT_EQ(At(other.surface, 4, 3), 0xff0000ffu);
    EXPECT_EQ(Kept().size(), 1u);
    // The 8 × 4 load took the place of the 4 × 2 pixels, so this size is decoded once more, and
    // must come out the same as the first time.
    SdlImageCache::Image back = cache.Load(picture_, 4, 2);
    EXPECT_FALSE(back.fromCache);
    EXPECT_EQ(All(back.surface), All(first.surface));
    SDL_FreeSurface(back.surface);
    SDL_FreeSurface(first.surface);
    SDL_FreeSurface(again.surface);
    SDL_FreeSurface(other.surface);
}

TEST_F(SdlImageCacheTest, ChangedFileOrDamagedKeptPixelsAreDecodedAgain) {
    SdlImageCache cache((dir_ / "kept").string());
    SDL_FreeSurface(cache.Load(picture_, 4, 2).surface);
    ASSERT_EQ(Kept().size(), 1u);
    const auto kept = Kept().front();

    // Cut short: logged, decoded, replaced.
    std::filesystem::resize_file(kept, 40);
    TestSupport::LogCapture log;
    SdlImageCache::Image cut = cache.Load(picture_, 4, 2);
    ASSERT_NE(cut.surface, nullptr);
    EXPECT_FALSE(cut.fromCache);
    EXPECT_EQ(At(cut.surface, 0, 0), 0xffff0000u);
    EXPECT_TRUE(log.ContainsSubstring("cannot be used; decoding the picture again"));
    SDL_FreeSurface(cut.surface);
    SdlImageCache::Image mended = cache.Load(picture_, 4, 2);
    EXPECT_TRUE(mended.fromCache);
    SDL_FreeSurface(mended.surface);

    // The file changes (other colours, a later time): the new picture, not the kept one.
    WritePicture(0xff00ff00u, 0xff00ff00u);
    // Both writes can fall within one tick of a coarse file clock, so the time is moved on by 5
    // seconds to make the change certain to be visible in it.
    std::filesystem::last_write_time(
        picture_, std::filesystem::last_write_time(picture_) + std::chrono::seconds(5));
    SdlImageCache::Image changed = cache.Load(picture_, 4, 2);
    ASSERT_NE(changed.surface, nullptr);
    EXPECT_FALSE(changed.fromCache);
    EXPECT_EQ(At(changed.surface, 0, 0), 0xff00ff00u);
    SDL_FreeSurface(changed.surface);
}

TEST_F(SdlImageCacheTest, WithoutAFolderEveryLoadDecodesAndAMissingFileIsLogged) {
    // No folder is given, so the second load has nothing to read back and must decode afresh to
    // equal pixels.
    SdlImageCache cache;
    SdlImageCache::Image a = cache.Load(picture_, 4, 2);
    SdlImageCache::Image b = cache.Load(picture_, 4, 2);
    ASSERT_NE(a.surface, nullptr);
    ASSERT_NE(b.surface, nullptr);
    EXPECT_FALSE(b.fromCache);
    EXPECT_EQ(All(a.surface), All(b.surface));
    SDL_FreeSurface(a.surface);
    SDL_FreeSurface(b.surface);
    EXPECT_TRUE(Kept().empty());

    TestSupport::LogCapture log;
    EXPECT_EQ(cache.Load((dir_ / "missing.png").string(), 4, 2).surface, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
}

// A 37 × 23 picture of 256 colours spread without a pattern the filter could hide.
SDL_Surface* Patterned(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
    SDL_Palette* palette = s->format->palette;
    // The casts wrap modulo 256. Index 24 gives red 888 - 768 = 120, green 255 - 264 = -9, which
    // becomes 247, and blue 576 - 512 = 64.
    auto colour = [](int i) {
        return SDL_Color{static_cast<Uint8>(i * 37), static_cast<Uint8>(255 - i * 11),
                         static_cast<Uint8>(i * i), 255};
    };
    if (palette) {
        std::vector<SDL_Color> colours(256);
        for (int i = 0; i < 256; ++i) colours[i] = colour(i);
        SDL_SetPaletteColors(palette, colours.data(), 0, 256);
    }
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The x * y term makes the step between neighbours change from row to row. For (3, 2)
            // the sum is 21 + 26 + 6 = 53; larger sums wrap at 256.
            const int i = (x * 7 + y * 13 + x * y) & 255;
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            if (palette) {
                row[x] = static_cast<uint8_t>(i);
            } else {
                const SDL_Color c = colour(i);
                reinterpret_cast<uint32_t*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        }
    return s;
}

TEST_F(SdlImageCacheTest, RowByRowReadingGivesTheWholeDecodesPixels) {
    // The same pixels as 8-bit RGB (read row by row) and as a palette (decoded whole).
    const std::string rgb = (dir_ / "rgb.png").string(), indexed = (dir_ / "indexed.png").string();
    SDL_Surface* a = Patterned(SDL_PIXELFORMAT_RGB888);
    SDL_Surface* b = Patterned(SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* a24 = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_EQ(IMG_SavePNG(a24, rgb.c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(b, indexed.c_str()), 0);
    SDL_FreeSurface(a24);
    SDL_FreeSurface(b);
    SdlImageCache cache;
    // Besides its own size and a single pixel, the list has ratios that are not whole numbers,
    // such as 37 / 18, so source pixels are split between neighbouring output pixels.
    const struct { int width, height; } sizes[] = {{37, 23}, {18, 11}, {7, 5}, {36, 22}, {1, 1}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SdlImageCache::Image streamed = cache.Load(rgb, w, h);
        SdlImageCache::Image whole = cache.Load(indexed, w, h);
        ASSERT_NE(streamed.surface, nullptr);
        ASSERT_NE(whole.surface, nullptr);
        EXPECT_EQ(All(streamed.surface), All(whole.surface));
        EXPECT_TRUE(streamed.opaque);
        SDL_FreeSurface(streamed.surface);
        SDL_FreeSurface(whole.surface);
    }
    SDL_FreeSurface(a);

    // With alpha: at its own size every channel is the file's, and the picture is not opaque.
    SDL_Surface* translucent = Patterned(SDL_PIXELFORMAT_ARGB8888);
    // Alpha starts at 255, so the XOR leaves 255 minus the pattern and does not touch the colour.
    // At (17, 6) the pattern is 493 + 18 = 511, masked to 255, so alpha is 0 and the colour
    // beneath must still survive the load.
    for (int y = 0; y < translucent->h; ++y)
        for (int x = 0; x < translucent->w; ++x)
            static_cast<uint32_t*>(translucent->pixels)[y * translucent->pitch / 4 + x] ^=
                static_cast<uint32_t>((x * 29 + y * 3) & 255) << 24;
    const std::string rgba = (dir_ / "rgba.png").string();
    ASSERT_EQ(IMG_SavePNG(translucent, rgba.c_str()), 0);
    SdlImageCache::Image read = cache.Load(rgba, 37, 23);
    ASSERT_NE(read.surface, nullptr);
    EXPECT_EQ(All(read.surface), All(translucent));
    EXPECT_FALSE(read.opaque);
    SDL_FreeSurface(read.surface);
    SDL_FreeSurface(translucent);
}

TEST_F(SdlImageCacheTest, RowsComeInStripsTopToBottomAndACutShortFileFailsCleanly) {
    SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 5, 70, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(tall, nullptr, SDL_MapRGB(tall->format, 10, 200, 30));
    const std::string file = (dir_ / "tall.png").string();
    ASSERT_EQ(IMG_SavePNG(tall, file.c_str()), 0);
    SDL_FreeSurface(tall);

    SdlImageCache cache((dir_ / "kept").string());
    std::vector<std::pair<int, int>> strips;
    // Appends to strips, so the list has to be cleared between loads. A pitch of 5 * 4 means rows
    // without padding, and 10, 200, 30 in hex is 0a, c8, 1e below an opaque alpha.
    auto record = [&](int y, int rows, const void* pixels, int pitch) {
        strips.push_back({y, rows});
        EXPECT_EQ(pitch, 5 * 4);
        EXPECT_EQ(static_cast<const uint32_t*>(pixels)[0], 0xff0ac81eu);
        return true;
    };
    const int n = SdlImageCache::kStripRows;
    // Three strips are right only while kStripRows is from 24 to 34: two full ones then leave a
    // remainder between 1 and n rows. With 32 it would be 32, 32 and 6.
    const std::vector<std::pair<int, int>> expected = {{0, n}, {n, n}, {2 * n, 70 - 2 * n}};
    SdlImageCache::Loaded decoded = cache.LoadRows(file, 5, 70, record);
    EXPECT_TRUE(decoded.ok);
    EXPECT_FALSE(decoded.fromCache);
    EXPECT_EQ(strips, expected);
    strips.clear();
    SdlImageCache::Loaded kept = cache.LoadRows(file, 5, 70, record);
    EXPECT_TRUE(kept.fromCache);
    EXPECT_TRUE(kept.opaque);
    EXPECT_EQ(strips, expected);

    // A file that ends part way through its rows: the load fails with the reason, and nothing
    // is kept of it.
    const std::string cut = (dir_ / "cut.png").string();
    SDL_Surface* patterned = Patterned(SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SavePNG(patterned, cut.c_str()), 0);
    SDL_FreeSurface(patterned);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 3 / 4);
    TestSupport::LogCapture log;
    const size_t keptBefore = Kept().size();
    EXPECT_EQ(cache.Load(cut, 20, 10).surface, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Image " + cut + " cannot be decoded"));
    EXPECT_EQ(Kept().size(), keptBefore);
}

}  // namespace
