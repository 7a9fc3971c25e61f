// LocalizationStorage.h: the per-language state behind the localization manager (the ready
// language and its voice clips), and LocalizationResources, the storage whose clips come from
// the game's content folder: "sounds/NonLanguage/" (effects, music, anything every language
// shares) once, at construction, and "sounds/MultiLanguage/" + language member name + "/" (voice
// lines) each time a language becomes ready. A clip is known by its file name without the
// extension, lower-cased; WAV and Ogg Vorbis files are read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/Languages.h"

namespace Platform {
class AudioClip;
}

namespace Kelda::Localization {

class LocalizationStorage {
public:
    using ClipMap = std::map<std::string, std::shared_ptr<Platform::AudioClip>, std::less<>>;

    virtual ~LocalizationStorage() = default;

    // Makes the detected language ready.
    virtual void InitLanguage();
    // Makes the language ready: nothing when it is loaded, refused when it is unavailable.
    virtual void InitLanguage(Language required_lang) = 0;
    virtual Language GetLoadedLang() const { return loaded_lang; }
    virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
    virtual bool TryGetSoundLang(std::string_view name,
                                 std::shared_ptr<Platform::AudioClip>& clip) const;
    virtual bool TryGetSoundNonLang(std::string_view name,
                                    std::shared_ptr<Platform::AudioClip>& clip) const;

    ClipMap language_sounds;     // lower-case clip name -> clip, of the loaded language
    ClipMap nonlanguage_sounds;  // lower-case clip name -> clip, of every language
    Language loaded_lang = Language::None;
};

class LocalizationResources : public LocalizationStorage {
public:
    static constexpr const char* kNonLanguageFolder = "sounds/NonLanguage/";
    static constexpr const char* kMultiLanguageFolder = "sounds/MultiLanguage/";

    // Loads every clip of the language-independent folder (a warning when it holds none: every
    // name the language lacks is then silent without a line).
    LocalizationResources();

    using LocalizationStorage::InitLanguage;
    void InitLanguage(Language required_lang) override;

    // Every clip in a content folder, by lower-case name (the file name without extension).
    static void LoadFolder(std::string_view folder, ClipMap& into);
};

}  // namespace Kelda::Localization
