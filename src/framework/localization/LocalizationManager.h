// LocalizationManager.h: the entry point of localization: the current text table, lookups by
// key, the language switch and its event, and the voice clips of the language.
//
// Game code calls GetString(key) for every text the player sees and listens to
// OnLanguageLoaded() to refresh its texts (LanguageTextKey does both for a Text). The table of a
// shipped language is read inside the switch, so listeners already find the new texts; a
// downloaded table replaces the current one when it arrives and raises the event again.
// Lookups are hashed; the first entry with an equal key wins. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/SafeEvent.h"
#include "framework/localization/Languages.h"
#include "framework/localization/TextFormat.h"

namespace Platform {
class AudioClip;
}

namespace Kelda::Localization {

class LocalizationStorage;
class LocalizationText;

class LocalizationManager {
public:
    static constexpr const char* earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition "
        "from the initialization scene.";

    using LanguageEvent = SafeEvent<void(Language)>;

    // Stores the storage; None initialises its detected language, else the given one.
    static void Initialize(std::shared_ptr<LocalizationStorage> storage, Language target);
    // Switches to the language (nothing when it is already loaded; refused when unavailable).
    static void SetLanguage(Language lang);
    // The loaded language; before start-up the detected one (nothing saved).
    static Language GetLanguage();

    // The text of the key in the current table: the default when the key is missing (with an
    // error line when the default is empty, and "####" then).
    static std::string GetString(std::string_view key, std::string_view defValue);
    // The same with "####" as the default: a missing key answers "####" without a line.
    static std::string GetString(std::string_view key);
    // The text for a count: the entry key + "#" + the count's plural category in the language
    // ("one", "few", "many", "other"), falling back to key + "#other", then to key; every "{0}"
    // in it becomes the count. "menu/levels#few" = "{0} уровня" gives "3 уровня".
    static std::string GetPlural(std::string_view key, long long count);
    // Every "{0}" of the text replaced by the value.
    static std::string Format(std::string_view text, std::string_view value);

    // Raised with the language each time a language becomes ready or its table arrives.
    static LanguageEvent& OnLanguageLoaded();

    // The current table (null before one loaded) and its language (None without one).
    static const LocalizationText* localization_text();
    static Language loaded_text_lang();

    // Starts loading the language's table unless tables are off or it is the current one.
    static void InitLanguageText(Language lang);
    // A load's answer: success makes the table current; a failure falls back to the main
    // language's table and logs "Text file for " + name + " not found !".
    static void ResultLoadTextHandler(std::shared_ptr<LocalizationText> result, bool successfully,
                                      Language lang);
    // True when text tables are off, or the latest requested table has answered (loaded, fallen
    // back or failed); false before the first request and while a download runs.
    static bool IsTextReady();
    // ".json", ".xml" or "".
    static std::string FileExtension(TextFormat format);

    // --- Voice clips ---
    static void AddSound(std::shared_ptr<Platform::AudioClip> clip, bool multilanguage);
    // The clip by lower-case name: the language's first, then the language-independent ones.
    static std::shared_ptr<Platform::AudioClip> GetSound(std::string_view name);

    // Forgets the storage, the table and the listeners (tests).
    static void ResetForTests();

private:
    friend class LocalizationResources;
    // A language became ready: remember it, start its table, save when asked, raise the event.
    static void SetReadyLanguage(Language lang, bool save);
};

}  // namespace Kelda::Localization
