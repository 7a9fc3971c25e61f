// PicturesLoadableTest.cpp: the game's pictures drawn on a worker while the main thread asks for
// the sprites: the sprites come out whole (the builder waits for the worker), and the loadable's
// one step waits the drawing out. Runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <memory>

#include "game/scenes/GameSprites.h"
#include "game/scenes/PicturesLoadable.h"

namespace {

TEST(PicturesLoadableTest, SpritesAskedForWhileTheWorkerDrawsComeOutWhole) {
    auto loadable = std::make_shared<Wordwheel::Scenes::PicturesLoadable>();
    // The scene builder may come first: it waits for the worker instead of racing it.
    const Wordwheel::Scenes::GameSprites sprites = Wordwheel::Scenes::GameSprites::Make();
    ASSERT_NE(sprites.circle, nullptr);
    ASSERT_NE(sprites.switchOff, nullptr);
    // The loadable's step waits out whatever is left and leaves it done.
    auto steps = loadable->GetEnumerator();
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->MoveNext());
    EXPECT_TRUE(loadable->isDone());
}

TEST(PicturesLoadableTest, DisposingWhileDrawingMarksItDoneAndStillJoins) {
    auto loadable = std::make_unique<Wordwheel::Scenes::PicturesLoadable>();
    loadable->Dispose();
    EXPECT_TRUE(loadable->isDone());
    loadable.reset();  // joins the worker
    EXPECT_NE(Wordwheel::Scenes::GameSprites::Make().switchOn, nullptr);
}

}  // namespace
