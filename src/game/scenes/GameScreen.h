// GameScreen.h: the game screen's own behaviour beside the game controller: it initialises the
// boards and the wheel once and dresses the screen for the level in play (the pack's background
// and colour, the targeted-hint button while that mode is on). The level's number in its pill
// is the menu controller's top-bar text (UIController), in the interface language.
//
// It reads the controller's state each frame instead of taking one of its hooks, so the hooks
// stay free for the parts around it (menus, popups). All references are Refs
// set by the scene builder (GameScene.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Tessary {
class GameController;
class LetterWheel;
class WordBoard;
struct ActiveLevel;
}  // namespace Tessary

namespace Wordwheel::Scenes {

class GameScreen : public Platform::Behaviour {
public:
    // --- Set by the builder ---
    Platform::Ref<Tessary::GameController> controller;
    Platform::Ref<Tessary::LetterWheel> wheel;
    Platform::Ref<Tessary::WordBoard> gridBoard;
    Platform::Ref<Tessary::WordBoard> listBoard;
    Platform::Ref<Platform::Image> background;  // the pack's picture, over the whole screen
    Platform::Ref<Platform::Text> levelText;    // the level pill's text (written by the menus)
    std::vector<Platform::Ref<Platform::Image>> packTinted;  // icons in the pack colour
    Platform::Ref<Platform::Image> targetHintFace;           // the targeted-hint button's disc
    Platform::Ref<Platform::Image> targetHintIcon;
    Platform::Color surfaceColor = Platform::Color::white();        // a button disc at rest
    Platform::Color fallbackBackground = Platform::Color::white();  // a pack without a picture

    // The level the home screen's play button starts: the one after the last completed; 0 once
    // every level is done (or when the catalogue has none).
    static int32_t LevelToStart(int32_t lastCompletedLevelNumber, int32_t levelCount);

    // Shows the level's pack and number at once (also done by LateUpdate on a level change).
    void ApplyLevelLook(const Tessary::ActiveLevel& level);

    void Awake() override;
    void LateUpdate() override;

private:
    void ApplyHintMode(bool selecting);
    std::shared_ptr<const Platform::Sprite> BackgroundFor(const std::string& contentPath);

    std::shared_ptr<Tessary::ActiveLevel> shownLevel_;
    bool shownHintMode_ = false;
    Platform::Color packColor_ = Platform::Color::white();
    std::map<std::string, std::shared_ptr<const Platform::Sprite>> backgrounds_;
};

}  // namespace Wordwheel::Scenes
