// Culture.h: the text rules of the current culture (lower- and upper-casing, sorting, number
// format) through ICU, and the UTF-8 code point helpers that words and letters are handled by.
//
// The current culture is a name such as "en-US", "tr-TR" or "ru-RU" ("en-US" until set). Every
// function is safe to call from any thread: the dictionary worker lower-cases its words while
// the main thread plays. Casing of pure-ASCII text in a culture without special casing (all but
// Turkish, Azeri and Lithuanian) never reaches ICU, so lower-casing a large word list stays
// cheap. Invalid UTF-8 never fails: each ill-formed sequence reads as one U+FFFD (the maximal
// subpart rule that ICU and browsers use).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Culture {
public:
    // Makes a culture current by its BCP 47 name ("tr-TR"; "tr_TR" is accepted too). An empty
    // name restores "en-US". An unknown or malformed name is refused with a warning and the
    // current culture stays. True when the culture is now current.
    static bool SetCurrent(const std::string& name);
    // The current culture's canonical name ("tr-TR") and its language ("tr").
    static const std::string& current();
    static const std::string& language();
    // True when the current culture cases some ASCII letters its own way (Turkish dotless i).
    static bool HasSpecialCasing();

    // Lower- and upper-cased by the current culture's full rules ("İ" -> "i" in Turkish,
    // "ß" -> "SS").
    static std::string ToLower(std::string_view utf8);
    static std::string ToUpper(std::string_view utf8);
    // Culture-aware ordering (ICU collation, tertiary strength): negative, zero or positive.
    static int Compare(std::string_view a, std::string_view b);
    // True when two letters (or words) are the same to a reader of the culture: equal once
    // lower-cased by its rules, or equal at the collation's primary strength, which sets aside
    // case and marks such as the diaeresis of "ё"/"е" (but keeps Turkish "ı" apart from "i").
    static bool SameLetters(std::string_view a, std::string_view b);

    // Numbers as the culture writes them: shortest text that reads back to the same double,
    // with the culture's decimal separator and minus sign, no grouping ("1234,5" in ru-RU);
    // exponent form from 1e15 up. Parse accepts that form, the culture's group separators,
    // and surrounding spaces; nothing when the text is not a number.
    static std::string FormatNumber(double value);
    static std::optional<double> ParseNumber(std::string_view text);
    // The plural category of a whole count in the current culture's language, as CLDR names
    // them: "one", "few", "many", "other" (Russian: 1 "one", 3 "few", 5 "many"; English: 1
    // "one", else "other").
    static std::string PluralCategory(long long count);

    // --- UTF-8 and code points ---
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
    static std::string EncodeUtf8(char32_t codePoint);
    // Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // Number of code points DecodeUtf8 would produce.
    static size_t CodePointCount(std::string_view utf8);
    static bool IsAscii(std::string_view text);
    static bool IsValidUtf8(std::string_view text);
    // A single code point cased by the current culture (simple mappings; Turkish I/ı and İ/i).
    static char32_t ToLower(char32_t c);
    static char32_t ToUpper(char32_t c);
};

}  // namespace Platform
