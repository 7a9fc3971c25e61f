// MenuListItems.cpp: setting up the pack, category and level entries of the menus.
#include "shell/MenuListItems.h"

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "puzzle/model/Catalogue.h"
#include "puzzle/model/GameController.h"
#include "shell/LevelPreviewText.h"
#include "shell/ObjectPool.h"
#include "shell/UIAnimation.h"

namespace Orlune {

using Kelda::Localization::LocalizationManager;

namespace {

// An unset reference is skipped, so a scene may leave out an icon it does not use.
void Show(const Platform::Ref<Platform::GameObject>& go, bool shown) {
    if (Platform::GameObject* g = go.get()) g->SetActive(shown);
}

void Tint(const std::vector<Platform::Ref<Platform::Graphic>>& graphics, Platform::Color color) {
    for (const auto& ref : graphics)
        if (Platform::Graphic* g = ref.get()) g->set_color(color);
}

void SetText(const Platform::Ref<Platform::Text>& ref, std::string text) {
    if (Platform::Text* t = ref.get()) t->set_text(std::move(text));
}

}  // namespace

// --- ClickableListItem ---

Platform::Button* ClickableListItem::button() {
    // A reference set in the scene wins over the lookup. When the object has no button the field
    // stays unset, so the next call looks again.
    if (!uiButton) uiButton = GetComponent<Platform::Button>();
    return uiButton.get();
}

void ClickableListItem::Start() {
    Platform::Button* b = button();
    if (!b) {
        Platform::Debug::LogError("[ClickableListItem] The object " + gameObject()->name() +
                                  " has no Button component");
        return;
    }
    // A second listener would report each click twice. The flag is set only once a button was
    // found, so a Start that failed does not block a later one.
    if (bound_) return;
    bound_ = true;
    // The listener holds a reference and tests it before use, instead of relying on a bare this
    // that could outlive the entry.
    const Platform::Ref<ClickableListItem> self(this);
    b->onClick().AddListener([self] {
        if (self) self->OnItemClicked();
    });
}

void ClickableListItem::OnItemClicked() {
    if (!OnListItemClicked) {
        Platform::Debug::LogWarning(
            "[ClickableListItem] OnListItemClicked has not been set on object " +
            gameObject()->name());
        return;
    }
    // Index and Data are read at the time of the click. A reused entry therefore reports what its
    // latest setup stored, through the one listener bound in Start.
    OnListItemClicked(Index, Data);
}

// --- CategoryItemUI ---

std::string CategoryItemUI::LevelRangeText(const Tessary::CategoryInfo& categoryInfo) {
    const auto& levels = categoryInfo.LevelDatas;
    if (levels.empty()) return LocalizationManager::GetString("menu/no_levels");
    // The range comes from the two ends of LevelDatas as they stand; nothing is sorted here, so
    // the list must already be in level order. A category with the single level 7 reads "7 - 7"
    // and the word for level.
    return std::to_string(levels.front().GameLevelNumber) + " - " +
           std::to_string(levels.back().GameLevelNumber) + " " +
           LocalizationManager::GetString("menu/level");
}

void CategoryItemUI::Setup(const Tessary::PackInfo& packInfo,
                           const Tessary::CategoryInfo& categoryInfo) {
    SetText(categoryNameText,
            LocalizationManager::GetString("category/" + categoryInfo.displayName));
    SetText(numberOfLevelsText, LevelRangeText(categoryInfo));
    Tessary::GameController* gc = Tessary::GameController::Instance();
    // Without a game controller both states are false, so the entry shows its play icon and can be
    // clicked.
    const bool locked = gc && gc->IsCategoryLocked(categoryInfo);
    const bool completed = gc && gc->IsCategoryCompleted(categoryInfo);
    Show(playIcon, !locked && !completed);
    Show(lockedIcon, locked);
    Show(completedIcon, completed);
    if (Platform::Button* b = button()) b->set_interactable(!locked);
    Tint(coloredGraphics, packInfo.color);
}

// --- PackItemUI ---

void PackItemUI::Setup(Tessary::PackInfo& packInfo, ObjectPool& categoryItemPool) {
    // Entries are only taken from the pool here, never given back. Whoever sets the pack up again
    // has to return the earlier ones first, or the new entries are added after them.
    SetText(displayNameText, LocalizationManager::GetString("pack/" + packInfo.packName));
    const Platform::Ref<PackItemUI> self(this);
    for (size_t i = 0; i < packInfo.categoryInfos.size(); ++i) {
        // The pool puts each entry last under the container, which keeps the entries in the order
        // of categoryInfos.
        auto* item = categoryItemPool.GetObject<CategoryItemUI>(categoryListContainer.get());
        if (!item) continue;
        item->Setup(packInfo, packInfo.categoryInfos[i]);
        // The index is the position in categoryInfos, not a count of entries made, so it stays
        // right even when an earlier category got no entry.
        item->Index = static_cast<int32_t>(i);
        // Only the pointer is stored, so packInfo must outlive the entry's use.
        // OnCategoryItemClicked asks for exactly the type Tessary::PackInfo*; storing another
        // type, even a pointer to const, would make its cast fail.
        item->Data = &packInfo;
        item->OnListItemClicked = [self](int32_t index, const std::any& data) {
            if (self) self->OnCategoryItemClicked(index, data);
        };
    }
    Tint(coloredGraphics, packInfo.color);
}

void PackItemUI::OnCategoryItemClicked(int32_t index, const std::any& data) {
    if (!OnCategorySelected) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing; the handler
    // then receives a null pack with the index.
    Tessary::PackInfo* const* pack = std::any_cast<Tessary::PackInfo*>(&data);
    OnCategorySelected(pack ? *pack : nullptr, index);
}

// --- LevelItemUI ---

void LevelItemUI::Setup(Tessary::LevelData& levelData, Platform::Color packColor) {
    LevelPreviewText* preview = levelPreview.get();
    // The scene's own values are saved on the first setup only. Later the preview may hold the
    // values of another letter count, and saving again would turn those into the defaults.
    if (!initialized) {
        initialized = true;
        if (preview) {
            defaultRadius = preview->radius;
            defaultFontSize = preview->fontSize();
            defaultYPos = preview->rectTransform()->anchoredPosition().y;
        }
    }
    Tessary::GameController* gc = Tessary::GameController::Instance();
    const bool locked = gc && gc->IsLevelLocked(levelData);
    const bool completed = gc && gc->IsLevelCompleted(levelData);
    Show(lockedIndicator, locked);
    Show(completedIndicator, completed);
    if (Platform::Text* t = displayNameText.get()) t->gameObject()->SetActive(!locked);
    if (Platform::Button* b = button()) b->set_interactable(!locked);
    SetText(displayNameText, std::to_string(levelData.GameLevelNumber));

    if (preview) {
        if (previewTextFor) preview->set_text(previewTextFor(levelData, locked));
        const int letters = levelData.LetterCount();
        // The first setting with the level's letter count wins, and later duplicates are ignored.
        // With settings for 3 and 5 letters, a level of 4 letters falls back to the saved
        // defaults.
        const LevelPreviewSetting* setting = nullptr;
        for (const LevelPreviewSetting& s : letterPreviewSettings)
            if (s.letterCount == letters) {
                setting = &s;
                break;
            }
        preview->radius = setting ? setting->radius : defaultRadius;
        preview->set_fontSize(setting ? setting->fontSize : defaultFontSize);
        Platform::RectTransform* rt = preview->rectTransform();
        rt->set_anchoredPosition({rt->anchoredPosition().x, setting ? setting->yPos : defaultYPos});
        // radius is a plain field, so assigning it does not ask for a new mesh; this call does,
        // and the characters are then placed on the new circle.
        preview->SetVerticesDirty();
    }
    Tint(coloredGraphics, packColor);

    // With locking switched off for debugging no level gets the marker, whatever its state.
    const bool next = !locked && !completed && !Tessary::GameController::DebugDisableLocking();
    if (next) {
        UIAnimation::PlayAllById(gameObject(), currentLevelAnimationId);
    } else {
        // A pooled entry may still be running the marker from the level it showed before. Stopping
        // can leave the scale partway, hence the reset to 1.
        UIAnimation::StopAllById(gameObject(), currentLevelAnimationId);
        transform()->set_localScale({1, 1, 1});
    }
}

}  // namespace Orlune
