// UIController.h: the menu controller of the game scene: fills and refreshes the pack,
// category and level lists, the play button and the points, moves between the menu screens,
// keeps the top bar and the menu background in step with where the player is, shows the hint
// prices and the targeted-hint mode.
//
// One per game scene, reached as UIController::Instance(). Every entry comes from one of its
// three pools (under "pack_item_pool_container", "category_item_pool_container" and
// "level_item_pool_container", children of the controller's object) and goes back on refresh;
// entries are never destroyed. Every text it shows comes from the interface language's table
// ("menu/level", "pack/" + name, "category/" + name) and is written again when the language
// changes.
//
// Connections the composition makes (src/game/scenes/ShellScreens.cpp):
//   controller hooks.newLevelStarted            -> OnNewLevelStarted()
//   controller hooks.updateMenus                -> UpdateUI()
//   controller hooks.updatePlayerSelectingHint  -> UpdatePlayerSelectingHint()
//   the home screen's play button               -> OnMainScreenPlayClicked()
//   the home screen's levels button             -> OnLevelListScreenClicked()
//   hooks.setActiveTutorial, showHintButtonTip, showLetterButtonsTip   the first-play tutorial
//   hooks.loadBackground                        a pack's background picture by content path
// The controller subscribes itself to the screen manager's two events (after its first frame)
// and, while enabled, to the language-loaded event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"
#include "shell/ObjectPool.h"
#include "shell/SingletonComponent.h"

namespace Platform {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace Platform

namespace Tessary {
struct CategoryInfo;
struct PackInfo;
}  // namespace Tessary

namespace Orlune {

struct UIControllerHooks {
    std::function<void(bool active)> setActiveTutorial;
    std::function<void()> showHintButtonTip;
    std::function<void()> showLetterButtonsTip;
    std::function<std::shared_ptr<const Platform::Sprite>(const std::string& contentPath)>
        loadBackground;
};

class UIController : public SingletonComponent<UIController> {
public:
    using SpritePtr = std::shared_ptr<const Platform::Sprite>;

    // --- Scene references ---
    Platform::Ref<Platform::Text> gamePointsText;
    Platform::Ref<Platform::GameObject> playButton;
    Platform::Ref<Platform::Text> playButtonText;
    Platform::Ref<Platform::Image> backgroundImage;
    SpritePtr mainBackgroundSprite;
    float backgroundFadeDuration = 0.35f;
    Platform::Prefab packItemUI;      // a PackItemUI
    Platform::Prefab categoryItemUI;  // a CategoryItemUI
    Platform::Ref<Platform::GameObject> packListContainer;
    Platform::Prefab levelItemUI;  // a LevelItemUI
    Platform::Ref<Platform::GameObject> levelListContainer;
    Platform::Ref<Platform::Text> coinsPerHintText;
    Platform::Ref<Platform::Text> coinsPerMultiHintText;
    Platform::Ref<Platform::Text> coinsPerTargetHintText;
    Platform::Color hintSelectIconNormalColor = Platform::Color::white();
    Platform::Color hintSelectIconActiveColor = Platform::Color::white();
    Platform::Ref<Platform::Graphic> hintSelectIcon;
    Platform::Ref<Platform::GameObject> hintSelectOverlay;
    Platform::Ref<Platform::GameObject> topBarBackButton;
    Platform::Ref<Platform::GameObject> topBarSettingsButton;
    Platform::Ref<Platform::Text> topBarPackText;
    Platform::Ref<Platform::Text> topBarCategoryText;
    Platform::Ref<Platform::Text> topBarLevelText;
    float topBarAnimDuration = 0.35f;
    Platform::Ref<Platform::GameObject> bottomBarFortuneButton;

    UIControllerHooks hooks;

    // --- Called by the game controller ---
    void OnNewLevelStarted();
    void UpdateUI();
    void UpdatePlayerSelectingHint();

    // --- Bound to buttons ---
    void OnMainScreenPlayClicked();
    void OnLevelListScreenClicked();

    // --- Listeners ---
    void OnScreenShowing(const std::string& screenId);
    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
    void OnLanguageLoaded();

    void UpdatePackListItems();
    void UpdateLevelListItems();
    void OnCategorySelected(Tessary::PackInfo* packInfo, int32_t categoryIndex);
    void OnLevelSelected(int32_t index);
    void SetBackground(const SpritePtr& backgroundSprite);

    // "LEVEL 7" in the interface language.
    static std::string LevelText(int32_t gameLevelNumber);

    Tessary::PackInfo* selectedPackInfo() const { return selectedPackInfo_; }
    Tessary::CategoryInfo* selectedCategoryInfo() const { return selectedCategoryInfo_; }
    Platform::Image* backgroundCopy() const { return backgroundCopy_.get(); }
    ObjectPool& packItemUIPool() { return packItemUIPool_; }
    ObjectPool& categoryItemUIPool() { return categoryItemUIPool_; }
    ObjectPool& levelItemUIPool() { return levelItemUIPool_; }
    bool started() const { return started_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine StartUp();
    void SelectCurrentLevelsPackAndCategory();
    void ShowPlayButtonUnlessGameDone();
    void SetTopBarTexts();
    void Fade(Platform::Text* text, float from, float to);
    SpritePtr PackBackground(const Tessary::PackInfo& pack);

    ObjectPool packItemUIPool_;
    ObjectPool categoryItemUIPool_;
    ObjectPool levelItemUIPool_;
    Tessary::PackInfo* selectedPackInfo_ = nullptr;
    Tessary::CategoryInfo* selectedCategoryInfo_ = nullptr;
    Platform::Ref<Platform::Image> backgroundCopy_;
    std::string shownToScreen_;  // the screen the last switch went to
    int languageListener_ = 0;
    bool started_ = false;
};

}  // namespace Orlune
