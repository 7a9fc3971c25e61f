// SdlBackend.cpp: window or offscreen surface, timing, SDL events → engine and input, and
// presenting the interface's draw list.
//
// Index: --- Creation --- / --- Timing --- / --- Events --- / --- Output ---
#include "platform/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlAudioDevice.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlHaptic.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PreferredLocales.h"
#include "platform/services/Screen.h"
#include "platform/services/ScreenSaver.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {

// --- Creation ---

namespace {

// The system's preferred locales as "language-COUNTRY" names, most preferred first.
std::vector<std::string> SystemPreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The list ends with an entry whose language is null. The country may be null too: "en" with
    // "US" gives "en-US", while a language alone stays as it is.
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "-" + l->country
                                 : std::string(l->language));
    SDL_free(locales);
    return out;
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {}

// On failure the half-built backend is destroyed here, so the destructor has to cope with whatever
// point Init reached. Callers get either a fully started backend or null.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Init()) return nullptr;
    return backend;
}

// The order matters: hints first, then SDL itself, then the window or surface with its renderer,
// then what is built on that renderer. Each failure returns at once and leaves the cleanup to the
// destructor.
bool SdlBackend::Init() {
    options_.width = std::max(1, options_.width);
    options_.height = std::max(1, options_.height);
    // The back key arrives as a key press instead of closing the app behind the game's back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touches already arrive as touches; mouse events made from them are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A click that focuses the window is a click in the game too, as a tap would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    // Offscreen rendering needs no video driver at all: a software renderer on a surface.
    initFlags_ = SDL_INIT_EVENTS | SDL_INIT_TIMER | (options_.offscreen ? 0u : SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(initFlags_) != 0) {
        Debug::LogError(std::string("SDL does not start: ") + SDL_GetError());
        // Nothing was started, so the destructor must not quit these subsystems.
        initFlags_ = 0;
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // This source and the switch below are held outside this object and call SDL, so the
    // destructor removes both before it shuts SDL down.
    PreferredLocales::SetSource(&SystemPreferredLocales);
    // The game's keep-awake choice drives the desktop's screen saver.
    ScreenSaver::SetSwitch([](bool allowed) {
        if (allowed)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    });

    // From here on window_ tells the two modes apart: it stays null offscreen, where surface_
    // holds the picture instead.
    if (options_.offscreen) {
        if (!CreateOffscreenRenderer(options_.width, options_.height)) return false;
    } else {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Debug::LogError(std::string("Window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 90, 160);
        uint32_t flags = SDL_RENDERER_ACCELERATED;
        if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        Debug::LogError(std::string("Renderer: ") + SDL_GetError());
        return false;
    }

    // The fonts are made first because SdlRenderer is given a reference to them; the destructor
    // releases the two in the opposite order.
    fonts_ = std::make_unique<SdlFonts>();
    if (!fonts_->Open(options_.fontPath, options_.boldFontPath)) return false;
    fonts_->SetRenderer(sdlRenderer_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *fonts_);
    renderer_->set_imageCacheFolder(options_.imageCacheFolder);
    if (options_.audio) audio_ = std::make_unique<SdlAudioDevice>();
    // Offscreen runs are for scripts: no motor to drive.
    if (!options_.offscreen) haptic_ = std::make_unique<SdlHaptic>();

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    Debug::Log(std::string("SDL backend: ") + (options_.offscreen ? "offscreen " : "window ") +
               std::to_string(options_.width) + "x" + std::to_string(options_.height) +
               ", renderer " + (info.name ? info.name : "?"));

    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    // Both clocks start near the end of Init, so the time spent creating the window and fonts is
    // not in the first frame's delta.
    counterStart_ = counterLast_ = SDL_GetPerformanceCounter();
    UpdateViewport();
    return true;
}

// Sets surface_ and sdlRenderer_ only when both exist, so a failure leaves the members as they
// were. The renderer draws into the surface without owning it, which is why the renderer is
// destroyed first and the surface freed after it.
bool SdlBackend::CreateOffscreenRenderer(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogError(std::string("Offscreen surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Debug::LogError(std::string("Renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    surface_ = surface;
    sdlRenderer_ = renderer;
    return true;
}

// Returns true when the output has the asked size or, for a window, when the request was passed
// on. False means that the new surface or renderer could not be made and the old pair is back in
// use.
bool SdlBackend::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        UpdateViewport();  // the resize event may come later, or not at all on some drivers
        return true;
    }
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // A software renderer draws into one surface for its life: a new size takes a new surface
    // and renderer, and everything made on the old one (textures, glyph pages) goes with it.
    SDL_Surface* oldSurface = surface_;
    SDL_Renderer* oldRenderer = sdlRenderer_;
    const Color clear = renderer_ ? renderer_->clearColor() : Color::black();
    // The drawing objects let go of the old SDL renderer before it can be destroyed. SDL frees a
    // renderer's textures with it, so handles kept past that point would dangle.
    renderer_.reset();
    fonts_->SetRenderer(nullptr);
    if (!CreateOffscreenRenderer(width, height)) {
        surface_ = oldSurface;
        sdlRenderer_ = oldRenderer;
    } else {
        SDL_DestroyRenderer(oldRenderer);
        SDL_FreeSurface(oldSurface);
        options_.width = width;
        options_.height = height;
    }
    // Runs on both paths: after a failure the fonts and a new SdlRenderer are attached to the old
    // SDL renderer again, so drawing continues at the old size.
    fonts_->SetRenderer(sdlRenderer_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *fonts_);
    renderer_->set_imageCacheFolder(options_.imageCacheFolder);
    renderer_->set_clearColor(clear);
    UpdateViewport();
    // The new renderer was created while the old one still existed, so the pointers differ exactly
    // when the change succeeded.
    return sdlRenderer_ != oldRenderer;
}

// Takes things down in reverse order of dependence: the users of the SDL renderer, the renderer,
// then the window or surface it draws to, and SDL last. The null checks also cover a backend whose
// Init stopped halfway.
SdlBackend::~SdlBackend() {
    haptic_.reset();
    PreferredLocales::SetSource(nullptr);
    ScreenSaver::ClearSwitch();
    audio_.reset();
    renderer_.reset();
    fonts_.reset();  // glyph pages before the renderer that owns them
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (initFlags_) SDL_QuitSubSystem(initFlags_);
}

bool SdlBackend::hasAudio() const {
    return audio_ && audio_->isOpen();
}

// --- Timing ---

double SdlBackend::FrameDeltaSeconds() {
    // With a fixed step the clock advances by this call alone, so a run gives the same times
    // however fast the machine is. At a step of 0.02, fifty calls make one second.
    if (options_.fixedFrameStep > 0) {
        fixedRealtime_ += options_.fixedFrameStep;
        return options_.fixedFrameStep;
    }
    // Each call consumes the time since the last one, so a second call in the same frame would
    // take part of the next delta away. At 10,000,000 ticks a second, 200,000 ticks give 0.02 s.
    uint64_t now = SDL_GetPerformanceCounter();
    double delta = static_cast<double>(now - counterLast_) / frequency_;
    counterLast_ = now;
    return delta;
}

double SdlBackend::RealtimeSeconds() {
    if (options_.fixedFrameStep > 0) return fixedRealtime_;
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / frequency_;
}

// --- Events ---

Vector2 SdlBackend::outputSize() const {
    return {static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
}

float SdlBackend::referenceScale() const {
    // The reference fits the picture whole: a taller or wider picture has room to spare.
    const Vector2 ref = options_.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0) return 1.0f;
    // The smaller ratio wins. For a reference of 1080x1920 and a picture of 540x1200 the ratios
    // are 0.5 and 0.625, so the scale is 0.5 and the spare room is vertical.
    return std::min(static_cast<float>(viewport_.width) / ref.x,
                    static_cast<float>(viewport_.height) / ref.y);
}

// Works out the part of the output that the picture covers and sets screenDirty_ only if that
// rectangle changed. The engine is not told here: PollEvents does it, so repeated resize events
// cost one update.
void SdlBackend::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    outputWidth_ = w;
    outputHeight_ = h;
    const Vector2 ref = options_.referenceResolution;
    const double aspect = ref.y > 0 ? static_cast<double>(ref.x) / ref.y : 9.0 / 16.0;
    SdlViewport v;
    if (!options_.letterbox) {
        v.width = std::max(1, w);
        v.height = std::max(1, h);
    } else if (h > 0 && static_cast<double>(w) / h > aspect) {
        // The output is wider than the picture's shape: full height, bars left and right. For
        // 1920x1080 and a 9:16 picture the width is 607.5, rounded to 608, and x becomes 656.
        v.height = h;
        v.width = std::max(1, static_cast<int>(std::lround(h * aspect)));
    } else {
        // Too tall, or an exact fit: full width, bars above and below. For the same 9:16 picture,
        // an output of 1080x2400 gives 1080x1920 with y at 240.
        v.width = w;
        v.height = std::max(1, static_cast<int>(std::lround(w / aspect)));
    }
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    if (v.width != viewport_.width || v.height != viewport_.height || v.x != viewport_.x ||
        v.y != viewport_.y)
        screenDirty_ = true;
    viewport_ = v;
}

// Points over the bars are not clamped: they come out negative or beyond the picture's size. With
// a 400x800 window, an 800x1600 output and no bars, (100, 200) becomes (200, 400) in output pixels
// and (200, 1200) as the result.
Vector2 SdlBackend::WindowToScreen(float wx, float wy) const {
    // Window units → output pixels (they differ on high-DPI displays) → the picture's pixels,
    // y up from its bottom edge.
    float px = wx, py = wy;
    // Offscreen there is no window to scale from, so the input is taken as output pixels already.
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            px = wx * static_cast<float>(outputWidth_) / static_cast<float>(ww);
            py = wy * static_cast<float>(outputHeight_) / static_cast<float>(wh);
        }
    }
    return {px - static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.height) - (py - static_cast<float>(viewport_.y))};
}

namespace {

KeyCode MapKey(const SDL_Keysym& key) {
    // The Android back key is Escape, as the game's back handling expects.
    if (key.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    SDL_Keycode k = key.sym;
    // The ranges below are mapped by offset, which needs KeyCode to number the same keys in an
    // unbroken run: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. The symbol is used, not
    // the scancode, so letters follow the keyboard layout.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        // Handled alone because SDL numbers keypad 0 after keypad 9, outside the range above.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// A result of 0 tells HandleEvent to ignore the button. It is a marker only here: touches use slot
// numbers from 0 up as their pointer ids.
int MouseButtonId(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Input::kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return Input::kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return Input::kMouseMiddle;
        default:
            return 0;  // side buttons are not pointers
    }
}

}  // namespace

// Turns SDL's 64-bit finger ids into small pointer ids. A finger keeps its slot until it lifts,
// and the lowest free slot is reused: with fingers in 0 and 1, lifting the first and touching
// again gives 0, while the other stays 1. Without `allocate`, an unknown finger gives -1.
int SdlBackend::TouchSlot(int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == kNoFinger) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

// Pause and focus messages go out only when minimised_ or focused_ changes, since several SDL
// events can report one change. The flags are updated even without an engine, so a change made
// then is not announced later.
void SdlBackend::HandleEvent(const SDL_Event& e) {
    Engine* engine = Engine::Current();
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window quits the application; the quit hooks run, so the game saves.
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (engine && !minimised_) engine->SendApplicationPause(true);
            minimised_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (engine && minimised_) engine->SendApplicationPause(false);
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // SDL can send both events for one resize; the second finds the same viewport
                    // and marks nothing.
                    UpdateViewport();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_ && engine) engine->SendApplicationFocus(true);
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_ && engine) engine->SendApplicationFocus(false);
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!minimised_ && engine) engine->SendApplicationPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_ && engine) engine->SendApplicationPause(false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept scaled copies are render targets, whose pixels are gone.
            if (renderer_) renderer_->OnRenderTargetsLost();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press; repeated characters while typing still arrive
            // through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            KeyCode key = MapKey(e.key.keysym);
            if (key != KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is delivered
            int id = MouseButtonId(e.button.button);
            if (id == 0) break;
            Input::InjectPointer(
                e.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), id);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectPointer(
                PointerEventKind::Move,
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                Input::kMouseLeft);
            break;
        case SDL_MOUSEWHEEL:
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window.
            float wx = e.tfinger.x, wy = e.tfinger.y;
            if (window_) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                wx *= static_cast<float>(ww);
                wy *= static_cast<float>(wh);
            } else {
                wx *= static_cast<float>(outputWidth_);
                wy *= static_cast<float>(outputHeight_);
            }
            // Only a press may take a slot; a move or a lift has to find the one its finger
            // already holds.
            int slot = TouchSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;  // a finger that went down before we were watching
            PointerEventKind kind = e.type == SDL_FINGERDOWN ? PointerEventKind::Down
                                    : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                             : PointerEventKind::Move;
            Input::InjectPointer(kind, WindowToScreen(wx, wy), slot);
            if (kind == PointerEventKind::Up) fingers_[static_cast<size_t>(slot)] = kNoFinger;
            break;
        }
        default:
            break;
    }
}

// Also where the engine meets this backend: the first poll with a new engine installs the text
// measurer and sends the screen size again. Present draws the interface only for an engine that
// has been through here.
void SdlBackend::PollEvents() {
    Engine* engine = Engine::Current();
    if (engine && engine != installedIn_) {
        // The interface layer of this engine measures text with these fonts from now on.
        if (UIRenderer* ui = UIRenderer::Get()) ui->SetTextMeasurer(fonts_->MakeMeasurer());
        installedIn_ = engine;
        screenDirty_ = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Sent after the queue is drained, so a burst of resizes gives the engine only the last size.
    // Without an engine the flag stays set and waits for one.
    if (screenDirty_ && engine) {
        Screen::SetSize(viewport_.width, viewport_.height);
        if (UIRenderer* ui = UIRenderer::Get())
            ui->SetScreenSize(
                {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)});
        screenDirty_ = false;
    }
    // A minimised window shows nothing; do not spin the processor drawing for nobody.
    if (minimised_ && window_) SDL_Delay(16);
}

// --- Output ---

void SdlBackend::Present() {
    // Screenshot requests made meanwhile stay queued until the window is back.
    if (minimised_ && window_) return;
    static const DrawList empty;
    // An engine that PollEvents has not met yet gets the empty list, as its interface has not been
    // given this backend's fonts and size.
    const UIRenderer* ui = installedIn_ == Engine::Current() ? UIRenderer::Get() : nullptr;
    renderer_->Draw(ui ? ui->drawList() : empty, viewport_);
    if (!screenshotRequests_.empty()) {
        // Moved out first because a callback may ask for another screenshot; that one lands in the
        // member and is served by a later Present instead of changing the vector being walked.
        auto requests = std::move(screenshotRequests_);
        screenshotRequests_.clear();
        for (ScreenshotRequest& request : requests) {
            const bool written = WritePng(request.path);
            if (request.written) request.written(written);
        }
    }
    // Comes after the screenshots, as the contents of the back buffer are undefined once SDL has
    // presented it. Offscreen, the surface already holds the picture.
    if (window_) SDL_RenderPresent(sdlRenderer_);
}

// Only queues. The file is written in the next Present that draws, and the callback, which may be
// empty, runs there with the outcome.
void SdlBackend::RequestScreenshot(std::string path, std::function<void(bool written)> written) {
    screenshotRequests_.push_back({std::move(path), std::move(written)});
}

bool SdlBackend::SaveScreenshotNow(const std::string& path) {
    if (window_) {
        Debug::LogError("Screenshot: a window's frame is gone once shown; use RequestScreenshot");
        return false;
    }
    return WritePng(path);
}

bool SdlBackend::CaptureOutput(SdlPicture& out) {
    if (window_) {
        Debug::LogError("Capture: a window's frame is gone once shown; use RequestScreenshot");
        return false;
    }
    return ReadOutput(out);
}

// Packs a pixel as 0xRRGGBB, with y counted down from the top row, unlike the y-up input
// positions. Outside the picture it gives 0, which is also the value of black. At width 100, (5,
// 2) starts at byte (200 + 5) * 3 = 615.
uint32_t SdlPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool SdlBackend::ReadOutput(SdlPicture& out) {
    // The whole output, bars included, exactly as presented.
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    out.width = outputWidth_;
    out.height = outputHeight_;
    // Rows are packed with no padding, matching the pitch of outputWidth_ * 3 passed below. After
    // a failed read `out` still has its size set, so callers must go by the return value.
    out.rgb.assign(static_cast<size_t>(outputWidth_) * outputHeight_ * 3, 0);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(),
                             outputWidth_ * 3) != 0) {
        Debug::LogError(std::string("Reading the picture: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::WritePng(const std::string& path) {
    SdlPicture picture;
    if (!ReadOutput(picture)) return false;
    // This surface borrows the pixels instead of copying them, so `picture` has to outlive it;
    // freeing the surface leaves the pixels alone.
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.rgb.data(), picture.width, picture.height, 24,
                                           picture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        Debug::LogError("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Debug::LogError("Screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    if (ok) Debug::Log("Screenshot saved: " + path);
    return ok;
}

}  // namespace Platform
