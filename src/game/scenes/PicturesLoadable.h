// PicturesLoadable.h: the game's pictures (GameSprites) drawn on a worker thread from the
// start-up on, as a loadable of the first transition: the drawing runs while the start-up scene
// fades, and the resource phase waits for what is left of it (in one step, so the transition
// takes the same frames on every run) before the game scene is built.
//
// Ownership: the loadable owns its thread and joins it when destroyed. The drawing touches only
// the pictures' own data (GameSprites::Draw, under the drawing lock), so the main
// thread's GameSprites::Make simply waits if it comes first.
//
// Connection: RegisterStartupMethods (StartupScene.cpp) starts one at the framework's start-up.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/ILoadable.h"

namespace Wordwheel::Scenes {

class PicturesLoadable : public Kelda::ILoadable {
public:
    // Starts drawing at once.
    PicturesLoadable();
    ~PicturesLoadable() override;
    PicturesLoadable(const PicturesLoadable&) = delete;
    PicturesLoadable& operator=(const PicturesLoadable&) = delete;

    std::string identifier() const override { return "GamePictures"; }
    bool isDone() const override { return done_.load(std::memory_order_acquire) || disposed_; }
    float progress() const override { return isDone() ? 1.0f : 0.0f; }
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    void Dispose() override { disposed_ = true; }
    // Waits for the drawing to end (main thread).
    void Finish();

private:
    std::atomic<bool> done_{false};
    bool disposed_ = false;
    std::thread worker_;
};

}  // namespace Wordwheel::Scenes
