// LanguageAudio.h: the voice-clip lookup by name for code that asks localization directly rather
// than through the audio engine: the same answer as LocalizationManager::GetSound (the current
// language's clip, else the language-independent one, else null with a log line).
#pragma once

#include <memory>
#include <string_view>

namespace Platform {
class AudioClip;
}

namespace Kelda::Localization {

class LanguageAudio {
public:
    // `multilanguage` is accepted for callers that say which table they expect; the lookup
    // always tries the language's clips first and the shared ones after.
    static std::shared_ptr<Platform::AudioClip> GetSoundByName(std::string_view name,
                                                               bool multilanguage = true);
};

}  // namespace Kelda::Localization
