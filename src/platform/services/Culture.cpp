// Culture.cpp: ICU casing, collation and number symbols behind Culture, with an ASCII fast
// path, and the UTF-8 decoder and encoder.
//
// Index: --- Culture records --- / --- Casing --- / --- Collation --- / --- Numbers --- /
// --- UTF-8 ---
#include "platform/services/Culture.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <atomic>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

// --- Culture records ---

// Everything a culture needs, built once per culture name and never freed, so that readers on
// any thread can hold a plain pointer to the current one.
struct CultureData {
    std::string name;      // canonical BCP 47 name
    std::string language;  // "tr"
    icu::Locale locale;
    bool specialCasing = false;
    // A plain C handle that the destructor must close, which is why copying is deleted: two
    // records would close the same map. Null when ICU could not open one, and MapCase then takes
    // its slower route.
    UCaseMap* caseMap = nullptr;               // const use is thread-safe
    // Null when ICU could not create one; Compare then falls back to byte order and SameLetters to
    // its casing test.
    std::unique_ptr<icu::Collator> collator;   // prototype; threads use clones
    std::unique_ptr<icu::PluralRules> plural;  // const use is thread-safe
    // These defaults stay in force for any symbol ICU cannot supply. Each is a string, not a char,
    // because a symbol may take several bytes in UTF-8, such as a non-breaking space.
    std::string decimal = ".", minus = "-", group = ",";

    CultureData() = default;
    CultureData(const CultureData&) = delete;
    CultureData& operator=(const CultureData&) = delete;
    ~CultureData() {
        if (caseMap) ucasemap_close(caseMap);
    }
};

// The mutex guards the map and the cloning of collators, while current is read without it. Records
// are not erased from the map, and each sits behind its own pointer, so its address holds as the
// map grows.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<CultureData>> cultures;  // by canonical name
    std::atomic<const CultureData*> current{nullptr};
};

Registry& Reg() {
    static Registry r;
    return r;
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Fills a record piece by piece, and a piece ICU cannot provide is left null or at its default
// rather than failing the whole culture. Find calls this with the registry mutex held, so nothing
// in here may take that mutex.
std::unique_ptr<CultureData> Build(const icu::Locale& locale, const std::string& name) {
    auto c = std::make_unique<CultureData>();
    c->name = name;
    c->language = locale.getLanguage();
    c->locale = locale;
    // Turkish, Azerbaijani and Lithuanian have casing rules of their own, so the ASCII shortcuts
    // in ToLower and ToUpper must not be used for them.
    c->specialCasing = c->language == "tr" || c->language == "az" || c->language == "lt";

    UErrorCode status = U_ZERO_ERROR;
    c->caseMap = ucasemap_open(locale.getName(), 0, &status);
    if (U_FAILURE(status)) c->caseMap = nullptr;

    // Reset before each ICU call, because ICU functions do nothing when handed a status that
    // already holds a failure; one missing piece would otherwise take the later ones with it.
    status = U_ZERO_ERROR;
    c->collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) c->collator.reset();

    status = U_ZERO_ERROR;
    c->plural.reset(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status)) c->plural.reset();

    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        // An empty symbol keeps the plain default the record starts with.
        auto take = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which, std::string& into) {
            std::string symbol = ToUtf8(symbols.getSymbol(which));
            if (!symbol.empty()) into.swap(symbol);
        };
        take(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, c->decimal);
        take(icu::DecimalFormatSymbols::kMinusSignSymbol, c->minus);
        take(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, c->group);
    }
    return c;
}

// The record for a name, built on first use; null when ICU does not know the name.
const CultureData* Find(const std::string& requested) {
    std::string tag = requested;
    // Accepts the underscore spelling too: "pt_BR" becomes "pt-BR", and both spellings end at one
    // record.
    for (char& ch : tag)
        if (ch == '_') ch = '-';
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0') return nullptr;
    // A well-formed tag with a made-up language ("xx") has no ISO 639 code.
    if (*locale.getISO3Language() == '\0') return nullptr;
    status = U_ZERO_ERROR;
    // The map key is ICU's own spelling of the tag, not the caller's, so requests that differ only
    // in letter case share a record.
    const std::string name = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status)) return nullptr;

    Registry& r = Reg();
    // Held while building as well, so two threads asking for a new culture at once do not build it
    // twice; the second waits and finds the slot filled.
    std::lock_guard lock(r.mutex);
    auto& slot = r.cultures[name];
    if (!slot) slot = Build(locale, name);
    return slot.get();
}

const CultureData& Current() {
    const CultureData* c = Reg().current.load(std::memory_order_acquire);
    if (c) return *c;
    // First use: "en-US", which ICU always has.
    c = Find("en-US");
    const CultureData* expected = nullptr;
    // Installs the default only if current is still null. If another thread called SetCurrent in
    // the meantime its choice stands, and the reload below returns that one instead of c.
    Reg().current.compare_exchange_strong(expected, c, std::memory_order_acq_rel);
    return *Reg().current.load(std::memory_order_acquire);
}

// --- UTF-8 ---

// Decodes the code point at `i` and advances past it; an ill-formed sequence gives U+FFFD and
// advances past its maximal subpart (at least one byte).
char32_t DecodeOne(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. They reach the
    // last branch with stray continuation bytes and F5 to FF, each giving one U+FFFD.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // no overlong forms
        if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        ++i;
        return U'\uFFFD';
    }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // Text cut off inside a sequence gives a single U+FFFD and ends the decoding, since i
        // becomes the size of the text.
        if (j >= s.size()) {
            i = j;
            return U'\uFFFD';
        }
        const auto b = static_cast<unsigned char>(s[j]);
        // Only the first continuation byte has the narrowed range. The offending byte is not
        // consumed: E2 82 41 gives one U+FFFD for the first two bytes, and the next call reads 41
        // as "A".
        if (b < (k == 0 ? lo : 0x80) || b > (k == 0 ? hi : 0xBF)) {
            i = j;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = j;
    return cp;
}

// Text with every ill-formed sequence replaced by U+FFFD, for ICU calls that would copy such
// bytes through unchanged.
std::string Sanitized(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i < utf8.size();) Culture::AppendUtf8(out, DecodeOne(utf8, i));
    return out;
}

// --- Casing ---

using CaseFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t,
                                 UErrorCode*);

// Maps through the culture's UCaseMap and, if that is absent or fails, through ICU's UTF-16
// strings. The upper flag must agree with map, because only the second route reads it.
std::string MapCase(const CultureData& c, std::string_view utf8, CaseFunction map, bool upper) {
    std::string clean;
    if (!Culture::IsValidUtf8(utf8)) {
        clean = Sanitized(utf8);
        // utf8 now views clean, which is declared outside the block so that the bytes live until
        // the function returns.
        utf8 = clean;
    }
    if (c.caseMap) {
        // Case mapping can lengthen text, so the first guess leaves half as much again plus 8
        // bytes. On overflow ICU reports the length it needs in n, and the second attempt uses a
        // buffer of n + 1.
        std::string out(utf8.size() + utf8.size() / 2 + 8, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            UErrorCode status = U_ZERO_ERROR;
            const int32_t n = map(c.caseMap, out.data(), static_cast<int32_t>(out.size()),
                                  utf8.data(), static_cast<int32_t>(utf8.size()), &status);
            if (status == U_BUFFER_OVERFLOW_ERROR) {
                out.assign(static_cast<size_t>(n) + 1, '\0');
                continue;
            }
            if (U_FAILURE(status)) break;
            out.resize(static_cast<size_t>(n));
            return out;
        }
    }
    // No case map for the culture: ICU's locale-aware string casing does the same work.
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (upper)
        s.toUpper(c.locale);
    else
        s.toLower(c.locale);
    return ToUtf8(s);
}

// --- Collation ---

// Each thread compares with its own clone of the culture's collator, so sorting on a worker
// never contends with the main thread.
const icu::Collator* CollatorFor(const CultureData& c) {
    // Keyed by the record's address, which works because records stay put for as long as the
    // registry lives. A thread clones once per culture and takes the lock only for that.
    thread_local std::unordered_map<const CultureData*, std::unique_ptr<icu::Collator>> clones;
    auto& slot = clones[&c];
    if (!slot && c.collator) {
        std::lock_guard lock(Reg().mutex);  // clone reads the prototype
        slot.reset(c.collator->clone());
    }
    return slot.get();
}

// The same, set to primary strength (base letters only).
const icu::Collator* PrimaryCollatorFor(const CultureData& c) {
    thread_local std::unordered_map<const CultureData*, std::unique_ptr<icu::Collator>> clones;
    auto& slot = clones[&c];
    if (!slot && c.collator) {
        std::lock_guard lock(Reg().mutex);
        slot.reset(c.collator->clone());
        if (slot) slot->setStrength(icu::Collator::PRIMARY);
    }
    return slot.get();
}

// Compares bytes as unsigned values, which for valid UTF-8 gives code point order. The sign is
// reduced to -1, 0 or 1 to match what Compare returns from ICU.
int ByteCompare(std::string_view a, std::string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// --- Numbers ---

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would not end properly.
    if (from.empty()) return;
    // Resumes after the inserted text, so a replacement that contains the pattern is not replaced
    // again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// --- Culture records ---

bool Culture::SetCurrent(const std::string& name) {
    // An empty name selects the default, "en-US". An unknown one leaves the current culture
    // untouched.
    const CultureData* c = Find(name.empty() ? "en-US" : name);
    if (!c) {
        Debug::LogWarning("[Culture] Unknown culture " + name + "; keeping " + current() + ".");
        return false;
    }
    // Release pairs with the acquire in Current, so a thread that sees the new pointer also sees
    // the finished record behind it.
    Reg().current.store(c, std::memory_order_release);
    return true;
}

// The reference points into a record that outlives a culture change, so it stays valid but goes on
// naming the culture that was current at the time of the call.
const std::string& Culture::current() {
    return Current().name;
}
const std::string& Culture::language() {
    return Current().language;
}
bool Culture::HasSpecialCasing() {
    return Current().specialCasing;
}

// --- Casing ---

std::string Culture::ToLower(std::string_view utf8) {
    const CultureData& c = Current();
    // The shortcut holds only where ASCII maps to ASCII. In Turkish "I" lowers to the dotless ı,
    // which is two bytes in UTF-8, so such cultures go through MapCase.
    if (!c.specialCasing && IsAscii(utf8)) {
        std::string out(utf8);
        for (char& ch : out)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return out;
    }
    return MapCase(c, utf8, ucasemap_utf8ToLower, false);
}

std::string Culture::ToUpper(std::string_view utf8) {
    const CultureData& c = Current();
    if (!c.specialCasing && IsAscii(utf8)) {
        std::string out(utf8);
        for (char& ch : out)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return out;
    }
    return MapCase(c, utf8, ucasemap_utf8ToUpper, true);
}

char32_t Culture::ToLower(char32_t ch) {
    // Lithuanian is excluded because its special rules depend on neighbouring characters, which a
    // single code point cannot show; only the Turkish and Azerbaijani i pairs are handled here.
    if (Current().specialCasing && Current().language != "lt") {
        if (ch == U'I') return U'\u0131';  // dotless ı
        if (ch == U'\u0130') return U'i';  // İ
    }
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(ch)));
}

char32_t Culture::ToUpper(char32_t ch) {
    if (Current().specialCasing && Current().language != "lt") {
        if (ch == U'i') return U'\u0130';
        if (ch == U'\u0131') return U'I';
    }
    // One code point in, one out: ß stays ß here, while the string version can expand it to "SS".
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(ch)));
}

// --- Collation ---

int Culture::Compare(std::string_view a, std::string_view b) {
    const CultureData& c = Current();
    const icu::Collator* collator = CollatorFor(c);
    if (!collator) return ByteCompare(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return ByteCompare(a, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool Culture::SameLetters(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Catches pairs that differ only in case, and does so even when the culture has no collator.
    if (ToLower(a) == ToLower(b)) return true;
    // Primary strength ignores accents that the culture treats as mere variants, so "é" matches
    // "e" in English, while a letter the culture counts as separate stays different.
    const icu::Collator* collator = PrimaryCollatorFor(Current());
    if (!collator) return false;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return U_SUCCESS(status) && r == UCOL_EQUAL;
}

// --- Numbers ---

std::string Culture::FormatNumber(double value) {
    char buffer[64];
    // From 1e15 in either direction the text switches to an exponent, so 1e15 comes out as "1E+15"
    // rather than as a long row of digits.
    const bool large = value >= 1e15 || value <= -1e15;
    const auto result =
        large ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const CultureData& c = Current();
    std::string out;
    out.reserve(text.size() + 4);
    // Swaps in the culture's symbols one character at a time. No group separators are added:
    // -1234.5 with a decimal comma becomes "-1234,5".
    for (char ch : text) {
        if (ch == '.')
            out += c.decimal;
        else if (ch == '-' && out.empty())
            out += c.minus;
        else if (ch == 'e')
            out += 'E';
        else
            out += ch;
    }
    return out;
}

std::optional<double> Culture::ParseNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    const CultureData& c = Current();
    std::string s(text);
    // Groups must go before the decimal is translated. With "." as group and "," as decimal,
    // "1.234,5" becomes "1234,5" and then "1234.5"; the other order would strip the decimal point
    // as well. When both symbols are equal, stripping is skipped so the decimal survives.
    if (c.group != c.decimal) {
        ReplaceAll(s, c.group, "");
        // Spaces stand in for a non-breaking group separator when typed by hand.
        if (c.group == "\u00A0" || c.group == "\u202F") ReplaceAll(s, " ", "");
    }
    ReplaceAll(s, c.decimal, ".");
    // from_chars knows only the ASCII hyphen, so a culture's own minus sign is translated. A typed
    // hyphen is left as it is and works too.
    if (c.minus != "-") ReplaceAll(s, c.minus, "-");
    std::string_view digits = s;
    // from_chars refuses a leading plus, so it is removed here. The check after it keeps "+-5"
    // from passing as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::general);
    // The whole text must be used up, so "12abc" gives nullopt and not 12; a value out of range
    // for a double is refused too.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// --- UTF-8 ---

std::u32string Culture::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Enough for any input, since each code point uses at least one byte.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out.push_back(DecodeOne(utf8, i));
    return out;
}

void Culture::AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so they are written as U+FFFD and
    // the output stays valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC gives 0xE0 | 2 = E2, 0x80 | 0x02 = 82 and 0x80 | 0x2C = AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Culture::EncodeUtf8(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

std::string Culture::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

size_t Culture::CodePointCount(std::string_view utf8) {
    size_t n = 0;
    // Counts an ill-formed sequence as one, the same as DecodeUtf8, so the result equals the
    // length of the decoded text.
    for (size_t i = 0; i < utf8.size(); ++n) DecodeOne(utf8, i);
    return n;
}

bool Culture::IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

bool Culture::IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // U+FFFD alone does not prove bad input, and neither does the length: a truncated
        // four-byte sequence can also span three bytes, so the bytes themselves are compared.
        const char32_t cp = DecodeOne(text, i);
        // A real U+FFFD in the text is three bytes; a replacement for bad bytes is not.
        if (cp == U'\uFFFD' && !(i - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string Culture::PluralCategory(long long count) {
    const CultureData& c = Current();
    // Without plural rules the fallback is the English pattern.
    if (!c.plural) return count == 1 ? "one" : "other";
    // The remainder keeps the last nine digits, so the cast to int32_t cannot overflow.
    return ToUtf8(c.plural->select(static_cast<int32_t>(count % 1000000000LL)));
}

}  // namespace Platform
