// DemoSceneTest.cpp: the demo scene drawn offscreen by the SDL backend, checked by sampling the
// picture where each element is (no whole-image comparison, so a font update cannot break it).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "game/demo/DemoScene.h"
#include "platform/core/Scene.h"
#include "platform/services/Resources.h"
#include "support/SdlFixture.h"

using namespace Platform;
using TestSupport::Near;
using TestSupport::Rgb;
namespace Layout = Wordwheel::Demo::Layout;

namespace {

// A content picture, to compare what was drawn with what the file holds.
class ContentPicture {
public:
    explicit ContentPicture(const char* contentPath) {
        auto file = Resources::Resolve(contentPath, {".png"});
        if (!file) return;
        if (SDL_Surface* s = IMG_Load(file->c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(s);
        }
    }
    ~ContentPicture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool loaded() const { return surface_ != nullptr; }
    Vector2 size() const {
        return surface_ ? Vector2(float(surface_->w), float(surface_->h)) : Vector2{};
    }
    // Pixel at (x, y) from the top-left.
    Rgb At(int x, int y) const {
        const uint8_t* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](int x, int y) { return int(x + (y - x) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

struct Size {
    int width, height;
};

class DemoSceneTest : public TestSupport::SdlFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height, true);  // the demo is one 9:16 page
        Wordwheel::Demo::Register();
        SceneManager::LoadScene(Wordwheel::Demo::kSceneName);
        engine().RunFrames(3);
    }

    // Output pixel of a reference point (y down from the top-left of the interface).
    std::pair<int, int> ToPixel(float x, float y) {
        SdlViewport v = backend().viewport();
        float s = v.width / 1080.0f;
        return {v.x + int(x * s), v.y + int(y * s)};
    }
    Rgb Sample(const SdlPicture& pic, float x, float y) {
        auto [px, py] = ToPixel(x, y);
        return Rgb::Of(pic.At(px, py));
    }
    static Vector2 Centre(Rect r) { return r.center(); }
};

TEST_P(DemoSceneTest, ElementsAreDrawnWhereTheLayoutPutsThem) {
    const SdlPicture& pic = Picture();
    ContentPicture background(Wordwheel::Demo::kBackgroundFile);
    ContentPicture picture(Wordwheel::Demo::kPictureFile);
    ASSERT_TRUE(background.loaded());
    ASSERT_TRUE(picture.loaded());

    // Plain colours.
    for (auto [rect, colour] : {std::pair{Layout::kRed, Layout::kRedColor},
                                {Layout::kGreen, Layout::kGreenColor},
                                {Layout::kBlue, Layout::kBlueColor}}) {
        Vector2 c = Centre(rect);
        EXPECT_TRUE(Near(Sample(pic, c.x, c.y), Rgb::Of(colour), 1)) << c.x << "," << c.y;
    }
    // The background is its picture, stretched over the reference screen.
    for (Vector2 p : {Vector2{20, 20}, Vector2{1060, 1000}, Vector2{60, 1500}})
        EXPECT_TRUE(Near(Sample(pic, p.x, p.y), background.At(int(p.x), int(p.y)), 4))
            << p.x << "," << p.y;
    // White at half opacity through the canvas group, over the background.
    {
        Vector2 p{Layout::kGhost.x + 12, Layout::kGhost.y + 30};
        Rgb expected = Mix(background.At(int(p.x), int(p.y)), {255, 255, 255}, Layout::kGhostAlpha);
        EXPECT_TRUE(Near(Sample(pic, p.x, p.y), expected, 4));
    }
    // The atlas part: the middle of the picture file.
    {
        Vector2 c = Centre(Layout::kPicture);
        Vector2 s = picture.size();
        EXPECT_TRUE(Near(Sample(pic, c.x, c.y), picture.At(int(s.x / 2), int(s.y / 2)), 4));
        // Its top-left corner shows the part's top-left, 200 pixels up-left of the middle.
        EXPECT_TRUE(Near(Sample(pic, Layout::kPicture.x + 6, Layout::kPicture.y + 6),
                         picture.At(int(s.x / 2 - 194), int(s.y / 2 - 194)), 6));
    }
    // The mesh: its centre vertex colour, and nothing of it beyond its tips.
    {
        Vector2 c = Centre(Layout::kStar);
        EXPECT_TRUE(Near(Sample(pic, c.x, c.y), Rgb::Of(Layout::kStarCentre), 8));
        EXPECT_TRUE(Near(Sample(pic, Layout::kStar.x + 4, Layout::kStar.y + 4),
                         background.At(int(Layout::kStar.x + 4), int(Layout::kStar.y + 4)), 4));
    }
    // Controls: the button's colour beside its label, the empty toggle box, the slider at half.
    EXPECT_TRUE(Near(Sample(pic, Layout::kButton.x + 20, Layout::kButton.y + 20),
                     Rgb::Of(Layout::kButtonColor), 2));
    EXPECT_TRUE(
        Near(Sample(pic, Layout::kToggle.x + 50, Layout::kToggle.y + 50), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(Sample(pic, Layout::kSlider.x + 100, Layout::kSlider.y + 30),
                     Rgb::Of(Layout::kStarTip), 2));
    EXPECT_TRUE(
        Near(Sample(pic, Layout::kSlider.x + 400, Layout::kSlider.y + 30), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(Sample(pic, Layout::kSlider.x + 700, Layout::kSlider.y + 30),
                     Rgb::Of(Color::FromRgb(0xd8e4dc)), 2));
    // The scroll view's first row, and the clip: nothing of the rows below the view.
    EXPECT_TRUE(Near(Sample(pic, Layout::kScroll.x + 10, Layout::kScroll.y + 10),
                     Rgb::Of(Color::FromRgb(0xf4f1e8)), 2));
    {
        Vector2 p{Layout::kScroll.x + 10, Layout::kScroll.yMax() + 3};
        EXPECT_TRUE(Near(Sample(pic, p.x, p.y), background.At(int(p.x), int(p.y)), 4));
    }
    // The title: dark ink inside its rectangle.
    {
        int ink = 0;
        auto [x0, y0] = ToPixel(Layout::kTitle.x, Layout::kTitle.y);
        auto [x1, y1] = ToPixel(Layout::kTitle.xMax(), Layout::kTitle.yMax());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += Rgb::Of(pic.At(x, y)).DistanceTo({25, 40, 35}) < 40;
        EXPECT_GT(ink, (x1 - x0) * (y1 - y0) / 20);
    }
    // Bars beside or above the picture are black.
    SdlViewport v = backend().viewport();
    if (v.x > 0) {
        EXPECT_TRUE(Near(Rgb::Of(pic.At(v.x / 2, pic.height / 2)), {0, 0, 0}, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoSceneTest,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{700, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
