// SdlFonts.h: TrueType fonts through SDL_ttf: the text measurer that feeds the interface
// layer's layout, and the glyph cache that turns code points into pictures on atlas textures.
//
// Layout units are canvas units. Metrics come from one unhinted copy of each face opened at a
// large size and scaled linearly, so the same text measures the same at every window size;
// only the glyph pictures depend on the screen. Pictures are rasterised at the on-screen pixel
// size, exactly up to 64 px and in steps 6% apart above, so a big text that grows in an
// animation reuses a handful of sizes instead of rasterising every one. The atlas grows a page
// at a time, in pages of 512 × 512 (a screen's text fits in one or two, a megabyte each); a
// glyph too large for one gets a page of its own. The atlas is bounded: when its pages hold
// 32 MB the cache starts over.
//
// One family serves every font name (DejaVu Sans, and DejaVu Sans Bold for bold), which covers
// Latin, Greek and Cyrillic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextMeasurer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Platform {

// Where a glyph's picture lies on an atlas page, and where its cell sits in that picture.
struct SdlGlyph {
    SDL_Texture* page = nullptr;              // null for a glyph with no picture (a space)
    int pageSize = 0;                         // the page's side, pixels (pages are square)
    int x = 0, y = 0, width = 0, height = 0;  // picture on the page, pixels, y down
    // The glyph's cell (advance × (ascent + descent)) in picture pixels, y down: the cell spans
    // x from cellLeft to cellLeft + cellWidth, y from cellTop to cellTop + cellHeight.
    float cellLeft = 0, cellTop = 0, cellWidth = 0, cellHeight = 0;
};

class SdlFonts {
public:
    static constexpr int kPageSize = 512;  // atlas pages are square, this many pixels a side
    static constexpr size_t kMaxPageBytes = size_t{32} << 20;  // all pages together
    static const char* DefaultFontPath();
    static const char* DefaultBoldFontPath();

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Opens the faces (empty paths pick the defaults). False, with the reason logged, when a
    // face cannot be opened.
    bool Open(const std::string& regularPath, const std::string& boldPath);
    bool isOpen() const { return measure_[0] != nullptr; }

    // --- Metrics, canvas units at `fontSize` ---
    float Advance(int fontSize, bool bold, char32_t codePoint);
    FontMetrics Metrics(int fontSize, bool bold);

    // --- Pictures ---
    // Glyph textures belong to this renderer; call before the first Glyph and whenever the
    // renderer changes (the cache is dropped).
    void SetRenderer(SDL_Renderer* renderer);
    // Counts the times every page was dropped (a full atlas starts again): copies made of
    // glyph pages are stale once it changes.
    int generation() const { return generation_; }
    // Starts over with empty pages when the last frame filled them all.
    void BeginFrame();
    // The picture of `codePoint` at about `pixelSize` pixels; null when it cannot be made
    // (or the pages are full until the next BeginFrame). Valid until BeginFrame or ClearCache.
    const SdlGlyph* Glyph(int pixelSize, bool bold, char32_t codePoint);
    // The rasterised size used for a requested pixel size.
    static int SizeStep(int pixelSize);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    size_t pageBytes() const { return pageBytes_; }
    size_t cachedGlyphCount() const { return glyphs_.size(); }
    void ClearCache();

    // A measurer for UIRenderer that reads these fonts; the fonts must outlive it.
    std::unique_ptr<ITextMeasurer> MakeMeasurer();

private:
    struct Advances {
        std::unordered_map<char32_t, float> map;  // per em (at size 1)
        float ascii[128] = {};
        bool asciiDone = false;
    };
    TTF_Font* RenderFace(int size, bool bold);
    bool Place(int width, int height, int& outX, int& outY, SDL_Texture*& outPage, int& outSize);
    SDL_Texture* NewPage(int size);
    float AdvancePerEm(bool bold, char32_t codePoint);

    std::string paths_[2];
    TTF_Font* measure_[2] = {nullptr, nullptr};  // unhinted, at kMeasureSize
    FontMetrics perEm_[2];                       // metrics at size 1
    Advances advances_[2];
    // One hinted face per weight, set to the size of the glyph being drawn: a face opened per
    // size would hold its own copy of the font's tables (over 100 kB each).
    TTF_Font* faces_[2] = {nullptr, nullptr};
    int faceSizes_[2] = {0, 0};
    bool ttfInit_ = false;

    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> pages_;
    size_t pageBytes_ = 0;
    int generation_ = 0;
    bool full_ = false;
    SDL_Texture* shelfPage_ = nullptr;               // the page glyphs are packed on now
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // packing position on it
    std::unordered_map<uint64_t, SdlGlyph> glyphs_;  // key: code point, size, bold
};

}  // namespace Platform
