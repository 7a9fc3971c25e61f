// SdlFixture.h: a test fixture with an engine on the SDL backend in offscreen mode (software
// rendering, fixed 1/60 s frames, no sound), and helpers to read the picture it drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "support/LogCapture.h"

namespace TestSupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Of(uint32_t rgb) {
        return {int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)};
    }
    static Rgb Of(Platform::Color c) {
        auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b)};
    }
    int DistanceTo(Rgb o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within `tolerance` per channel (0..255).
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
    if (actual.DistanceTo(expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

class SdlFixture : public ::testing::Test {
protected:
    // Builds the engine; call from the test (or SetUp) with the output size wanted.
    // `letterbox`: keep the 9:16 picture with black bars instead of filling the output.
    void StartEngine(int width = 540, int height = 960, bool letterbox = false) {
        Platform::SdlOptions options;
        options.letterbox = letterbox;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.fixedFrameStep = 1.0 / 60.0;
        options.audio = false;
        auto backend = Platform::SdlBackend::Create(options);
        ASSERT_NE(backend, nullptr) << "the offscreen SDL backend did not start";
        backend_ = backend.get();
        engine_ = std::make_unique<Platform::Engine>(std::move(backend));
    }

    void TearDown() override { engine_.reset(); }

    Platform::Engine& engine() { return *engine_; }
    Platform::SdlBackend& backend() { return *backend_; }

    // The last drawn frame.
    const Platform::SdlPicture& Picture() {
        backend_->CaptureOutput(picture_);
        return picture_;
    }
    Rgb PixelAt(int x, int y) { return Rgb::Of(Picture().At(x, y)); }

    LogCapture log_;
    Platform::SdlBackend* backend_ = nullptr;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::SdlPicture picture_;
};

}  // namespace TestSupport
