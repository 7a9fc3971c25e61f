// SdlImageCache.h: pictures from files decoded at the size they are shown, once: the first time
// a picture is wanted at a size, it is decoded, scaled down with linear filtering and kept in
// the cache folder as raw pixels; later starts read those pixels back instead of decoding the
// full-size file again (a full-screen background is most of a start's decoding).
//
// A kept picture belongs to its file's path, length and modification time and to the size
// asked for; a changed file or another size makes a new one, which replaces the old (one size
// of each picture is kept). A kept file that cannot be read
// back (cut short, another format) is logged, decoded again and replaced. Without a folder
// (or one that cannot be written) pictures are still decoded at the size asked for, every time.
#pragma once

#include <string>

struct SDL_Surface;

namespace Platform {

class SdlImageCache {
public:
    explicit SdlImageCache(std::string folder = {}) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    void set_folder(std::string folder) { folder_ = std::move(folder); }

    struct Image {
        SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller; null on failure
        bool opaque = false;             // every pixel fully opaque
        bool fromCache = false;          // read from the folder, not decoded
    };
    // The picture in `file` at `width` × `height` pixels; null surface (logged) on failure.
    Image Load(const std::string& file, int width, int height);

private:
    struct Loaded {
        bool ok = false;
        bool opaque = false;
        bool fromCache = false;
    };
    // The picture written as ARGB8888 rows `pitch` bytes apart into `pixels`.
    Loaded LoadInto(const std::string& file, int width, int height, void* pixels, int pitch);

    std::string KeptPath(const std::string& file, const std::string& key) const;
    std::string folder_;
};

}  // namespace Platform
