// LanguageSwitch.cpp: naming the interface language and moving to the next one.
#include "game/scenes/LanguageSwitch.h"

#include "framework/localization/LocalizationManager.h"
#include "platform/ui/Text.h"

namespace Wordwheel::Scenes {

using Kelda::Localization::Language;
using Kelda::Localization::Languages;
using Kelda::Localization::LocalizationManager;

// Only the language changes here; the label follows when OnLanguageLoaded calls Show.
void LanguageSwitch::Next() {
    Languages::SetLanguage(Languages::GetNextLanguage());
}

// Shows the current name before subscribing, because a language change made while this was
// disabled never reached the label.
void LanguageSwitch::OnEnable() {
    Show(Languages::GetLanguage());
    LocalizationManager::OnLanguageLoaded() +=
        Kelda::Delegate<void(Language)>::Bind(this, &LanguageSwitch::Show);
}

// Binds the same object and method as OnEnable, so the removal matches that subscription.
void LanguageSwitch::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -=
        Kelda::Delegate<void(Language)>::Bind(this, &LanguageSwitch::Show);
}

void LanguageSwitch::Show(Language lang) {
    if (Platform::Text* t = label.get()) t->set_text(Languages::GetLangText(lang));
}

}  // namespace Wordwheel::Scenes
