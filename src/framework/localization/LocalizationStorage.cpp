// LocalizationStorage.cpp: switching the ready language and loading its voice clips.
#include "framework/localization/LocalizationStorage.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/Culture.h"
#include "platform/services/Resources.h"

namespace Kelda::Localization {

// Turns a requested language into a ready one: checks it, swaps the voice clips and then hands
// over to LocalizationManager::SetReadyLanguage, which records the language and raises the event.
// Shared clips are loaded once by the constructor and survive each switch. Both clip maps use
// lower-case names, and the lookups expect the caller to have lower-cased the name already.
void LocalizationStorage::InitLanguage() {
    InitLanguage(Languages::DetectLanguage(true));
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name,
                                          std::shared_ptr<Platform::AudioClip>& clip) const {
    auto it = language_sounds.find(name);
    if (it == language_sounds.end()) return false;
    clip = it->second;
    return true;
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name,
                                             std::shared_ptr<Platform::AudioClip>& clip) const {
    auto it = nonlanguage_sounds.find(name);
    if (it == nonlanguage_sounds.end()) return false;
    clip = it->second;
    return true;
}

LocalizationResources::LocalizationResources() {
    LoadFolder(kNonLanguageFolder, nonlanguage_sounds);
    if (nonlanguage_sounds.empty())
        KeldaDebugExtensions::Warning(KeldaDebug::Localization,
                                      std::string("No sound clips in ") + kNonLanguageFolder +
                                          "; sounds without a clip of the language stay silent.");
}

void LocalizationResources::LoadFolder(std::string_view folder, ClipMap& into) {
    for (const std::string& path : Platform::Resources::List(folder)) {
        std::string contentPath = path;
        const size_t slash = contentPath.rfind('/');
        const size_t dot = contentPath.rfind('.');
        // Only a dot after the last slash starts an extension: "a/b.c/Hit.wav" becomes
        // "a/b.c/Hit", while "a/b.c/Hit" stays whole.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            contentPath.erase(dot);
        std::shared_ptr<Platform::AudioClip> clip =
            Platform::Resources::Load<Platform::AudioClip>(contentPath);
        if (!clip) continue;
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the
        // name.
        const std::string name =
            Platform::Culture::ToLower(contentPath.substr(contentPath.rfind('/') + 1));
        // The first clip of a name stays: "Hit.wav" and "hit.ogg" both become "hit", and the later
        // one is ignored.
        into.emplace(name, std::move(clip));
    }
}

void LocalizationResources::InitLanguage(Language required_lang) {
    if (required_lang == loaded_lang) return;
    const std::string name(Languages::Name(required_lang));
    if (!Languages::IsAvailable(required_lang)) {
        KeldaDebugExtensions::Error(KeldaDebug::Localization,
                                    "Language are not available for project " + name);
        // Announces the language already in use again, without saving, so listeners such as a
        // language menu can return to it. If none is loaded yet, no event is raised.
        LocalizationManager::SetReadyLanguage(loaded_lang, false);
        return;
    }
    // Cleared only after the availability check, so a refused switch keeps its clips. Clips added
    // as multilanguage through AddSound go too.
    language_sounds.clear();
    KeldaDebugExtensions::Log(KeldaDebug::Localization, "Initialization resources for " + name);
    LoadFolder(std::string(kMultiLanguageFolder) + name + "/", language_sounds);
    LocalizationManager::SetReadyLanguage(required_lang, true);
}

}  // namespace Kelda::Localization
