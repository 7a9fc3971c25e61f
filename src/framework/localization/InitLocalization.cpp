// InitLocalization.cpp: creating the storage and initialising the detected language.
#include "framework/localization/InitLocalization.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/StaticStartup.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda::Localization {
namespace {

// Stays false until Startup has run.
bool g_storedChoice = false;

}  // namespace

bool InitLocalization::startedWithStoredChoice() {
    return g_storedChoice;
}

void InitLocalization::Startup() {
    StaticStartup::Done("InitLocalization");
    const int32_t stored = Platform::PlayerPrefs::GetInt(Languages::kCurrentLanguageKey, 0);
    const std::optional<Language> lang = Languages::FromValue(stored);
    // Zero is the default for an absent key, so it counts as no choice. A stored number must also
    // name a language this build offers; otherwise the run is treated like a first one.
    g_storedChoice = stored != 0 && lang && Languages::IsAvailable(*lang);
    // Comes after the flag is worked out, so the flag reflects what was stored when Startup began.
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
}

}  // namespace Kelda::Localization
