// SdlScaledTexturesTest.cpp: kept copies of stretched, tinted texture parts: made when a size
// holds still for two frames, the same pixels as a direct stretched and tinted draw, freed when
// unused for a while (unless pinned) or on Clear, and made without disturbing a texture target.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/backends/sdl/SdlScaledTextures.h"

using namespace Platform;

namespace {

// Checks a cache that keeps ready-stretched, tinted copies of texture parts. A software renderer
// draws into a plain surface, so tests can read the resulting pixels from memory. The call pattern
// is the same throughout: Find is asked for a size and answers null, EndFrame closes the frame,
// and the next Find for the same request returns the copy, which belongs to the cache. EndFrame is
// also where copies that have gone unused are freed. The source texture, the renderer and the
// render target are shared state that the cache has to leave usable.
class SdlScaledTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        // A 16 × 8 picture: a horizontal ramp, half transparent on its right half.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // Red rises by 16 per column while green falls; at x = 8 alpha drops to 128 and
                // the pixel is 0x80807f40. The largest v is 240, so it fits its byte.
                const Uint32 a = x < 8 ? 255 : 128, v = static_cast<Uint32>(x * 16);
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    (a << 24) | (v << 16) | ((255 - v) << 8) | 0x40;
            }
        texture_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        ASSERT_NE(texture_, nullptr);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        cache_ = std::make_unique<SdlScaledTextures>(renderer_);
    }
    void TearDown() override {
        // The cache goes first, while the renderer that its copies belong to still exists, and the
        // surface goes last because the renderer draws into it. The null checks matter because
        // gtest runs TearDown even when an ASSERT ended SetUp early.
        cache_.reset();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Uint32 Pixel(int x, int y) const {
        return static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }
    void Clear() {
        SDL_SetRenderDrawColor(renderer_, 30, 60, 90, 255);
        SDL_RenderClear(renderer_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlScaledTextures> cache_;
};

TEST_F(SdlScaledTexturesTest, CopyIsMadeOnceASizeHoldsStillAndDrawsTheSamePixels) {
    const SDL_Rect src{0, 0, 16, 8};
    const SDL_Rect dst{3, 5, 77, 41};
    const uint32_t tint = 0xc080ffb0u;  // red 192, green 128, blue 255, alpha 176

    // Direct: stretched and tinted by SDL as it draws.
    Clear();
    SDL_SetTextureColorMod(texture_, 192, 128, 255);
    SDL_SetTextureAlphaMod(texture_, 176);
    SDL_RenderCopy(renderer_, texture_, &src, &dst);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    std::vector<Uint32> direct;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) direct.push_back(Pixel(x, y));

    EXPECT_EQ(cache_->Find(texture_, src, dst.w, dst.h, tint), nullptr) << "new this frame";
    EXPECT_EQ(cache_->Find(texture_, src, dst.w, dst.h, tint), nullptr) << "same frame";
    cache_->EndFrame();
    SDL_Texture* copy = cache_->Find(texture_, src, dst.w, dst.h, tint);
    ASSERT_NE(copy, nullptr) << "asked for in two frames running";
    EXPECT_EQ(cache_->Find(texture_, src, dst.w, dst.h, tint), copy);
    EXPECT_EQ(cache_->copiesMade(), 1);
    EXPECT_EQ(cache_->Find(texture_, src, dst.w, dst.h, 0xffffffffu), nullptr) << "other tint";

    Clear();
    // The copy is drawn without mods and into a rectangle of its own size, so nothing is stretched
    // or tinted a second time.
    SDL_RenderCopy(renderer_, copy, nullptr, &dst);
    // Covers the whole surface, not only dst, so stray drawing outside it counts as well. A
    // difference of 1 per channel is allowed for rounding, as stretching, tinting and blending
    // happen in separate steps.
    int worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Uint32 a = direct[static_cast<size_t>(y) * 200 + x], b = Pixel(x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                 static_cast<int>((b >> shift) & 0xff)));
        }
    EXPECT_LE(worst, 1) << "the kept copy draws what the direct draw drew";
}

// A picture with clear margins (a soft shadow): only the part that shows is drawn from it.
TEST_F(SdlScaledTexturesTest, CopyTellsThePartThatIsNotFullyTransparent) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // The clear pixels are white, so only a test of alpha, not of colour, can find the margins.
    SDL_FillRect(s, nullptr, 0x00ffffffu);
    SDL_Rect inner{4, 6, 8, 4};
    SDL_FillRect(s, &inner, 0xffffffffu);
    SDL_Texture* margins = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    ASSERT_NE(margins, nullptr);
    SDL_SetTextureBlendMode(margins, SDL_BLENDMODE_BLEND);
    const SDL_Rect src{0, 0, 16, 16};
    SDL_Rect visible{-1, -1, -1, -1};
    cache_->Find(margins, src, 16, 16, 0xff0000ffu, &visible);
    cache_->EndFrame();
    ASSERT_NE(cache_->Find(margins, src, 16, 16, 0xff0000ffu, &visible), nullptr);
    EXPECT_EQ(visible.x, 4);
    EXPECT_EQ(visible.y, 6);
    EXPECT_EQ(visible.w, 8);
    EXPECT_EQ(visible.h, 4);
    // Drawn at no alpha at all, nothing shows.
    cache_->Find(margins, src, 16, 16, 0xffffff00u, &visible);
    cache_->EndFrame();
    ASSERT_NE(cache_->Find(margins, src, 16, 16, 0xffffff00u, &visible), nullptr);
    EXPECT_EQ(visible.w * visible.h, 0);
    cache_->Forget(margins);
    SDL_DestroyTexture(margins);
}

TEST_F(SdlScaledTexturesTest, UnusedCopiesAreFreedAndClearFreesAll) {
    const SDL_Rect src{0, 0, 16, 8};
    cache_->Find(texture_, src, 40, 20);
    cache_->Find(texture_, src, 50, 25);
    cache_->EndFrame();
    ASSERT_NE(cache_->Find(texture_, src, 40, 20), nullptr);
    ASSERT_NE(cache_->Find(texture_, src, 50, 25), nullptr);
    EXPECT_EQ(cache_->copyCount(), 2u);
    // Only the first stays in use.
    for (int i = 0; i < SdlScaledTextures::kKeepFrames + 1; ++i) {
        cache_->EndFrame();
        EXPECT_NE(cache_->Find(texture_, src, 40, 20), nullptr);
    }
    EXPECT_EQ(cache_->copyCount(), 1u);
    cache_->Clear();
    EXPECT_EQ(cache_->copyCount(), 0u);
    // Clear drops the record of earlier requests too, so a size in use for many frames starts from
    // null again.
    EXPECT_EQ(cache_->Find(texture_, src, 40, 20), nullptr) << "made again only when it holds";
    cache_->Forget(texture_);
    EXPECT_EQ(cache_->copyCount(), 0u);
}

// A pinned copy stays however long it is not drawn, until unpinned.
TEST_F(SdlScaledTexturesTest, PinnedCopiesStayUntilUnpinned) {
    const SDL_Rect src{0, 0, 16, 8};
    cache_->Find(texture_, src, 40, 20);
    cache_->EndFrame();
    cache_->set_pinning(true);
    // The copy is made by this call, between switching pinning on and off, and stays pinned after
    // the switch is off.
    ASSERT_NE(cache_->Find(texture_, src, 40, 20), nullptr);
    cache_->set_pinning(false);
    for (int i = 0; i < 2 * SdlScaledTextures::kKeepFrames; ++i) cache_->EndFrame();
    EXPECT_EQ(cache_->copyCount(), 1u);
    cache_->Unpin();
    // One frame is enough, because the copy has already been unused for longer than kKeepFrames.
    cache_->EndFrame();
    EXPECT_EQ(cache_->copyCount(), 0u);
}

// Made while drawing into another texture (a layer), a copy leaves that target's viewport and
// clip as they were: what is drawn next there stays clipped.
TEST_F(SdlScaledTexturesTest, MakingACopyKeepsATextureTargetsClip) {
    SDL_Texture* layer =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 200, 100);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(renderer_, layer), 0);
    const SDL_Rect viewport{10, 5, 150, 80}, clip{20, 10, 30, 40};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, &clip);
    const SDL_Rect src{0, 0, 16, 8};
    cache_->Find(texture_, src, 40, 20);
    cache_->EndFrame();
    // This is the call that makes the copy, with the layer as target; target, viewport, clip and
    // the clip's enabled flag are then each compared.
    ASSERT_NE(cache_->Find(texture_, src, 40, 20), nullptr);
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), layer);
    SDL_Rect v{}, c{};
    SDL_RenderGetViewport(renderer_, &v);
    SDL_RenderGetClipRect(renderer_, &c);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer_));
    EXPECT_TRUE(v.x == viewport.x && v.y == viewport.y && v.w == viewport.w && v.h == viewport.h);
    EXPECT_TRUE(c.x == clip.x && c.y == clip.y && c.w == clip.w && c.h == clip.h);
    SDL_SetRenderTarget(renderer_, nullptr);
    cache_->Clear();
    SDL_DestroyTexture(layer);
}

}  // namespace
