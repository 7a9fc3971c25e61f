// MenuListItems.h: the entries of the level-selection lists: a pack with its categories, a
// category with its level range and state, and a level with its number and circular preview.
//
// Entries come from the menu controller's pools and are set up again on every refresh, so a
// Setup call overwrites everything the entry shows; no entry keeps a callback from an earlier
// use except through the fields it sets again. The scene builder makes the entry templates and
// sets their references (src/game/scenes/ShellScreens.cpp); the controller is UIController.h.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace Platform

namespace Tessary {
class GameController;
class ObjectPool;
struct CategoryInfo;
struct LevelData;
struct PackInfo;
}  // namespace Tessary

namespace Orlune {

class LevelPreviewText;
class ObjectPool;

// Base of the category and level entries: a button that reports (Index, Data) when clicked.
class ClickableListItem : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Button> uiButton;  // found on the entry's own object when unset
    int32_t Index = 0;
    std::any Data;
    std::function<void(int32_t index, const std::any& data)> OnListItemClicked;

    void Start() override;
    void OnItemClicked();
    Platform::Button* button();  // uiButton, looked up on the object on first use

private:
    bool bound_ = false;
};

// One category: its localized name, its level range, and whether it is locked or completed.
class CategoryItemUI : public ClickableListItem {
public:
    Platform::Ref<Platform::Text> categoryNameText;
    Platform::Ref<Platform::Text> numberOfLevelsText;
    Platform::Ref<Platform::GameObject> playIcon;
    Platform::Ref<Platform::GameObject> lockedIcon;
    Platform::Ref<Platform::GameObject> completedIcon;
    std::vector<Platform::Ref<Platform::Graphic>> coloredGraphics;  // take the pack colour

    void Setup(const Tessary::PackInfo& packInfo, const Tessary::CategoryInfo& categoryInfo);
    // "41 - 60 LEVEL": the first and last level numbers and the localized word for level; a
    // category without levels says so in the interface language.
    static std::string LevelRangeText(const Tessary::CategoryInfo& categoryInfo);
};

// One pack: its localized name and an entry per category under categoryListContainer.
class PackItemUI : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Text> displayNameText;
    Platform::Ref<Platform::GameObject> categoryListContainer;
    std::vector<Platform::Ref<Platform::Graphic>> coloredGraphics;
    std::function<void(Tessary::PackInfo* packInfo, int32_t categoryIndex)> OnCategorySelected;

    void Setup(Tessary::PackInfo& packInfo, ObjectPool& categoryItemPool);
    void OnCategoryItemClicked(int32_t index, const std::any& data);
};

// The preview's size for levels of one letter count.
struct LevelPreviewSetting {
    int32_t letterCount = 0;
    float radius = 0;
    int32_t fontSize = 0;
    float yPos = 0;
};

// One level: its number (or a lock), its preview sized for its letter count, and the marker
// animation on the level to play next.
class LevelItemUI : public ClickableListItem {
public:
    bool initialized = false;
    float defaultRadius = 0;
    int32_t defaultFontSize = 0;
    float defaultYPos = 0;
    Platform::Ref<Platform::Text> displayNameText;
    Platform::Ref<Platform::GameObject> lockedIndicator;
    Platform::Ref<Platform::GameObject> completedIndicator;  // optional: a tick on done levels
    Platform::Ref<LevelPreviewText> levelPreview;
    std::string currentLevelAnimationId;  // the shell animations marking the next level
    std::vector<LevelPreviewSetting> letterPreviewSettings;
    std::vector<Platform::Ref<Platform::Graphic>> coloredGraphics;
    // What the preview shows for a level (the scene's choice); unset leaves the preview's text.
    std::function<std::string(Tessary::LevelData& levelData, bool locked)> previewTextFor;

    void Setup(Tessary::LevelData& levelData, Platform::Color packColor);
};

}  // namespace Orlune
