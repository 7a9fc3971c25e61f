// PicturesLoadableTest.cpp: the game's pictures drawn on a worker while the main thread asks for
// the sprites: the sprites come out whole (the builder waits for the worker), every file is
// written once, and the loadable's one step waits the drawing out. Runs under ThreadSanitizer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/scenes/GameSprites.h"
#include "game/scenes/PicturesLoadable.h"

namespace {

class PicturesLoadableTest : public ::testing::Test {
protected:
    PicturesLoadableTest() {
        // Tests run as parallel processes: the folder is this process's and this test's own.
        dir_ = std::filesystem::temp_directory_path() /
               ("ww_pictures_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    ~PicturesLoadableTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(PicturesLoadableTest, SpritesAskedForWhileTheWorkerDrawsComeOutWhole) {
    auto loadable = std::make_shared<Wordwheel::Scenes::PicturesLoadable>(dir_.string());
    // The scene builder may come first: it waits for the worker instead of racing it.
    const Wordwheel::Scenes::GameSprites sprites =
        Wordwheel::Scenes::GameSprites::Make(dir_.string());
    ASSERT_NE(sprites.circle, nullptr);
    ASSERT_NE(sprites.switchOff, nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "coin.png"));
    // The loadable's step waits out whatever is left and leaves it done.
    auto steps = loadable->GetEnumerator();
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->MoveNext());
    EXPECT_TRUE(loadable->isDone());
}

TEST_F(PicturesLoadableTest, DisposingWhileDrawingMarksItDoneAndStillJoins) {
    auto loadable = std::make_unique<Wordwheel::Scenes::PicturesLoadable>(dir_.string());
    loadable->Dispose();
    EXPECT_TRUE(loadable->isDone());
    loadable.reset();  // joins the worker
    EXPECT_TRUE(std::filesystem::exists(dir_ / "switch_on.png"));
}

}  // namespace
