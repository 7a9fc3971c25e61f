// Sprite.h: a picture an Image draws: a rectangle of a texture, its size in pixels and an
// optional nine-slice border, plus the registry that gives each texture file a small id.
//
// Creating a sprite never reads a file. Whoever knows the picture's size (Resources reading a
// PNG header, a test, a scene builder) creates it; backends load the pixels themselves, by the
// texture's path, the first time they draw it. The headless backend only ever needs the sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

// 0 means "no texture": the triangles are filled with their vertex colours only.
using TextureId = uint32_t;

// The pixels of a picture a program made itself: straight (not premultiplied) 8-bit RGBA, rows
// from the top. A backend makes its texture from them directly, with no file in between.
struct TexturePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes
};

// Texture files by id, for the whole process. Ids are stable and never reused.
class TextureRegistry {
public:
    // The id of the texture at `path` (a path under content/, or any key a backend understands),
    // registering it on first use. Registering again with a different size keeps the first size
    // and logs a warning.
    static TextureId Register(std::string_view path, Vector2 pixelSize);
    // A texture made of `pixels` under the key `name` (no file). Registering the name again
    // keeps the first pixels and logs a warning when the new ones differ in size; pixels of the
    // wrong length register nothing (0, logged).
    static TextureId RegisterPixels(std::string_view name,
                                    std::shared_ptr<const TexturePixels> pixels);
    // The pixels of a texture registered with RegisterPixels; null for file textures.
    static std::shared_ptr<const TexturePixels> PixelsOf(TextureId id);
    static TextureId Find(std::string_view path);  // 0 when unknown
    // "" and a zero size for an unknown id.
    static const std::string& PathOf(TextureId id);
    static Vector2 SizeOf(TextureId id);
};

// Border widths of a nine-slice sprite, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::string_view texturePath, Vector2 pixelSize,
                                          SpriteBorder border = {});
    // A part of a texture (an atlas): `rect` in texture pixels, origin at the bottom-left.
    static std::shared_ptr<Sprite> Create(std::string_view texturePath, Vector2 textureSize,
                                          Rect rect, SpriteBorder border = {});
    // The whole of a pixel texture (TextureRegistry::RegisterPixels) as one sprite; null when
    // the pixels cannot be registered.
    static std::shared_ptr<Sprite> CreateFromPixels(std::string_view name,
                                                    std::shared_ptr<const TexturePixels> pixels,
                                                    SpriteBorder border = {});

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    TextureId texture() const { return texture_; }
    const std::string& texturePath() const { return TextureRegistry::PathOf(texture_); }
    Rect rect() const { return rect_; }            // in texture pixels
    Vector2 size() const { return rect_.size(); }  // width and height in pixels
    SpriteBorder border() const { return border_; }
    bool hasBorder() const { return !border_.IsZero(); }
    // The sprite's rectangle in texture coordinates ((0,0) bottom-left, (1,1) top-right).
    Rect uvRect() const;

private:
    Sprite() = default;
    std::string name_;
    TextureId texture_ = 0;
    Rect rect_;
    SpriteBorder border_;
};

}  // namespace Platform
