// Culture.cpp: ICU casing and collation behind Culture, with an ASCII fast path.
#include "platform/services/Culture.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

struct CultureState {
    std::mutex mutex;
    std::string name = "en-US";
    bool special = false;
    std::map<std::string, std::unique_ptr<icu::Collator>> collators;
};

CultureState& C() {
    static CultureState s;
    return s;
}

std::string IcuName(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

bool IsSpecialCasingCulture(const std::string& name) {
    std::string lang = name.substr(0, name.find_first_of("-_"));
    return lang == "tr" || lang == "az" || lang == "lt";
}

}  // namespace

void Culture::SetCurrent(const std::string& name) {
    std::lock_guard lock(C().mutex);
    C().name = name.empty() ? "en-US" : name;
    C().special = IsSpecialCasingCulture(C().name);
}

const std::string& Culture::current() { return C().name; }

bool Culture::HasSpecialCasing() { return C().special; }

bool Culture::IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

std::string Culture::ToLower(std::string_view utf8) {
    if (!C().special && IsAscii(utf8)) {
        std::string out(utf8);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    u.toLower(icu::Locale(IcuName(current()).c_str()));
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string Culture::ToUpper(std::string_view utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    u.toUpper(icu::Locale(IcuName(current()).c_str()));
    std::string out;
    u.toUTF8String(out);
    return out;
}

int Culture::Compare(std::string_view a, std::string_view b) {
    std::lock_guard lock(C().mutex);
    auto& slot = C().collators[C().name];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Collator::createInstance(icu::Locale(IcuName(C().name).c_str()), status));
        if (U_FAILURE(status) || !slot) {
            Debug::LogWarning("No collation rules for culture " + C().name + "; comparing by code point.");
            slot.reset();
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = slot->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                           icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a < b ? -1 : (b < a ? 1 : 0);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::u32string Culture::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        size_t j = 1;
        for (; ok && j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= s.size()) {
                ok = false;
                break;
            }
            unsigned char d = static_cast<unsigned char>(s[i + j]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i += ok ? static_cast<size_t>(extra) + 1 : std::max<size_t>(1, j);
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string Culture::EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Culture::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) out += EncodeUtf8(c);
    return out;
}

size_t Culture::CodePointCount(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

char32_t Culture::ToLower(char32_t c) {
    if (C().special && (c == U'I')) return U'\u0131';  // dotless ı
    if (C().special && (c == U'\u0130')) return U'i';
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t Culture::ToUpper(char32_t c) {
    if (C().special && (c == U'i')) return U'\u0130';
    if (C().special && (c == U'\u0131')) return U'I';
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

}  // namespace Platform
