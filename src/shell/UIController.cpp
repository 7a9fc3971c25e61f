// UIController.cpp: the menus' start-up, refreshes, moves between screens, top bar and
// background.
//
// Index: start-up, refreshes, moves, listeners, top bar, background, hint mode.
#include "shell/UIController.h"

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/GameController.h"
#include "shell/MenuListItems.h"
#include "shell/ScreenManager.h"
#include "shell/UIAnimation.h"

namespace Orlune {

using Kelda::Localization::Language;
using Kelda::Localization::LocalizationManager;
using Tessary::GameController;

namespace {

// OnEnable and OnDisable must pass this same tag along with the same owner: the delegate given to
// Remove carries an empty lambda, so only the owner and tag can tie it to the one that was added.
constexpr uintptr_t kLanguageListenerTag = 1;

// An unset reference is skipped, so a scene may leave a label out; SetActive below does the same
// for objects.
void SetText(const Platform::Ref<Platform::Text>& ref, const std::string& text) {
    if (Platform::Text* t = ref.get()) t->set_text(text);
}

void SetActive(const Platform::Ref<Platform::GameObject>& ref, bool active) {
    if (Platform::GameObject* go = ref.get()) go->SetActive(active);
}

}  // namespace

std::string UIController::LevelText(int32_t gameLevelNumber) {
    return LocalizationManager::GetString("menu/level") + " " + std::to_string(gameLevelNumber);
}

// --- Start-up ---

void UIController::Start() {
    StartCoroutine(StartUp());
}

// Runs in two parts split by one yield. The pools are built first, because UpdateUI returns and
// draws entries from them; filling the menus and subscribing to the screen events wait for the
// second part.
Platform::Routine UIController::StartUp() {
    Platform::GameObject* self = gameObject();
    packItemUIPool_ = ObjectPool(packItemUI, 1,
                                 ObjectPool::CreatePoolContainer(self, "pack_item_pool_container"));
    categoryItemUIPool_ = ObjectPool(
        categoryItemUI, 1, ObjectPool::CreatePoolContainer(self, "category_item_pool_container"));
    levelItemUIPool_ = ObjectPool(
        levelItemUI, 1, ObjectPool::CreatePoolContainer(self, "level_item_pool_container"));
    co_yield nullptr;

    GameController* gc = GameController::Instance();
    // Without a game controller the start-up ends here: started_ stays false, so later language
    // changes are ignored, and the screen events are not listened to.
    if (!gc) co_return;
    // Must come before UpdateUI, which leaves the level list empty while no pack and category are
    // selected.
    if (gc->CurrentActiveLevel()) SelectCurrentLevelsPackAndCategory();
    SetText(gamePointsText, std::to_string(gc->GamePoints()));
    SetText(coinsPerHintText, std::to_string(gc->coinCostPerHint));
    SetText(coinsPerMultiHintText, std::to_string(gc->coinCostPerMultiHint));
    SetText(coinsPerTargetHintText, std::to_string(gc->coinCostPerTargetHint));
    // A starting label only. UpdateUI below replaces it with the next level to play, unless the
    // whole game is completed, in which case the button is hidden anyway.
    SetText(playButtonText, LevelText(1));
    started_ = true;
    UpdateUI();
    ShowPlayButtonUnlessGameDone();

    if (ScreenManager* screens = ScreenManager::Instance()) {
        // The two screen listeners are not taken off in OnDisable, so they hold a Ref and test it
        // before calling instead of capturing this.
        const Platform::Ref<UIController> ref(this);
        screens->OnShowingScreen.AddListener([ref](const std::string& id) {
            if (ref) ref->OnScreenShowing(id);
        });
        screens->OnSwitchingScreens.AddListener(
            [ref](const std::string& from, const std::string& to) {
                if (ref) ref->OnSwitchingScreens(from, to);
            });
        // The screen shown before the menus listened gets its dressing now.
        OnScreenShowing(screens->CurrentScreenId());
    }
}

void UIController::OnEnable() {
    const Platform::Ref<UIController> ref(this);
    LocalizationManager::OnLanguageLoaded().Add(
        Kelda::Delegate<void(Language)>(this, kLanguageListenerTag, [ref](Language) {
            if (ref) ref->OnLanguageLoaded();
        }));
}

void UIController::OnDisable() {
    LocalizationManager::OnLanguageLoaded().Remove(
        Kelda::Delegate<void(Language)>(this, kLanguageListenerTag, [](Language) {}));
}

void UIController::OnLanguageLoaded() {
    // Before the pools exist there is nothing on screen to rewrite; the start-up writes it all.
    if (!started_) return;
    // Refilling the lists runs Setup on the entries again, which is how they pick up the new
    // language. The top bar is not part of UpdateUI and needs its own call.
    UpdateUI();
    SetTopBarTexts();
}

// Leaves the earlier selection untouched when no level is active, so the level list keeps showing
// the category the player last opened.
void UIController::SelectCurrentLevelsPackAndCategory() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->CurrentActiveLevel()) return;
    selectedPackInfo_ = gc->CurrentActiveLevel()->packInfo;
    selectedCategoryInfo_ = gc->CurrentActiveLevel()->categoryInfo;
}

void UIController::ShowPlayButtonUnlessGameDone() {
    GameController* gc = GameController::Instance();
    SetActive(playButton, !gc || !gc->IsLastLevelInGameCompleted());
}

// --- Refreshes ---

void UIController::UpdateUI() {
    GameController* gc = GameController::Instance();
    // The number is the last completed level plus one: with 6 completed the button offers level 7.
    // Once the last level is done there is no next one, so the label is left alone.
    if (gc && !gc->IsLastLevelInGameCompleted())
        SetText(playButtonText, LevelText(gc->LastCompletedLevelNumber() + 1));
    UpdatePackListItems();
    UpdateLevelListItems();
}

void UIController::UpdatePackListItems() {
    // Both pools are emptied before refilling, since Setup is handed the category pool for the
    // nested entries; otherwise old entries would stay in the list beside the new ones.
    packItemUIPool_.ReturnAllObjectsToPool();
    categoryItemUIPool_.ReturnAllObjectsToPool();
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const Platform::Ref<UIController> ref(this);
    for (Tessary::PackInfo& pack : gc->PackInfos()) {
        auto* item = packItemUIPool_.GetObject<PackItemUI>(packListContainer.get());
        if (!item) continue;
        item->Setup(pack, categoryItemUIPool_);
        item->OnCategorySelected = [ref](Tessary::PackInfo* p, int32_t index) {
            if (ref) ref->OnCategorySelected(p, index);
        };
    }
}

void UIController::UpdateLevelListItems() {
    levelItemUIPool_.ReturnAllObjectsToPool();
    // Tested after the entries went back to the pool, so a missing selection gives an empty list,
    // not a stale one.
    if (!selectedPackInfo_ || !selectedCategoryInfo_) return;
    const Platform::Ref<UIController> ref(this);
    auto& levels = selectedCategoryInfo_->LevelDatas;
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* item = levelItemUIPool_.GetObject<LevelItemUI>(levelListContainer.get());
        if (!item) continue;
        item->Setup(levels[i], selectedPackInfo_->color);
        // The position inside the category, counted from 0, which OnLevelSelected hands to
        // StartLevel; it is not the game-wide number that LevelText shows.
        item->Index = static_cast<int32_t>(i);
        item->OnListItemClicked = [ref](int32_t index, const std::any&) {
            if (ref) ref->OnLevelSelected(index);
        };
    }
}

// --- Moves ---

void UIController::OnCategorySelected(Tessary::PackInfo* packInfo, int32_t categoryIndex) {
    // With 3 categories, indexes 0 to 2 pass; anything else leaves the selection, background and
    // screen as they were.
    if (!packInfo || categoryIndex < 0 ||
        static_cast<size_t>(categoryIndex) >= packInfo->categoryInfos.size())
        return;
    selectedPackInfo_ = packInfo;
    // Points at an element inside the pack's own container, so the selection holds only while that
    // container keeps its elements in place.
    selectedCategoryInfo_ = &packInfo->categoryInfos[categoryIndex];
    SetBackground(PackBackground(*packInfo));
    UpdateLevelListItems();
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("level");
}

void UIController::OnLevelSelected(int32_t index) {
    GameController* gc = GameController::Instance();
    if (!gc || !selectedPackInfo_ || !selectedCategoryInfo_) return;
    gc->StartLevel(*selectedPackInfo_, *selectedCategoryInfo_, index, "levelSelected");
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("game");
}

void UIController::OnMainScreenPlayClicked() {
    GameController* gc = GameController::Instance();
    // A player who finished the game is not sent to a game screen without a level.
    if (!gc || gc->IsLastLevelInGameCompleted()) return;
    // Takes the game-wide level number, unlike the call in OnLevelSelected, which names a pack, a
    // category and an index.
    gc->StartLevel(gc->LastCompletedLevelNumber() + 1, "main");
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("game");
}

// Leads to the pack list, not to the "level" screen, which is reached by choosing a category.
void UIController::OnLevelListScreenClicked() {
    if (hooks.setActiveTutorial) hooks.setActiveTutorial(false);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("pack");
}

void UIController::OnNewLevelStarted() {
    // The new level may belong to another category than the one last opened, so the selection
    // moves first and the UpdateUI at the end fills the level list from it.
    SelectCurrentLevelsPackAndCategory();
    GameController* gc = GameController::Instance();
    const auto& active = gc ? gc->CurrentActiveLevel() : nullptr;
    if (!active || !active->levelData) return;
    SetText(topBarLevelText, LevelText(active->levelData->GameLevelNumber));
    if (active->packInfo) SetBackground(PackBackground(*active->packInfo));
    const auto& words = active->levelData->Words();
    // Picks the tutorial tip: the hint button tip once the level's first word is found, otherwise
    // the letter buttons tip. A level with no words or no save data counts as not found.
    const bool firstFound = !words.empty() && active->levelSaveData &&
                            active->levelSaveData->IsWordFound(words.front().Word);
    if (firstFound) {
        if (hooks.showHintButtonTip) hooks.showHintButtonTip();
    } else if (hooks.showLetterButtonsTip) {
        hooks.showLetterButtonsTip();
    }
    UpdateUI();
}

// --- Listeners ---

void UIController::OnScreenShowing(const std::string& screenId) {
    ScreenManager* screens = ScreenManager::Instance();
    const bool home = screens && screenId == screens->HomeScreenId();
    // A level completed since the menus were filled (then "back" to them) shows as completed,
    // and the play button offers the level after it.
    if (home || screenId == "pack" || screenId == "level") UpdateUI();
    // The "level" screen stops here after its refresh, so it keeps the pack background set by
    // OnCategorySelected; the home and pack screens go back to the main one.
    if (!home && screenId != "pack") return;
    SetBackground(mainBackgroundSprite);
    if (GameController* gc = GameController::Instance())
        SetText(gamePointsText, std::to_string(gc->GamePoints()));
    ShowPlayButtonUnlessGameDone();
}

// The buttons change only when the home screen is one end of the move, so going from "pack" to
// "level" leaves them alone. The labels fade separately: from "level" to "game" the pack and
// category names fade out while the level label fades in.
void UIController::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManager* screens = ScreenManager::Instance();
    const std::string home = screens ? screens->HomeScreenId() : "main";
    shownToScreen_ = to;
    if (to == home) {
        SetActive(topBarSettingsButton, true);
        SetActive(topBarBackButton, false);
        SetActive(bottomBarFortuneButton, true);
    } else if (from == home) {
        SetActive(topBarSettingsButton, false);
        SetActive(topBarBackButton, true);
        SetActive(bottomBarFortuneButton, false);
    }
    if (to == "level") {
        // Written before the fade in, so the labels do not appear with the names of an earlier
        // selection.
        SetTopBarTexts();
        Fade(topBarPackText.get(), 0, 1);
        Fade(topBarCategoryText.get(), 0, 1);
    } else if (from == "level") {
        Fade(topBarPackText.get(), 1, 0);
        Fade(topBarCategoryText.get(), 1, 0);
    }
    if (to == "game") {
        SetTopBarTexts();
        Fade(topBarLevelText.get(), 0, 1);
    } else if (from == "game") {
        Fade(topBarLevelText.get(), 1, 0);
    }
}

// --- Top bar ---

void UIController::SetTopBarTexts() {
    // The bar names the pack and category in the interface language, as the lists do.
    if (selectedPackInfo_)
        SetText(topBarPackText,
                LocalizationManager::GetString("pack/" + selectedPackInfo_->packName));
    if (selectedCategoryInfo_)
        SetText(topBarCategoryText,
                LocalizationManager::GetString("category/" + selectedCategoryInfo_->displayName));
    GameController* gc = GameController::Instance();
    if (gc && gc->CurrentActiveLevel() && gc->CurrentActiveLevel()->levelData)
        SetText(topBarLevelText, LevelText(gc->CurrentActiveLevel()->levelData->GameLevelNumber));
}

// Alpha reuses a live opacity animation on the same text, so a quick move back reconfigures that
// one instead of leaving two to compete. The builder also marks it for removal when it ends.
void UIController::Fade(Platform::Text* text, float from, float to) {
    if (!text) return;
    Tessary::UIAnimation* a =
        Tessary::UIAnimation::Alpha(text->gameObject(), from, to, topBarAnimDuration);
    if (!a) return;
    a->style = Tessary::UIAnimation::Style::EaseOut;
    // Shows the start opacity within Play itself; a new animation first updates a frame later, and
    // until then the text would keep its old opacity.
    a->startOnFirstFrame = true;
    a->Play();
}

// --- Background ---

UIController::SpritePtr UIController::PackBackground(const Tessary::PackInfo& pack) {
    return hooks.loadBackground ? hooks.loadBackground(pack.background) : nullptr;
}

// Cross-fades with two layers: the copy on top holds the newest picture and the image beneath
// holds the one before. Going from A to B, the first call creates the copy with B over A; a later
// change to C moves B down to the image and fades C in on the copy.
void UIController::SetBackground(const SpritePtr& sprite) {
    Platform::Image* image = backgroundImage.get();
    if (!image) return;
    Platform::Image* front = backgroundCopy_ ? backgroundCopy_.get() : image;
    // The front layer is the copy once it exists. Asking for the picture already there returns
    // early, so moving between the home and pack screens does not restart the fade.
    if (front->sprite() == sprite) return;
    if (!backgroundCopy_) {
        Platform::GameObject* go =
            Platform::GameObject::Create("background_copy", image->gameObject());
        Platform::RectTransform* t = go->transform();
        t->StretchToParent();
        auto* copy = go->AddComponent<Platform::Image>();
        copy->set_type(image->type());
        copy->set_preserveAspect(image->preserveAspect());
        copy->set_raycastTarget(false);
        backgroundCopy_ = copy;
    } else {
        // Must happen before the copy receives the new sprite, or the outgoing picture would be
        // lost and there would be nothing to fade over.
        image->set_sprite(backgroundCopy_->sprite());
        image->set_color(Platform::Color::white());
    }
    Platform::Image* copy = backgroundCopy_.get();
    copy->set_sprite(sprite);
    Tessary::UIAnimation* a = Tessary::UIAnimation::Color(
        copy, Platform::Color{1, 1, 1, 0}, Platform::Color::white(), backgroundFadeDuration);
    if (!a) {
        // With no animation to raise its opacity, the copy is made opaque at once so the new
        // picture still shows.
        copy->set_color(Platform::Color::white());
        return;
    }
    a->startOnFirstFrame = true;
    a->Play();
}

// --- Hint mode ---

void UIController::UpdatePlayerSelectingHint() {
    GameController* gc = GameController::Instance();
    // A missing game controller counts as not selecting, which gives the icon its normal colour
    // and hides the overlay.
    const bool selecting = gc && gc->PlayerSelectingHint();
    if (Platform::Graphic* icon = hintSelectIcon.get())
        icon->set_color(selecting ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    SetActive(hintSelectOverlay, selecting);
}

}  // namespace Orlune
