// InitLocalization.h: the localization service's start-up: the voice-clip storage and the
// language chosen for this run (the stored choice, else the device's, mapped onto the build's
// languages). Registered in the framework's start-up table.
#pragma once

namespace Kelda::Localization {

class InitLocalization {
public:
    static void Startup();
    // True when this run began with a stored choice of an offered language (a language the
    // player or an earlier run settled on); false on a first run. Games that set their own
    // language at start leave an earlier choice alone.
    static bool startedWithStoredChoice();
};

}  // namespace Kelda::Localization
