// ScriptRunner.cpp: parsing script lines and playing them into the input queue frame by frame.
#include "game/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Screen.h"
#include "platform/ui/SafeAreaFrame.h"
#include "platform/ui/UIRenderer.h"

namespace Wordwheel {

using Platform::Input;
using Platform::KeyCode;
using Platform::PointerEventKind;
using Platform::Rect;
using Platform::Vector2;

namespace {

// Folds ASCII letters only and leaves other bytes as they are, so the result does not depend on
// the locale. Load and KeyByName compare against lower-case names, which lets a script say "TAP"
// or "Escape".
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Splits at spaces and tabs and copies nothing: each word is a view into `line`, so the words last
// only as long as the text behind them. Runs of blanks give no empty words, so a returned word has
// at least one character and a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool Number(std::string_view s, double& out) {
    // std::from_chars does not accept a leading plus, so it is dropped first and "+5" reads as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word has to be used up, so "12px" is refused. from_chars also reads "inf" and
    // "nan", which pass the first two tests and are turned away by isfinite. `out` is looked at
    // last because it may be unset after a failed parse.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The stream's default format keeps messages short: 1080 prints as "1080", where std::to_string
// would give "1080.000000". It keeps six significant digits, so large numbers turn to exponent
// form.
std::string FormatNumber(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// The longest wait a script may ask for: a day, in seconds or in frames at 60 a second. Longer
// waits are a mistake in the script (and would not fit the frame counter).
constexpr double kMaxWaitSeconds = 86400;
constexpr double kMaxWaitFrames = kMaxWaitSeconds * 60;

// What RunCommand tells Tick.
enum Progress { kMore = 0, kDoneEndFrame = 1, kDoneContinue = 2 };

}  // namespace

ScriptRunner::~ScriptRunner() {
    // The system that Start registers holds a bare `this`, so it has to be gone before the runner
    // is.
    Stop();
}

// Maps a script's key name to its code without regard to case. Single letters and digits are
// computed, other names are looked up in a table, and KeyCode::None is the answer for an unknown
// name, which Load turns into an error.
KeyCode ScriptRunner::KeyByName(std::string_view name) {
    std::string n = Lower(name);
    // Counts on the codes from KeyCode::A onward following the alphabet without gaps: "c" gives A
    // + 2. The digits below need the same of Alpha0.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    struct Named {
        const char* name;
        KeyCode key;
    };
    static const Named kNames[] = {
        {"escape", KeyCode::Escape},       {"esc", KeyCode::Escape},
        {"back", KeyCode::Escape},         {"enter", KeyCode::Return},
        {"return", KeyCode::Return},       {"space", KeyCode::Space},
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},       {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},      {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
    };
    for (const Named& k : kNames)
        if (n == k.name) return k.key;
    return KeyCode::None;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    // Binary mode hands the bytes over unchanged; Load strips the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        // Drops a script loaded earlier, so a failed load cannot be followed by running the old
        // one.
        commands_.clear();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file is no error: Load gets an empty text and succeeds with no commands.
    return Load(ss.str(), error);
}

// Parses line by line into a local list that replaces `commands_` only when the whole text is
// good. The old commands are cleared first, so each early return on a bad line leaves the runner
// empty. Progress and an earlier failure are reset too.
bool ScriptRunner::Load(std::string_view text, std::string& error) {
    commands_.clear();
    next_ = 0;
    failed_ = false;
    error_.clear();
    std::vector<ScriptCommand> out;
    bool held = false;  // whether the pointer is down after the lines read so far
    const Vector2 ref = options_.reference;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Moves on before the line is looked at, so the `continue` for blank lines and comments
        // cannot read the same line again.
        pos = end + 1;
        ++lineNo;
        // Words does not split at a carriage return. Without this, a file with Windows line
        // endings would give "20\r" as the last word of "tap 10 20", which is not a number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = Words(line);
        if (words.empty() || words[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        // Sets the message and returns false, so `return fail(...)` both reports the line and
        // leaves Load. Inside readPoints it only ends that lambda, so its callers have to pass the
        // false on.
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNo) + ": " + message;
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        const std::string name = Lower(words[0]);
        const size_t args = words.size() - 1;
        // Reads X Y pairs from word `first` to the end of the line. A lone last word would be
        // skipped silently, so callers check the number of arguments first.
        auto readPoints = [&](size_t first) -> bool {
            for (size_t i = first; i + 1 < words.size(); i += 2) {
                double x, y;
                if (!Number(words[i], x))
                    return fail("'" + std::string(words[i]) + "' is not a number");
                if (!Number(words[i + 1], y))
                    return fail("'" + std::string(words[i + 1]) + "' is not a number");
                // Both edges count as on the screen: with the default reference, 1080 1920 is
                // accepted and 1081 0 is not. The test runs on the doubles, before they are
                // narrowed to float.
                if (x < 0 || y < 0 || x > ref.x || y > ref.y)
                    return fail("point " + FormatNumber(x) + " " + FormatNumber(y) +
                                " is off the " + FormatNumber(ref.x) + " x " + FormatNumber(ref.y) +
                                " screen");
                c.points.push_back({static_cast<float>(x), static_cast<float>(y)});
            }
            return true;
        };
        if (name == "tap" || name == "press" || name == "release") {
            if (args != 2)
                return fail("'" + name + "' needs X Y (reference units, from the top-left)");
            if (!readPoints(1)) return false;
            if (name == "tap") {
                // `held` follows the pointer through the lines in order. A tap presses and lifts
                // within one command, so it needs the pointer up before it and leaves it up.
                if (held) return fail("tap while the pointer is held down (release it first)");
                c.kind = ScriptCommand::Kind::Tap;
            } else if (name == "press") {
                if (held)
                    return fail("press while the pointer is already held down (release it first)");
                c.kind = ScriptCommand::Kind::Press;
                held = true;
            } else {
                if (!held) return fail("release with no press before it");
                c.kind = ScriptCommand::Kind::Release;
                held = false;
            }
        } else if (name == "drag") {
            // The even count is what makes the pairs in readPoints come out whole: "drag 10 20 30"
            // has three numbers and is refused here.
            if (args < 2 || args % 2 != 0) return fail("'drag' needs points: X Y [X Y ...]");
            if (!held) return fail("drag with no press before it");
            if (!readPoints(1)) return false;
            c.kind = ScriptCommand::Kind::Drag;
        } else if (name == "key") {
            if (args != 1) return fail("'key' needs one key name");
            c.key = KeyByName(words[1]);
            if (c.key == KeyCode::None) return fail("unknown key '" + std::string(words[1]) + "'");
            c.kind = ScriptCommand::Kind::Key;
        } else if (name == "wait") {
            // The unit is required and has to be a word of its own: "wait 2" and "wait 2s" both
            // end here.
            if (args != 2)
                return fail("'wait' needs a number and a unit: wait N s, or wait N frames");
            double n;
            if (!Number(words[1], n) || n < 0)
                return fail("'" + std::string(words[1]) + "' is not a number of zero or more");
            const std::string unit = Lower(words[2]);
            if (unit == "s" || unit == "sec" || unit == "second" || unit == "seconds") {
                if (n > kMaxWaitSeconds)
                    return fail("'" + std::string(words[1]) + "' " + std::string(words[2]) +
                                " is longer than a script may wait (at most " +
                                FormatNumber(kMaxWaitSeconds) + " s, a day)");
                c.kind = ScriptCommand::Kind::WaitSeconds;
            } else if (unit == "frame" || unit == "frames") {
                // The limit is printed through a whole number because FormatNumber would show
                // 5184000 as 5.184e+06.
                if (n > kMaxWaitFrames)
                    return fail("'" + std::string(words[1]) + "' " + std::string(words[2]) +
                                " is longer than a script may wait (at most " +
                                std::to_string(static_cast<long>(kMaxWaitFrames)) +
                                " frames, a day at 60 frames a second)");
                // Fractions make sense for seconds only; RunCommand casts a frame count to long,
                // which would quietly turn 2.5 into 2.
                if (n != std::floor(n)) return fail("a number of frames is a whole number");
                c.kind = ScriptCommand::Kind::WaitFrames;
            } else {
                return fail("unknown unit '" + std::string(words[2]) + "' (use s or frames)");
            }
            c.amount = n;
        } else if (name == "type") {
            if (args != 1) return fail("'type' needs the text to type (one word)");
            c.path = std::string(words[1]);
            c.kind = ScriptCommand::Kind::Type;
        } else if (name == "screenshot") {
            if (args < 1) return fail("'screenshot' needs a file name");
            // The rest of the line is the file name, spaces included.
            std::string_view rest = line.substr(static_cast<size_t>(words[1].data() - line.data()));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                rest.remove_suffix(1);
            c.path = std::string(rest);
            c.kind = ScriptCommand::Kind::Screenshot;
        } else if (name == "check") {
            if (args < 1) return fail("'check' needs what to check");
            // The words are views into `line`, so the distance between the two data pointers is
            // where the first argument starts. Taking the rest from there keeps the inner spacing:
            // "check  a  b " gives "a  b" once the trailing blanks are cut.
            std::string_view rest = line.substr(static_cast<size_t>(words[1].data() - line.data()));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                rest.remove_suffix(1);
            c.path = std::string(rest);
            c.kind = ScriptCommand::Kind::Check;
        } else if (name == "size") {
            double w, h;
            if (args != 2 || !Number(words[1], w) || !Number(words[2], h))
                return fail("'size' needs a width and a height in pixels: size W H");
            // Width and height are tested as doubles, before any cast, so a fraction or a huge
            // value is refused rather than rounded.
            if (w != std::floor(w) || h != std::floor(h) || w < kMinSize || h < kMinSize ||
                w > kMaxSize || h > kMaxSize)
                return fail("a size is whole pixels from " + std::to_string(kMinSize) + " to " +
                            std::to_string(kMaxSize));
            // The size travels in `points` although it is in pixels, so it must not go through
            // ToScreen. Whole numbers up to kMaxSize are exact in a float, and the cast back to
            // int in RunCommand loses nothing.
            c.points.push_back({static_cast<float>(w), static_cast<float>(h)});
            c.kind = ScriptCommand::Kind::Size;
        } else if (name == "quit") {
            if (args != 0) return fail("'quit' takes nothing after it");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + std::string(words[0]) +
                        "' (tap, press, drag, release, key, type, wait, screenshot, check, size, "
                        "quit)");
        }
        out.push_back(std::move(c));
        if (end == text.size()) break;
    }
    // Reached only when no line failed, so a script is taken whole or not at all.
    commands_ = std::move(out);
    return true;
}

bool ScriptRunner::Start(Platform::Engine& engine) {
    // Takes out the system of an earlier Start; otherwise two would call Tick and the script would
    // run at double speed.
    Stop();
    // Looks through the whole script for commands whose callback is not set, so it fails before
    // the first event is injected rather than halfway through. RunCommand calls `resize` without
    // testing it and relies on this pass.
    for (const ScriptCommand& c : commands_) {
        if (c.kind == ScriptCommand::Kind::Screenshot && !options_.screenshot) {
            Fail(c,
                 "screenshot needs a backend that draws (--backend sdl, with --offscreen on a "
                 "machine without a display)");
            return false;
        }
        if (c.kind == ScriptCommand::Kind::Size && !options_.resize) {
            Fail(c, "size needs a backend whose screen can change size");
            return false;
        }
        if (c.kind == ScriptCommand::Kind::Check && !options_.check) {
            Fail(c, "check needs a scene that answers checks (the game's)");
            return false;
        }
    }
    engine_ = &engine;
    // A start begins at the first command with a fresh frame count; it does not resume where Stop
    // left off.
    next_ = 0;
    phase_ = 0;
    frames_ = 0;
    systemId_ = engine.AddSystem(Platform::FramePhase::AfterFrame, [this] { Tick(); });
    return true;
}

void ScriptRunner::Stop() {
    // `engine_` is a bare pointer, so it is used only while it is still the current engine.
    // Otherwise the registration is just forgotten.
    if (systemId_ != 0 && engine_ && Platform::Engine::Current() == engine_)
        engine_->RemoveSystem(systemId_);
    systemId_ = 0;
    engine_ = nullptr;
}

// Only records and logs the failure. It does not leave the running command, so callers in
// RunCommand return by themselves; finished() is true from here on and Tick runs nothing more.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    failed_ = true;
    error_ = "line " + std::to_string(c.line) + ": " + message;
    Platform::Debug::LogError("Script " + error_);
}

Vector2 ScriptRunner::ToScreen(Vector2 reference) const {
    // The size used when there is no UIRenderer; 540 x 960 is half the default reference each way.
    Vector2 screen{540, 960};
    if (Platform::UIRenderer* ui = Platform::UIRenderer::Get()) screen = ui->screenSize();
    return ReferenceToScreen(reference, screen, Platform::Screen::safeArea(), options_.reference);
}

Vector2 ScriptRunner::ReferenceToScreen(Vector2 reference, Vector2 screen, Rect safeArea,
                                        Vector2 frame) {
    // The play area holds the reference frame scaled evenly to its width; its top edge is the
    // frame's top.
    const Rect area = Platform::SafeAreaFrame::AreaPixels(screen, safeArea, frame.x / frame.y);
    // One scale serves both axes, and y is turned over because screen pixels count upward. With an
    // area 540 pixels wide and a 1080-unit frame, the scale is 0.5, so point 100 200 lands 50
    // pixels right of the area's left edge and 100 below its top.
    const float s = area.width / frame.x;
    return {area.xMin() + reference.x * s, area.yMax() - reference.y * s};
}

Vector2 ScriptRunner::ScreenToReference(Vector2 pixels, Vector2 screen, Rect safeArea,
                                        Vector2 frame) {
    const Rect area = Platform::SafeAreaFrame::AreaPixels(screen, safeArea, frame.x / frame.y);
    // An area without width would give a scale of 0 and a division by it below, so 1 stands in.
    const float s = area.width > 0 ? area.width / frame.x : 1;
    return {(pixels.x - area.xMin()) / s, (area.yMax() - pixels.y) / s};
}

std::string ScriptRunner::ScreenshotPath(const std::string& path) const {
    std::filesystem::path p(path);
    // An absolute path is used as written. With the folder "out", "a.png" becomes "a.png" inside
    // "out".
    if (p.is_relative() && !options_.screenshotDir.empty())
        p = std::filesystem::path(options_.screenshotDir) / p;
    return p.string();
}

// Runs commands until one needs another frame. kMore keeps both the command and its phase for the
// next call, kDoneEndFrame moves on but waits for the next frame, and kDoneContinue goes straight
// to the next command.
void ScriptRunner::Tick() {
    // Counted before the commands run, because frame waits compare against this number.
    ++frames_;
    while (!finished()) {
        int progress = RunCommand(commands_[next_]);
        // Tested before the progress value, so a failed command is not stepped past, whatever it
        // returned.
        if (failed_) return;
        if (progress == kMore) return;
        ++next_;
        phase_ = 0;
        if (progress == kDoneEndFrame) return;
    }
}

int ScriptRunner::RunCommand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Tap:
            // `phase_` is 0 on a command's first call, and Tick resets it between commands. The
            // press goes out in one frame and the lift in the next, so the two are not injected in
            // the same frame.
            if (phase_++ == 0) {
                pointer_ = c.points[0];
                Input::InjectPointer(PointerEventKind::Down, ToScreen(pointer_), Input::kMouseLeft);
                return kMore;
            }
            Input::InjectPointer(PointerEventKind::Up, ToScreen(pointer_), Input::kMouseLeft);
            return kDoneEndFrame;
        case K::Press:
            // `pointer_` stays in reference units and is where a following drag starts and what a
            // release compares with.
            pointer_ = c.points[0];
            Input::InjectPointer(PointerEventKind::Down, ToScreen(pointer_), Input::kMouseLeft);
            return kDoneEndFrame;
        case K::Drag: {
            if (phase_++ == 0) {
                // The finger's path: every point in turn, in steps no longer than dragStep.
                path_.clear();
                Vector2 from = pointer_;
                for (Vector2 to : c.points) {
                    float length = Vector2::Distance(from, to);
                    // Rounds up so that no step is longer than dragStep: 100 units at 40 give
                    // ceil(2.5) = 3 steps of about 33.3. The inner max keeps a tiny or zero
                    // dragStep from blowing up the division, and the outer one still gives one
                    // step when two points are the same.
                    int steps = std::max(
                        1, static_cast<int>(std::ceil(length / std::max(1.0f, options_.dragStep))));
                    for (int i = 1; i <= steps; ++i)
                        path_.push_back(
                            Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
                    from = to;
                }
                // Reversed so that the next point is at the back, where pop_back takes it off
                // without shifting the rest.
                std::reverse(path_.begin(), path_.end());
            }
            if (path_.empty()) return kDoneEndFrame;
            pointer_ = path_.back();
            path_.pop_back();
            Input::InjectPointer(PointerEventKind::Move, ToScreen(pointer_), Input::kMouseLeft);
            // The last move already ends the command, so a path of three steps takes three frames
            // and not four.
            return path_.empty() ? kDoneEndFrame : kMore;
        }
        case K::Release:
            // Moves the pointer first when it is lifted somewhere else, so the Up event comes at a
            // place the pointer has been moved to. Both events go out in the same frame, in this
            // order.
            if (c.points[0] != pointer_) {
                pointer_ = c.points[0];
                Input::InjectPointer(PointerEventKind::Move, ToScreen(pointer_), Input::kMouseLeft);
            }
            Input::InjectPointer(PointerEventKind::Up, ToScreen(pointer_), Input::kMouseLeft);
            return kDoneEndFrame;
        case K::Key:
            if (phase_++ == 0) {
                Input::InjectKey(c.key, true);
                return kMore;
            }
            Input::InjectKey(c.key, false);
            return kDoneEndFrame;
        case K::WaitFrames:
            if (phase_++ == 0) {
                // Started at frame 10, "wait 3 frames" sets 13; the command ends in the Tick that
                // counts 13, and the next command runs in that same Tick. A wait of 0 ends at
                // once.
                waitFrames_ = frames_ + static_cast<long>(c.amount);
                if (c.amount <= 0) return kDoneContinue;
                return kMore;
            }
            return frames_ >= waitFrames_ ? kDoneContinue : kMore;
        case K::WaitSeconds: {
            // The clock is read on each call but the deadline is set on the first only. The small
            // allowance keeps a rounding error from costing one more frame.
            const double now = Platform::Time::realtimeSinceStartupAsDouble();
            if (phase_++ == 0) waitUntil_ = now + c.amount;
            return now + 1e-9 >= waitUntil_ ? kDoneContinue : kMore;
        }
        case K::Type:
            Input::InjectText(c.path);
            return kDoneEndFrame;
        case K::Screenshot: {
            const std::string file = ScreenshotPath(c.path);
            if (phase_++ == 0) {
                // With an error code the filesystem calls report trouble instead of throwing, so a
                // folder that cannot be made becomes a script failure with its line number.
                std::error_code ec;
                const auto parent = std::filesystem::path(file).parent_path();
                // The parent is empty for a bare file name in the current folder, and then there
                // is nothing to create.
                if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
                    std::filesystem::create_directories(parent, ec);
                    if (ec) {
                        Fail(c, "cannot write the screenshot " + file +
                                    ": cannot make the folder " + parent.string() + " (" +
                                    ec.message() + ")");
                        return kDoneContinue;
                    }
                }
                // Each screenshot gets its own flag, and the callback holds a share of it. An
                // answer that comes late writes to that flag and touches neither the runner nor a
                // later screenshot.
                auto shot = std::make_shared<Shot>(Shot::Pending);
                shot_ = shot;
                const bool asked =
                    options_.screenshot && options_.screenshot(file, [shot](bool ok) {
                        *shot = ok ? Shot::Written : Shot::Failed;
                    });
                if (!asked) {
                    Fail(c, "cannot take the screenshot " + file);
                    return kDoneContinue;
                }
            }
            // The picture is taken when the next frame is drawn; nothing else happens before,
            // and nothing after it until the file is known to be there.
            if (*shot_ == Shot::Pending) return kMore;
            if (*shot_ == Shot::Failed) {
                Fail(c, "cannot write the screenshot " + file + " (see the log above)");
                return kDoneContinue;
            }
            return kDoneContinue;
        }
        case K::Check: {
            // An empty answer means the check holds; other text is the reason it does not. Checks
            // do not end the frame, so several in a row look at the same one.
            const std::string answer = options_.check ? options_.check(c.path) : "no checks here";
            if (!answer.empty()) Fail(c, "check " + c.path + ": " + answer);
            return kDoneContinue;
        }
        case K::Size:
            // Ends the frame, so a tap on the next line is mapped by ToScreen one frame later,
            // with the screen size it finds then.
            if (!options_.resize(static_cast<int>(c.points[0].x), static_cast<int>(c.points[0].y)))
                Fail(c, "cannot change the screen's size (see the log above)");
            return kDoneEndFrame;
        case K::Quit:
            Platform::Application::Quit();
            return kDoneEndFrame;
    }
    return kDoneContinue;
}

}  // namespace Wordwheel
