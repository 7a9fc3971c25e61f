// GameSprites.cpp: drawing the game screen's pictures from signed distance functions (so every
// edge is anti-aliased at any size), and making sprites of their pixels.
//
// Index: the picture buffer, distance functions, the pictures, sprites.
#include "game/scenes/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/scenes/PngFile.h"
#include "platform/core/Math.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"

namespace Wordwheel::Scenes {

using Platform::Color;
using Platform::Vector2;

namespace {

// --- The picture buffer ---

// Premultiplied colours, painted over one another (source over).
class Picture {
public:
    Picture(int width, int height)
        : width_(width),
          height_(height),
          px_(static_cast<size_t>(width) * height, Color::clear()) {}

    using Distance = std::function<float(Vector2)>;
    using Shade = std::function<Color(Vector2)>;

    // Paints where `sd` (in pixels, negative inside) is below 0, the edge blended over
    // `softness` pixels; `shade` gives the straight colour at each pixel centre.
    void Fill(const Distance& sd, const Shade& shade, float softness = 1.0f) {
        // The distance functions never overstate a distance, so a block whose centre lies
        // farther outside than its half diagonal and the blended edge is left untouched.
        constexpr int kBlock = 8;
        const float reach = kBlock * 0.7072f + std::max(softness, 1.0f);
        for (int by = 0; by < height_; by += kBlock) {
            for (int bx = 0; bx < width_; bx += kBlock) {
                const Vector2 centre{bx + kBlock / 2.0f, by + kBlock / 2.0f};
                const float d = sd(centre);
                if (d > reach) continue;
                // As far inside: every pixel is fully covered.
                const bool inside = d < -reach;
                const int yEnd = std::min(by + kBlock, height_);
                const int xEnd = std::min(bx + kBlock, width_);
                for (int y = by; y < yEnd; ++y)
                    for (int x = bx; x < xEnd; ++x) Paint(x, y, sd, shade, softness, inside);
            }
        }
    }
    void Fill(const Distance& sd, Color color, float softness = 1.0f) {
        Fill(
            sd, [color](Vector2) { return color; }, softness);
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // Straight 8-bit RGBA, rows from the top.
    std::vector<uint8_t> Rgba() const {
        std::vector<uint8_t> out(px_.size() * 4);
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        uint8_t* o = out.data();
        for (const Color& c : px_) {
            const float a = c.a;
            const float k = a > 0 ? 1 / a : 0;
            // Fully transparent pixels keep white, so linear filtering never darkens a tinted edge.
            *o++ = a > 0 ? byte(c.r * k) : 255;
            *o++ = a > 0 ? byte(c.g * k) : 255;
            *o++ = a > 0 ? byte(c.b * k) : 255;
            *o++ = byte(a);
        }
        return out;
    }

private:
    void Paint(int x, int y, const Distance& sd, const Shade& shade, float softness, bool inside) {
        const Vector2 p{x + 0.5f, y + 0.5f};
        const float d = inside ? -softness : sd(p);
        float coverage;
        if (inside) {
            coverage = 1;
        } else if (softness <= 1.0f) {
            coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        } else {
            const float t = std::clamp((d + softness) / (2 * softness), 0.0f, 1.0f);
            coverage = 1 - t * t * (3 - 2 * t);
        }
        if (coverage <= 0) return;
        const Color c = shade(p);
        const float a = c.a * coverage;
        Color& dst = px_[static_cast<size_t>(y) * width_ + x];
        dst = Color{c.r * a, c.g * a, c.b * a, a} + dst * (1 - a);
    }

    int width_, height_;
    std::vector<Color> px_;
};

// --- Distance functions (pixels, y down, negative inside) ---

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float CircleSd(Vector2 p, Vector2 c, float r) {
    return Vector2::Distance(p, c) - r;
}

float RoundedBoxSd(Vector2 p, Vector2 c, Vector2 half, float r) {
    const Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line from a to b with round ends, `r` thick on each side.
float CapsuleSd(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).magnitude() - r;
}

// Any simple polygon (corners in order).
float PolygonSd(Vector2 p, const std::vector<Vector2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Part of a ring of radius `radius` from angle a0 to a1 (radians, clockwise on screen since y
// is down), `r` thick on each side, with round ends.
float ArcSd(Vector2 p, Vector2 c, float radius, float a0, float a1, float r) {
    const Vector2 q = p - c;
    float angle = std::atan2(q.y, q.x);
    const float twoPi = 2 * Platform::Mathf::PI;
    while (angle < a0) angle += twoPi;
    while (angle >= a0 + twoPi) angle -= twoPi;
    if (angle <= a1) return std::fabs(q.magnitude() - radius) - r;
    const Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * radius;
    const Vector2 e1 = c + Vector2{std::cos(a1), std::sin(a1)} * radius;
    return std::min(Vector2::Distance(p, e0), Vector2::Distance(p, e1)) - r;
}

// A star of `points` tips (the first straight up) between the two radii.
std::vector<Vector2> StarCorners(Vector2 c, int points, float outer, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -Platform::Mathf::PI / 2 + Platform::Mathf::PI * i / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return v;
}

float Union(float a, float b) {
    return std::min(a, b);
}

Color Gradient(Color top, Color bottom, float y0, float y1, float y) {
    return Color::Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
}

// --- The pictures ---

constexpr Color kWhite = Color::white();

Picture Disk(int size) {
    Picture pic(size, size);
    const float h = size / 2.0f;
    pic.Fill([h](Vector2 p) { return CircleSd(p, {h, h}, h - 1); }, kWhite);
    return pic;
}
Picture SmallDisk() {
    return Disk(128);
}
Picture LargeDisk() {
    return Disk(512);
}

Picture SoftDisk() {
    Picture pic(128, 128);
    pic.Fill([](Vector2 p) { return CircleSd(p, {64, 64}, 46); }, kWhite, 16);
    return pic;
}

Picture RoundedSquare() {
    Picture pic(128, 128);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {64, 64}, {63, 63}, 44); }, kWhite);
    return pic;
}

// Cells are drawn whole (one quad each): nine slices of a translucent face would let the
// shadow beneath show through the hairline seams between the slices.
Picture CellSquare() {
    Picture pic(200, 200);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {100, 100}, {99, 99}, 42); }, kWhite);
    return pic;
}

Picture CellShadow() {
    Picture pic(232, 232);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {116, 116}, {98, 98}, 42); }, kWhite, 14);
    return pic;
}

Picture SmallRoundedSquare() {
    Picture pic(64, 64);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {32, 32}, {31, 31}, 24); }, kWhite);
    return pic;
}

Picture SoftRoundedSquare() {
    Picture pic(160, 160);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {80, 80}, {58, 58}, 40); }, kWhite, 16);
    return pic;
}

Picture Coin() {
    Picture pic(128, 128);
    const Vector2 c{64, 64};
    const Color rim = Color::FromRgb(0xd98e0b);
    const Color faceTop = Color::FromRgb(0xffe27a);
    const Color faceBottom = Color::FromRgb(0xf6ad21);
    pic.Fill([c](Vector2 p) { return CircleSd(p, c, 62); }, rim);
    pic.Fill([c](Vector2 p) { return CircleSd(p, c, 53); },
             [&](Vector2 p) { return Gradient(faceTop, faceBottom, 12, 116, p.y); });
    pic.Fill([c](Vector2 p) { return std::fabs(CircleSd(p, c, 43)) - 1.8f; }, rim.WithAlpha(0.55f));
    const auto star = StarCorners({64, 66}, 5, 28, 12);
    auto shifted = star;
    for (Vector2& v : shifted) v += Vector2{0, 3};
    pic.Fill([&](Vector2 p) { return PolygonSd(p, shifted); }, rim.WithAlpha(0.6f));
    pic.Fill([&](Vector2 p) { return PolygonSd(p, star); }, Color::FromRgb(0xfff4c4));
    // A glint on the upper left of the face.
    pic.Fill(
        [](Vector2 p) {
            return ArcSd(p, {64, 64}, 36, 3.5f, 4.4f, 4);
        },
        Color::white().WithAlpha(0.55f));
    return pic;
}

Picture Bulb() {
    Picture pic(128, 128);
    const Vector2 c{64, 58};
    const std::vector<Vector2> neck{{47, 70}, {81, 70}, {76, 92}, {52, 92}};
    pic.Fill(
        [&](Vector2 p) {
            float d = Union(CircleSd(p, c, 27), PolygonSd(p, neck));
            d = Union(d, CapsuleSd(p, {53, 100}, {75, 100}, 5));
            d = Union(d, CapsuleSd(p, {57, 111}, {71, 111}, 5));
            return d;
        },
        kWhite);
    // Rays above the bulb.
    for (float deg : {-150.0f, -115.0f, -90.0f, -65.0f, -30.0f}) {
        const float a = deg * Platform::Mathf::Deg2Rad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        pic.Fill([&](Vector2 p) { return CapsuleSd(p, c + dir * 37, c + dir * 49, 4); }, kWhite);
    }
    return pic;
}

Picture Sparkles() {
    Picture pic(128, 128);
    const auto big = StarCorners({54, 72}, 4, 44, 12);
    const auto small = StarCorners({96, 30}, 4, 22, 6.5f);
    const auto tiny = StarCorners({100, 98}, 4, 15, 4.5f);
    pic.Fill(
        [&](Vector2 p) {
            return Union(PolygonSd(p, big), Union(PolygonSd(p, small), PolygonSd(p, tiny)));
        },
        kWhite);
    return pic;
}

Picture Target() {
    Picture pic(128, 128);
    const Vector2 c{64, 64};
    pic.Fill(
        [c](Vector2 p) {
            float d = std::fabs(CircleSd(p, c, 38)) - 5;
            d = Union(d, std::fabs(CircleSd(p, c, 19)) - 5);
            d = Union(d, CircleSd(p, c, 6));
            d = Union(d, CapsuleSd(p, {64, 4}, {64, 22}, 4.5f));
            d = Union(d, CapsuleSd(p, {64, 106}, {64, 124}, 4.5f));
            d = Union(d, CapsuleSd(p, {4, 64}, {22, 64}, 4.5f));
            d = Union(d, CapsuleSd(p, {106, 64}, {124, 64}, 4.5f));
            return d;
        },
        kWhite);
    return pic;
}

// Two arrows chasing each other round a circle.
Picture Shuffle() {
    Picture pic(128, 128);
    const Vector2 c{64, 64};
    const float radius = 38, half = 6;
    const float deg = Platform::Mathf::Deg2Rad;
    for (float start : {200.0f, 20.0f}) {
        const float a0 = start * deg, a1 = (start + 125) * deg;
        pic.Fill([&](Vector2 p) { return ArcSd(p, c, radius, a0, a1, half); }, kWhite);
        const Vector2 radial{std::cos(a1), std::sin(a1)};
        const Vector2 tangent{-std::sin(a1), std::cos(a1)};
        const Vector2 base = c + radial * radius;
        const std::vector<Vector2> head{base + radial * 17, base + tangent * 22,
                                        base - radial * 17};
        pic.Fill([&](Vector2 p) { return PolygonSd(p, head); }, kWhite);
    }
    return pic;
}

Picture Star() {
    Picture pic(128, 128);
    const auto corners = StarCorners({64, 68}, 5, 60, 25);
    pic.Fill([&](Vector2 p) { return PolygonSd(p, corners) + 2; }, kWhite);
    return pic;
}

// A cog: a ring with eight rounded teeth round a hole.
Picture Gear() {
    Picture pic(128, 128);
    const Vector2 c{64, 64};
    pic.Fill(
        [c](Vector2 p) {
            float d = CircleSd(p, c, 40);
            for (int i = 0; i < 8; ++i) {
                const float a = Platform::Mathf::PI * i / 4;
                const Vector2 dir{std::cos(a), std::sin(a)};
                d = Union(d, CapsuleSd(p, c + dir * 36, c + dir * 52, 9));
            }
            return std::max(d, -CircleSd(p, c, 17));
        },
        kWhite);
    return pic;
}

// An arrow pointing left: a shaft and a chevron with round ends.
Picture BackArrow() {
    Picture pic(128, 128);
    pic.Fill(
        [](Vector2 p) {
            float d = CapsuleSd(p, {30, 64}, {100, 64}, 8);
            d = Union(d, CapsuleSd(p, {30, 64}, {62, 32}, 8));
            return Union(d, CapsuleSd(p, {30, 64}, {62, 96}, 8));
        },
        kWhite);
    return pic;
}

// A padlock: a rounded body under a shackle.
Picture Lock() {
    Picture pic(128, 128);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {64, 84}, {38, 30}, 10); }, kWhite);
    pic.Fill(
        [](Vector2 p) {
            return ArcSd(p, {64, 54}, 24, Platform::Mathf::PI, 2 * Platform::Mathf::PI, 7);
        },
        kWhite);
    pic.Fill([](Vector2 p) { return CapsuleSd(p, {40, 54}, {40, 62}, 7); }, kWhite);
    pic.Fill([](Vector2 p) { return CapsuleSd(p, {88, 54}, {88, 62}, 7); }, kWhite);
    return pic;
}

// A tick.
Picture Tick() {
    Picture pic(128, 128);
    pic.Fill(
        [](Vector2 p) {
            return Union(CapsuleSd(p, {28, 68}, {52, 92}, 10),
                         CapsuleSd(p, {52, 92}, {100, 38}, 10));
        },
        kWhite);
    return pic;
}

// A play mark: a triangle pointing right, its corners rounded.
Picture PlayMark() {
    Picture pic(128, 128);
    const std::vector<Vector2> corners{{42, 30}, {100, 64}, {42, 98}};
    pic.Fill([corners](Vector2 p) { return PolygonSd(p, corners) - 6; }, kWhite);
    return pic;
}

// A switch: a pill with its knob at the right end (on, green) or the left (off, grey).
Picture SwitchWith(bool on) {
    Picture pic(192, 104);
    const Color track = on ? Color::FromRgb(0x4caf6e) : Color::FromRgb(0xb8c2c8);
    pic.Fill([](Vector2 p) { return RoundedBoxSd(p, {96, 52}, {92, 48}, 48); }, track);
    const Vector2 knob{on ? 140.0f : 52.0f, 52};
    pic.Fill([knob](Vector2 p) { return CircleSd(p, knob, 38); }, kWhite);
    return pic;
}
Picture SwitchOn() {
    return SwitchWith(true);
}
Picture SwitchOff() {
    return SwitchWith(false);
}

// --- Sprites ---

// A picture's pixels, drawn once per process (scene reloads only make sprites of them again).
std::shared_ptr<const Platform::TexturePixels> DrawOnce(const char* name, Picture (*draw)()) {
    // Never destroyed: a start-up worker may still be drawing while the program exits.
    static auto& drawn =
        *new std::map<std::string, std::shared_ptr<const Platform::TexturePixels>>();
    auto it = drawn.find(name);
    if (it != drawn.end()) return it->second;
    const Picture pic = draw();
    auto pixels = std::make_shared<Platform::TexturePixels>();
    pixels->width = pic.width();
    pixels->height = pic.height();
    pixels->rgba = pic.Rgba();
    return drawn.emplace(name, std::move(pixels)).first->second;
}

// The sprite of a drawn picture, handed to the backends as pixels.
GameSprites::SpritePtr MakeSprite(const char* name, Picture (*draw)(),
                                  Platform::SpriteBorder border = {}) {
    auto sprite = Platform::Sprite::CreateFromPixels(std::string(kTexturePrefix) + name,
                                                     DrawOnce(name, draw), border);
    if (!sprite) return nullptr;
    sprite->set_name(name);
    return sprite;
}

struct PictureEntry {
    GameSprites::SpritePtr GameSprites::*field;
    const char* name;
    Picture (*draw)();
    Platform::SpriteBorder border;
};

const PictureEntry kPictures[] = {
    {&GameSprites::circle, "circle", &SmallDisk, {}},
    {&GameSprites::disk, "disk", &LargeDisk, {}},
    {&GameSprites::softCircle, "soft_circle", &SoftDisk, {}},
    {&GameSprites::rounded, "rounded", &RoundedSquare, {48, 48, 48, 48}},
    {&GameSprites::cell, "cell", &CellSquare, {}},
    {&GameSprites::cellShadow, "cell_shadow", &CellShadow, {}},
    {&GameSprites::smallRounded, "small_rounded", &SmallRoundedSquare, {27, 27, 27, 27}},
    {&GameSprites::softRounded, "soft_rounded", &SoftRoundedSquare, {78, 78, 78, 78}},
    {&GameSprites::coin, "coin", &Coin, {}},
    {&GameSprites::bulb, "icon_bulb", &Bulb, {}},
    {&GameSprites::sparkles, "icon_sparkles", &Sparkles, {}},
    {&GameSprites::target, "icon_target", &Target, {}},
    {&GameSprites::shuffle, "icon_shuffle", &Shuffle, {}},
    {&GameSprites::star, "icon_star", &Star, {}},
    {&GameSprites::gear, "icon_gear", &Gear, {}},
    {&GameSprites::backArrow, "icon_back", &BackArrow, {}},
    {&GameSprites::lock, "icon_lock", &Lock, {}},
    {&GameSprites::tick, "icon_tick", &Tick, {}},
    {&GameSprites::play, "icon_play", &PlayMark, {}},
    {&GameSprites::switchOn, "switch_on", &SwitchOn, {}},
    {&GameSprites::switchOff, "switch_off", &SwitchOff, {}},
};

// Drawing happens under one lock: a start-up worker may be drawing while the scene builder asks
// for the sprites, which then waits for it.
std::mutex& DrawingLock() {
    static auto& lock = *new std::mutex();  // outlives the exit, like the pictures
    return lock;
}

}  // namespace

void GameSprites::Draw() {
    std::lock_guard lock(DrawingLock());
    for (const PictureEntry& e : kPictures) DrawOnce(e.name, e.draw);
}

GameSprites GameSprites::Make() {
    std::lock_guard lock(DrawingLock());
    GameSprites s;
    for (const PictureEntry& e : kPictures) s.*e.field = MakeSprite(e.name, e.draw, e.border);
    return s;
}

std::shared_ptr<const Platform::Sprite> LoadContentSprite(const std::string& contentPath) {
    auto file = Platform::Resources::Resolve(contentPath, {".png"});
    const Vector2 size = file ? PngSize(*file) : Vector2{};
    if (size.x <= 0 || size.y <= 0) {
        Platform::Debug::LogWarning("[GameScene] No picture at " + contentPath +
                                    "; the background stays plain.");
        return nullptr;
    }
    return Platform::Sprite::Create(contentPath, size);
}

}  // namespace Wordwheel::Scenes
