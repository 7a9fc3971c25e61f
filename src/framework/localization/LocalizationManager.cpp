// LocalizationManager.cpp: the current table, lookups, the language switch and voice clips.
#include "framework/localization/LocalizationManager.h"

#include <exception>
#include <stdexcept>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/Culture.h"

namespace Kelda::Localization {
namespace {

// Keeps one process-wide state and ties three flows together. A language switch enters through
// SetLanguage, passes to the storage and comes back through SetReadyLanguage, which sets the
// culture, requests the table and raises the event. A table request runs from InitLanguageText to
// StartTextLoad, and its answer reaches ResultLoadTextHandler if its number is still the current
// one. Lookups read whichever table is current, so they keep answering from the old one until a
// new one replaces it. Initialize must receive a storage before SetLanguage and the clip calls can
// work; until then they log an error and give up.
struct State {
    std::shared_ptr<LocalizationStorage> storage;
    std::shared_ptr<LocalizationText> text;
    LocalizationManager::LanguageEvent onLanguageLoaded;
    // Each table request has a number; an answer to an older request is dropped, so a slow
    // download never replaces the table of the language chosen after it.
    uint64_t textRequest = 0;
    // The language last asked for. It differs from the language of `text` while a load runs or
    // after a fallback, which is why InitLanguageText compares both.
    Language requestedText = Language::None;
    std::shared_ptr<LoadableLangText> load;
    bool inReadySwitch = false;  // shipped tables arrive inside the switch, before its event
};

// Built on the first call, so a caller running during static initialisation still finds a
// constructed state.
State& S() {
    static State s;
    return s;
}

void Warn(const std::string& message) {
    KeldaDebugExtensions::Warning(KeldaDebug::Localization, message);
}
void Error(const std::string& message) {
    KeldaDebugExtensions::Error(KeldaDebug::Localization, message);
}

// A number outside 0 to 5 counts as none: a setting of 7 starts no load and makes IsTextReady
// answer true at once.
TextFormat SettingsFormat() {
    const int32_t v = KeldaSettings::Get().locale_text_format;
    return v >= 0 && v <= 5 ? static_cast<TextFormat>(v) : TextFormat::none;
}

PathInfo SettingsPath() {
    const KeldaSettings& s = KeldaSettings::Get();
    return PathInfo{s.localized_text_path.location, s.localized_text_path.postfix};
}

// Starts a load of the language's table as request `request`.
void StartTextLoad(Language lang, uint64_t request) {
    State& s = S();
    // The number is captured by value and compared with the counter as it stands on arrival: an
    // answer to request 4 is dropped once the counter is 5.
    auto onDone = [request](std::shared_ptr<LocalizationText> result, bool ok, Language l) {
        if (request != S().textRequest) {
            KeldaDebugExtensions::Log(KeldaDebug::Localization,
                                      "A text table for " + std::string(Languages::Name(l)) +
                                          " arrived after another was asked for; dropped.");
            return;
        }
        LocalizationManager::ResultLoadTextHandler(std::move(result), ok, l);
    };
    auto load = std::make_shared<LoadableLangText>(SettingsPath(), SettingsFormat(),
                                                   std::move(onDone), lang);
    // Stored before Start, because a load can answer inside Start and its failure then stores the
    // fallback's load here; storing afterwards would overwrite that newer one. The local pointer
    // keeps this load alive until Start returns.
    s.load = load;
    load->Start();
}

}  // namespace

void LocalizationManager::Initialize(std::shared_ptr<LocalizationStorage> storage,
                                     Language target) {
    S().storage = std::move(storage);
    // A null storage leaves the manager in its early state: SetLanguage keeps refusing and
    // GetLanguage keeps detecting.
    if (!S().storage) return;
    if (target == Language::None)
        S().storage->InitLanguage();
    else
        S().storage->InitLanguage(target);
}

void LocalizationManager::SetLanguage(Language lang) {
    if (!S().storage) {
        Error("You try to set the language [" + std::string(Languages::Name(lang)) + "] early. " +
              earlyTryMessage);
        return;
    }
    S().storage->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
    if (!S().storage) return Languages::DetectLanguage(false);
    return S().storage->GetLoadedLang();
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
    const LocalizationText* table = S().text.get();
    if (!table) {
        // With tables off, having no table is the normal state, so the default goes out without an
        // error line.
        if (SettingsFormat() != TextFormat::none)
            Error("You try to get the string [" + std::string(key) + "] early. " + earlyTryMessage);
        return std::string(defValue);
    }
    if (const std::string* text = table->Find(key)) return *text;
    if (!defValue.empty()) return std::string(defValue);
    Error("Text with key '" + std::string(key) + "'  does not exist .");
    return LocalizationText::empty;
}

std::string LocalizationManager::GetString(std::string_view key) {
    return GetString(key, LocalizationText::empty);
}

// Scans once from left to right and never rereads what it inserted, so a value that itself
// contains "{0}" cannot loop. For "{0}/{0}" and "7" the matches are at 0 and 4, the scan resumes
// at 3 and 7, and the result is "7/7".
std::string LocalizationManager::Format(std::string_view text, std::string_view value) {
    std::string out;
    out.reserve(text.size() + value.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = text.find("{0}", i);
        if (at == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, at - i)).append(value);
        i = at + 3;
    }
    return out;
}

std::string LocalizationManager::GetPlural(std::string_view key, long long count) {
    const std::string number = std::to_string(count);
    const LocalizationText* table = S().text.get();
    if (table) {
        const std::string base(key);
        // The category follows the current culture, which SetReadyLanguage sets from the interface
        // language, not the language of the table. A table without that form is served by the next
        // two names.
        const std::string category = Platform::Culture::PluralCategory(count);
        for (const std::string& form : {base + "#" + category, base + "#other", base})
            if (const std::string* text = table->Find(form)) return Format(*text, number);
    }
    // Reached without a table or when no form matched. The "####" marker holds no "{0}", so Format
    // passes it through unchanged.
    return Format(GetString(key), number);
}

LocalizationManager::LanguageEvent& LocalizationManager::OnLanguageLoaded() {
    return S().onLanguageLoaded;
}

const LocalizationText* LocalizationManager::localization_text() {
    return S().text.get();
}

Language LocalizationManager::loaded_text_lang() {
    return S().text ? S().text->loaded_lang : Language::None;
}

void LocalizationManager::InitLanguageText(Language lang) {
    if (SettingsFormat() == TextFormat::none) return;
    State& s = S();
    // Both checks are needed. If A is loaded and B is still on its way, asking for A again must
    // start a new request, or the late table of B would replace A.
    if (loaded_text_lang() == lang && s.requestedText == lang) return;
    s.requestedText = lang;
    // The counter moves before the load starts, so older answers are already outdated even if this
    // one arrives inside the call.
    StartTextLoad(lang, ++s.textRequest);
}

// Runs for the first load and again for its fallback. A failure leaves the current table in place,
// so lookups go on working while the main language's table is fetched.
void LocalizationManager::ResultLoadTextHandler(std::shared_ptr<LocalizationText> result,
                                                bool successfully, Language lang) {
    State& s = S();
    if (successfully && result) {
        // After a fallback this is the main language, so loaded_text_lang can differ from the
        // storage's language, which is the one the event carries.
        result->loaded_lang = lang;
        s.text = std::move(result);
        // A table that arrives after its language was announced (a download) is announced
        // again, so the visible texts change to it.
        if (!s.inReadySwitch && s.storage && s.storage->IsLanguageReady())
            s.onLanguageLoaded.Invoke(s.storage->GetLoadedLang());
        return;
    }
    const Language main = Languages::GetMainLanguage();
    // The fallback reuses the current number, so a language chosen later still outranks it. A
    // failure of the main language itself starts nothing more, which ends the chain.
    if (lang != main) StartTextLoad(main, s.textRequest);
    Warn("Text file for " + std::string(Languages::Name(lang)) + " not found !");
}

bool LocalizationManager::IsTextReady() {
    if (SettingsFormat() == TextFormat::none) return true;
    const State& s = S();
    // A fallback replaces `load`, so this then reports on the fallback and not on the load that
    // failed.
    return s.load && s.load->isDone();
}

std::string LocalizationManager::FileExtension(TextFormat format) {
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot:
            return ".json";
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            return ".xml";
        default:
            return "";
    }
}

// The order matters: the storage's language and the culture are set before the table is requested,
// and the event comes last, so listeners see all of them updated. The storage also calls this with
// its old language after refusing a new one.
void LocalizationManager::SetReadyLanguage(Language lang, bool save) {
    State& s = S();
    if (s.storage) s.storage->loaded_lang = lang;
    if (lang == Language::None) return;
    // The engine's text rules (casing, numbers, plural forms) follow the interface language.
    Platform::Culture::SetCurrent(Languages::CultureName(lang));
    // Keeps ResultLoadTextHandler from raising the event for a table that arrives during the next
    // call; the Invoke at the end covers it, so listeners hear of the switch once.
    s.inReadySwitch = true;
    InitLanguageText(lang);
    s.inReadySwitch = false;
    if (save) Languages::SaveSetting(lang);
    s.onLanguageLoaded.Invoke(lang);
}

void LocalizationManager::AddSound(std::shared_ptr<Platform::AudioClip> clip, bool multilanguage) {
    if (!clip) return Error("You try to add the NULL AudioClip");
    State& s = S();
    if (!s.storage)
        return Error("You try to add the AudioClip [" + clip->name() + "] early. " +
                     earlyTryMessage);
    // The name is taken before the clip is moved into the map, and lower-cased because GetSound
    // looks up lower-case names.
    const std::string name = Platform::Culture::ToLower(clip->name());
    LocalizationStorage::ClipMap& map =
        multilanguage ? s.storage->language_sounds : s.storage->nonlanguage_sounds;
    // An existing name keeps its first clip. The duplicate is logged as an exception but not
    // thrown, so the caller carries on.
    if (!map.emplace(name, std::move(clip)).second) {
        const std::runtime_error duplicate(
            "An item with the same key has already been added. "
            "Key: " +
            name);
        KeldaDebugExtensions::Exception(KeldaDebug::Localization, "Can't add sound [" + name + "]",
                                        std::make_exception_ptr(duplicate));
    }
}

std::shared_ptr<Platform::AudioClip> LocalizationManager::GetSound(std::string_view name) {
    State& s = S();
    if (!s.storage) {
        Error("You try to get the AudioClip [" + std::string(name) + "] early. " + earlyTryMessage);
        return nullptr;
    }
    const std::string lower = Platform::Culture::ToLower(name);
    std::shared_ptr<Platform::AudioClip> clip;
    if (s.storage->TryGetSoundLang(lower, clip)) return clip;
    // With no shared clips at all, a miss returns null without an error line, so a build without
    // sounds does not log each request.
    if (s.storage->nonlanguage_sounds.empty()) return nullptr;
    if (s.storage->TryGetSoundNonLang(lower, clip)) return clip;
    Error("Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

void LocalizationManager::ResetForTests() {
    State& s = S();
    s.load.reset();
    s.storage.reset();
    s.text.reset();
    s.onLanguageLoaded.Clear();
    s.requestedText = Language::None;
    // Advanced rather than set back to zero, so an answer still under way from before the reset
    // cannot match a later request.
    ++s.textRequest;
}

}  // namespace Kelda::Localization
