// PicturesLoadable.cpp: drawing the pictures on a worker.
#include "game/scenes/PicturesLoadable.h"

#include "game/scenes/GameSprites.h"

namespace Wordwheel::Scenes {
namespace {

// One step: the rest of the drawing, waited for on the spot. The fade usually covers all of it;
// waiting here rather than polling frame by frame keeps the transition's frame count the same
// on every run, so offscreen scripts see the same frames.
class WaitUntilDrawn : public Platform::IEnumerator {
public:
    explicit WaitUntilDrawn(PicturesLoadable* owner) : owner_(owner) {}
    bool MoveNext() override {
        owner_->Finish();
        return false;
    }
    Platform::Yield& Current() override {
        current_ = nullptr;
        return current_;
    }

private:
    PicturesLoadable* owner_;
    Platform::Yield current_;
};

}  // namespace

PicturesLoadable::PicturesLoadable()
    : worker_([this] {
          GameSprites::Draw();
          done_.store(true, std::memory_order_release);
      }) {}

PicturesLoadable::~PicturesLoadable() {
    Finish();
}

void PicturesLoadable::Finish() {
    if (worker_.joinable()) worker_.join();
}

std::unique_ptr<Platform::IEnumerator> PicturesLoadable::GetEnumerator() {
    return std::make_unique<WaitUntilDrawn>(this);
}

}  // namespace Wordwheel::Scenes
