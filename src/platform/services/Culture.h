// Culture.h: text rules of the device's culture (lower-casing, sorting) and UTF-8 code point
// helpers. Words and letters are handled as code points, so Cyrillic plays like Latin.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

class Culture {
public:
    // A culture name such as "en-US", "tr-TR" or "ru-RU" (default "en-US").
    static void SetCurrent(const std::string& name);
    static const std::string& current();

    // Lower-cases by the current culture's rules (Turkish dotted and dotless i among them).
    // ASCII text in a culture without special casing takes a fast path without ICU.
    static std::string ToLower(std::string_view utf8);
    static std::string ToUpper(std::string_view utf8);
    // Culture-aware ordering: negative, zero or positive.
    static int Compare(std::string_view a, std::string_view b);
    // True when the current culture lower-cases ASCII differently from plain ASCII rules.
    static bool HasSpecialCasing();

    // --- UTF-8 ---
    // Invalid sequences become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
    static std::string EncodeUtf8(char32_t codePoint);
    static size_t CodePointCount(std::string_view utf8);
    static char32_t ToLower(char32_t c);
    static char32_t ToUpper(char32_t c);
    static bool IsAscii(std::string_view text);
};

}  // namespace Platform
