// main.cpp: the `wordwheel` program: reads the command line, sets up the services, picks the
// backend (a window, an offscreen picture, or headless), loads the first scene and runs frames,
// optionally driven by a script.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ads/HouseAdsSettings.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/KeldaStartup.h"
#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/HttpsRequest.h"
#include "framework/engagement/RemoteConfig.h"
#include "framework/scenes/SplashMovie.h"
#include "game/ScriptRunner.h"
#include "game/StartupTimings.h"
#include "game/Usage.h"
#include "game/demo/DemoScene.h"
#include "game/scenes/FrameworkTemplates.h"
#include "game/scenes/GameAds.h"
#include "game/scenes/GameAnalytics.h"
#include "game/scenes/GameOffers.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ScriptChecks.h"
#include "game/scenes/StartupScene.h"
#include "platform/audio/AudioCapture.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/services/Screen.h"
#include "platform/ui/UIRenderer.h"
#if WW_HAVE_SDL
#include "platform/backends/sdl/SdlBackend.h"
#endif

namespace {

constexpr const char* kNoDisplay =
    R"(wordwheel: there is no display here ($DISPLAY and $WAYLAND_DISPLAY are unset), so no
window can open. Run the game offscreen instead, driven by a script:

  ./play --offscreen --script FILE

where FILE holds commands such as

  wait 1 s
  tap 540 1030
  screenshot home.png
  quit

Screenshots are PNG files named by the script, written relative to the current folder (or to
--screenshot-dir DIR). `./play --help` lists every option and command. To see the window on
a virtual display instead: xvfb-run -s "-screen 0 1280x1024x24" ./play
)";

constexpr int kCaptureFrequency = 32000;

volatile std::sig_atomic_t g_interrupted = 0;

// Seconds a script waits for the start-up to reach the home screen before it starts anyway.
constexpr float kScriptStartLimit = 30.0f;

void OnInterrupt(int) {
    g_interrupted = 1;
}

#if WW_HAVE_SDL
// The script's `check corners`: the last frame's corner pixels show the background, not the
// black of an uncovered window.
std::string CheckCorners(Platform::SdlBackend& backend) {
    Platform::SdlPicture picture;
    if (!backend.CaptureOutput(picture)) return "the picture cannot be read (see the log above)";
    const int right = picture.width - 1, bottom = picture.height - 1;
    const std::pair<int, int> corners[] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (auto [x, y] : corners)
        if (picture.At(x, y) == 0)
            return "the pixel at (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is black: the background does not reach the corner";
    return "";
}
#endif

struct Options {
    std::string backend = "sdl";
    bool offscreen = false;
    int width = 540, height = 960;
    std::string dataDir, cacheDir, contentDir, script, screenshotDir, audioOut;
    std::optional<uint64_t> seed;
    // A phone game: every phone-only feature (ads, coin offers) is live unless asked otherwise.
    std::string device = "android";
    std::vector<std::string> adsOverrides;  // --ads KEY=VALUE, in order
    std::string analyticsUrl, remoteConfig;
    long frames = -1;
    bool demo = false;
    bool timings = false;
    bool scriptAtLaunch = false;
    float safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;  // --safe-area, pixels
};

bool ParseNumber(std::string_view s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::string copy(s);
    out = std::strtoll(copy.c_str(), &end, 10);
    return end && *end == '\0';
}

// Returns 0 to run, or the exit status (help: 0 via `helpShown`, errors: 2).
int ParseArgs(int argc, char** argv, Options& o, bool& helpShown) {
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "wordwheel: %s\nTry 'wordwheel --help'.\n", message.c_str());
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            helpShown = true;
            return 0;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--backend") {
            if (!value(o.backend)) return fail("--backend needs sdl or headless");
            if (o.backend != "sdl" && o.backend != "headless")
                return fail("unknown backend '" + o.backend + "' (sdl or headless)");
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH, for example 540x960");
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
                !ParseNumber(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192)
                return fail("--size needs WxH between 16 and 8192, for example 540x960");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--safe-area") {
            // top,bottom,left,right in pixels, as a phone's notch and rounded corners take them.
            long long n[4] = {};
            size_t count = 0, start = 0;
            bool ok = value(v);
            while (ok && count < 4) {
                const size_t comma = v.find(',', start);
                const std::string_view part = std::string_view(v).substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                ok = ParseNumber(part, n[count]) && n[count] >= 0 && n[count] <= 8192;
                ++count;
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            if (!ok || count != 4 || v.find(',', start) != std::string::npos)
                return fail(
                    "--safe-area needs TOP,BOTTOM,LEFT,RIGHT in pixels, for example "
                    "--safe-area 80,40,0,0");
            o.safeTop = static_cast<float>(n[0]);
            o.safeBottom = static_cast<float>(n[1]);
            o.safeLeft = static_cast<float>(n[2]);
            o.safeRight = static_cast<float>(n[3]);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return fail("--cache-dir needs a folder");
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return fail("--content-dir needs a folder");
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number");
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--device") {
            if (!value(o.device)) return fail("--device needs desktop, android or ios");
            if (o.device != "desktop" && o.device != "android" && o.device != "ios")
                return fail("unknown device '" + o.device + "' (desktop, android or ios)");
        } else if (a == "--ads") {
            if (!value(v)) return fail("--ads needs KEY=VALUE, for example fill_rate=0.5");
            Kelda::ADS::HouseAdsSettings probe;
            std::string error;
            if (!probe.ApplyOverride(v, error)) return fail("--ads " + v + ": " + error);
            o.adsOverrides.push_back(v);
        } else if (a == "--analytics-url") {
            if (!value(o.analyticsUrl) || !Kelda::HttpsRequest::IsHttpsAddress(o.analyticsUrl))
                return fail("--analytics-url needs an https:// address");
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig))
                return fail("--remote-config needs an https:// address or a file");
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--frames needs a number of 1 or more");
            o.frames = static_cast<long>(n);
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--timings") {
            o.timings = true;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return fail("--audio-out needs a .wav file");
        } else if (a == "--script-at-launch") {
            o.scriptAtLaunch = true;
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return fail("--screenshot-dir needs a folder");
        } else {
            return fail("unknown option '" + std::string(a) + "'");
        }
    }
    return 0;
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // A chosen video driver (dummy, kmsdrm, ...) is the user's own answer to "which display".
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Platform;
    Wordwheel::StartupTimings timings;
    Options o;
    bool helpShown = false;
    if (int status = ParseArgs(argc, argv, o, helpShown); status != 0 || helpShown) return status;
    // The recording is made of fixed frames; a window runs in real time to a sound card.
    if (!o.audioOut.empty() && !o.offscreen && o.backend != "headless") {
        std::fputs("wordwheel: --audio-out records offscreen runs; add --offscreen.\n", stderr);
        return 2;
    }

    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    // A run given its own data folder keeps its cache there too, not in the user's.
    if (!o.cacheDir.empty())
        Application::SetTemporaryCachePath(o.cacheDir);
    else if (!o.dataDir.empty())
        Application::SetTemporaryCachePath(o.dataDir + "/cache");
    if (!o.contentDir.empty()) Resources::SetContentRoot(o.contentDir);
    if (o.seed) Random::InitState(*o.seed);
    if (!o.analyticsUrl.empty()) Kelda::AnalyticsForwarder::SetCollectorAddress(o.analyticsUrl);
    if (!o.remoteConfig.empty()) Kelda::RemoteConfig::SetAddress(o.remoteConfig);
    Application::SetPlatform(o.device == "android" ? RuntimePlatform::Android
                             : o.device == "ios"   ? RuntimePlatform::IOS
                                                   : RuntimePlatform::Desktop);

    Wordwheel::ScriptRunner::Options scriptOptions;
    scriptOptions.screenshotDir = o.screenshotDir;
    if (!o.demo)
        scriptOptions.check = [](const std::string& check) {
            return Wordwheel::Scenes::CheckGame(check);
        };
    if (o.timings) timings.Mark("command line and services");
    Screen::SetSafeInsets(o.safeTop, o.safeBottom, o.safeLeft, o.safeRight);
    std::unique_ptr<Backend> backend;
    bool window = false;
    if (o.backend == "headless") {
        backend = std::make_unique<HeadlessBackend>();
        Screen::SetSize(o.width, o.height);
        scriptOptions.resize = [](int width, int height) {
            if (UIRenderer* ui = UIRenderer::Get())
                ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
            return true;
        };
    } else {
#if WW_HAVE_SDL
        if (!o.offscreen && !HasDisplay()) {
            std::fputs(kNoDisplay, stderr);
            return 1;
        }
        SdlOptions sdl;
        sdl.offscreen = o.offscreen;
        sdl.width = o.width;
        sdl.height = o.height;
        sdl.imageCacheFolder = Application::temporaryCachePath() + "/images";
        // The demo lays out one fixed 9:16 page; the game fills any shape.
        sdl.letterbox = o.demo;
        // Offscreen runs are for scripts and checks: the same pictures on every run, faster
        // than real time, so there is nothing for a sound card to play in step with.
        if (o.offscreen) {
            sdl.fixedFrameStep = 1.0 / 60.0;
            sdl.audio = false;
        }
        auto created = SdlBackend::Create(sdl);
        if (!created) {
            std::fprintf(stderr,
                         "wordwheel: the SDL backend could not start (see the log above).\n");
            return 1;
        }
        SdlBackend* raw = created.get();
        scriptOptions.screenshot = [raw](const std::string& file,
                                         std::function<void(bool written)> written) {
            raw->RequestScreenshot(file, std::move(written));
            return true;
        };
        scriptOptions.resize = [raw](int width, int height) { return raw->Resize(width, height); };
        if (o.offscreen && !o.demo)
            scriptOptions.check = [raw](const std::string& check) {
                return check == "corners" ? CheckCorners(*raw)
                                          : Wordwheel::Scenes::CheckGame(check);
            };
        window = !o.offscreen;
        backend = std::move(created);
#else
        std::fprintf(stderr, "wordwheel: this build has no SDL backend; use --backend headless.\n");
        return 1;
#endif
    }

    if (o.timings) timings.Mark("backend (video, fonts)");
    Wordwheel::ScriptRunner script(scriptOptions);
    if (!o.script.empty()) {
        std::string error;
        if (!script.LoadFile(o.script, error)) {
            std::fprintf(stderr, "wordwheel: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    int status = 0;
    long frames = 0;
    {
        Engine engine(std::move(backend));
        // The mixed sound of the run, frame by frame, at the rate the shipped clips are made at.
        AudioCapture capture;
        if (!o.audioOut.empty() && !capture.Open(kCaptureFrequency, 1)) return 1;
        if (o.backend == "headless")
            if (UIRenderer* ui = UIRenderer::Get())
                ui->SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
        timings.Mark("backend and engine");
        // "InitScene" first: it is the build's first scene.
        Wordwheel::Scenes::RegisterStartupScene();
        Wordwheel::Scenes::RegisterGameScene();
        // The ad service's settings come from the content folder, then the command line.
        Kelda::ADS::HouseAdsSettings ads = Kelda::ADS::HouseAdsSettings::Load();
        // A script plays as a player who has already answered the consent dialog, unless the
        // command line asks for the dialog (--ads consent_required=true).
        if (!o.script.empty()) ads.consent_required = false;
        for (const std::string& assignment : o.adsOverrides) {
            std::string error;
            ads.ApplyOverride(assignment, error);
        }
        Wordwheel::Scenes::InstallAds(ads);
        Wordwheel::Demo::Register();
        Wordwheel::Scenes::RegisterFrameworkTemplates();
        Wordwheel::Scenes::RegisterStartupMethods();
        Wordwheel::Scenes::RegisterGameOffers();
        // The framework's start-up methods run once before the first scene; the scene loader's
        // switches from the start-up scene to the settings' first scene once it has loaded.
        Kelda::KeldaStartup::Run();
        Wordwheel::Scenes::ConnectApplicationAnalytics();
        timings.Attach(Wordwheel::Scenes::kGameSceneName);
        if (!o.demo) Kelda::SceneManagement::SplashMovie::Play();
        SceneManager::LoadScene(o.demo ? std::string(Wordwheel::Demo::kSceneName)
                                       : std::string(Wordwheel::Scenes::kStartupSceneName));
        // Scripts play the game from its first interactive frame, unless they look at the
        // start-up itself.
        bool scriptStarted = false;
        auto startScript = [&]() -> bool {
            scriptStarted = true;
            if (o.script.empty() || script.Start(engine)) return true;
            std::fprintf(stderr, "wordwheel: %s: %s\n", o.script.c_str(), script.error().c_str());
            return false;
        };
        if ((o.demo || o.scriptAtLaunch) && !startScript()) return 2;
        // A window runs until it is closed; without one the run ends with the script, or
        // after the frames asked for.
        const long limit = o.frames > 0 ? o.frames : (window || !o.script.empty() ? -1 : 300);
        while (!engine.quitRequested()) {
            engine.Step();
            // The recording starts with the script, so its times are the script's own.
            if (scriptStarted || o.script.empty()) capture.Frame(Time::unscaledDeltaTime());
            ++frames;
            if (!o.demo) timings.Frame();
            // A start-up that never ends (its notice waits for the player) still gets the script.
            if (!scriptStarted && (timings.Done() || Time::unscaledTime() > kScriptStartLimit) &&
                !startScript())
                return 2;
            if (g_interrupted) break;
            if (!o.script.empty() && script.failed()) break;
            if (limit > 0 && frames >= limit) break;
            if (!window && !o.script.empty() && script.finished()) break;
        }
        if (o.timings && !o.demo) std::fputs(timings.Report().c_str(), stdout);
        // Every way out runs the quit hooks, so the game saves.
        if (!engine.quitRequested()) engine.Quit();
        if (capture.isOpen()) {
            std::string error;
            if (!capture.WriteWav(o.audioOut, error)) {
                std::fprintf(stderr, "wordwheel: --audio-out: %s\n", error.c_str());
                status = 1;
            }
        }
        if (script.failed()) {
            std::fprintf(stderr, "wordwheel: %s: %s\n", o.script.c_str(), script.error().c_str());
            status = 1;
        }
        std::printf("wordwheel: %ld frames, %.2f s on the %s backend%s%s\n", frames,
                    static_cast<double>(Time::unscaledTime()), o.backend.c_str(),
                    o.backend == "sdl" ? (o.offscreen ? " (offscreen)" : " (window)") : "",
                    o.script.empty() ? "" : (", script " + o.script).c_str());
    }
    return status;
}
