// SdlBackendTest.cpp: the SDL backend offscreen: what it draws (colours, textures the right way
// up, clips, text), letterboxing, screenshots, font metrics, and how SDL events become input
// and application notifications.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlStillLayer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "support/SdlFixture.h"

using namespace Platform;
using TestSupport::Near;
using TestSupport::Rgb;

namespace {

// A rectangle given from the parent's top-left corner, y down, in reference units.
RectTransform* Place(GameObject* go, Rect r) {
    RectTransform* t = go->transform();
    t->set_anchorMin({0, 1});
    t->set_anchorMax({0, 1});
    t->set_pivot({0, 1});
    t->set_anchoredPosition({r.x, -r.y});
    t->set_sizeDelta({r.width, r.height});
    return t;
}

Image* MakeImage(GameObject* parent, Rect r, Color c) {
    GameObject* go = GameObject::Create("image", parent);
    Place(go, r);
    auto* image = go->AddComponent<Image>();
    image->set_color(c);
    return image;
}

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("ww-sdl-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

class SdlBackendTest : public TestSupport::SdlFixture {
protected:
    void TearDown() override {
        SdlFixture::TearDown();
        Application::ResetForTests();
    }

    GameObject* MakeCanvas() {
        GameObject* go = GameObject::Create("canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        return go;
    }
};

// --- Drawing ---

TEST_F(SdlBackendTest, DrawsColoursTexturesTheRightWayUpAndClips) {
    StartEngine(540, 960);  // half the reference: a reference unit is half a pixel
    // A 64 × 64 PNG with four coloured quadrants, to see that up is up.
    auto dir = TempDir("quadrants");
    std::string file = (dir / "quadrants.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        auto fill = [&](int x, int y, uint32_t argb) {
            SDL_Rect r{x, y, 32, 32};
            SDL_FillRect(s, &r, argb);
        };
        fill(0, 0, 0xffff0000);    // top-left red
        fill(32, 0, 0xff00ff00);   // top-right green
        fill(0, 32, 0xff0000ff);   // bottom-left blue
        fill(32, 32, 0xffffffff);  // bottom-right white
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {100, 100, 200, 120}, Color(0.8f, 0.2f, 0.1f));
    Image* textured = MakeImage(canvas, {400, 100, 400, 400}, Color::white());
    textured->set_sprite(Sprite::Create(file, {64, 64}));
    // A mask 200 wide over a child three times as wide: only the mask's part shows.
    GameObject* mask = GameObject::Create("mask", canvas);
    Place(mask, {100, 600, 200, 200});
    mask->AddComponent<RectMask2D>();
    MakeImage(mask, {-200, 0, 600, 200}, Color(0.1f, 0.3f, 0.9f));
    // Half-transparent white over the plain colour.
    MakeImage(canvas, {100, 1000, 400, 100}, Color(0.8f, 0.2f, 0.1f));
    MakeImage(canvas, {100, 1000, 400, 100}, Color(1, 1, 1, 0.5f));
    engine().RunFrames(2);

    const auto& pic = Picture();
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);
    EXPECT_TRUE(Near(Rgb::Of(pic.At(100, 80)), Rgb::Of(Color(0.8f, 0.2f, 0.1f)), 1));
    EXPECT_TRUE(Near(Rgb::Of(pic.At(10, 10)), {0, 0, 0}, 0));  // the renderer's clear colour
    // Quadrants of the texture at x 200..400 px, y 50..250 px.
    EXPECT_TRUE(Near(Rgb::Of(pic.At(250, 100)), {255, 0, 0}, 2)) << "top-left";
    EXPECT_TRUE(Near(Rgb::Of(pic.At(350, 100)), {0, 255, 0}, 2)) << "top-right";
    EXPECT_TRUE(Near(Rgb::Of(pic.At(250, 200)), {0, 0, 255}, 2)) << "bottom-left";
    EXPECT_TRUE(Near(Rgb::Of(pic.At(350, 200)), {255, 255, 255}, 2)) << "bottom-right";
    // The clip: the mask covers x 50..150 px, y 300..400 px.
    const Rgb blue = Rgb::Of(Color(0.1f, 0.3f, 0.9f));
    EXPECT_TRUE(Near(Rgb::Of(pic.At(100, 350)), blue, 1));
    EXPECT_TRUE(Near(Rgb::Of(pic.At(52, 350)), blue, 1));
    EXPECT_TRUE(Near(Rgb::Of(pic.At(20, 350)), {0, 0, 0}, 0)) << "left of the mask";
    EXPECT_TRUE(Near(Rgb::Of(pic.At(200, 350)), {0, 0, 0}, 0)) << "right of the mask";
    // Blending: white at alpha 0.5 over (0.8, 0.2, 0.1).
    EXPECT_TRUE(Near(Rgb::Of(pic.At(150, 525)), {230, 153, 140}, 2));
    std::filesystem::remove_all(dir);
}

// A nine-sliced picture at sizes and places that fall between pixels: its parts meet without a
// gap, in the first frame (stretched directly) and once its stretched copies are kept, and a
// half-transparent one over a colour shows no darker or lighter lines where its parts meet.
TEST_F(SdlBackendTest, SlicedImagesHaveNoSeamsAtAnySize) {
    StartEngine(540, 960);  // a reference unit is half a pixel
    auto dir = TempDir("sliced");
    std::string file = (dir / "white.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffff);
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    auto sprite = Sprite::Create(file, {64, 64}, SpriteBorder{27, 27, 27, 27});
    struct Case {
        Rect r;  // reference units from the top-left
        float alpha;
    };
    const Case cases[] = {
        {{11, 13, 101, 57}, 1},     {{151, 17, 57, 41}, 1},     {{231, 21, 203, 97}, 1},
        {{17, 301, 333, 131}, 1},   {{401, 303, 45, 45}, 1},    {{601, 307, 77, 143}, 1},
        {{15, 601, 249, 83}, 0.5f}, {{301, 605, 91, 61}, 0.5f},
    };
    GameObject* canvas = MakeCanvas();
    const Color under(0.1f, 0.2f, 0.3f);
    const Color tint(0.2f, 0.6f, 0.9f);
    MakeImage(canvas, {0, 590, 1080, 200}, under);
    for (const Case& c : cases) {
        Image* image = MakeImage(canvas, c.r, tint.WithAlpha(c.alpha));
        image->set_sprite(sprite);
        image->set_type(Image::Type::Sliced);
    }
    auto check = [&](const char* when) {
        const auto& pic = Picture();
        for (const Case& c : cases) {
            const Rgb expected =
                c.alpha >= 1 ? Rgb::Of(tint) : Rgb::Of(Color::Lerp(under, tint, c.alpha));
            // Every pixel whose centre is inside the rectangle, one pixel in from its edges.
            const int x0 = static_cast<int>(std::ceil(c.r.x / 2)) + 1;
            const int x1 = static_cast<int>(std::floor(c.r.xMax() / 2)) - 1;
            const int y0 = static_cast<int>(std::ceil(c.r.y / 2)) + 1;
            const int y1 = static_cast<int>(std::floor(c.r.yMax() / 2)) - 1;
            int wrong = 0;
            std::string first;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (!Near(Rgb::Of(pic.At(x, y)), expected, 2)) {
                        if (wrong++ == 0)
                            first = std::to_string(x) + "," + std::to_string(y) + " " +
                                    Near(Rgb::Of(pic.At(x, y)), expected, 2).message();
                    }
            EXPECT_EQ(wrong, 0) << when << ": rectangle at " << c.r.x << "," << c.r.y << " "
                                << c.r.width << "x" << c.r.height << ", first at " << first;
        }
    };
    engine().RunFrames(1);
    check("first frame");
    engine().RunFrames(3);
    EXPECT_GT(backend().renderer().scaledTextures().copyCount(), 0u);
    check("kept copies");
    // The device lost its render targets: the copies are made again, the picture stays.
    SDL_Event lost{};
    lost.type = SDL_RENDER_TARGETS_RESET;
    backend().HandleEvent(lost);
    EXPECT_EQ(backend().renderer().scaledTextures().copyCount(), 0u);
    engine().RunFrames(3);
    EXPECT_GT(backend().renderer().scaledTextures().copyCount(), 0u);
    check("copies made again");
    std::filesystem::remove_all(dir);
}

// A picture the program drew itself is drawn from its pixels, the right way up, with no file.
TEST_F(SdlBackendTest, PixelTexturesAreDrawnFromTheirPixels) {
    StartEngine(540, 960);
    auto pixels = std::make_shared<TexturePixels>();
    pixels->width = 2;
    pixels->height = 2;
    // Top row red, green; bottom row blue, white.
    pixels->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage(canvas, {100, 100, 400, 400}, Color::white());
    image->set_sprite(Sprite::CreateFromPixels("sdl-test-pixels:quadrants", pixels));
    engine().RunFrames(2);
    EXPECT_TRUE(Near(PixelAt(60, 60), {255, 0, 0}, 2)) << "top-left";
    EXPECT_TRUE(Near(PixelAt(240, 60), {0, 255, 0}, 2)) << "top-right";
    EXPECT_TRUE(Near(PixelAt(60, 240), {0, 0, 255}, 2)) << "bottom-left";
    EXPECT_TRUE(Near(PixelAt(240, 240), {255, 255, 255}, 2)) << "bottom-right";
    EXPECT_FALSE(log_.ContainsSubstring("cannot"));
}

// A picture drawn whole at less than its size (a background) is decoded at the drawn size and
// kept in the image folder; drawn any other way it is loaded whole again.
TEST_F(SdlBackendTest, PictureDrawnWholeIsDecodedAtItsShownSize) {
    StartEngine(540, 960);
    auto dir = TempDir("shown-size");
    backend().renderer().set_imageCacheFolder((dir / "kept").string());
    std::string file = (dir / "big.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 24, SDL_PIXELFORMAT_RGB24);
        SDL_Rect left{0, 0, 200, 200};
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 255));
        SDL_FillRect(s, &left, SDL_MapRGB(s->format, 255, 0, 0));
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage(canvas, {100, 100, 400, 200}, Color::white());  // 200 x 100 px
    image->set_sprite(Sprite::Create(file, {400, 200}));
    engine().RunFrames(2);
    SDL_Texture* shown = backend().renderer().Texture(image->sprite()->texture(), 200, 100);
    ASSERT_NE(shown, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(shown, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "kept"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(Near(PixelAt(60, 90), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(PixelAt(240, 90), {0, 0, 255}, 2));
    // Shown larger for one frame (a live resize): the decoded one is stretched; once the size
    // holds it is decoded at that size.
    Place(image->gameObject(), {100, 100, 300, 150});  // 150 x 75 px
    engine().RunFrames(1);
    SDL_QueryTexture(backend().renderer().Texture(image->sprite()->texture(), 200, 100), nullptr,
                     nullptr, &w, &h);
    EXPECT_EQ(w, 200) << "not decoded again for one frame";
    engine().RunFrames(2);
    SDL_QueryTexture(backend().renderer().Texture(image->sprite()->texture(), 150, 75), nullptr,
                     nullptr, &w, &h);
    EXPECT_EQ(w, 150);
    EXPECT_TRUE(Near(PixelAt(60, 80), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(PixelAt(180, 80), {0, 0, 255}, 2));
    // Filled halfway: not drawn whole any more, so the full picture is loaded.
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(Image::FillMethod::Horizontal);
    image->set_fillAmount(0.5f);
    engine().RunFrames(2);
    SDL_QueryTexture(backend().renderer().Texture(image->sprite()->texture()), nullptr, nullptr, &w,
                     &h);
    EXPECT_EQ(w, 400);
    EXPECT_TRUE(Near(PixelAt(60, 90), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(PixelAt(240, 90), {0, 0, 0}, 0)) << "the unfilled half";
    // Drawn whole again, it stays the full picture (no decoding back and forth).
    image->set_type(Image::Type::Simple);
    engine().RunFrames(2);
    SDL_QueryTexture(backend().renderer().Texture(image->sprite()->texture(), 150, 75), nullptr,
                     nullptr, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_TRUE(Near(PixelAt(180, 80), {0, 0, 255}, 2));
    std::filesystem::remove_all(dir);
}

// An opaque background over the whole picture saves the clearing; the bars stay black, and a
// background that lets something through shows the clear colour beneath it.
TEST_F(SdlBackendTest, OpaqueFullScreenBackgroundKeepsBarsBlackAndClearColourUnderGlass) {
    StartEngine(700, 960, true);  // letterboxed, wider than 9:16: bars left and right
    backend().renderer().set_clearColor(Color(0, 1, 0));
    GameObject* canvas = MakeCanvas();
    Image* background = MakeImage(canvas, {0, 0, 1080, 1920}, Color(1, 0, 0));
    engine().RunFrames(2);
    const SdlViewport vp = backend().viewport();
    ASSERT_GT(vp.x, 0);
    EXPECT_TRUE(Near(PixelAt(vp.x / 2, 480), {0, 0, 0}, 0)) << "bar";
    EXPECT_TRUE(Near(PixelAt(350, 480), {255, 0, 0}, 0));
    background->set_color(Color(1, 0, 0, 0.5f));
    engine().RunFrames(1);
    EXPECT_TRUE(Near(PixelAt(vp.x / 2, 480), {0, 0, 0}, 0)) << "bar";
    EXPECT_TRUE(Near(PixelAt(350, 480), {128, 128, 0}, 2)) << "red glass over the clear colour";
}

TEST_F(SdlBackendTest, MissingTextureIsLoggedOnceAndDrawnAsColour) {
    StartEngine();
    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage(canvas, {0, 0, 200, 200}, Color(0, 1, 0));
    image->set_sprite(Sprite::Create("no/such/picture.png", {16, 16}));
    engine().RunFrames(3);
    EXPECT_TRUE(Near(PixelAt(50, 50), {0, 255, 0}, 0));
    size_t lines = 0;
    for (auto& l : log_.Lines())
        if (l.text.find("Renderer: cannot load image") == 0) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(SdlBackendTest, TextIsDrawnInsideItsRectangleInLatinAndCyrillic) {
    StartEngine(540, 960);
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0, 1080, 1920}, Color::white());
    struct Case {
        const char* text;
        Rect rect;
    };
    const Case cases[] = {{"HIH", {100, 100, 880, 300}}, {"ЖЁЯ", {100, 600, 880, 300}}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("text", canvas);
        Place(go, c.rect);
        auto* t = go->AddComponent<Text>();
        t->set_text(c.text);
        t->set_fontSize(200);
        t->set_color(Color::black());
        t->set_alignment(TextAnchor::MiddleCenter);
    }
    engine().RunFrames(2);
    const auto& pic = Picture();
    for (const Case& c : cases) {
        int inside = 0, outside = 0;
        const int x0 = int(c.rect.x / 2), y0 = int(c.rect.y / 2);
        const int x1 = int(c.rect.xMax() / 2), y1 = int(c.rect.yMax() / 2);
        for (int y = y0 - 40; y < y1 + 40; ++y)
            for (int x = 0; x < 540; ++x) {
                bool dark = Rgb::Of(pic.At(x, y)).DistanceTo({0, 0, 0}) < 100;
                bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                (in ? inside : outside) += dark ? 1 : 0;
            }
        EXPECT_GT(inside, 2000) << c.text;  // three 100 px letters leave plenty of ink
        EXPECT_EQ(outside, 0) << c.text;
    }
}

// --- The still back of the picture ---

// A back that holds still (a colour over most of the screen, a stretched half-transparent
// sliced picture, an image clipped by a mask, text) under a square that moves every frame, as
// the line does during a drag.
class SdlStillLayerTest : public SdlBackendTest {
protected:
    void Build() {
        StartEngine(540, 960);  // a reference unit is half a pixel
        backend().renderer().set_clearColor(Color(0.1f, 0.1f, 0.4f));
        GameObject* canvas = MakeCanvas();
        under_ = MakeImage(canvas, {0, 100, 1080, 1820}, Color(0.8f, 0.7f, 0.5f));
        auto pixels = std::make_shared<TexturePixels>();
        pixels->width = pixels->height = 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels->rgba.insert(pixels->rgba.end(),
                                    {uint8_t(x * 16), uint8_t(y * 16), 200, uint8_t(128 + x * 8)});
        sliced_ = MakeImage(canvas, {0, 200, 1080, 1300}, Color(1, 1, 1, 0.7f));
        sliced_->set_sprite(Sprite::CreateFromPixels("sdl-test-pixels:still-back", pixels,
                                                     SpriteBorder{5, 5, 5, 5}));
        sliced_->set_type(Image::Type::Sliced);
        mask_ = GameObject::Create("mask", canvas);
        Place(mask_, {100, 1550, 300, 200});
        mask_->AddComponent<RectMask2D>();
        MakeImage(mask_, {-100, 0, 500, 200}, Color(0.1f, 0.6f, 0.2f));
        GameObject* go = GameObject::Create("text", canvas);
        Place(go, {500, 1550, 500, 200});
        text_ = go->AddComponent<Text>();
        text_->set_text("Still");
        text_->set_fontSize(120);
        text_->set_color(Color(0.2f, 0.2f, 0.2f, 0.9f));
        front_ = MakeImage(canvas, {600, 20, 60, 60}, Color(0.9f, 0.1f, 0.1f, 0.8f));
    }
    // One frame with the square at one of its two places.
    void Frame() {
        ++frames_;
        front_->rectTransform()->set_anchoredPosition({frames_ % 2 ? 600.0f : 800.0f, -20.0f});
        engine().RunFrames(1);
    }
    size_t Still() { return backend().renderer().lastStillCommands(); }

    Image* under_ = nullptr;
    Image* sliced_ = nullptr;
    GameObject* mask_ = nullptr;
    Text* text_ = nullptr;
    Image* front_ = nullptr;
    int frames_ = 0;
};

// Once the back holds still it is shown from the layer, pixel for pixel what drawing it gave.
TEST_F(SdlStillLayerTest, KeptBackShowsThePictureDrawingItGave) {
    Build();
    for (int i = 0; i < 3; ++i) Frame();  // stretched copies are kept from the second frame
    ASSERT_EQ(Still(), 0u) << "the back has not held still long enough yet";
    const SdlPicture drawn = Picture();
    for (int i = 0; i < 2 * SdlStillLayer::kSettleFrames; ++i) Frame();
    ASSERT_EQ(frames_ % 2, 1) << "the square is where it was";
    EXPECT_GT(Still(), 0u);
    const SdlPicture& kept = Picture();
    ASSERT_EQ(kept.rgb.size(), drawn.rgb.size());
    size_t differing = 0;
    for (size_t i = 0; i < kept.rgb.size(); ++i) differing += kept.rgb[i] != drawn.rgb[i];
    EXPECT_EQ(differing, 0u) << "bytes that differ";
}

// Whatever changes under the kept back shows in the very next frame.
TEST_F(SdlStillLayerTest, ChangeUnderTheKeptBackShowsInTheNextFrame) {
    Build();
    const Color newUnder(0.3f, 0.5f, 0.9f);
    const Color newClear(0.6f, 0.2f, 0.6f);
    struct Case {
        const char* what;
        std::function<void()> change;
        SDL_Rect pixels;  // where the change shows: all of it in `after` once changed
        Color after;
    };
    const Case cases[] = {
        {"a colour", [&] { under_->set_color(newUnder); }, {20, 70, 10, 10}, newUnder},
        {"a mask widened",
         [&] {
             mask_->transform()->set_sizeDelta({500, 200});
         },
         {205, 780, 40, 90},
         Color(0.1f, 0.6f, 0.2f)},
        {"the clear colour",
         [&] { backend().renderer().set_clearColor(newClear); },
         {10, 10, 30, 30},
         newClear},
        {"a text emptied", [&] { text_->set_text(""); }, {250, 775, 250, 100}, newUnder},
        {"a picture hidden",
         [&] { sliced_->gameObject()->SetActive(false); },
         {260, 390, 20, 20},
         newUnder},
    };
    auto showing = [&](const SDL_Rect& r, Color c) {
        const auto& pic = Picture();
        int other = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                other += !Near(Rgb::Of(pic.At(x, y)), Rgb::Of(c), 1);
        return other;
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4 * SdlStillLayer::kSettleFrames && Still() == 0; ++i) Frame();
        ASSERT_GT(Still(), 0u) << "the back is kept before " << c.what;
        EXPECT_GT(showing(c.pixels, c.after), 0) << "not there yet: " << c.what;
        c.change();
        Frame();
        EXPECT_EQ(showing(c.pixels, c.after), 0) << "pixels that do not show " << c.what;
    }
}

// --- Letterboxing and screenshots ---

// Tinted text is drawn from kept copies of its glyphs once it holds still: the same picture as
// drawn directly, and still the same after the glyph pages were made anew.
TEST_F(SdlBackendTest, TintedTextFromKeptGlyphCopiesLooksTheSame) {
    StartEngine(540, 960);
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0, 1080, 1920}, Color(0.9f, 0.9f, 0.8f));
    GameObject* go = GameObject::Create("text", canvas);
    Place(go, {100, 100, 880, 300});
    auto* t = go->AddComponent<Text>();
    t->set_text("Wag");
    t->set_fontSize(150);
    t->set_color(Color(0.2f, 0.5f, 0.3f, 0.8f));
    engine().RunFrames(1);
    const SdlPicture direct = Picture();
    const size_t before = backend().renderer().scaledTextures().copyCount();
    engine().RunFrames(3);
    EXPECT_GT(backend().renderer().scaledTextures().copyCount(), before) << "glyph copies kept";
    // The kept copy is blended by SDL's plain blitter, the direct draw by its tinting one: they
    // round differently by a step or two of 255.
    int tolerance = 0;
    auto differing = [&](const SdlPicture& a, const SdlPicture& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                n += Rgb::Of(a.At(x, y)).DistanceTo(Rgb::Of(b.At(x, y))) > tolerance;
        return n;
    };
    for (tolerance = 0; tolerance < 64 && differing(direct, Picture()) > 0; ++tolerance) {
    }
    EXPECT_LE(tolerance, 2);
    backend().fonts().ClearCache();
    engine().RunFrames(1);
    EXPECT_EQ(differing(direct, Picture()), 0) << "after the pages were made anew";
    engine().RunFrames(3);
    EXPECT_EQ(differing(direct, Picture()), 0) << "from new copies";
}

TEST_F(SdlBackendTest, LetterboxKeepsTheReferenceAspect) {
    struct Case {
        int width, height;
        SdlViewport viewport;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {800, 960, {130, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StartEngine(c.width, c.height, true);
        GameObject* canvas = MakeCanvas();
        GameObject* fill = GameObject::Create("fill", canvas);
        fill->transform()->StretchToParent();
        fill->AddComponent<Image>();
        engine().RunFrames(2);
        const SdlViewport v = backend().viewport();
        EXPECT_EQ(v.x, c.viewport.x);
        EXPECT_EQ(v.y, c.viewport.y);
        EXPECT_EQ(v.width, c.viewport.width);
        EXPECT_EQ(v.height, c.viewport.height);
        EXPECT_EQ(Screen::width(), v.width);
        EXPECT_EQ(Screen::height(), v.height);
        EXPECT_EQ(UIRenderer::Get()->screenSize(), Vector2(float(v.width), float(v.height)));
        const auto& pic = Picture();
        EXPECT_TRUE(Near(Rgb::Of(pic.At(v.x + 1, v.y + 1)), {255, 255, 255}, 0));
        EXPECT_TRUE(
            Near(Rgb::Of(pic.At(v.x + v.width - 2, v.y + v.height - 2)), {255, 255, 255}, 0));
        if (v.x > 0) {
            EXPECT_TRUE(Near(Rgb::Of(pic.At(v.x - 1, 10)), {0, 0, 0}, 0));
        }
        if (v.y > 0) {
            EXPECT_TRUE(Near(Rgb::Of(pic.At(10, v.y - 1)), {0, 0, 0}, 0));
        }
        engine_.reset();
    }
}

// Without a letterbox the game's screen is the whole output at any shape, and an offscreen
// resize mid-run gives a picture of the new size, drawn again from textures made anew.
TEST_F(SdlBackendTest, FillsTheOutputAndFollowsAnOffscreenResize) {
    StartEngine(1000, 600);
    backend().renderer().set_clearColor(Color(0, 0, 1));
    GameObject* canvas = MakeCanvas();
    GameObject* fill = GameObject::Create("fill", canvas);
    fill->transform()->StretchToParent();
    fill->AddComponent<Text>()->set_text("Wide");  // glyph pages on the renderer
    auto* image = GameObject::Create("box", canvas)->AddComponent<Image>();
    image->transform()->StretchToParent();
    image->set_color(Color(1, 0, 0));
    engine().RunFrames(2);
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(Screen::height(), 600);
    {
        const auto& pic = Picture();
        EXPECT_EQ(pic.width, 1000);
        EXPECT_TRUE(Near(Rgb::Of(pic.At(1, 1)), {255, 0, 0}, 0)) << "no bar at the side";
        EXPECT_TRUE(Near(Rgb::Of(pic.At(998, 598)), {255, 0, 0}, 0));
    }
    ASSERT_TRUE(backend().Resize(1080, 2400));
    engine().RunFrames(2);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(UIRenderer::Get()->screenSize(), Vector2(1080, 2400));
    EXPECT_EQ(backend().renderer().clearColor(), Color(0, 0, 1)) << "kept through the resize";
    const auto& pic = Picture();
    EXPECT_EQ(pic.width, 1080);
    EXPECT_EQ(pic.height, 2400);
    EXPECT_TRUE(Near(Rgb::Of(pic.At(1, 1)), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(Rgb::Of(pic.At(1078, 2398)), {255, 0, 0}, 0));
}

TEST_F(SdlBackendTest, ScreenshotIsAPngOfTheWholeOutput) {
    StartEngine(600, 960);
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0, 540, 960}, Color(1, 0.5f, 0));
    engine().Step();
    auto dir = TempDir("shot");
    std::string file = (dir / "frame.png").string();
    std::vector<bool> answers;
    backend().RequestScreenshot(file, [&](bool written) { answers.push_back(written); });
    EXPECT_TRUE(answers.empty()) << "written when the next frame is drawn";
    engine().Step();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(log_.Contains(LogType::Log, "Screenshot saved: " + file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 600);
    EXPECT_EQ(rgb->h, 960);
    const auto& pic = Picture();
    for (auto [x, y] : {std::pair{5, 5}, {40, 100}, {200, 300}, {590, 900}}) {
        const uint8_t* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        EXPECT_EQ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2], pic.At(x, y))
            << x << "," << y;
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    // A folder that does not exist: logged, and the requester told, no crash.
    backend().RequestScreenshot((dir / "missing" / "x.png").string(),
                                [&](bool written) { answers.push_back(written); });
    engine().Step();
    EXPECT_TRUE(log_.ContainsSubstring("Screenshot " + (dir / "missing" / "x.png").string()));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    std::filesystem::remove_all(dir);
}

// --- Fonts ---

TEST_F(SdlBackendTest, FontMetricsAreLinearAndCoverCyrillic) {
    StartEngine();
    SdlFonts& fonts = backend().fonts();
    for (char32_t c : {U'W', U'i', U'Ж', U'я', U'Ё'}) {
        EXPECT_GT(fonts.Advance(40, false, c), 5.0f) << uint32_t(c);
        EXPECT_FLOAT_EQ(fonts.Advance(80, false, c), 2 * fonts.Advance(40, false, c));
    }
    EXPECT_GT(fonts.Advance(40, false, U'W'), fonts.Advance(40, false, U'i'));
    EXPECT_GT(fonts.Advance(40, true, U'W'), fonts.Advance(40, false, U'W'));
    FontMetrics m = fonts.Metrics(100, false);
    EXPECT_NEAR(m.ascent + m.descent, 116.4f, 2.0f);  // DejaVu Sans: 0.928 + 0.236 em
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 0.5f);
}

TEST_F(SdlBackendTest, TextLayoutMeasuresWithTheBackendFonts) {
    StartEngine();
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("text", canvas);
    auto* text = go->AddComponent<Text>();
    text->set_text("Wij");
    text->set_fontSize(50);
    engine().Step();
    SdlFonts& fonts = backend().fonts();
    float expected = fonts.Advance(50, false, U'W') + fonts.Advance(50, false, U'i') +
                     fonts.Advance(50, false, U'j');
    EXPECT_NEAR(text->preferredWidth(), expected, 0.01f);
    EXPECT_NE(text->preferredWidth(), 50 * 0.6f * 3);  // not the headless fixed rule
}

TEST_F(SdlBackendTest, GlyphPagesGrowAPageAtATimeAndAHugeGlyphGetsOneOfItsOwn) {
    StartEngine();
    SdlFonts& fonts = backend().fonts();
    fonts.ClearCache();
    const size_t page = size_t{SdlFonts::kPageSize} * SdlFonts::kPageSize * 4;
    const SdlGlyph* a = fonts.Glyph(20, false, U'a');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->page, nullptr);
    EXPECT_EQ(a->pageSize, SdlFonts::kPageSize);
    EXPECT_EQ(fonts.pageCount(), 1);
    EXPECT_EQ(fonts.pageBytes(), page);
    // Taller than a page: drawn all the same, from a page of its own.
    const SdlGlyph* huge = fonts.Glyph(480, true, U'W');
    ASSERT_NE(huge, nullptr);
    ASSERT_NE(huge->page, nullptr);
    EXPECT_GT(huge->height, SdlFonts::kPageSize);
    EXPECT_GE(huge->pageSize, huge->height + 1);
    EXPECT_NE(huge->page, a->page);
    EXPECT_EQ(fonts.pageCount(), 2);
    // Small glyphs go on packing the shared page.
    const SdlGlyph* b = fonts.Glyph(20, false, U'b');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->page, a->page);
    EXPECT_EQ(fonts.pageCount(), 2);
}

TEST_F(SdlBackendTest, GlyphSizesStepAboveSixtyFourPixels) {
    for (int size : {1, 10, 24, 64}) EXPECT_EQ(SdlFonts::SizeStep(size), size);
    int previous = 64;
    for (int size = 65; size <= 2000; ++size) {
        int step = SdlFonts::SizeStep(size);
        EXPECT_GE(step, previous);
        EXPECT_LE(std::abs(step - std::min(size, 480)), std::min(size, 480) * 0.04 + 1) << size;
        previous = step;
    }
}

// --- Events ---

class Recorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "unfocus"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

SDL_Event WindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(SdlBackendTest, WindowEventsBecomeApplicationNotificationsAndCloseQuits) {
    StartEngine();
    auto* recorder = GameObject::Create("recorder")->AddComponent<Recorder>();
    engine().Step();
    backend().HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    backend().HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    backend().HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // once is enough
    backend().HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    backend().HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    backend().HandleEvent(quit);
    EXPECT_EQ(recorder->calls.back(), "quit");
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SdlBackendTest, MouseTouchAndKeysBecomeInputInScreenPixels) {
    StartEngine(800, 960, true);  // letterboxed: the picture starts 130 px from the left
    engine().Step();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 330;
    down.button.y = 160;
    backend().HandleEvent(down);
    SDL_Event synthetic = down;  // made by SDL from a touch: the touch itself counts instead
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    backend().HandleEvent(synthetic);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    backend().HandleEvent(finger);
    finger.tfinger.fingerId = 78;
    backend().HandleEvent(finger);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    back.key.keysym.sym = SDLK_AC_BACK;
    backend().HandleEvent(back);
    engine().Step();

    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerEventKind::Down);
    EXPECT_EQ(events[0].pointerId, Input::kMouseLeft);
    EXPECT_EQ(events[0].position, Vector2(200, 800));  // y up from the picture's bottom
    EXPECT_EQ(events[1].pointerId, 0);                 // first finger
    EXPECT_EQ(events[1].position, Vector2(400 - 130, 960 - 240));
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the Android back key

    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    up.tfinger.fingerId = 77;
    backend().HandleEvent(up);
    SDL_Event escapeUp{};
    escapeUp.type = SDL_KEYUP;
    escapeUp.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    escapeUp.key.keysym.sym = SDLK_AC_BACK;
    backend().HandleEvent(escapeUp);
    engine().Step();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Up);
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlBackendTest, EscapeKeyIsEscape) {
    StartEngine();
    engine().Step();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    backend().HandleEvent(e);
    SDL_Event repeat = e;  // held keys repeat; the game sees one press
    repeat.key.repeat = 1;
    backend().HandleEvent(repeat);
    engine().Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine().Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace

namespace {

// The window path (on SDL's dummy video driver, which needs no display) draws what offscreen
// draws: same letterbox, same pixels in the screenshot.
TEST_F(SdlBackendTest, WindowAndOffscreenShowTheSamePicture) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto dir = TempDir("same");
    std::vector<std::string> files;
    for (bool offscreen : {true, false}) {
        SdlOptions options;
        options.offscreen = offscreen;
        options.width = 700;
        options.height = 960;
        options.letterbox = true;
        options.fixedFrameStep = 1.0 / 60.0;
        options.audio = false;
        auto created = SdlBackend::Create(options);
        ASSERT_NE(created, nullptr) << (offscreen ? "offscreen" : "window");
        SdlBackend* raw = created.get();
        engine_ = std::make_unique<Engine>(std::move(created));
        GameObject* canvas = MakeCanvas();
        MakeImage(canvas, {100, 100, 500, 300}, Color(0.2f, 0.6f, 0.3f));
        GameObject* go = GameObject::Create("text", canvas);
        Place(go, {100, 500, 880, 200});
        auto* text = go->AddComponent<Text>();
        text->set_text("Окно");
        text->set_fontSize(120);
        engine_->Step();
        files.push_back((dir / (offscreen ? "offscreen.png" : "window.png")).string());
        raw->RequestScreenshot(files.back());
        engine_->Step();
        EXPECT_EQ(raw->viewport().x, 80);
        engine_.reset();
    }
    unsetenv("SDL_VIDEODRIVER");
    SDL_Surface* a = IMG_Load(files[0].c_str());
    SDL_Surface* b = IMG_Load(files[1].c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    ASSERT_EQ(a->format->format, b->format->format);
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        differing += std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                 static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                                 static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    std::filesystem::remove_all(dir);
}

TEST_F(SdlBackendTest, FunctionKeysMapInOrder) {
    StartEngine();
    engine().Step();
    for (SDL_Keycode sym : {SDLK_F1, SDLK_F12}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        backend().HandleEvent(e);
    }
    engine().Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_EQ(static_cast<int>(KeyCode::F12), 293);
}

}  // namespace
