// Json.cpp: the lenient JSON reader (an explicit-stack state machine) and the compact writer.
//
// Index: --- Values --- (JsonValue), --- Number text ---, --- Reader ---, --- Writer ---.
#include "shell/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/services/Culture.h"

namespace Orlune {
namespace {

using Platform::Culture;

// Accessors that return a reference need an object that outlives the call. Because a miss gives
// this value, a chain such as v["a"]["b"] works even when "a" is absent.
const JsonValue& EmptyValue() {
    static const JsonValue empty;
    return empty;
}

// Lets Elements() hand out a reference, and loops run zero times, for a value that is no array.
const std::vector<JsonValue>& EmptyElements() {
    static const std::vector<JsonValue> empty;
    return empty;
}

const std::vector<std::pair<std::string, JsonValue>>& EmptyMembers() {
    static const std::vector<std::pair<std::string, JsonValue>> empty;
    return empty;
}

// Folds ASCII letters only, so the result does not depend on the locale; other bytes must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// --- Number text ---

// Reads text as a decimal number: optional sign, digits with an optional fraction (at least one
// digit in all), optional exponent. Wider than RFC 8259 on purpose ("+1", "01", ".5", "5."), since
// unquoted authored values and numbers stored as text read this way too. Out-of-range values
// saturate to an infinity or a zero, so nothing downstream meets an undefined conversion.
bool ReadNumber(std::string_view t, double& out) {
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const size_t mantissaStart = i;
    // The leading zeros are counted only to place the first significant digit, which the range
    // check below needs.
    size_t intDigits = 0, fracDigits = 0;
    size_t leadingIntZeros = 0, leadingFracZeros = 0;
    bool significantInt = false, significantFrac = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        if (t[i] != '0') significantInt = true;
        if (!significantInt) ++leadingIntZeros;
        ++intDigits;
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (t[i] != '0') significantFrac = true;
            if (!significantFrac) ++leadingFracZeros;
            ++fracDigits;
            ++i;
        }
    }
    // Refuses an empty text, a lone sign, a lone "." and "e5".
    if (intDigits + fracDigits == 0) return false;
    const size_t mantissaEnd = i;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // Digits past this cap are read but no longer added, so the exponent stays below
            // 1000000 and cannot overflow however long it is written.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
            ++expDigits;
            ++i;
        }
        // "1e" and "1e+" are not numbers.
        if (expDigits == 0) return false;
        if (expNegative) exponent = -exponent;
    }
    // Anything left over, even a space, makes the whole text no number.
    if (i != t.size()) return false;

    // from_chars wants no sign and digits on both sides of a '.'; give it a clean copy.
    const std::string_view mantissa = t.substr(mantissaStart, mantissaEnd - mantissaStart);
    // Without a dot this is npos, and the substr below then takes the whole mantissa. ".5" becomes
    // "0.5" and "5." becomes "5".
    const size_t dot = mantissa.find('.');
    std::string clean;
    clean.reserve(t.size() + 2);
    if (intDigits == 0) clean.push_back('0');
    clean.append(mantissa.substr(0, dot));
    if (fracDigits > 0) clean.append(mantissa.substr(dot));
    clean.append(t.substr(mantissaEnd));
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Decimal position of the first significant digit tells overflow from underflow.
        long long position;
        // For "1e400" the position is 1 - 0 - 1 + 400 = 400, so the value is an infinity. For
        // "0.001e-400" it is -2 - 1 - 400 = -403, so the value is 0.
        if (significantInt) {
            position = static_cast<long long>(intDigits - leadingIntZeros) - 1 + exponent;
        } else {
            position = -static_cast<long long>(leadingFracZeros) - 1 + exponent;
        }
        value = position >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return false;
    }
    // The sign is put back last, so "-1e400" gives the negative infinity.
    out = negative ? -value : value;
    return true;
}

int TruncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(d);  // truncates toward zero
}

// Writes one to four bytes by the size of the code point: U+20AC takes the three-byte branch and
// gives E2 82 AC. ReadString replaces lone surrogates before it calls this, so none is encoded.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Text with each ill-formed UTF-8 sequence (a stray byte, an overlong or surrogate form, a
// sequence cut short) replaced by U+FFFD, one per maximal subpart: what the reader keeps and the
// writer emits is always valid UTF-8, whatever bytes came in.
void MakeValidUtf8(std::string& text) {
    // Valid text, the usual case, skips the round trip through code points.
    if (!Culture::IsValidUtf8(text)) text = Culture::EncodeUtf8(Culture::DecodeUtf8(text));
}

}  // namespace

// --- Values ---

JsonValue JsonValue::MakeNull() {
    JsonValue v;
    v.kind_ = Kind::Null;
    return v;
}

// The word is kept as text, which AsString returns and AsBool compares.
JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.text_ = b ? "true" : "false";
    return v;
}

// Keeps the digits as written, so nothing is rounded here. The text is parsed anew at each
// AsDouble.
JsonValue JsonValue::MakeNumber(std::string digits) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.text_ = std::move(digits);
    return v;
}

JsonValue JsonValue::MakeString(std::string text) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

JsonValue JsonValue::MakeArray() {
    return MakeArray({});
}

JsonValue JsonValue::MakeObject() {
    return MakeObject({});
}

// The elements sit behind a shared pointer, so copying the value is cheap and copies share them
// until Append separates them.
JsonValue JsonValue::MakeArray(std::vector<JsonValue> elements) {
    JsonValue v;
    v.kind_ = Kind::Array;
    v.elements_ = std::make_shared<std::vector<JsonValue>>(std::move(elements));
    return v;
}

// A repeated key keeps its first position and takes the last value: a:1, b:2, a:3 becomes a:3,
// b:2.
JsonValue JsonValue::MakeObject(std::vector<std::pair<std::string, JsonValue>> members) {
    JsonValue v;
    v.kind_ = Kind::Object;
    v.members_ = std::make_shared<std::vector<std::pair<std::string, JsonValue>>>();
    auto& out = *v.members_;
    out.reserve(members.size());
    // Small objects are searched directly; large ones (text tables) get an index so that
    // reading stays linear.
    constexpr size_t kIndexFrom = 16;
    std::unordered_map<std::string_view, size_t> index;
    for (auto& m : members) {
        // A position equal to the current size means the key is new.
        size_t found = out.size();
        if (members.size() >= kIndexFrom) {
            auto it = index.find(m.first);
            if (it != index.end()) found = it->second;
        } else {
            for (size_t i = 0; i < out.size(); ++i) {
                if (out[i].first == m.first) {
                    found = i;
                    break;
                }
            }
        }
        if (found < out.size()) {
            out[found].second = std::move(m.second);
        } else {
            out.push_back(std::move(m));
            // The vector never reallocates (reserved above), so the key's view stays valid.
            if (members.size() >= kIndexFrom) index.emplace(out.back().first, out.size() - 1);
        }
    }
    return v;
}

// Searches from the front on each call. For a large object, walking Members() once costs less than
// many lookups by key.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return EmptyValue();
    for (const auto& m : *members_) {
        if (m.first == key) return m.second;
    }
    return EmptyValue();
}

// An index past the end gives the empty value, not an error.
const JsonValue& JsonValue::operator[](size_t index) const {
    if (kind_ != Kind::Array || index >= elements_->size()) return EmptyValue();
    return (*elements_)[index];
}

// Tells a key that holds null from one that is absent, though both convert to false, 0 and empty
// text.
bool JsonValue::HasKey(std::string_view key) const {
    if (kind_ != Kind::Object) return false;
    for (const auto& m : *members_) {
        if (m.first == key) return true;
    }
    return false;
}

size_t JsonValue::Count() const {
    if (kind_ == Kind::Array) return elements_->size();
    if (kind_ == Kind::Object) return members_->size();
    return 0;
}

// The reference points into storage owned by this value and its copies, so do not hold it across
// an Append.
const std::vector<JsonValue>& JsonValue::Elements() const {
    return kind_ == Kind::Array ? *elements_ : EmptyElements();
}

const std::vector<std::pair<std::string, JsonValue>>& JsonValue::Members() const {
    return kind_ == Kind::Object ? *members_ : EmptyMembers();
}

// Numbers come back exactly as written in the source. Containers, null and the empty value give an
// empty text.
std::string JsonValue::AsString() const {
    switch (kind_) {
        case Kind::String:
        case Kind::Number:
        case Kind::Bool:
            return text_;
        default:
            return {};
    }
}

// Text that holds a number counts as well, so the string "12" gives 12. Booleans, containers and
// unreadable text give 0.
double JsonValue::AsDouble() const {
    if (kind_ != Kind::Number && kind_ != Kind::String) return 0.0;
    double d = 0.0;
    return ReadNumber(text_, d) ? d : 0.0;
}

int JsonValue::AsInt() const {
    return TruncateToInt(AsDouble());
}

// Strings and numbers are judged by their text: only "false" in any letter case and the empty text
// are false, so the number 0 reads as true. Containers are true when they hold something.
bool JsonValue::AsBool() const {
    switch (kind_) {
        case Kind::Bool:
            return text_ == "true";
        case Kind::String:
        case Kind::Number:
            if (EqualsIgnoreCase(text_, "true")) return true;
            if (EqualsIgnoreCase(text_, "false")) return false;
            return !text_.empty();
        case Kind::Array:
        case Kind::Object:
            return Count() > 0;
        case Kind::Empty:
        case Kind::Null:
            return false;
    }
    return false;
}

// Called on anything but an array, this drops the old content and starts a new array.
void JsonValue::Append(JsonValue v) {
    if (kind_ != Kind::Array) *this = MakeArray();
    // Copies of a value share storage, so a shared vector is cloned before the change; without
    // this the other copies would change too. Nested containers stay shared until they are changed
    // themselves.
    if (elements_.use_count() > 1) elements_ = std::make_shared<std::vector<JsonValue>>(*elements_);
    elements_->push_back(std::move(v));
}

// A value that is no object is replaced by a new one. An existing key keeps its position and takes
// the new value.
void JsonValue::Set(std::string key, JsonValue v) {
    if (kind_ != Kind::Object) *this = MakeObject();
    // The same separation as in Append: other copies keep their old members.
    if (members_.use_count() > 1) {
        members_ = std::make_shared<std::vector<std::pair<std::string, JsonValue>>>(*members_);
    }
    for (auto& m : *members_) {
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    }
    members_->emplace_back(std::move(key), std::move(v));
}

// --- Writing helpers for SaveMap ---

size_t SaveMap::PositionOf(std::string_view key) const {
    // Small maps have no index and are scanned; once the index exists it covers every entry, so a
    // miss in it is final.
    if (!index_.empty()) {
        const auto it = index_.find(key);
        return it == index_.end() ? kMissing : it->second;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) return i;
    }
    return kMissing;
}

// Adding a key again replaces its value in place, so keys stay unique and the written order is
// that of first insertion.
void SaveMap::Add(std::string key, SaveValue value) {
    const size_t found = PositionOf(key);
    if (found != kMissing) {
        entries_[found].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    // When the count reaches kIndexFrom the index is built over all entries in one go. After that
    // each new entry must be entered too, or PositionOf would miss it.
    if (!index_.empty()) {
        index_.emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() >= kIndexFrom) {
        index_.reserve(entries_.size() * 2);
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }
}

// The pointer leads into the map's own entries, so use it before the next Add.
const SaveValue* SaveMap::Find(std::string_view key) const {
    const size_t found = PositionOf(key);
    return found == kMissing ? nullptr : &entries_[found].second;
}

// --- Reader ---
//
// One pass over the text with an explicit stack of open containers, so nesting costs heap, not
// call stack. Line breaks (CR, LF) are dropped wherever they stand, also inside strings and
// unquoted tokens; space and tab separate tokens. Empty elements (",," ",]" "[," and a key
// followed directly by "," or "}") are skipped.

namespace {

// This message and the next are stored without the byte position that Fail adds.
constexpr const char* kQuoteError = "JSON Parse: Quotation marks seems to be messed up.";
constexpr const char* kClosingError = "JSON Parse: Too many closing brackets";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A byte of the input as a message shows it: printable ASCII as itself, anything else by its
// value, so a message never carries a stray byte into a log.
std::string QuotedByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The space is left out of the printable range, as it could not be seen at the end of a
    // message. It is reported as 0x20, and a tab as 0x09.
    if (u > 0x20 && u < 0x7F) return std::string(1, c);
    static const char* hex = "0123456789ABCDEF";
    return std::string(" followed by the byte 0x") + hex[u >> 4] + hex[u & 0xF];
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
// These characters end an unquoted token even without a blank, so "a:1" splits into key, colon and
// value.
bool IsStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
}

// Gives -1 for anything that is no hexadecimal digit; ReadHex4 turns that into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives an unquoted token its kind. "TRUE" is a boolean, but only lower-case "null" is null, so
// "NULL" stays text. What reads as no number becomes a string.
JsonValue TokenValue(std::string token) {
    if (EqualsIgnoreCase(token, "true")) return JsonValue::MakeBool(true);
    if (EqualsIgnoreCase(token, "false")) return JsonValue::MakeBool(false);
    if (token == "null") return JsonValue::MakeNull();
    double ignored;
    if (ReadNumber(token, ignored)) return JsonValue::MakeNumber(std::move(token));
    return JsonValue::MakeString(std::move(token));
}

// Turns characters into events (a value, an opening, a closing, a comma, a colon) and lets the
// state of the innermost open container decide whether each is allowed. Serves one Run only, since
// position, stack and root are not reset.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonParseResult Run() {
        // Editors often start a UTF-8 file with a byte-order mark; it is not part of the text.
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
        // The first error ends the loop, and no partial document is returned.
        while (pos_ < text_.size() && error_.empty()) {
            const char c = text_[pos_];
            if (IsLineBreak(c) || IsBlank(c)) {
                ++pos_;
            } else if (c == '"') {
                ++pos_;
                std::string s;
                // The same text goes in as value and as key, because only Deliver knows which of
                // the two the position calls for.
                if (ReadString(s)) Deliver(JsonValue::MakeString(s), &s);
            } else if (c == '{' || c == '[') {
                ++pos_;
                Open(c == '{');
            } else if (c == '}' || c == ']') {
                ++pos_;
                Close(c == '}');
            } else if (c == ',') {
                ++pos_;
                Comma();
            } else if (c == ':') {
                ++pos_;
                Colon();
            } else {
                // The current character is neither blank nor structural here, so at least one is
                // consumed and the loop always advances.
                std::string token = ReadToken();
                MakeValidUtf8(token);
                // Copied before TokenValue takes the token, so an unquoted key keeps its spelling:
                // 01 stays "01".
                std::string key = token;
                Deliver(TokenValue(std::move(token)), &key);
            }
        }
        JsonParseResult result;
        if (error_.empty() && !stack_.empty()) {
            error_ = "JSON Parse: The document ends before its last container is closed";
        }
        if (!error_.empty()) {
            result.error = error_;
            return result;
        }
        // Text that holds no value at all also ends here, with root_ as it was constructed.
        result.ok = true;
        result.value = std::move(root_);
        return result;
    }

private:
    // Arrays switch between ValueOrEnd and AfterValue. Objects go round KeyOrEnd, Colon,
    // MemberValue and AfterValue: in {"a":1} the key moves the state to Colon, ':' to MemberValue,
    // the 1 to AfterValue, and a comma would lead back to KeyOrEnd.
    enum class State { ValueOrEnd, AfterValue, KeyOrEnd, Colon, MemberValue };

    // One open container. Either elements or members fills up, depending on isObject, and key
    // holds a member's name until its value arrives.
    struct Frame {
        bool isObject = false;
        State state = State::ValueOrEnd;
        std::vector<JsonValue> elements;
        std::vector<std::pair<std::string, JsonValue>> members;
        std::string key;
    };

    // Keeps the first message only. The position is where reading stands, usually just past the
    // character that caused the error.
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message) + " (at byte " + std::to_string(pos_) + ")";
    }

    // Next character of a string or token, skipping line breaks; false at the end of the text.
    bool NextChar(char& c) {
        while (pos_ < text_.size()) {
            c = text_[pos_++];
            if (!IsLineBreak(c)) return true;
        }
        return false;
    }

    // Starts behind the opening quote and consumes the closing one. On false, error_ is set and
    // the text read so far must not be used.
    bool ReadString(std::string& out) {
        char c;
        while (true) {
            if (!NextChar(c)) {
                error_ = kQuoteError;
                return false;
            }
            if (c == '"') {
                // Escapes give whole characters, so only raw bytes can be ill-formed here.
                MakeValidUtf8(out);
                return true;
            }
            // Raw control characters such as a tab are accepted here as they stand.
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (!NextChar(c)) {
                error_ = kQuoteError;
                return false;
            }
            switch (c) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp;
                    if (!ReadHex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate pairs with a following \u low surrogate.
                        const size_t save = pos_;
                        char a, b;
                        uint32_t low;
                        if (NextChar(a) && a == '\\' && NextChar(b) && b == 'u' && ReadHex4(low) &&
                            low >= 0xDC00 && low <= 0xDFFF) {
                            // For D83D followed by DE00 this is 0x10000 + 0xF400 + 0x200 =
                            // 0x1F600.
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            // Malformed digits in the second escape are an error. Otherwise the
                            // reader goes back, so what follows the lone surrogate is read
                            // normally and not lost.
                            if (!error_.empty()) return false;
                            pos_ = save;
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        cp = 0xFFFD;  // a lone low surrogate is no character
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    Fail("JSON Parse: Unknown escape sequence \\" + QuotedByte(c));
                    return false;
            }
        }
    }

    // Reads through NextChar, so a line break between the digits is skipped like anywhere else in
    // a string.
    bool ReadHex4(uint32_t& cp) {
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            char c;
            if (!NextChar(c)) {
                error_ = kQuoteError;
                return false;
            }
            const int d = HexDigit(c);
            if (d < 0) {
                Fail("JSON Parse: \\u must be followed by four hexadecimal digits");
                return false;
            }
            cp = cp * 16 + static_cast<uint32_t>(d);
        }
        return true;
    }

    // A line break does not end a token: "tr" and "ue" on two lines read as "true". A blank does,
    // and the structural character that stops it is left for Run.
    std::string ReadToken() {
        std::string token;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (IsLineBreak(c)) {
                ++pos_;
                continue;
            }
            if (IsBlank(c) || IsStructural(c)) break;
            token.push_back(c);
            ++pos_;
        }
        return token;
    }

    // A finished value (or, in key position, a key) arrives; `keyText` is its text as a key.
    void Deliver(JsonValue value, const std::string* keyText) {
        // Outside any container a single value is accepted; haveRoot_ makes a second one an error.
        if (stack_.empty()) {
            if (haveRoot_) return Fail("JSON Parse: Unexpected text after the document");
            root_ = std::move(value);
            haveRoot_ = true;
            return;
        }
        Frame& top = stack_.back();
        switch (top.state) {
            case State::ValueOrEnd:
                top.elements.push_back(std::move(value));
                top.state = State::AfterValue;
                return;
            case State::KeyOrEnd:
                if (keyText == nullptr) return Fail("JSON Parse: Expected a key");
                // In key position only the text is kept. The value made from it is dropped, so a
                // key of 1 or true is simply its text.
                top.key = *keyText;
                top.state = State::Colon;
                return;
            case State::MemberValue:
                top.members.emplace_back(std::move(top.key), std::move(value));
                // A moved-from string has no specified content, so it is cleared before the next
                // member.
                top.key.clear();
                top.state = State::AfterValue;
                return;
            case State::Colon:
                return Fail("JSON Parse: Expected ':' after a key");
            case State::AfterValue:
                return Fail(top.isObject ? "JSON Parse: Expected ',' or '}'"
                                         : "JSON Parse: Expected ',' or ']'");
        }
    }

    // Checks the position before the container is pushed, so a misplaced bracket is reported where
    // it opens and not after its content has been read.
    void Open(bool isObject) {
        if (stack_.empty() && haveRoot_)
            return Fail("JSON Parse: Unexpected text after the document");
        if (!stack_.empty()) {
            const State s = stack_.back().state;
            if (s == State::KeyOrEnd) return Fail("JSON Parse: Expected a key");
            if (s == State::Colon) return Fail("JSON Parse: Expected ':' after a key");
            if (s == State::AfterValue) {
                return Fail(stack_.back().isObject ? "JSON Parse: Expected ',' or '}'"
                                                   : "JSON Parse: Expected ',' or ']'");
            }
        }
        // Tested before the push, so exactly kMaxDepth levels are allowed. The limit also bounds
        // ToSaveValue, which calls itself once for each level.
        if (stack_.size() >= Json::kMaxDepth) {
            return Fail("JSON Parse: Nesting deeper than " + std::to_string(Json::kMaxDepth) +
                        " levels");
        }
        Frame f;
        f.isObject = isObject;
        f.state = isObject ? State::KeyOrEnd : State::ValueOrEnd;
        stack_.push_back(std::move(f));
    }

    // Closing is allowed after a comma and after a key's colon: [1,] has one element, and {"a":}
    // is an empty object whose pending key is dropped.
    void Close(bool isObject) {
        if (stack_.empty()) {
            error_ = kClosingError;
            return;
        }
        Frame& top = stack_.back();
        if (top.isObject != isObject) {
            return Fail(isObject ? "JSON Parse: '}' closes an array"
                                 : "JSON Parse: ']' closes an object");
        }
        // A key with no colon behind it is refused, unlike a key whose value is missing.
        if (top.state == State::Colon) return Fail("JSON Parse: Expected ':' after a key");
        JsonValue done = isObject ? JsonValue::MakeObject(std::move(top.members))
                                  : JsonValue::MakeArray(std::move(top.elements));
        // The frame goes first, because Deliver must find the parent on top of the stack. The
        // reference top is no longer valid after this.
        stack_.pop_back();
        // Passing null as key text marks a container, which cannot serve as a key.
        Deliver(std::move(done), nullptr);
    }

    // In [1,,2] the second comma meets ValueOrEnd and changes nothing, so the array has two
    // elements.
    void Comma() {
        if (stack_.empty()) return Fail("JSON Parse: ',' outside of an array or object");
        Frame& top = stack_.back();
        switch (top.state) {
            case State::ValueOrEnd:
            case State::KeyOrEnd:
                return;  // empty element
            case State::AfterValue:
            case State::MemberValue:  // a key without a value is an empty element too
                // Drops the pending key of a member without a value; after a complete member it is
                // empty already.
                top.key.clear();
                top.state = top.isObject ? State::KeyOrEnd : State::ValueOrEnd;
                return;
            case State::Colon:
                return Fail("JSON Parse: Expected ':' after a key");
        }
    }

    // Only a key leads to the Colon state, so a colon in an array, after a value or doubled is
    // refused.
    void Colon() {
        if (stack_.empty() || stack_.back().state != State::Colon) {
            return Fail("JSON Parse: Unexpected ':'");
        }
        stack_.back().state = State::MemberValue;
    }

    // A view, not a copy: the caller's text must stay alive until Run returns.
    std::string_view text_;
    size_t pos_ = 0;
    std::vector<Frame> stack_;
    JsonValue root_;
    bool haveRoot_ = false;
    // Being empty means no error so far; the loop in Run and the surrogate handling both test it.
    std::string error_;
};

// --- Writer ---

void WriteString(std::string& out, std::string_view text) {
    // The save file is plain UTF-8 JSON whatever a saveable hands in.
    std::string valid;
    // Views either the caller's text or the repaired copy, which is declared outside the if so
    // that it outlives the view.
    std::string_view s = text;
    if (!Culture::IsValidUtf8(s)) {
        valid = std::string(s);
        MakeValidUtf8(valid);
        s = valid;
    }
    out.push_back('"');
    for (const char c : s) {
        // As a signed char, a byte from 0x80 up would be negative and pass the control-character
        // test below; unsigned, it is written unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(hex[u >> 4]);
                    out.push_back(hex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Tries each type the value can hold and calls itself for lists and maps. No blanks are written,
// and map entries keep the order in which they were added.
void WriteValue(std::string& out, const SaveValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v.value)) {
        // The longest int32_t, -2147483648, takes 11 characters, so the conversion cannot run out
        // of room and its error code is ignored.
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *i);
        (void)ec;
        out.append(buf, end);
    } else if (const auto* b = std::get_if<bool>(&v.value)) {
        out += *b ? "true" : "false";
    } else if (const auto* s = std::get_if<std::string>(&v.value)) {
        WriteString(out, *s);
    } else if (const auto* l = std::get_if<SaveList>(&v.value)) {
        out.push_back('[');
        for (size_t k = 0; k < l->size(); ++k) {
            if (k > 0) out.push_back(',');
            WriteValue(out, (*l)[k]);
        }
        out.push_back(']');
    } else if (const auto* m = std::get_if<SaveMap>(&v.value)) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : *m) {
            if (!first) out.push_back(',');
            first = false;
            WriteString(out, key);
            out.push_back(':');
            WriteValue(out, value);
        }
        out.push_back('}');
    }
}

}  // namespace

// The reader lives only for this call; the result owns its strings and does not refer to the text.
JsonParseResult Json::Parse(std::string_view text) {
    return Reader(text).Run();
}

std::string Json::Write(const SaveValue& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

// Converts a parsed document to the form that Write accepts, with some loss: numbers become 32-bit
// integers, so 2.7 turns into 2 and 1e10 into 2147483647.
SaveValue Json::ToSaveValue(const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Bool:
            return SaveValue(value.AsBool());
        case JsonValue::Kind::String:
            return SaveValue(value.AsString());
        case JsonValue::Kind::Number:
            return SaveValue(static_cast<int32_t>(value.AsInt()));
        case JsonValue::Kind::Array: {
            SaveList list;
            list.reserve(value.Count());
            for (const auto& e : value.Elements()) list.push_back(ToSaveValue(e));
            return SaveValue(std::move(list));
        }
        case JsonValue::Kind::Object: {
            SaveMap map;
            // The key is copied, because the members belong to the source value and may be shared.
            for (const auto& [k, v] : value.Members()) map.Add(k, ToSaveValue(v));
            return SaveValue(std::move(map));
        }
        case JsonValue::Kind::Empty:
        case JsonValue::Kind::Null:
            break;
    }
    // WriteValue has no form for null, so null and the empty value become 0 and are written as 0
    // from then on.
    return SaveValue(int32_t{0});
}

}  // namespace Orlune
