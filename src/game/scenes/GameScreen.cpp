// GameScreen.cpp: initialising the boards and the wheel, starting the player's level, and the
// level's look on the screen.
#include "game/scenes/GameScreen.h"

#include <algorithm>
#include <cstdint>

#include "game/scenes/GameSprites.h"
#include "platform/services/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/WordBoard.h"

namespace Wordwheel::Scenes {

int32_t GameScreen::LevelToStart(int32_t lastCompletedLevelNumber, int32_t levelCount) {
    // Widened so that the largest last-completed number has no successor to overflow into.
    const int64_t next = std::max<int64_t>(int64_t{lastCompletedLevelNumber} + 1, 1);
    return next <= levelCount ? static_cast<int32_t>(next) : 0;
}

void GameScreen::Awake() {
    // Both boards and the wheel are made ready once, before the controller's first level.
    if (Tessary::WordBoard* grid = gridBoard.get()) grid->Initialize();
    if (Tessary::WordBoard* list = listBoard.get()) list->Initialize();
    if (Tessary::LetterWheel* w = wheel.get()) w->Initialize();
}

void GameScreen::LateUpdate() {
    Tessary::GameController* gc = controller.get();
    if (!gc) return;
    const std::shared_ptr<Tessary::ActiveLevel>& current = gc->CurrentActiveLevel();
    if (current && current != shownLevel_) {
        shownLevel_ = current;
        ApplyLevelLook(*current);
    }
    if (gc->PlayerSelectingHint() != shownHintMode_) ApplyHintMode(gc->PlayerSelectingHint());
}

void GameScreen::ApplyLevelLook(const Tessary::ActiveLevel& level) {
    if (level.packInfo) {
        packColor_ = level.packInfo->color;
        if (Platform::Image* bg = background.get()) {
            auto sprite = BackgroundFor(level.packInfo->background);
            bg->set_sprite(sprite);
            bg->set_color(sprite ? Platform::Color::white() : fallbackBackground);
        }
        for (const auto& ref : packTinted)
            if (Platform::Image* image = ref.get()) image->set_color(packColor_);
    }
    ApplyHintMode(shownHintMode_);
}

void GameScreen::ApplyHintMode(bool selecting) {
    shownHintMode_ = selecting;
    // While the player picks a cell the button turns to the pack colour, its icon white.
    if (Platform::Image* face = targetHintFace.get())
        face->set_color(selecting ? packColor_ : surfaceColor);
    if (Platform::Image* icon = targetHintIcon.get())
        icon->set_color(selecting ? Platform::Color::white() : packColor_);
}

std::shared_ptr<const Platform::Sprite> GameScreen::BackgroundFor(const std::string& contentPath) {
    if (contentPath.empty()) return nullptr;
    auto it = backgrounds_.find(contentPath);
    if (it != backgrounds_.end()) return it->second;
    auto sprite = LoadContentSprite(contentPath);
    backgrounds_.emplace(contentPath, sprite);
    return sprite;
}

}  // namespace Wordwheel::Scenes
