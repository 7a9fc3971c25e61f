// LanguageTextKey.h: puts the localized text of a key on the Text of its object, and again each
// time a language loads while the object is enabled.
//
// An empty defaultValue takes the Text's own text at the first refresh, so an authored English
// word stays when the table lacks the key.
#pragma once

#include <string>

#include "framework/localization/Languages.h"
#include "platform/core/Component.h"

namespace Kelda::Localization {

class LanguageTextKey : public Platform::Behaviour {
public:
    std::string text_key;
    std::string defaultValue;
    // When set, the text is the key's plural form for this count (see GetPlural).
    bool plural = false;
    long long count = 0;
    // Shown in capitals by the language's rules (titles and buttons written in capitals).
    bool upperCase = false;

    // Sets the key (and shows its text at once when enabled).
    void SetKey(std::string key);
    // Sets a counted key (GetPlural) and shows it.
    void SetPluralKey(std::string key, long long value);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguage(Language lang);
};

}  // namespace Kelda::Localization
