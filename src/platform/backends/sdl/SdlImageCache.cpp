// SdlImageCache.cpp: decoding and scaling with SDL_image and SDL, and the kept pixel files:
// "WWPX", a format number, width, height, an opaque flag and the key's length (six 32-bit
// words in the machine's order), the key, then width × height ARGB8888 pixels.
#include "platform/backends/sdl/SdlImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

constexpr uint32_t kFormat = 1;

uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool AllOpaque(const void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// A packed 24- or 32-bit pixel's channels.
struct Channels {
    const SDL_PixelFormat* f;
    int bytes;
    void At(const uint8_t* p, float out[4]) const {
        uint32_t v = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                     (bytes == 4 ? uint32_t(p[3]) << 24 : 0u);
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
            v = bytes == 4 ? SDL_Swap32(v) : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        out[0] = static_cast<float>((v & f->Rmask) >> f->Rshift);
        out[1] = static_cast<float>((v & f->Gmask) >> f->Gshift);
        out[2] = static_cast<float>((v & f->Bmask) >> f->Bshift);
        out[3] = f->Amask ? static_cast<float>((v & f->Amask) >> f->Ashift) : 255.0f;
    }
};

// `src` at `width` × `height` as ARGB8888, filtered linearly (each target pixel centre samples
// the four source pixels around it), read straight from the decoded pixels of any packed
// 24- or 32-bit format, so a full-size converted copy of a large picture is never made.
bool ScaleInto(SDL_Surface* src, int width, int height, void* pixels, int pitch) {
    if (src->w == width && src->h == height &&
        !SDL_ISPIXELFORMAT_INDEXED(
            src->format->format))  // at its own size: only the format changes
        return SDL_ConvertPixels(width, height, src->format->format, src->pixels, src->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_Surface* packed = src;
    const int bytes = src->format->BytesPerPixel;
    const bool direct =
        (bytes == 3 || bytes == 4) && !SDL_ISPIXELFORMAT_INDEXED(src->format->format);
    if (!direct) {
        packed = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!packed) return false;
    }
    const Channels ch{packed->format, packed->format->BytesPerPixel};
    const int sw = packed->w, sh = packed->h;
    // Where each target column samples, with its weight in 256ths.
    std::vector<int> x0s(static_cast<size_t>(width)), x1s(x0s.size()), wxs(x0s.size());
    const float fx = static_cast<float>(sw) / width, fy = static_cast<float>(sh) / height;
    for (int x = 0; x < width; ++x) {
        const float sx = std::clamp((x + 0.5f) * fx - 0.5f, 0.0f, static_cast<float>(sw - 1));
        x0s[x] = static_cast<int>(sx);
        x1s[x] = std::min(x0s[x] + 1, sw - 1);
        wxs[x] = static_cast<int>(std::lround((sx - static_cast<float>(x0s[x])) * 256));
    }
    // Source rows as RGBA bytes, each converted once however many target rows use it.
    std::vector<uint8_t> rows[2] = {std::vector<uint8_t>(static_cast<size_t>(sw) * 4),
                                    std::vector<uint8_t>(static_cast<size_t>(sw) * 4)};
    int rowOf[2] = {-1, -1};
    const auto* base = static_cast<const uint8_t*>(packed->pixels);
    auto row = [&](int sy) -> const uint8_t* {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == sy) return rows[k].data();
        // Replace the one not holding the row above (the other sample of this target row).
        const int k = rowOf[0] == sy - 1 ? 1 : 0;
        const uint8_t* in = base + static_cast<size_t>(sy) * packed->pitch;
        uint8_t* out = rows[k].data();
        float c[4];
        for (int x = 0; x < sw; ++x, in += ch.bytes, out += 4) {
            ch.At(in, c);
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(c[i]);
        }
        rowOf[k] = sy;
        return rows[k].data();
    };
    for (int y = 0; y < height; ++y) {
        const float sy = std::clamp((y + 0.5f) * fy - 0.5f, 0.0f, static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
        const int wy = static_cast<int>(std::lround((sy - static_cast<float>(y0)) * 256));
        const uint8_t* top = row(y0);
        const uint8_t* bottom = row(y1);
        auto* outRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                   static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const uint8_t *a = top + x0s[x] * 4, *b = top + x1s[x] * 4;
            const uint8_t *c = bottom + x0s[x] * 4, *d = bottom + x1s[x] * 4;
            const int wx = wxs[x];
            uint32_t v[4];
            for (int i = 0; i < 4; ++i) {
                const int t = a[i] * (256 - wx) + b[i] * wx;  // 256ths
                const int u = c[i] * (256 - wx) + d[i] * wx;
                v[i] = static_cast<uint32_t>((t * (256 - wy) + u * wy + 32768) >> 16);
            }
            outRow[x] = (v[3] << 24) | (v[0] << 16) | (v[1] << 8) | v[2];
        }
    }
    if (packed != src) SDL_FreeSurface(packed);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string SdlImageCache::KeptPath(const std::string& file, const std::string& key) const {
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%016llx.pixels",
                  static_cast<unsigned long long>(Fnv1a(file)),
                  static_cast<unsigned long long>(Fnv1a(key)));
    return folder_ + "/" + name;
}

SdlImageCache::Image SdlImageCache::Load(const std::string& file, int width, int height) {
    Image out;
    if (width <= 0 || height <= 0) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return out;
    const Loaded loaded = LoadInto(file, width, height, s->pixels, s->pitch);
    if (!loaded.ok) {
        SDL_FreeSurface(s);
        return out;
    }
    out.surface = s;
    out.opaque = loaded.opaque;
    out.fromCache = loaded.fromCache;
    return out;
}

SdlImageCache::Loaded SdlImageCache::LoadInto(const std::string& file, int width, int height,
                                              void* pixels, int pitch) {
    Loaded out;
    if (width <= 0 || height <= 0 || !pixels) return out;
    std::error_code ec;
    const auto length = std::filesystem::file_size(file, ec);
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) {
        Debug::LogError("Image " + file + " cannot be read: " + ec.message());
        return out;
    }
    const std::string key = file + "|" + std::to_string(length) + "|" +
                            std::to_string(written.time_since_epoch().count()) + "|" +
                            std::to_string(width) + "x" + std::to_string(height);
    const std::string kept = folder_.empty() ? std::string() : KeptPath(file, key);

    // Kept pixels first.
    if (!kept.empty()) {
        if (File f{std::fopen(kept.c_str(), "rb")}) {
            uint32_t head[6] = {};
            std::string storedKey;
            bool ok = std::fread(head, sizeof head, 1, f.get()) == 1 &&
                      std::memcmp(&head[0], "WWPX", 4) == 0 && head[1] == kFormat &&
                      head[2] == static_cast<uint32_t>(width) &&
                      head[3] == static_cast<uint32_t>(height) && head[5] == key.size();
            if (ok) {
                storedKey.resize(key.size());
                ok = std::fread(storedKey.data(), 1, key.size(), f.get()) == key.size() &&
                     storedKey == key;
            }
            for (int y = 0; y < height && ok; ++y)
                ok = std::fread(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, 4,
                                static_cast<size_t>(width), f.get()) == static_cast<size_t>(width);
            if (ok) {
                out.ok = true;
                out.opaque = head[4] != 0;
                out.fromCache = true;
                return out;
            }
            // Same name, other picture (a hash collision) or a damaged file: decoded anew.
            Debug::LogWarning("Kept picture " + kept + " of " + file +
                              " cannot be used; decoding the picture again.");
        }
    }

    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) {
        Debug::LogError("Image " + file + " cannot be decoded: " + IMG_GetError());
        return out;
    }
    const bool scaled = ScaleInto(decoded, width, height, pixels, pitch);
    SDL_FreeSurface(decoded);
    if (!scaled) {
        Debug::LogError("Image " + file + " cannot be scaled: " + SDL_GetError());
        return out;
    }
    out.ok = true;
    out.opaque = AllOpaque(pixels, pitch, width, height);

    if (!kept.empty()) {
        // Written under another name and renamed, so a reader never sees half a file.
        std::filesystem::create_directories(folder_, ec);
        const std::string partial = kept + ".partial";
        bool ok = false;
        if (File f{std::fopen(partial.c_str(), "wb")}) {
            uint32_t head[6] = {0,
                                kFormat,
                                static_cast<uint32_t>(width),
                                static_cast<uint32_t>(height),
                                out.opaque ? 1u : 0u,
                                static_cast<uint32_t>(key.size())};
            std::memcpy(&head[0], "WWPX", 4);
            ok = std::fwrite(head, sizeof head, 1, f.get()) == 1 &&
                 std::fwrite(key.data(), 1, key.size(), f.get()) == key.size();
            for (int y = 0; y < height && ok; ++y)
                ok = std::fwrite(
                         static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, 4,
                         static_cast<size_t>(width), f.get()) == static_cast<size_t>(width);
            ok = std::fclose(f.release()) == 0 && ok;
        }
        if (ok) std::filesystem::rename(partial, kept, ec);
        if (ok && !ec) {
            // One size of a picture is kept: older ones (the file changed, the output was
            // resized) are removed, so the folder does not grow with every size shown.
            const std::string name = std::filesystem::path(kept).filename().string();
            const std::string prefix = name.substr(0, name.find('-') + 1);
            std::error_code listing;
            for (const auto& entry : std::filesystem::directory_iterator(folder_, listing)) {
                const std::string other = entry.path().filename().string();
                if (other != name && other.rfind(prefix, 0) == 0)
                    std::filesystem::remove(entry.path(), listing);
            }
        }
        if (!ok || ec) {
            std::filesystem::remove(partial, ec);
            Debug::LogWarning("Picture " + file + " cannot be kept in " + folder_ +
                              "; it is decoded again at the next start.");
        }
    }
    return out;
}

}  // namespace Platform
