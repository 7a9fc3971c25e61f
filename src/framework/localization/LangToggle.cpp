// LangToggle.cpp: the language toggle.
#include "framework/localization/LangToggle.h"

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"

namespace Kelda::Localization {

// Keeps a toggle's on state equal to whether its language is the current one, and turns a
// switch-on into a language change. The current language comes in through Show, at start, on
// enable and from the language-loaded event. The player's switch goes out through OnSwitched.
void LangToggle::SetLanguage(Language value) {
    lang = value;
    if (isActiveAndEnabled()) Show(Languages::GetLanguage());
}

void LangToggle::Start() {
    if (!Languages::IsAvailable(lang)) {
        gameObject()->SetActive(false);
        return;
    }
    Show(Languages::GetLanguage());
    // The listening_ flag keeps a repeated Start from adding a second listener.
    if (Platform::Toggle* toggle = GetComponent<Platform::Toggle>(); toggle && !listening_) {
        listening_ = true;
        toggle->onValueChanged().AddListener([this](bool on) { OnSwitched(on); });
    }
}

void LangToggle::OnEnable() {
    // Another picker may change the language while this one is shown.
    LocalizationManager::OnLanguageLoaded() +=
        Delegate<void(Language)>::Bind(this, &LangToggle::Show);
    Show(Languages::GetLanguage());
}

void LangToggle::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -=
        Delegate<void(Language)>::Bind(this, &LangToggle::Show);
}

void LangToggle::Show(Language current) {
    // Setting without notifying keeps this update from coming back through OnSwitched.
    if (Platform::Toggle* toggle = GetComponent<Platform::Toggle>())
        toggle->SetIsOnWithoutNotify(current == lang);
}

void LangToggle::OnSwitched(bool on) {
    // Switching off changes no language.
    if (on && Languages::GetLanguage() != lang) Languages::SetLanguage(lang);
}

}  // namespace Kelda::Localization
