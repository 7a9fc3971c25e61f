// LangButton.cpp: the flag button, its label and the toggles it lays out.
#include "framework/localization/LangButton.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Kelda::Localization {

// Builds the flag index that ShowLanguage and SpawnToggles read, so lang_array must be filled
// before this runs; later changes to it are not picked up.
void LangButton::Awake() {
    if (Languages::available_languages().size() <= 1)
        if (Platform::GameObject* panel = parentSettings.get()) panel->SetActive(false);
    image_ = GetComponent<Platform::Image>();
    flags_.clear();
    for (const Flag& flag : lang_array) {
        const std::optional<Language> lang = Languages::FromName(flag.name);
        if (!lang) {
            KeldaDebugExtensions::Error(KeldaDebug::Localization,
                                        "Icon Key should be language name, but is: " + flag.name);
            continue;
        }
        // When two entries name the same language, the later picture wins.
        flags_[*lang] = flag.sprite;
    }
}

void LangButton::OnEnable() {
    // The button hears no language events while disabled, so it catches up with the current
    // language before listening again.
    ShowLanguage(Languages::GetLanguage());
    LocalizationManager::OnLanguageLoaded() +=
        Delegate<void(Language)>::Bind(this, &LangButton::ShowLanguage);
}

// Binds the same object and method as OnEnable so that the removal matches; the two must stay
// paired.
void LangButton::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -=
        Delegate<void(Language)>::Bind(this, &LangButton::ShowLanguage);
}

// A language without a flag is reported and the previous picture stays, but the label still
// changes.
void LangButton::ShowLanguage(Language lang) {
    auto it = flags_.find(lang);
    if (it == flags_.end())
        KeldaDebugExtensions::Error(
            KeldaDebug::Localization,
            "Language icon not found for name: " + std::string(Languages::Name(lang)));
    else if (Platform::Image* image = image_.get())
        image->set_sprite(it->second);
    if (Platform::Text* text = language_text.get()) text->set_text(Languages::GetLangText(lang));
}

void LangButton::SpawnToggles() {
    Platform::GameObject* parent = toggles_parrent.get();
    // Without a parent or a toggle to copy, the existing toggles are left as they are.
    if (!parent || !toggle) return;
    // Goes from the last child to the first, so the remaining indexes hold even if a child leaves
    // the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) Object::Destroy(parent->GetChild(i));
    auto* group = parent->GetComponent<Platform::ToggleGroup>();
    // The toggles follow the order of the Language values, not that of lang_array, because the map
    // is sorted by key.
    for (const auto& [lang, sprite] : flags_) {
        Platform::GameObject* go = toggle.Instantiate(parent);
        if (!go) continue;
        go->set_name(std::string(Languages::Name(lang)));
        go->transform()->set_localScale({1, 1, 1});
        if (auto* image = go->GetComponent<Platform::Image>()) image->set_sprite(sprite);
        if (auto* langToggle = go->GetComponent<LangToggle>()) langToggle->SetLanguage(lang);
        // The group is optional: without a ToggleGroup on the parent, the toggles are still
        // created but not joined to one.
        if (auto* t = go->GetComponent<Platform::Toggle>(); t && group) t->set_group(group);
    }
}

}  // namespace Kelda::Localization
