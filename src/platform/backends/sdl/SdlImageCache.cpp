// SdlImageCache.cpp: streaming PNG rows through libpng (whole decoding through SDL_image for
// other pictures), scaling rows as they arrive, and the kept pixel files: "WWPX", a format
// number, width, height, an opaque flag and the key's length (six 32-bit words in the machine's
// order), the key, then width × height ARGB8888 pixels.
#include "platform/backends/sdl/SdlImageCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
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
constexpr long kOpaqueFlagOffset = 4 * sizeof(uint32_t);

uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A picture's rows, top to bottom, as R, G, B, A bytes.
class RowSource {
public:
    virtual ~RowSource() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // The next row into `rgba` (width × 4 bytes); false when it cannot be read (see error()).
    virtual bool Next(uint8_t* rgba) = 0;
    virtual std::string error() const = 0;

protected:
    int width_ = 0, height_ = 0;
};

// A PNG file read one row at a time, without ever holding the whole picture. Takes 8-bit RGB
// and RGBA files without interlacing or a transparent colour; Open says false for any other
// (or for a file that is no PNG), which SDL_image then decodes whole.
class PngRows final : public RowSource {
public:
    ~PngRows() override {
        if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
    }

    bool Open(const std::string& path) {
        file_.reset(std::fopen(path.c_str(), "rb"));
        if (!file_) return false;
        png_byte signature[8] = {};
        if (std::fread(signature, 1, sizeof signature, file_.get()) != sizeof signature ||
            png_sig_cmp(signature, 0, sizeof signature) != 0)
            return false;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &OnError, &OnWarning);
        if (!png_) return false;
        info_ = png_create_info_struct(png_);
        if (!info_) return false;
        return ReadHeader();
    }

    bool Next(uint8_t* rgba) override {
        // libpng reports errors by jumping back here; this frame holds nothing to unwind.
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_row(png_, rgba, nullptr);
        return true;
    }

    std::string error() const override { return error_; }

private:
    static void OnError(png_structp png, png_const_charp message) {
        auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
        std::snprintf(self->error_, sizeof self->error_, "%s", message ? message : "PNG error");
        std::longjmp(png_jmpbuf(png), 1);
    }
    // Warnings (an unknown chunk, a questionable colour profile) do not change the pixels.
    static void OnWarning(png_structp, png_const_charp) {}

    bool ReadHeader() {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_init_io(png_, file_.get());
        png_set_sig_bytes(png_, 8);
        png_read_info(png_, info_);
        png_uint_32 w = 0, h = 0;
        int depth = 0, colour = 0, interlace = 0;
        png_get_IHDR(png_, info_, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
        if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
            interlace != PNG_INTERLACE_NONE || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0 ||
            w == 0 || h == 0 || w > 65536 || h > 65536)
            return false;
        if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png_, info_);
        width_ = static_cast<int>(w);
        height_ = static_cast<int>(h);
        return true;
    }

    File file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    char error_[200] = "PNG error";
};

// A packed 24- or 32-bit pixel's channels.
struct Channels {
    const SDL_PixelFormat* f;
    int bytes;
    void At(const uint8_t* p, uint8_t out[4]) const {
        uint32_t v = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                     (bytes == 4 ? uint32_t(p[3]) << 24 : 0u);
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
            v = bytes == 4 ? SDL_Swap32(v) : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        out[0] = static_cast<uint8_t>((v & f->Rmask) >> f->Rshift);
        out[1] = static_cast<uint8_t>((v & f->Gmask) >> f->Gshift);
        out[2] = static_cast<uint8_t>((v & f->Bmask) >> f->Bshift);
        out[3] = f->Amask ? static_cast<uint8_t>((v & f->Amask) >> f->Ashift) : 255;
    }
};

// A picture SDL_image decoded whole, read from its decoded pixels of any packed 24- or 32-bit
// format (a full-size converted copy is made only of other formats).
class SurfaceRows final : public RowSource {
public:
    explicit SurfaceRows(SDL_Surface* decoded) : decoded_(decoded) {}
    ~SurfaceRows() override {
        if (packed_ && packed_ != decoded_) SDL_FreeSurface(packed_);
        SDL_FreeSurface(decoded_);
    }

    bool Open() {
        const int bytes = decoded_->format->BytesPerPixel;
        const bool direct =
            (bytes == 3 || bytes == 4) && !SDL_ISPIXELFORMAT_INDEXED(decoded_->format->format);
        packed_ =
            direct ? decoded_ : SDL_ConvertSurfaceFormat(decoded_, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!packed_) return false;
        width_ = packed_->w;
        height_ = packed_->h;
        return true;
    }

    bool Next(uint8_t* rgba) override {
        if (row_ >= height_) return false;
        const Channels ch{packed_->format, packed_->format->BytesPerPixel};
        const uint8_t* in = static_cast<const uint8_t*>(packed_->pixels) +
                            static_cast<size_t>(row_++) * packed_->pitch;
        for (int x = 0; x < width_; ++x, in += ch.bytes, rgba += 4) ch.At(in, rgba);
        return true;
    }

    std::string error() const override { return "the picture ends early"; }

private:
    SDL_Surface* decoded_;
    SDL_Surface* packed_ = nullptr;
    int row_ = 0;
};

uint32_t Pack(const uint8_t* rgba) {
    return (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) |
           rgba[2];
}

// The source at `width` × `height` as ARGB8888 rows into `emit`, filtered linearly (each target
// pixel centre samples the four source pixels around it). Source rows are read once each, in
// order, and only the two a target row samples are held.
template <class Emit>
bool Scale(RowSource& src, int width, int height, Emit&& emit) {
    const int sw = src.width(), sh = src.height();
    std::vector<uint8_t> rows[2] = {std::vector<uint8_t>(static_cast<size_t>(sw) * 4),
                                    std::vector<uint8_t>(static_cast<size_t>(sw) * 4)};
    std::vector<uint32_t> out(static_cast<size_t>(width));
    int read = 0;  // source rows read so far; row r is in rows[r & 1]
    auto readTo = [&](int sy) {
        for (; read <= sy; ++read)
            if (!src.Next(rows[read & 1].data())) return false;
        return true;
    };
    if (sw == width && sh == height) {  // at its own size: only the format changes
        for (int y = 0; y < height; ++y) {
            if (!readTo(y)) return false;
            const uint8_t* in = rows[y & 1].data();
            for (int x = 0; x < width; ++x) out[x] = Pack(in + x * 4);
            if (!emit(y, out.data())) return false;
        }
        return true;
    }
    // Where each target column samples, with its weight in 256ths.
    std::vector<int> x0s(static_cast<size_t>(width)), x1s(x0s.size()), wxs(x0s.size());
    const float fx = static_cast<float>(sw) / width, fy = static_cast<float>(sh) / height;
    for (int x = 0; x < width; ++x) {
        const float sx = std::clamp((x + 0.5f) * fx - 0.5f, 0.0f, static_cast<float>(sw - 1));
        x0s[x] = static_cast<int>(sx);
        x1s[x] = std::min(x0s[x] + 1, sw - 1);
        wxs[x] = static_cast<int>(std::lround((sx - static_cast<float>(x0s[x])) * 256));
    }
    for (int y = 0; y < height; ++y) {
        const float sy = std::clamp((y + 0.5f) * fy - 0.5f, 0.0f, static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
        const int wy = static_cast<int>(std::lround((sy - static_cast<float>(y0)) * 256));
        // Target rows sample rows that only move down, so the two wanted are the last read.
        if (!readTo(y1)) return false;
        const uint8_t* top = rows[y0 & 1].data();
        const uint8_t* bottom = rows[y1 & 1].data();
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
            out[x] = (v[3] << 24) | (v[0] << 16) | (v[1] << 8) | v[2];
        }
        if (!emit(y, out.data())) return false;
    }
    return true;
}

// Gathers scaled rows into strips for the sink and the kept file, noting whether every pixel is
// opaque.
class StripWriter {
public:
    StripWriter(int width, int height, const SdlImageCache::RowSink& sink, std::FILE* kept)
        : width_(width),
          height_(height),
          sink_(sink),
          kept_(kept),
          strip_(static_cast<size_t>(width) * SdlImageCache::kStripRows) {}

    bool Row(int y, const uint32_t* row) {
        std::memcpy(strip_.data() + static_cast<size_t>(rows_) * width_, row,
                    static_cast<size_t>(width_) * 4);
        for (int x = 0; x < width_ && opaque_; ++x)
            if ((row[x] >> 24) != 0xff) opaque_ = false;
        if (++rows_ == SdlImageCache::kStripRows || y == height_ - 1) return Flush(y + 1 - rows_);
        return true;
    }
    bool opaque() const { return opaque_; }
    bool keptWritten() const { return kept_ && keptOk_; }
    bool sinkFailed() const { return sinkFailed_; }

private:
    bool Flush(int firstRow) {
        const int n = rows_;
        rows_ = 0;
        if (kept_ && keptOk_)
            keptOk_ = std::fwrite(strip_.data(), 4, static_cast<size_t>(width_) * n, kept_) ==
                      static_cast<size_t>(width_) * n;
        sinkFailed_ = !sink_(firstRow, n, strip_.data(), width_ * 4);
        return !sinkFailed_;
    }

    int width_, height_;
    const SdlImageCache::RowSink& sink_;
    std::FILE* kept_;
    bool keptOk_ = true;
    std::vector<uint32_t> strip_;
    int rows_ = 0;
    bool opaque_ = true;
    bool sinkFailed_ = false;
};

enum class KeptRead { kMissing, kDone, kDamaged, kSinkFailed };

// Kept pixels of `key` from `kept`, strip by strip into `sink`.
KeptRead ReadKept(const std::string& kept, const std::string& key, int width, int height,
                  const SdlImageCache::RowSink& sink, bool& opaque) {
    File f{std::fopen(kept.c_str(), "rb")};
    if (!f) return KeptRead::kMissing;
    uint32_t head[6] = {};
    bool ok = std::fread(head, sizeof head, 1, f.get()) == 1 &&
              std::memcmp(&head[0], "WWPX", 4) == 0 && head[1] == kFormat &&
              head[2] == static_cast<uint32_t>(width) && head[3] == static_cast<uint32_t>(height) &&
              head[5] == key.size();
    if (ok) {
        std::string storedKey(key.size(), '\0');
        ok = std::fread(storedKey.data(), 1, key.size(), f.get()) == key.size() && storedKey == key;
    }
    std::vector<uint32_t> strip;
    if (ok) strip.resize(static_cast<size_t>(width) * SdlImageCache::kStripRows);
    for (int y = 0; y < height && ok; y += SdlImageCache::kStripRows) {
        const int n = std::min(SdlImageCache::kStripRows, height - y);
        const size_t count = static_cast<size_t>(width) * n;
        if (std::fread(strip.data(), 4, count, f.get()) != count) return KeptRead::kDamaged;
        if (!sink(y, n, strip.data(), width * 4)) return KeptRead::kSinkFailed;
    }
    if (!ok) return KeptRead::kDamaged;
    opaque = head[4] != 0;
    return KeptRead::kDone;
}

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
    const Loaded loaded =
        LoadRows(file, width, height, [s](int y, int rows, const void* pixels, int pitch) {
            for (int i = 0; i < rows; ++i)
                std::memcpy(
                    static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y + i) * s->pitch,
                    static_cast<const uint8_t*>(pixels) + static_cast<size_t>(i) * pitch,
                    static_cast<size_t>(s->w) * 4);
            return true;
        });
    if (!loaded.ok) {
        SDL_FreeSurface(s);
        return out;
    }
    out.surface = s;
    out.opaque = loaded.opaque;
    out.fromCache = loaded.fromCache;
    return out;
}

SdlImageCache::Loaded SdlImageCache::LoadRows(const std::string& file, int width, int height,
                                              const RowSink& sink) {
    Loaded out;
    if (width <= 0 || height <= 0 || !sink) return out;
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
        switch (ReadKept(kept, key, width, height, sink, out.opaque)) {
            case KeptRead::kDone:
                out.ok = true;
                out.fromCache = true;
                return out;
            case KeptRead::kSinkFailed:
                return out;
            case KeptRead::kDamaged:
                // Same name, other picture (a hash collision) or a damaged file: decoded anew.
                Debug::LogWarning("Kept picture " + kept + " of " + file +
                                  " cannot be used; decoding the picture again.");
                break;
            case KeptRead::kMissing:
                break;
        }
    }

    std::unique_ptr<RowSource> source;
    if (auto png = std::make_unique<PngRows>(); png->Open(file)) {
        source = std::move(png);
    } else {
        SDL_Surface* decoded = IMG_Load(file.c_str());
        if (!decoded) {
            Debug::LogError("Image " + file + " cannot be decoded: " + IMG_GetError());
            return out;
        }
        auto whole = std::make_unique<SurfaceRows>(decoded);
        if (!whole->Open()) {
            Debug::LogError("Image " + file + " cannot be scaled: " + SDL_GetError());
            return out;
        }
        source = std::move(whole);
    }

    // The scaled rows go to the kept file as they come, under another name renamed at the end,
    // so a reader never sees half a file.
    File keptFile;
    const std::string partial = kept.empty() ? std::string() : kept + ".partial";
    if (!kept.empty()) {
        std::filesystem::create_directories(folder_, ec);
        keptFile.reset(std::fopen(partial.c_str(), "wb"));
        if (keptFile) {
            uint32_t head[6] = {0,
                                kFormat,
                                static_cast<uint32_t>(width),
                                static_cast<uint32_t>(height),
                                0u,  // opaque flag, written once every pixel is known
                                static_cast<uint32_t>(key.size())};
            std::memcpy(&head[0], "WWPX", 4);
            if (std::fwrite(head, sizeof head, 1, keptFile.get()) != 1 ||
                std::fwrite(key.data(), 1, key.size(), keptFile.get()) != key.size())
                keptFile.reset();
        }
    }
    StripWriter strips(width, height, sink, keptFile.get());
    const bool scaled = Scale(*source, width, height,
                              [&](int y, const uint32_t* row) { return strips.Row(y, row); });
    // A sink that refuses its rows says why itself.
    const std::string error = scaled || strips.sinkFailed() ? std::string() : source->error();
    source.reset();
    if (!scaled) {
        keptFile.reset();
        if (!partial.empty()) std::filesystem::remove(partial, ec);
        if (!error.empty()) Debug::LogError("Image " + file + " cannot be decoded: " + error);
        return out;
    }
    out.ok = true;
    out.opaque = strips.opaque();

    if (!kept.empty()) {
        bool ok = strips.keptWritten();
        if (ok && out.opaque) {
            const uint32_t flag = 1;
            ok = std::fseek(keptFile.get(), kOpaqueFlagOffset, SEEK_SET) == 0 &&
                 std::fwrite(&flag, sizeof flag, 1, keptFile.get()) == 1;
        }
        if (keptFile) ok = std::fclose(keptFile.release()) == 0 && ok;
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
