// SdlBackend.h: the SDL2 backend: a phone-shaped window (or an offscreen software surface),
// real frame timing, window and input events, the draw list rasterised, screenshots, sound.
//
// The game's screen is the window's whole drawable area, whatever its shape (the interface
// adapts to it). With `letterbox` set the picture keeps the reference aspect (1080 × 1920 by
// default) instead: the game sees the largest such rectangle that fits, and the rest of the
// window is black bars. Offscreen mode draws the same picture, through SDL's software renderer,
// into a surface of the window's size; it needs no video driver. Resize changes the size while
// running: the window's (its resize event follows), or the offscreen surface's.
//
// This header includes no SDL header, so the program's composition code can create the backend
// without seeing SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Platform {

class SdlAudioDevice;
class SdlFonts;
class SdlRenderer;

struct SdlOptions {
    bool offscreen = false;
    int width = 540;  // window size in window units (offscreen: surface pixels)
    int height = 960;
    std::string title = "Wordwheel";
    Vector2 referenceResolution{1080, 1920};  // the aspect a letterboxed picture keeps
    bool letterbox = false;                   // keep that aspect with black bars
    // Seconds per frame for a fixed clock (deterministic offscreen runs and tests); 0 takes the
    // frame time from the performance counter.
    double fixedFrameStep = 0;
    bool vsync = true;
    bool audio = true;
    // Font files; empty picks DejaVu Sans and DejaVu Sans Bold from the system font folder.
    std::string fontPath;
    std::string boldFontPath;
    // Where pictures decoded at their shown size are kept between runs (SdlImageCache); empty
    // keeps none and decodes them at every start.
    std::string imageCacheFolder;
};

// A copy of the output: rows top to bottom, three bytes (red, green, blue) per pixel.
struct SdlPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // The pixel at (x, y) from the top-left as 0xRRGGBB; 0 outside the picture.
    uint32_t At(int x, int y) const;
};

// Where the game's picture sits in the output, in output pixels.
struct SdlViewport {
    int x = 0, y = 0, width = 0, height = 0;
};

class SdlBackend : public Backend {
public:
    // Null (with the reason logged) when SDL cannot give a window, a renderer or the fonts.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options);
    ~SdlBackend() override;

    const char* Name() const override { return "sdl"; }
    double FrameDeltaSeconds() override;
    double RealtimeSeconds() override;
    void PollEvents() override;
    void Present() override;

    const SdlOptions& options() const { return options_; }
    bool offscreen() const { return options_.offscreen; }
    // The output's size in pixels (the drawable area of the window, or the offscreen surface).
    Vector2 outputSize() const;
    SdlViewport viewport() const { return viewport_; }
    // Screen pixels per reference unit, the reference fitted whole into the picture.
    float referenceScale() const;
    bool hasAudio() const;
    bool minimised() const { return minimised_; }

    // Saves the next presented frame as a PNG of the whole output (bars included), exactly as
    // the window shows it. The file is written during Present (a failure is logged), and then
    // `written` (when set) is told whether it was.
    void RequestScreenshot(std::string path, std::function<void(bool written)> written = {});
    // Saves the last presented frame now (offscreen mode only: a window's buffer is gone after
    // it is shown). False (logged) on failure.
    bool SaveScreenshotNow(const std::string& path);
    // Copies the last presented frame (offscreen mode only, as above). False (logged) on failure.
    bool CaptureOutput(SdlPicture& out);

    // Gives the window (window units) or the offscreen surface (pixels) a new size; the game
    // sees it at the next PollEvents. False (logged) when the new surface cannot be made, and
    // the old size stays.
    bool Resize(int width, int height);

    // For tests: delivers an SDL event as if it came from the queue.
    void HandleEvent(const SDL_Event& event);

    SdlFonts& fonts() { return *fonts_; }
    SdlRenderer& renderer() { return *renderer_; }

private:
    explicit SdlBackend(const SdlOptions& options);
    bool Init();
    bool CreateOffscreenRenderer(int width, int height);
    void UpdateViewport();
    Vector2 WindowToScreen(float wx, float wy) const;  // window units → game screen pixels
    int TouchSlot(int64_t fingerId, bool allocate);    // SDL finger → pointer id 0, 1, ...
    bool WritePng(const std::string& path);
    bool ReadOutput(SdlPicture& out);

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<class SdlHaptic> haptic_;
    uint32_t initFlags_ = 0;

    uint64_t counterStart_ = 0;
    uint64_t counterLast_ = 0;
    double frequency_ = 1;
    double fixedRealtime_ = 0;

    SdlViewport viewport_;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool minimised_ = false;
    bool focused_ = true;
    bool screenDirty_ = true;        // the game has not been told the current screen size
    Engine* installedIn_ = nullptr;  // the engine whose interface layer uses our fonts
    static constexpr int64_t kNoFinger = -1;
    std::vector<int64_t> fingers_;  // SDL finger id per pointer id; kNoFinger when free
    struct ScreenshotRequest {
        std::string path;
        std::function<void(bool written)> written;
    };
    std::vector<ScreenshotRequest> screenshotRequests_;
};

}  // namespace Platform
