// InitLocalization.cpp: creating the storage and initialising the detected language.
#include "framework/localization/InitLocalization.h"

#include <memory>

#include "framework/core/StaticStartup.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"

namespace Kelda::Localization {

void InitLocalization::Startup() {
    StaticStartup::Done("InitLocalization");
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
}

}  // namespace Kelda::Localization
