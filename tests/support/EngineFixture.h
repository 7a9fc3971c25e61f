// EngineFixture.h: a test fixture with a fresh headless engine and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "support/LogCapture.h"

namespace TestSupport {

// Gives each test its own engine on a headless backend, while the log capture, declared first,
// records from before the engine's construction until after its destruction.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto backend = std::make_unique<Platform::HeadlessBackend>();
        // Taken before the move hands ownership to the engine, so it's valid only while engine_
        // lives.
        backend_ = backend.get();
        engine_ = std::make_unique<Platform::Engine>(std::move(backend));
    }

    Platform::Engine& engine() { return *engine_; }
    Platform::HeadlessBackend& backend() { return *backend_; }
    LogCapture& log() { return log_; }

    LogCapture log_;
    Platform::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace TestSupport
