// PreferredLocales.cpp: the device's preferred locales from the backend's source or the
// environment.
#include "platform/services/PreferredLocales.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

namespace Platform {
namespace {

// Answers a locale query from an override, else from the installed source, else from the
// environment variables. The override and the source sit in one process-wide state behind a mutex,
// which the setters and Get take. Nothing is cached, so a change shows from the next query on.
struct State {
    std::mutex mutex;
    PreferredLocales::Source source;
    std::optional<std::vector<std::string>> override;
};

State& Shared() {
    static State s;
    return s;
}

// "C", "POSIX" and empty values say nothing about a language.
void AddLocale(std::vector<std::string>& out, std::string_view name) {
    // The prefix test also drops names such as "C.UTF-8", which carry an encoding but no language.
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return;
    // The first mention keeps its place: LANGUAGE=de:en with LANG=de gives de, en.
    for (const std::string& known : out)
        if (known == name) return;
    out.emplace_back(name);
}

}  // namespace

std::vector<std::string> PreferredLocales::FromEnvironment() {
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            AddLocale(out, rest.substr(0, colon));
            // The last entry has no colon, and npos + 1 would wrap to 0 and repeat it forever.
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var)) AddLocale(out, value);
    return out;
}

std::vector<std::string> PreferredLocales::Get() {
    Source source;
    {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        // An override holding an empty list still counts and is answered as it is.
        if (s.override) return *s.override;
        // The source is copied so that it runs outside the lock; one that called SetOverride would
        // otherwise deadlock.
        source = s.source;
    }
    if (source) {
        std::vector<std::string> fromSystem = source();
        if (!fromSystem.empty()) return fromSystem;
    }
    return FromEnvironment();
}

void PreferredLocales::SetSource(Source source) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void PreferredLocales::SetOverride(std::optional<std::vector<std::string>> locales) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.override = std::move(locales);
}

}  // namespace Platform
