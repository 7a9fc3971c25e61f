// GameTexts.cpp: localized texts for the builders and the settings popup's language row.
#include "game/scenes/GameTexts.h"

#include <algorithm>

#include "framework/localization/LangToggle.h"
#include "framework/localization/LanguageTextKey.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/services/Culture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Wordwheel::Scenes {

using Kelda::Localization::Language;
using Kelda::Localization::LocalizationManager;
using Platform::GameObject;
using namespace Build;
namespace L = MenuLayout;

namespace {

// Each language is offered under its own name, whatever the interface language is.
struct OfferedLanguage {
    Language lang;
    const char* ownName;
};
// The order here is the order on screen, left to right; AddLanguageRow sizes its loop from this
// array, so another entry adds a toggle and pushes the earlier ones further left.
constexpr OfferedLanguage kOffered[] = {{Language::English, "English"},
                                        {Language::Russian, "Русский"}};

std::string Upper(const std::string& s) {
    return Platform::Culture::ToUpper(s);
}

}  // namespace

// The text is created showing the fallback, then a LanguageTextKey on the same object takes over
// its wording. The fallback and the case are set before SetKey, so both are in place if setting
// the key refreshes the text at once.
Platform::Text* AddLocalizedText(GameObject* go, const char* key, const std::string& fallback,
                                 int size, Platform::Color color, bool bold, bool upper,
                                 Platform::TextAnchor alignment) {
    Platform::Text* text = AddText(go, fallback, size, color, bold, alignment);
    // Languages differ in length: a text too wide for its place shrinks rather than spill.
    text->set_resizeTextForBestFit(true);
    // Half the size in whole numbers: 45 gives 22. A size of 1 would give 0, so the minimum is
    // held at 1.
    text->set_resizeTextMinSize(std::max(1, size / 2));
    text->set_resizeTextMaxSize(size);
    auto* localized = go->AddComponent<Kelda::Localization::LanguageTextKey>();
    localized->defaultValue = fallback;
    localized->upperCase = upper;
    localized->SetKey(key);
    return text;
}

// Gives an object that already exists a key. An object without a Text still receives the key
// component, only the best-fit range is skipped.
void LocalizeText(GameObject* go, const std::string& key, bool upper) {
    if (!go) return;
    if (auto* text = go->GetComponent<Platform::Text>()) {
        text->set_resizeTextForBestFit(true);
        text->set_resizeTextMinSize(std::max(1, text->fontSize() / 2));
        text->set_resizeTextMaxSize(text->fontSize());
    }
    auto* localized = go->GetComponent<Kelda::Localization::LanguageTextKey>();
    // An existing component is reused, so calling this again changes the key rather than leaving
    // two components to write one text.
    if (!localized) localized = go->AddComponent<Kelda::Localization::LanguageTextKey>();
    localized->upperCase = upper;
    // Drops any default left from an earlier key, which would otherwise stand in for the new one.
    localized->defaultValue.clear();
    localized->SetKey(key);
}

// Returns a finished string in the language current at the call; unlike a LanguageTextKey it does
// not follow a later change, so callers must ask again.
std::string LevelLabel(int32_t number) {
    return Upper(LocalizationManager::GetString(TextKeys::kLevel, "Level")) + " " +
           std::to_string(number);
}

// The pack's own name doubles as key suffix and fallback, so an untranslated pack still shows its
// name, in capitals.
std::string PackName(const std::string& packName) {
    return Upper(LocalizationManager::GetString(TextKeys::kPackPrefix + packName, packName));
}

std::string CategoryName(const std::string& displayName) {
    return Upper(
        LocalizationManager::GetString(TextKeys::kCategoryPrefix + displayName, displayName));
}

void AddLanguageRow(GameObject* panel, const GameSprites& sprites, float fromTop) {
    const Platform::Vector2 size = L::kSettingsPanelSize;
    // Positions count upwards from the panel's centre: with a height of 1000, a fromTop of 200
    // gives y = 300. The height is the layout constant, not read from the panel, so the two must
    // agree.
    const float y = size.y / 2 - fromTop;
    GameObject* labelGo = Node("language_label", panel);
    PlaceInParent(labelGo, {0, y}, {size.x - 2 * L::kRowInset, L::kSwitchSize.y});
    AddLocalizedText(labelGo, TextKeys::kLanguage, "Language", L::kPopupTextSize, Look::kInk, true,
                     false, Platform::TextAnchor::MiddleLeft);

    GameObject* row = Node("language", panel);
    PlaceInParent(row, {0, y}, {size.x, L::kSwitchSize.y});
    auto* group = row->AddComponent<Platform::ToggleGroup>();
    // From the right edge inwards: the last offered language sits nearest the edge.
    const int count = static_cast<int>(std::size(kOffered));
    for (int i = 0; i < count; ++i) {
        const OfferedLanguage& offered = kOffered[i];
        // The last toggle has a zero multiplier and sits against the inset; each earlier one moves
        // left by a toggle's width plus the gap.
        const float x = size.x / 2 - L::kRowInset - L::kLanguageToggleSize.x / 2 -
                        (count - 1 - i) * (L::kLanguageToggleSize.x + L::kLanguageToggleGap);
        GameObject* go = Node(std::string(Kelda::Localization::Languages::Name(offered.lang)), row);
        PlaceInParent(go, {x, 0}, L::kLanguageToggleSize);
        Platform::Image* face = AddImage(go, sprites.rounded, MenuLook::kQuietButton, true, true);
        GameObject* mark = Node("selected", go);
        // A bar 8 high centred 12 above the face's bottom edge, so it covers 8 to 16, with 20 free
        // on either side.
        PlaceInParent(mark, {0, -L::kLanguageToggleSize.y / 2 + 12},
                      {L::kLanguageToggleSize.x - 40, 8});
        Platform::Image* markImage = AddImage(mark, nullptr, Look::kInk);
        GameObject* label = Node("label", go);
        Fill(label);
        // Plain AddText without a key, so the name stays the same when the language changes.
        AddText(label, offered.ownName, L::kLanguageToggleTextSize, Look::kInk);
        auto* toggle = go->AddComponent<Platform::Toggle>();
        toggle->set_targetGraphic(face);
        toggle->set_graphic(markImage);
        toggle->set_group(group);
        // Added last, when the Toggle beside it already has its graphics and group.
        go->AddComponent<Kelda::Localization::LangToggle>()->lang = offered.lang;
    }
}

}  // namespace Wordwheel::Scenes
