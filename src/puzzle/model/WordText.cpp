// WordText.cpp: code points, culture lower-casing and comparison, and trimming for words.
#include "puzzle/model/WordText.h"

#include "platform/services/Culture.h"

namespace Tessary::WordText {

namespace {

// Decodes one code point at `i` for trimming, advancing it; invalid or truncated sequences give
// U+FFFD and consume one byte.
char32_t Decode(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return U'\uFFFD';
    }
    // The last continuation byte sits at i + extra, so that index must lie inside the text. E2 80
    // at the very end needs two more bytes but has one, and only the E2 is consumed.
    if (i + extra >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and values above the Unicode range are refused. C0 A0 would
    // otherwise decode to 0x20 and be trimmed as a space, although it is not valid UTF-8.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::u32string ToCodePoints(std::string_view utf8) {
    return Platform::Culture::DecodeUtf8(utf8);
}

void AppendUtf8(std::string& out, char32_t c) {
    out += Platform::Culture::EncodeUtf8(c);
}

std::string ToUtf8(std::u32string_view text) {
    return Platform::Culture::EncodeUtf8(text);
}

size_t CodePointCount(std::string_view utf8) {
    return Platform::Culture::CodePointCount(utf8);
}

std::string ToLower(std::string_view text) {
    return Platform::Culture::ToLower(text);
}

std::string ToUpper(std::string_view text) {
    return Platform::Culture::ToUpper(text);
}

int Compare(std::string_view a, std::string_view b) {
    return Platform::Culture::Compare(a, b);
}

bool AsciiLowerIsCultureLower() {
    return !Platform::Culture::HasSpecialCasing();
}

bool IsWhiteSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        // U+FFFD is not white space, so an invalid byte ends the trimming and stays in the word.
        if (!IsWhiteSpace(Decode(text, next))) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        size_t start = end - 1;
        // A UTF-8 sequence has at most four bytes, so the walk back passes at most three
        // continuation bytes; it also stops at begin, the part already trimmed.
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
               end - start < 4)
            --start;
        size_t probe = start;
        const char32_t c = Decode(text, probe);
        // The decoded sequence must finish exactly at end. For 20 80 the walk back reaches the
        // space, but decoding it stops one byte short, so the stray 80 and the space before it
        // both stay.
        if (probe != end || !IsWhiteSpace(c)) break;
        end = start;
    }
    // The result points into the caller's text, which must outlive it. Text of white space alone
    // gives an empty view.
    return text.substr(begin, end - begin);
}

}  // namespace Tessary::WordText
