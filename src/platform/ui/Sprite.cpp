// Sprite.cpp: sprite creation and the process-wide texture id table.
#include "platform/ui/Sprite.h"

#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Gives texture paths small ids and builds sprites that refer to a texture by id. The registry's
// methods share one table guarded by one mutex; its three sequences are indexed by id and grow
// together, while the map leads from path back to id. Sprite creation goes through Register, so
// sprites with the same path share an id, and uvRect later asks the registry for the size.
struct TextureTable {
    std::mutex mutex;
    std::deque<std::string> paths{""};  // id 0 is "no texture"; a deque keeps references stable
    std::vector<Vector2> sizes{Vector2{}};
    std::vector<std::shared_ptr<const TexturePixels>> pixels{nullptr};  // null: a file
    std::unordered_map<std::string, TextureId> byPath;
};

TextureTable& Table() {
    static TextureTable table;
    return table;
}

}  // namespace

TextureId TextureRegistry::Register(std::string_view path, Vector2 pixelSize) {
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::string key(path);
    // Lookup and insertion happen under one lock, so two threads registering the same path get the
    // same id.
    if (auto it = t.byPath.find(key); it != t.byPath.end()) {
        if (t.sizes[it->second] != pixelSize)
            Debug::LogWarning("Texture " + key +
                              " was registered before with another size; the first size is kept.");
        return it->second;
    }
    // The next id is the current length, so the three sequences below must each grow by one entry,
    // or later ids would point at the wrong data.
    auto id = static_cast<TextureId>(t.paths.size());
    t.paths.push_back(key);
    t.sizes.push_back(pixelSize);
    t.pixels.push_back(nullptr);
    // The key is moved last, since paths needed its own copy first.
    t.byPath.emplace(std::move(key), id);
    return id;
}

TextureId TextureRegistry::RegisterPixels(std::string_view name,
                                          std::shared_ptr<const TexturePixels> pixels) {
    // A 2 × 2 picture needs exactly 16 bytes. The cast comes before the multiplications so that
    // they are done in size_t, not int.
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->rgba.size() != static_cast<size_t>(pixels->width) * pixels->height * 4) {
        Debug::LogError("Texture " + std::string(name) +
                        ": its pixels do not match its size; nothing was registered.");
        return 0;
    }
    const Vector2 size{static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    // Register takes the mutex itself and std::mutex is not recursive, so this call must come
    // before the lock below.
    const TextureId id = Register(name, size);
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    // The first pixels stay, and pixels of another size are not attached, so the stored size and
    // the pixels agree.
    if (!t.pixels[id] && t.sizes[id] == size) t.pixels[id] = std::move(pixels);
    return id;
}

std::shared_ptr<const TexturePixels> TextureRegistry::PixelsOf(TextureId id) {
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    // The returned shared_ptr keeps the pixels alive after the lock is released.
    return id < t.pixels.size() ? t.pixels[id] : nullptr;
}

TextureId TextureRegistry::Find(std::string_view path) {
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.byPath.find(std::string(path));
    return it == t.byPath.end() ? 0 : it->second;
}

const std::string& TextureRegistry::PathOf(TextureId id) {
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Entries are never removed and a deque never moves them, so the reference stays valid.
    return id < t.paths.size() ? t.paths[id] : t.paths[0];
}

Vector2 TextureRegistry::SizeOf(TextureId id) {
    TextureTable& t = Table();
    std::lock_guard lock(t.mutex);
    return id < t.sizes.size() ? t.sizes[id] : Vector2{};
}

std::shared_ptr<Sprite> Sprite::CreateFromPixels(std::string_view name,
                                                 std::shared_ptr<const TexturePixels> pixels,
                                                 SpriteBorder border) {
    const TextureId id = TextureRegistry::RegisterPixels(name, std::move(pixels));
    if (id == 0) return nullptr;
    // The size is read back from the registry because `pixels` has been moved from, and because an
    // earlier registration of the name may have fixed another size.
    return Create(name, TextureRegistry::SizeOf(id), border);
}

std::shared_ptr<Sprite> Sprite::Create(std::string_view texturePath, Vector2 pixelSize,
                                       SpriteBorder border) {
    return Create(texturePath, pixelSize, Rect(0, 0, pixelSize.x, pixelSize.y), border);
}

std::shared_ptr<Sprite> Sprite::Create(std::string_view texturePath, Vector2 textureSize, Rect rect,
                                       SpriteBorder border) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = TextureRegistry::Register(texturePath, textureSize);
    s->rect_ = rect;
    s->border_ = border;
    // "ui/icons.v2/play.on.png" becomes "play.on". The folder is cut first, so a dot in a folder
    // name is not taken for the extension.
    std::string_view name = texturePath;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    s->name_ = std::string(name);
    return s;
}

Rect Sprite::uvRect() const {
    Vector2 tex = TextureRegistry::SizeOf(texture_);
    // Without a known size there is nothing to divide by, so the whole texture is used.
    if (tex.x <= 0 || tex.y <= 0) return {0, 0, 1, 1};
    // In a 256 × 128 texture, the rectangle (64, 32, 64, 32) becomes (0.25, 0.25, 0.25, 0.25).
    return {rect_.x / tex.x, rect_.y / tex.y, rect_.width / tex.x, rect_.height / tex.y};
}

}  // namespace Platform
