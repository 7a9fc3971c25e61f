// FrameworkTexts.h: how the framework's own panels and loader messages find their texts: by key
// in the current text table, with the built-in English or Russian text as the fallback.
//
// The core sits below localization, so localization plugs itself in here: the composition sets
// the lookup (key, default) -> text and the current language number at start-up. Until then,
// and for a key the table lacks, the fallback for the current language is used.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Kelda {

class FrameworkTexts {
public:
    using Lookup = std::function<std::string(std::string_view key, std::string_view fallback)>;
    using LanguageQuery = std::function<int32_t()>;

    static constexpr int32_t kEnglish = 10;
    static constexpr int32_t kRussian = 30;

    static void SetLookup(Lookup lookup);
    static void SetLanguageQuery(LanguageQuery query);
    static bool HasLookup();

    // The framework's language number now (English without a query).
    static int32_t CurrentLanguage();
    static bool IsRussian() { return CurrentLanguage() == kRussian; }

    // The table's text for the key; the Russian fallback when the language is Russian, else the
    // English one, when the table lacks it.
    static std::string Get(std::string_view key, std::string_view english,
                           std::string_view russian);
    // One fallback for every language.
    static std::string Get(std::string_view key, std::string_view fallback);

    static void ResetForTests();
};

}  // namespace Kelda
