// SdlFonts.cpp: font faces, linear metrics, glyph rasterising and the atlas pages.
#include "platform/backends/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Text is measured and drawn from two separate sets of font faces. Open loads an unhinted face per
// weight and reduces its metrics to size 1, which Advance and Metrics then multiply by the wanted
// size. Glyph works apart from that: it rounds the pixel size, looks in the cache, and on a miss
// rasterises with a hinted face, finds room through Place and uploads the picture to an atlas
// page. Open has to succeed and SetRenderer has to supply a renderer before Glyph returns
// anything. Once the pages reach their byte limit, new glyphs fail until BeginFrame empties the
// cache.
constexpr int kMeasureSize = 256;  // metrics precision: 1/256 em
constexpr int kPadding = 1;        // empty pixels between pictures so linear filtering never bleeds
constexpr int kMaxPixelSize = 480;

// Packs the three values into separate bits: bold in bit 0, the size from bit 1, the code point
// from bit 20. The size must stay below 2^19 to keep out of the code point's bits, and the 480 cap
// ensures that. For example 'A' (65) at 48 bold gives 65 × 1048576 + 96 + 1 = 68157537.
uint64_t GlyphKey(char32_t cp, int size, bool bold) {
    return (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(size) << 1) | (bold ? 1 : 0);
}

// Ignores the font name it is given, so every name measures alike. It keeps only a reference, so
// it sees whatever the fonts hold at the time of the call.
class SdlTextMeasurer final : public ITextMeasurer {
public:
    explicit SdlTextMeasurer(SdlFonts& fonts) : fonts_(fonts) {}
    float Advance(const std::string&, int fontSize, bool bold, char32_t codePoint) override {
        return fonts_.Advance(fontSize, bold, codePoint);
    }
    FontMetrics Metrics(const std::string&, int fontSize, bool bold) override {
        return fonts_.Metrics(fontSize, bold);
    }

private:
    SdlFonts& fonts_;
};

}  // namespace

const char* SdlFonts::DefaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
const char* SdlFonts::DefaultBoldFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

SdlFonts::SdlFonts() = default;

SdlFonts::~SdlFonts() {
    // Textures go first, while the renderer that made them must still exist, because SDL frees a
    // renderer's textures along with it. Faces must likewise be closed before TTF_Quit shuts the
    // library down.
    ClearCache();
    for (TTF_Font*& f : faces_)
        if (f) TTF_CloseFont(f);
    for (TTF_Font*& f : measure_)
        if (f) TTF_CloseFont(f);
    if (ttfInit_) TTF_Quit();
}

bool SdlFonts::Open(const std::string& regularPath, const std::string& boldPath) {
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Fonts: SDL_ttf does not start: ") + TTF_GetError());
            return false;
        }
        ttfInit_ = true;
    }
    // The resolved paths are kept because RenderFace opens its own copies later, on first use.
    paths_[0] = regularPath.empty() ? DefaultFontPath() : regularPath;
    paths_[1] = boldPath.empty() ? DefaultBoldFontPath() : boldPath;
    for (int b = 0; b < 2; ++b) {
        TTF_Font* f = TTF_OpenFont(paths_[b].c_str(), kMeasureSize);
        if (!f) {
            Debug::LogError("Fonts: cannot open " + paths_[b] + ": " + TTF_GetError() +
                            " (Debian package fonts-dejavu-core)");
            return false;
        }
        // Unhinted outlines scale linearly, which is what layout at every size needs.
        TTF_SetFontHinting(f, TTF_HINTING_NONE);
        measure_[b] = f;
        const float em = static_cast<float>(kMeasureSize);
        perEm_[b].ascent = static_cast<float>(TTF_FontAscent(f)) / em;
        // SDL_ttf reports descent as a negative number, and the sign is flipped so that ascent +
        // descent is the cell height. A reported -64 at 256 px becomes 0.25 em, which is 10 units
        // at font size 40.
        perEm_[b].descent = static_cast<float>(-TTF_FontDescent(f)) / em;
        perEm_[b].lineHeight = static_cast<float>(TTF_FontLineSkip(f)) / em;
    }
    return true;
}

// --- Metrics ---

float SdlFonts::AdvancePerEm(bool bold, char32_t cp) {
    Advances& a = advances_[bold ? 1 : 0];
    TTF_Font* f = measure_[bold ? 1 : 0];
    if (!f) return 0;
    auto measure = [f](char32_t c) {
        int minx, maxx, miny, maxy, advance = 0;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) !=
            0)
            return 0.0f;
        return static_cast<float>(advance) / kMeasureSize;
    };
    // ASCII is measured in one go on first use and then read from an array, sparing the hash
    // lookup for common text. Codes below 32 get width 0, so a newline or tab adds nothing to a
    // line.
    if (cp < 128) {
        if (!a.asciiDone) {
            for (char32_t c = 0; c < 128; ++c) a.ascii[c] = c < 32 ? 0.0f : measure(c);
            a.asciiDone = true;
        }
        return a.ascii[cp];
    }
    auto it = a.map.find(cp);
    if (it != a.map.end()) return it->second;
    float v = measure(cp);
    // A code point that cannot be measured is stored as 0 too, so it is not tried again.
    a.map.emplace(cp, v);
    return v;
}

float SdlFonts::Advance(int fontSize, bool bold, char32_t codePoint) {
    return AdvancePerEm(bold, codePoint) * static_cast<float>(fontSize);
}

FontMetrics SdlFonts::Metrics(int fontSize, bool bold) {
    const FontMetrics& m = perEm_[bold ? 1 : 0];
    const float s = static_cast<float>(fontSize);
    return {m.ascent * s, m.descent * s, m.lineHeight * s};
}

std::unique_ptr<ITextMeasurer> SdlFonts::MakeMeasurer() {
    return std::make_unique<SdlTextMeasurer>(*this);
}

// --- Pictures ---

int SdlFonts::SizeStep(int pixelSize) {
    if (pixelSize <= 1) return 1;
    if (pixelSize <= 64) return pixelSize;
    // Capping before taking the logarithm bounds the step count, and the cap is applied again
    // afterwards because rounding can overshoot. A request of 100 is 7.7 steps above 64, rounds to
    // 8 and gives 102; a request of 480 rounds to step 35, which would be 483, and comes back as
    // 480.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    // Steps of 1/12 octave (6%) from 64 px up, rounded to whole pixels.
    double steps = std::round(std::log2(pixelSize / 64.0) * 12.0);
    return std::min(kMaxPixelSize, static_cast<int>(std::lround(64.0 * std::exp2(steps / 12.0))));
}

void SdlFonts::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    // Runs before the pointer is replaced, since the cached pages belong to the old renderer,
    // which therefore must still be alive here.
    ClearCache();
    renderer_ = renderer;
}

void SdlFonts::BeginFrame() {
    if (!full_) return;
    full_ = false;
    ClearCache();
}

void SdlFonts::ClearCache() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    pages_.clear();
    pageBytes_ = 0;
    glyphs_.clear();
    // Tells holders of copied page pointers that those textures are gone. Pointers returned by
    // Glyph die here as well.
    ++generation_;
    // With no current shelf page, the next Place is forced to make a fresh one.
    shelfPage_ = nullptr;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

TTF_Font* SdlFonts::RenderFace(int size, bool bold) {
    const int b = bold ? 1 : 0;
    if (!faces_[b]) {
        TTF_Font* f = TTF_OpenFont(paths_[b].c_str(), size);
        if (!f) {
            Debug::LogError("Fonts: cannot open " + paths_[b] + " at " + std::to_string(size) +
                            " px: " + TTF_GetError());
            return nullptr;
        }
        // Light hinting snaps only vertically: crisp baselines without distorting the shapes.
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        faces_[b] = f;
        faceSizes_[b] = size;
    }
    // One face serves all sizes of a weight, so it is resized only when the wanted size differs
    // from the last one set. Zero works as "unknown" because SizeStep never returns less than 1.
    if (faceSizes_[b] != size) {
        if (TTF_SetFontSize(faces_[b], size) != 0) {
            Debug::LogError("Fonts: cannot size " + paths_[b] + " to " + std::to_string(size) +
                            " px: " + TTF_GetError());
            faceSizes_[b] = 0;  // unknown now: set again next time
            return nullptr;
        }
        faceSizes_[b] = size;
    }
    return faces_[b];
}

SDL_Texture* SdlFonts::NewPage(int size) {
    const size_t bytes = static_cast<size_t>(size) * size * 4;
    // A 512 page takes 1 MB, so exactly 32 of them fit. An oversized page of 1024 counts as 4 MB.
    if (pageBytes_ + bytes > kMaxPageBytes) {
        // Full: start over at the next frame rather than grow without bound; pages in use by
        // this frame's vertices must live until it is drawn.
        full_ = true;
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) {
        Debug::LogError(std::string("Fonts: cannot make a glyph page: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Static textures start undefined; clear so padding reads as transparent. In strips:
    // a page-sized buffer of zeros would double the page's memory while it is made.
    constexpr int kStrip = 64;
    // For a 512 page this is a 128 kB buffer uploaded eight times.
    std::vector<uint32_t> zeros(static_cast<size_t>(size) * kStrip, 0);
    for (int y = 0; y < size; y += kStrip) {
        const SDL_Rect strip{0, y, size, std::min(kStrip, size - y)};
        SDL_UpdateTexture(t, &strip, zeros.data(), size * 4);
    }
    pages_.push_back(t);
    pageBytes_ += bytes;
    return t;
}

bool SdlFonts::Place(int width, int height, int& outX, int& outY, SDL_Texture*& outPage,
                     int& outSize) {
    // A picture 600 wide needs 601 with padding, so its page is 1024. The shelf state is left
    // alone, and small glyphs go on filling the current page afterwards.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        // A glyph larger than a page (a huge title) gets a page of its own, a power of two in
        // size like the others.
        int size = kPageSize;
        while (size < width + kPadding || size < height + kPadding) size *= 2;
        SDL_Texture* own = NewPage(size);
        if (!own) return false;
        outX = outY = kPadding;
        outPage = own;
        outSize = size;
        return true;
    }
    // Pictures are packed left to right in rows, and a new row starts below the tallest picture of
    // the last one. Two 20 × 30 glyphs on an empty page land at (1, 1) and (22, 1), and the next
    // row begins at y = 31.
    if (shelfPage_ && shelfX_ + width + kPadding > kPageSize) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Space left at the bottom of the old page is not returned to, but the page stays alive for
    // the glyphs already on it.
    if (!shelfPage_ || shelfY_ + height + kPadding > kPageSize) {
        SDL_Texture* page = NewPage(kPageSize);
        if (!page) return false;
        shelfPage_ = page;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    outX = shelfX_ + kPadding;
    outY = shelfY_ + kPadding;
    outPage = shelfPage_;
    outSize = kPageSize;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const SdlGlyph* SdlFonts::Glyph(int pixelSize, bool bold, char32_t codePoint) {
    if (!renderer_ || !isOpen()) return nullptr;
    const int size = SizeStep(pixelSize);
    const uint64_t key = GlyphKey(codePoint, size, bold);
    auto it = glyphs_.find(key);
    // Handing out an address inside the map is sound because unordered_map does not move its
    // elements when it grows; only erasing them ends the pointer's life.
    if (it != glyphs_.end()) return &it->second;

    TTF_Font* face = RenderFace(size, bold);
    if (!face) return nullptr;
    SdlGlyph g;
    const FontMetrics m = Metrics(size, bold);
    // The cell comes from the linear metrics at the stepped size, not from the hinted face, so it
    // keeps the proportions that layout used.
    g.cellWidth = Advance(size, bold, codePoint);
    g.cellHeight = m.ascent + m.descent;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    bool hasMetrics = TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), &minx, &maxx, &miny,
                                         &maxy, &advance) == 0;
    SDL_Surface* rendered = nullptr;
    // A glyph with an empty box, such as a space, skips rasterising and is cached with a null page
    // and just its cell.
    if (hasMetrics && maxx > minx && maxy > miny)
        rendered = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codePoint),
                                             SDL_Color{255, 255, 255, 255});
    if (rendered) {
        // SDL_ttf puts the pen origin at -minx when the glyph reaches left of it, and the
        // baseline at the face's ascent below the top (lower when the glyph rises above it).
        const int ascent = TTF_FontAscent(face);
        // With minx = -3 the pen origin lies 3 pixels into the picture. With a face ascent of 45
        // and maxy of 48, the baseline is at 45 + 3 = 48.
        const float originX = static_cast<float>(std::max(0, -minx));
        const float baseline = static_cast<float>(ascent + std::max(0, maxy - ascent));
        // SDL_UpdateTexture copies raw pixels without converting them, so the surface must already
        // have the page's format.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb) {
            int x = 0, y = 0, pageSize = 0;
            SDL_Texture* page = nullptr;
            // Nothing is cached on this path, so the same glyph is tried again at the next
            // request, after BeginFrame has had the chance to free the pages.
            if (!Place(argb->w, argb->h, x, y, page, pageSize)) {
                SDL_FreeSurface(argb);
                return nullptr;
            }
            {
                SDL_Rect dst{x, y, argb->w, argb->h};
                SDL_UpdateTexture(page, &dst, argb->pixels, argb->pitch);
                g.page = page;
                g.pageSize = pageSize;
                g.x = x;
                g.y = y;
                g.width = argb->w;
                g.height = argb->h;
                g.cellLeft = originX;
                g.cellTop = baseline - m.ascent;
            }
            SDL_FreeSurface(argb);
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace Platform
