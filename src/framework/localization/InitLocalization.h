// InitLocalization.h: the localization service's start-up: the voice-clip storage and the
// language chosen for this run (the stored choice, else the device's, mapped onto the build's
// languages). Registered in the framework's start-up table.
#pragma once

namespace Kelda::Localization {

class InitLocalization {
public:
    static void Startup();
};

}  // namespace Kelda::Localization
