// LanguageAudio.cpp: the lookup handed on to the localization manager.
#include "framework/localization/LanguageAudio.h"

#include "framework/localization/LocalizationManager.h"

namespace Kelda::Localization {

std::shared_ptr<Platform::AudioClip> LanguageAudio::GetSoundByName(std::string_view name,
                                                                   bool /*multilanguage*/) {
    return LocalizationManager::GetSound(name);
}

}  // namespace Kelda::Localization
