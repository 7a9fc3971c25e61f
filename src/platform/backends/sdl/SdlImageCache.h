// SdlImageCache.h: pictures from files decoded at the size they are shown, once: the first time
// a picture is wanted at a size, it is decoded, scaled down with linear filtering and kept in
// the cache folder as raw pixels; later starts read those pixels back instead of decoding the
// full-size file again (a full-screen background is most of a start's decoding).
//
// The picture is handed over in strips of rows, top to bottom, so neither the full-size picture
// nor a second copy of the shown one is ever held: a plain 8-bit RGB or RGBA PNG (what the game
// ships) is read row by row and scaled while it is read, and the renderer uploads each strip to
// its texture as it comes. Other pictures are decoded whole by SDL_image first, then scaled the
// same way.
//
// A kept picture belongs to its file's path, length and modification time and to the size
// asked for; a changed file or another size makes a new one, which replaces the old (one size
// of each picture is kept). A kept file that cannot be read
// back (cut short, another format) is logged, decoded again and replaced. Without a folder
// (or one that cannot be written) pictures are still decoded at the size asked for, every time.
#pragma once

#include <functional>
#include <string>

struct SDL_Surface;

namespace Platform {

class SdlImageCache {
public:
    // Rows handed over at a time: the only pixels held besides the caller's.
    static constexpr int kStripRows = 32;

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

    // Receives `rows` ARGB8888 rows of the picture from row `y` on, `pitch` bytes apart; false
    // stops the load, which then fails. Strips come top to bottom; after a kept file turns out
    // damaged part way, the decoded picture comes again from the top.
    using RowSink = std::function<bool(int y, int rows, const void* pixels, int pitch)>;
    struct Loaded {
        bool ok = false;
        bool opaque = false;
        bool fromCache = false;
    };
    // The picture in `file` at `width` × `height` pixels, strip by strip into `sink`; not ok
    // (logged) on failure.
    Loaded LoadRows(const std::string& file, int width, int height, const RowSink& sink);

private:
    std::string KeptPath(const std::string& file, const std::string& key) const;
    std::string folder_;
};

}  // namespace Platform
