// MenuLists.h: the plain menus of the home, pack and level screens until the level-selection
// menus take their place: the play button's level, every pack with its categories (locked ones
// greyed, each with its completed count), and the chosen category's levels as numbered buttons
// (locked with a padlock, completed with a tick). Choosing a category shows "level"; choosing a
// level that is not locked starts it through the game controller and shows "game".
//
// The pack blocks are built once at Start (the catalogue does not change while the game runs);
// the level buttons come from a pool and are refilled each time "level" is shown. States are
// re-read from the game controller on every show of a menu screen. All references are Refs set
// by the scene builder (ShellScreens.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/Languages.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Sprite.h"
#include "shell/ObjectPool.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Tessary {
class GameController;
}

namespace Orlune {
class ScreenManager;
}

namespace Wordwheel::Scenes {

class GameScreen;

class MenuLists : public Platform::Behaviour {
public:
    // --- Set by the builder ---
    Platform::Ref<Tessary::GameController> controller;
    Platform::Ref<Orlune::ScreenManager> screens;
    Platform::Ref<GameScreen> gameScreen;
    Platform::Ref<Platform::Text> playLevelText;    // "LEVEL N" under the play button
    Platform::Ref<Platform::GameObject> packList;   // where the pack blocks go
    Platform::Ref<Platform::GameObject> levelGrid;  // where the level buttons go
    Platform::Ref<Platform::Text> levelTitle;       // "PACK · CATEGORY" on the level screen
    std::vector<Platform::Ref<Platform::Image>> menuBackgrounds;  // the next level's pack picture
    Platform::Prefab packNameTemplate;                            // a Text
    // Buttons with an Image face, a child "label" (Text), "count" (Text) and "badge" (Image).
    Platform::Prefab categoryTemplate;
    Platform::Prefab levelTemplate;
    std::shared_ptr<const Platform::Sprite> lockSprite, tickSprite;

    // The home screen's play button: the player's level, on the game screen.
    void Play();
    void ShowCategory(int32_t packIndex, int32_t categoryIndex);
    // A level button: nothing while the level is locked.
    void PlayLevel(int32_t levelIndex);

    // What the menus show, for checks and tests.
    int32_t shownPack() const { return packIndex_; }
    int32_t shownCategory() const { return categoryIndex_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguage(Kelda::Localization::Language lang);
    void BuildPackList();
    void Refresh(const std::string& screenId);
    void RefreshHome();
    void RefreshPacks();
    void FillLevels();

    struct CategoryButton {
        int32_t pack = 0, category = 0;
        Platform::Ref<Platform::GameObject> go;
    };
    std::vector<CategoryButton> categoryButtons_;
    Orlune::ObjectPool levelPool_;
    int32_t packIndex_ = -1;
    int32_t categoryIndex_ = -1;
    std::string shownBackground_;  // the menus' picture now, as a content path
};

}  // namespace Wordwheel::Scenes
