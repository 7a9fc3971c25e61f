// Languages.h: the framework's language numbers, the languages this build offers, the device's
// language and the player's stored choice ("CurrentLanguage").
//
// The numbers are written to the preference store, so they never change. Member names double as
// text: lower-cased in table locations, as the legacy table's column names, and as the names of
// flag pictures and voice-clip folders. Main thread only, like every framework service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelda::Localization {

class Languages {
public:
    enum class Language : int32_t {
        None = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hungarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Latvian = 24,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        Hindi = 50,
        Filipino = 51,
        Kazakh = 52,
        Taiwanese = 53,
    };

    static constexpr const char* kCurrentLanguageKey = "CurrentLanguage";

    // --- Names ---
    // The member name ("English"); "" for a number that is not a member.
    static std::string_view Name(Language lang);
    // The member with that exact name.
    static std::optional<Language> FromName(std::string_view name);
    // The member for a number; nothing for a number that is not a member.
    static std::optional<Language> FromValue(int32_t value);
    // The BCP 47 culture the engine's text rules follow for the language ("ru-RU"); "" for None.
    static std::string CultureName(Language lang);
    // The label a language picker shows ("Язык: Русский"; "Language: " + name for the rest).
    static std::string GetLangText(Language lang);

    // --- The build's languages (settings) ---
    static std::vector<Language> available_languages();
    static bool IsAvailable(Language lang);
    static bool IsLocalStorage(Language lang);
    // Position in localized_local_storage; -1 when absent or None.
    static int IndexOfLocalStorage(Language lang);

    // --- The current language ---
    static Language GetLanguage();
    static std::string GetLanguageName();
    // Logs "SetLanguage: " + name and switches through the localization manager.
    static void SetLanguage(Language lang);
    // The first available language with that member name; nothing when none matches.
    static void SetLanguageByName(std::string_view name);
    // English when the list is empty or holds English, else the list's first language.
    static Language GetMainLanguage();
    // The available language after the current one, wrapping; the current one when unlisted.
    static Language GetNextLanguage();

    // --- Detection ---
    // The device's language, with "Device language is " + name logged.
    static Language GetSystemLanguage();
    // The device's language (Catalan reads as Spanish, both Chinese variants as Chinese).
    static Language GetOSLanguage();
    // The stored choice when it is available; else the device language, mapped onto the
    // available ones when checkAvailable (see GetOverrideLanguage, then the main language).
    static Language DetectLanguage(bool checkAvailable);
    // Belarusian, Latvian, Lithuanian and Ukrainian read Russian; others are unchanged.
    static Language GetOverrideLanguage(Language target);
    // Catalan -> Spanish; the Chinese variants -> Chinese.
    static Language FinlterNotSupported(Language target);
    static bool IsMuslim();
    // The language of a locale name ("ru_RU.UTF-8", "pt-BR", "zh-Hant"); None when unknown.
    static Language FromLocaleName(std::string_view locale);

    // Writes "CurrentLanguage" and queues the store's save for the next frame.
    static void SaveSetting(Language lang);
};

using Language = Languages::Language;

}  // namespace Kelda::Localization
