// FrameworkTexts.cpp: the framework's text lookup hook.
#include "framework/core/FrameworkTexts.h"

namespace Kelda {
namespace {

// Keeps two replaceable hooks, a text lookup and a language query, in one static built at first
// use. Either may be empty and is tested before its call. The Get with two texts picks one by
// language and hands it to the other Get, which asks the lookup.
struct State {
    FrameworkTexts::Lookup lookup;
    FrameworkTexts::LanguageQuery language;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void FrameworkTexts::SetLookup(Lookup lookup) {
    S().lookup = std::move(lookup);
}

void FrameworkTexts::SetLanguageQuery(LanguageQuery query) {
    S().language = std::move(query);
}

bool FrameworkTexts::HasLookup() {
    return static_cast<bool>(S().lookup);
}

int32_t FrameworkTexts::CurrentLanguage() {
    return S().language ? S().language() : kEnglish;
}

std::string FrameworkTexts::Get(std::string_view key, std::string_view english,
                                std::string_view russian) {
    return Get(key, IsRussian() ? russian : english);
}

std::string FrameworkTexts::Get(std::string_view key, std::string_view fallback) {
    if (!S().lookup) return std::string(fallback);
    // The result is not checked, so the lookup itself must return the fallback for a key it lacks.
    return S().lookup(key, fallback);
}

void FrameworkTexts::ResetForTests() {
    S() = State{};
}

}  // namespace Kelda
