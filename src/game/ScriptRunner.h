// ScriptRunner.h: runs a text script of taps, drags, keys, waits and screenshots against the
// live game, frame by frame, on any backend (bots, end-to-end tests, checking a change by eye).
//
// One command per line; blank lines and lines starting with '#' are skipped:
//   tap X Y                  press and release at a point (the release comes one frame later)
//   press X Y                put the pointer down
//   drag X Y [X Y ...]       move the held pointer through the points, a finger's way: long
//                            moves are cut into steps of at most `dragStep` units per frame
//   release X Y              move the held pointer there and lift it
//   key NAME                 press and release a key: escape (or back), enter, space,
//                            backspace, tab, a..z, 0..9, up, down, left, right
//   wait N s | wait N frames real seconds (unscaled) or frames; "second(s)"/"frame" also read;
//                            at most a day (86400 s, or 5184000 frames: a day at 60 a second)
//   screenshot FILE          a PNG of the next frame (relative to the screenshot folder); the
//                            script goes on once it is written, and fails if it cannot be
//   check WHAT               asks the game whether WHAT holds (Options::check); fails if not
//   size W H                 gives the screen a new size in pixels (Options::resize), as a
//                            window resized by hand; the next frame shows the new shape
//   quit                     quit the application (quit hooks run, so the game saves)
// Coordinates are reference units of the 1080 × 1920 interface with the origin at the TOP-LEFT
// corner and y down. They are mapped to the screen when the command runs: the 1080 units of x
// span the play area (the safe area, no wider than 9:16 of its height, centred) and y takes
// the same scale down from the play area's top edge. At a 9:16 screen without a safe area this
// is a screenshot scaled to 1080 × 1920; on a taller screen the lower part of the interface
// (which stands on the bottom edge) lies below where the same y would put it. A line that cannot
// run fails with "line N: message": at load for bad syntax, points off the screen, a drag or
// release with no press before it, a wait longer than a day; while running for a screenshot that
// cannot be written.
//
// Commands run at the end of a frame (after drawing), so the events they inject are seen by the
// next frame's input phase, and a screenshot shows the frame after the command.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace Platform {
class Engine;
}

namespace Wordwheel {

struct ScriptCommand {
    enum class Kind {
        Tap,
        Press,
        Drag,
        Release,
        Key,
        WaitSeconds,
        WaitFrames,
        Screenshot,
        Type,  // text typed into the focused field (path holds it)
        Check,
        Size,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<Platform::Vector2> points;  // reference units, y down; a size's pixels
    Platform::KeyCode key = Platform::KeyCode::None;
    double amount = 0;  // seconds or frames
    std::string path;   // screenshot file as written; a check's words
};

class ScriptRunner {
public:
    struct Options {
        Platform::Vector2 reference{1080, 1920};
        float dragStep = 40;  // reference units per frame at most while dragging
        // Takes a screenshot of the next frame into the file and then calls `written` with
        // whether the file was written; false when it cannot even be asked for. Null when the
        // backend has no pictures (headless): a screenshot line then fails at Start.
        std::function<bool(const std::string& file, std::function<void(bool written)> written)>
            screenshot;
        std::string screenshotDir;  // relative screenshot paths are under it ("" = current folder)
        // Answers a check line's words: "" when it holds, else what was found instead. Null
        // when the program has nothing to check: a check line then fails at Start.
        std::function<std::string(const std::string& check)> check;
        // Gives the screen a new size in pixels; false when it cannot. Null when the backend
        // cannot resize: a size line then fails at Start.
        std::function<bool(int width, int height)> resize;
    };
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 8192;

    ScriptRunner() = default;
    explicit ScriptRunner(Options options) : options_(std::move(options)) {}
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Parses a whole script. False with "line N: message" in `error`; the runner is then empty.
    bool Load(std::string_view text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Runs the commands from the end of every frame of `engine` until done or failed. False
    // (with error()) when the script cannot run on this backend.
    bool Start(Platform::Engine& engine);
    void Stop();

    // One end-of-frame step; Start's system calls it (tests driving frames may call it too).
    void Tick();

    bool running() const { return systemId_ != 0 && !finished(); }
    bool finished() const { return failed_ || next_ >= commands_.size(); }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    int framesRun() const { return frames_; }

    // Reference units (y down) → screen pixels (y up) for the current screen.
    Platform::Vector2 ToScreen(Platform::Vector2 reference) const;
    // The same mapping for a given screen and safe area (pixels, y up), both ways, with
    // `frame` the reference size (1080 × 1920).
    static Platform::Vector2 ReferenceToScreen(Platform::Vector2 reference,
                                               Platform::Vector2 screen, Platform::Rect safeArea,
                                               Platform::Vector2 frame);
    static Platform::Vector2 ScreenToReference(Platform::Vector2 pixels, Platform::Vector2 screen,
                                               Platform::Rect safeArea, Platform::Vector2 frame);
    static Platform::KeyCode KeyByName(std::string_view name);

private:
    int RunCommand(const ScriptCommand& c);  // more frames, done (end the frame), or done
    void Fail(const ScriptCommand& c, const std::string& message);
    std::string ScreenshotPath(const std::string& path) const;

    Options options_;
    std::vector<ScriptCommand> commands_;
    Platform::Engine* engine_ = nullptr;
    int systemId_ = 0;
    size_t next_ = 0;
    // Progress inside the current command.
    int phase_ = 0;
    double waitUntil_ = 0;
    long waitFrames_ = 0;
    std::vector<Platform::Vector2> path_;  // drag steps still to move
    // The screenshot being written: pending, written or failed; shared with the backend's
    // callback, which may come after this runner is gone.
    enum class Shot { Pending, Written, Failed };
    std::shared_ptr<Shot> shot_;
    Platform::Vector2 pointer_;  // where the held pointer is, reference units
    bool failed_ = false;
    std::string error_;
    int frames_ = 0;
};

}  // namespace Wordwheel
