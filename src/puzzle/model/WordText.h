// WordText.h: the text operations the puzzle applies to words: code points, lower-casing and
// comparison by the current culture, and white-space trimming.
//
// Everything culture-dependent goes through Platform::Culture; this is the puzzle's one place
// that knows how.
#pragma once

#include <string>
#include <string_view>

namespace Tessary::WordText {

// UTF-8 to code points and back. Invalid bytes decode as U+FFFD.
std::u32string ToCodePoints(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);
// Number of code points (invalid bytes count one each).
size_t CodePointCount(std::string_view utf8);

// Lower-cased by the current culture's rules.
std::string ToLower(std::string_view text);
// Upper-cased by the current culture's rules, for showing letters in capitals ("ß" -> "SS",
// Turkish "i" -> "İ").
std::string ToUpper(std::string_view text);
// <0, 0, >0 by the current culture's string comparison.
int Compare(std::string_view a, std::string_view b);

// True when plain ASCII A-Z -> a-z is what the current culture's lower-casing does to ASCII text
// (false for cultures with special casing of ASCII letters, such as Turkish dotless i).
bool AsciiLowerIsCultureLower();

// Unicode White_Space.
bool IsWhiteSpace(char32_t c);
// Trims leading and trailing Unicode white space.
std::string_view Trim(std::string_view text);

}  // namespace Tessary::WordText
