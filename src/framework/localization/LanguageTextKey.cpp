// LanguageTextKey.cpp: refreshing a Text from the table while enabled.
#include "framework/localization/LanguageTextKey.h"

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Culture.h"
#include "platform/ui/Text.h"

namespace Kelda::Localization {

// Writes the text of a key, or its plural form for a count, onto the object's Text. The setters
// store their values first and refresh only while enabled, so a key set on a disabled object shows
// when OnEnable refreshes. Between enable and disable, the language-loaded event refreshes it
// again.
void LanguageTextKey::SetKey(std::string key) {
    text_key = std::move(key);
    plural = false;
    if (isActiveAndEnabled()) Refresh();
}

void LanguageTextKey::SetPluralKey(std::string key, long long value) {
    text_key = std::move(key);
    plural = true;
    count = value;
    if (isActiveAndEnabled()) Refresh();
}

void LanguageTextKey::Refresh() {
    Platform::Text* text = GetComponent<Platform::Text>();
    // A template's text gets its key after it is made: until then it shows what it has.
    if (!text || text_key.empty()) return;
    // Taken only while empty, so a later refresh does not mistake a text already localized for the
    // authored one. The plural branch does not use it.
    if (defaultValue.empty()) defaultValue = text->text();
    std::string shown = plural ? LocalizationManager::GetPlural(text_key, count)
                               : LocalizationManager::GetString(text_key, defaultValue);
    text->set_text(upperCase ? Platform::Culture::ToUpper(shown) : std::move(shown));
}

void LanguageTextKey::OnEnable() {
    Refresh();
    LocalizationManager::OnLanguageLoaded() +=
        Delegate<void(Language)>::Bind(this, &LanguageTextKey::OnLanguage);
}

void LanguageTextKey::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -=
        Delegate<void(Language)>::Bind(this, &LanguageTextKey::OnLanguage);
}

void LanguageTextKey::OnLanguage(Language) {
    Refresh();
}

}  // namespace Kelda::Localization
