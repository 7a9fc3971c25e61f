// Languages.cpp: language names, the build's languages, detection and the stored choice.
#include "framework/localization/Languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/PreferredLocales.h"

namespace Kelda::Localization {
namespace {

// Ties each language number to its name, locale code and culture in one table, and works out which
// language the game should use. Detection takes the stored choice first, then the device's
// preferred locales, parsed by FromLocaleName and folded by FinlterNotSupported, then a substitute
// from the build's list. That list is read from the settings at each call as plain numbers. The
// current language is not kept here: reading and switching it both go through LocalizationManager.
struct LanguageInfo {
    Language lang;
    const char* name;
    const char* iso;      // ISO 639 code of the locale names that mean it
    const char* culture;  // the culture its texts are cased and numbered by
};

// Every member, with the locale codes the device may report.
constexpr std::array<LanguageInfo, 44> kLanguages = {{
    {Language::None, "None", "", ""},
    {Language::Arabic, "Arabic", "ar", "ar-SA"},
    {Language::Basque, "Basque", "eu", "eu-ES"},
    {Language::Belarusian, "Belarusian", "be", "be-BY"},
    {Language::Bulgarian, "Bulgarian", "bg", "bg-BG"},
    {Language::Catalan, "Catalan", "ca", "ca-ES"},
    {Language::Chinese, "Chinese", "zh", "zh-CN"},
    {Language::Czech, "Czech", "cs", "cs-CZ"},
    {Language::Danish, "Danish", "da", "da-DK"},
    {Language::Dutch, "Dutch", "nl", "nl-NL"},
    {Language::English, "English", "en", "en-US"},
    {Language::Estonian, "Estonian", "et", "et-EE"},
    {Language::Faroese, "Faroese", "fo", "fo-FO"},
    {Language::Finnish, "Finnish", "fi", "fi-FI"},
    {Language::French, "French", "fr", "fr-FR"},
    {Language::German, "German", "de", "de-DE"},
    {Language::Greek, "Greek", "el", "el-GR"},
    {Language::Hebrew, "Hebrew", "he", "he-IL"},
    {Language::Hungarian, "Hungarian", "hu", "hu-HU"},
    {Language::Icelandic, "Icelandic", "is", "is-IS"},
    {Language::Indonesian, "Indonesian", "id", "id-ID"},
    {Language::Italian, "Italian", "it", "it-IT"},
    {Language::Japanese, "Japanese", "ja", "ja-JP"},
    {Language::Korean, "Korean", "ko", "ko-KR"},
    {Language::Latvian, "Latvian", "lv", "lv-LV"},
    {Language::Lithuanian, "Lithuanian", "lt", "lt-LT"},
    {Language::Norwegian, "Norwegian", "no", "nb-NO"},
    {Language::Polish, "Polish", "pl", "pl-PL"},
    {Language::Portuguese, "Portuguese", "pt", "pt-PT"},
    {Language::Romanian, "Romanian", "ro", "ro-RO"},
    {Language::Russian, "Russian", "ru", "ru-RU"},
    {Language::SerboCroatian, "SerboCroatian", "sh", "sr-Latn-RS"},
    {Language::Slovak, "Slovak", "sk", "sk-SK"},
    {Language::Slovenian, "Slovenian", "sl", "sl-SI"},
    {Language::Spanish, "Spanish", "es", "es-ES"},
    {Language::Swedish, "Swedish", "sv", "sv-SE"},
    {Language::Thai, "Thai", "th", "th-TH"},
    {Language::Turkish, "Turkish", "tr", "tr-TR"},
    {Language::Ukrainian, "Ukrainian", "uk", "uk-UA"},
    {Language::Vietnamese, "Vietnamese", "vi", "vi-VN"},
    {Language::Hindi, "Hindi", "hi", "hi-IN"},
    {Language::Filipino, "Filipino", "fil", "fil-PH"},
    {Language::Kazakh, "Kazakh", "kk", "kk-KZ"},
    {Language::Taiwanese, "Taiwanese", "", "zh-TW"},
}};

// Gives null for a number without a row, so callers test the result. The pointer leads into the
// constant table and stays valid for the whole run.
const LanguageInfo* Info(Language lang) {
    for (const LanguageInfo& info : kLanguages)
        if (info.lang == lang) return &info;
    return nullptr;
}

// Numbers that match no member are dropped and the order is kept: 10, 99, 30 gives English,
// Russian.
std::vector<Language> ToLanguages(const std::vector<int32_t>& values) {
    std::vector<Language> out;
    for (int32_t v : values)
        if (auto lang = Languages::FromValue(v)) out.push_back(*lang);
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of non-ASCII text can have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view Languages::Name(Language lang) {
    const LanguageInfo* info = Info(lang);
    return info ? info->name : "";
}

std::optional<Language> Languages::FromName(std::string_view name) {
    for (const LanguageInfo& info : kLanguages)
        if (name == info.name) return info.lang;
    return std::nullopt;
}

std::optional<Language> Languages::FromValue(int32_t value) {
    for (const LanguageInfo& info : kLanguages)
        if (static_cast<int32_t>(info.lang) == value) return info.lang;
    return std::nullopt;
}

std::string Languages::CultureName(Language lang) {
    const LanguageInfo* info = Info(lang);
    return info ? info->culture : "";
}

std::string Languages::GetLangText(Language lang) {
    static const std::pair<Language, const char*> kLabels[] = {
        {Language::Belarusian, "Мова: Беларуская"},
        {Language::Catalan, "Idioma: català"},
        {Language::Chinese, "语言中文"},
        {Language::Czech, "Jazyk: čeština"},
        {Language::Danish, "Sprog: dansk"},
        {Language::Dutch, "Taal: Nederlands"},
        {Language::Finnish, "Suomalainen"},
        {Language::French, "Langue: Française"},
        {Language::German, "Sprache: Deutsche"},
        {Language::Greek, "ελληνική γλώσσα"},
        {Language::Indonesian, "Bahasa: Indonesia"},
        {Language::Italian, "lingua italiana"},
        {Language::Japanese, "日本語"},
        {Language::Korean, "언어 한국어"},
        {Language::Norwegian, "Norsk språk"},
        {Language::Polish, "Język: Polski"},
        {Language::Portuguese, "Idioma: Portugues"},
        {Language::Romanian, "limba română"},
        {Language::Russian, "Язык: Русский"},
        {Language::Spanish, "Lengua: Española"},
        {Language::Turkish, "Dil Türkçe"},
        {Language::Ukrainian, "Мова: Українська"},
        {Language::Vietnamese, "Tiếng việt"},
        {Language::Hindi, "भाषा हिंदी"},
    };
    for (const auto& [l, label] : kLabels)
        if (l == lang) return label;
    // Reached by languages without a label of their own: Swedish gives "Language: Swedish".
    return "Language: " + std::string(Name(lang));
}

std::vector<Language> Languages::available_languages() {
    return ToLanguages(KeldaSettings::Get().available_languages);
}

bool Languages::IsAvailable(Language lang) {
    const std::vector<int32_t>& list = KeldaSettings::Get().available_languages;
    return std::find(list.begin(), list.end(), static_cast<int32_t>(lang)) != list.end();
}

bool Languages::IsLocalStorage(Language lang) {
    return IndexOfLocalStorage(lang) >= 0;
}

int Languages::IndexOfLocalStorage(Language lang) {
    // None is refused before the search, so a 0 in the setting does not count as a shipped
    // language.
    if (lang == Language::None) return -1;
    const std::vector<int32_t>& list = KeldaSettings::Get().localized_local_storage;
    auto it = std::find(list.begin(), list.end(), static_cast<int32_t>(lang));
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Language Languages::GetLanguage() {
    return LocalizationManager::GetLanguage();
}

std::string Languages::GetLanguageName() {
    return std::string(Name(GetLanguage()));
}

void Languages::SetLanguage(Language lang) {
    KeldaDebugExtensions::Log(KeldaDebug::Localization, "SetLanguage: " + std::string(Name(lang)));
    LocalizationManager::SetLanguage(lang);
}

void Languages::SetLanguageByName(std::string_view name) {
    // Only the available languages are searched, so a valid name the build does not offer changes
    // nothing.
    for (Language lang : available_languages())
        if (Name(lang) == name) return SetLanguage(lang);
}

Language Languages::GetMainLanguage() {
    const std::vector<Language> list = available_languages();
    // The empty test also guards front() below, which needs at least one entry.
    if (list.empty() || std::find(list.begin(), list.end(), Language::English) != list.end())
        return Language::English;
    return list.front();
}

Language Languages::GetNextLanguage() {
    const std::vector<Language> list = available_languages();
    const Language current = GetLanguage();
    auto it = std::find(list.begin(), list.end(), current);
    // An unlisted language has no position to step from. With English, Russian, German in the
    // list, English gives Russian and German wraps round to English.
    if (it == list.end()) return current;
    ++it;
    return it == list.end() ? list.front() : *it;
}

Language Languages::FromLocaleName(std::string_view locale) {
    // "ru_RU.UTF-8@euro" -> "ru", "RU"; "zh-Hant-TW" -> "zh", "Hant", "TW".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that a trailing separator still ends cleanly: "ru_" gives "ru" and an
    // empty part. Parts are stored in lower case, so "zh-Hant-TW" becomes "zh", "hant", "tw" and
    // the comparisons below need only that form.
    while (start <= locale.size()) {
        const size_t end = locale.find_first_of("-_", start);
        // When no separator is left, end is npos and the length is far too large, but substr cuts
        // it at the end of the text.
        parts.push_back(Lower(locale.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // An empty name, or one that starts with a separator, has an empty first part and names no
    // language.
    if (parts.empty() || parts[0].empty()) return Language::None;
    const std::string& code = parts[0];
    if (code == "zh") {
        // Script and region may stand at any place after the code, so all later parts are checked:
        // "zh-TW" and "zh-Hant" both give Taiwanese, "zh-Hans-CN" gives Chinese.
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "hant" || parts[i] == "tw") return Language::Taiwanese;
        return Language::Chinese;
    }
    // These codes are not in the table, so they must be mapped before the search: the two written
    // forms of Norwegian, the separate codes of Serbian, Croatian and Bosnian, Tagalog for
    // Filipino, and the older codes for Hebrew and Indonesian.
    if (code == "nb" || code == "nn") return Language::Norwegian;
    if (code == "sr" || code == "hr" || code == "bs") return Language::SerboCroatian;
    if (code == "tl") return Language::Filipino;
    if (code == "iw") return Language::Hebrew;
    if (code == "in") return Language::Indonesian;
    // Rows with an empty code, None and Taiwanese, are passed over; Taiwanese is reached only
    // through the "zh" branch above.
    for (const LanguageInfo& info : kLanguages)
        if (*info.iso && code == info.iso) return info.lang;
    return Language::None;
}

Language Languages::GetOSLanguage() {
    // The engine's system language: the first preferred locale that names a known language.
    Language system = Language::None;
    // Locales that name no known language are skipped: "sw-KE", "fr-FR" gives French. If none is
    // known, the result stays None.
    for (const std::string& locale : Platform::PreferredLocales::Get()) {
        system = FromLocaleName(locale);
        if (system != Language::None) break;
    }
    // Folding comes after the search, so "zh-Hant-TW" is first found as Taiwanese and then
    // returned as Chinese.
    return FinlterNotSupported(system);
}

Language Languages::GetSystemLanguage() {
    const Language lang = GetOSLanguage();
    KeldaDebugExtensions::Log(KeldaDebug::Localization,
                              "Device language is " + std::string(Name(lang)));
    return lang;
}

// DetectLanguage returns an available stored choice without passing through here, so a stored
// Catalan stays Catalan.
Language Languages::FinlterNotSupported(Language target) {
    if (target == Language::Catalan) return Language::Spanish;
    // The traditional variant is its own member here; both read as Chinese.
    if (target == Language::Taiwanese) return Language::Chinese;
    return target;
}

// The substitute is not checked against the build's list; DetectLanguage does that after the call.
Language Languages::GetOverrideLanguage(Language target) {
    switch (target) {
        case Language::Belarusian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Ukrainian:
            return Language::Russian;
        default:
            return target;
    }
}

// With English and Russian available and no stored choice, a Ukrainian device gets Russian through
// the substitute, and a Japanese one, which has no substitute, gets the main language, English.
Language Languages::DetectLanguage(bool checkAvailable) {
    // Zero is both the default for a missing key and the number of None, so it reads as no choice
    // made.
    const int32_t stored = Platform::PlayerPrefs::GetInt(kCurrentLanguageKey, 0);
    // A stored number that is no member or is not offered is passed over but left in the store.
    if (stored != 0)
        if (auto lang = FromValue(stored); lang && IsAvailable(*lang)) return *lang;
    Language lang = GetSystemLanguage();
    // Without checkAvailable the result may be a language the build does not offer, or None.
    if (!checkAvailable || IsAvailable(lang)) return lang;
    lang = GetOverrideLanguage(lang);
    if (IsAvailable(lang)) return lang;
    return GetMainLanguage();
}

// Judged by the device's language, not the current one, so switching language in the game does not
// change the answer.
bool Languages::IsMuslim() {
    switch (GetOSLanguage()) {
        case Language::Arabic:
        case Language::Indonesian:
        case Language::Turkish:
        case Language::Kazakh:
            return true;
        default:
            return false;
    }
}

// The number is stored, not the name, because DetectLanguage reads it back through FromValue.
void Languages::SaveSetting(Language lang) {
    Platform::PlayerPrefs::SetInt(kCurrentLanguageKey, static_cast<int32_t>(lang));
    NextFrameCall::SavePrefs();
}

}  // namespace Kelda::Localization
