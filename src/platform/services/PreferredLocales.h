// PreferredLocales.h: the languages the device's user prefers, most preferred first, as locale
// names ("ru-RU", "en").
//
// A backend that can ask its system (the SDL backend: the system's preferred locales) installs
// a source at start-up; without one, or when it answers nothing, the POSIX environment speaks:
// LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES, then LANG, skipping "C" and "POSIX".
// Safe to call from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class PreferredLocales {
public:
    using Source = std::function<std::vector<std::string>()>;

    // The preferred locales; empty when nothing is known.
    static std::vector<std::string> Get();
    // The locales named by the environment variables alone.
    static std::vector<std::string> FromEnvironment();
    // Installs the system's source (an empty function removes it).
    static void SetSource(Source source);
    // Fixes the answer (tests); nullopt goes back to the sources.
    static void SetOverride(std::optional<std::vector<std::string>> locales);
};

}  // namespace Platform
