// Json.h: the JSON reader (RFC 8259 with the lenient forms level files use) and the compact
// writer of save documents.
//
// Reading gives a JsonValue tree. Lookups never fail: a missing member or index reads as an empty
// value (empty text, 0, false, an empty array). Writing takes a SaveValue: the closed set of
// values a saveable may store (32-bit integers, bools, strings, lists, insertion-ordered maps).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Orlune {

// --- Reading ---

class JsonValue {
public:
    enum class Kind { Empty, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeNull();
    static JsonValue MakeBool(bool b);
    static JsonValue MakeNumber(std::string digits);  // kept as text; converted on request
    static JsonValue MakeString(std::string text);
    static JsonValue MakeArray();
    static JsonValue MakeObject();
    static JsonValue MakeArray(std::vector<JsonValue> elements);
    // Members in order; a repeated key keeps its first place and takes its last value.
    static JsonValue MakeObject(std::vector<std::pair<std::string, JsonValue>> members);

    Kind kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }  // a missing member or index
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsBool() const { return kind_ == Kind::Bool; }

    // Object member lookup; a missing key (or a non-object) gives the shared empty value.
    const JsonValue& operator[](std::string_view key) const;
    // Array element; out of range (or a non-array) gives the shared empty value.
    const JsonValue& operator[](size_t index) const;
    bool HasKey(std::string_view key) const;
    size_t Count() const;  // elements of an array, members of an object, else 0

    // In document order; empty for any other kind.
    const std::vector<JsonValue>& Elements() const;                         // array
    const std::vector<std::pair<std::string, JsonValue>>& Members() const;  // object

    // Text of the value: a string as is, a number as its digits, a bool as true/false, else "".
    std::string AsString() const;
    // A number (or a text reading as one) through double, truncated toward zero; else 0.
    int AsInt() const;
    double AsDouble() const;
    // true/false; any other present, non-empty value counts as true.
    bool AsBool() const;

    // Building (used by the reader and by tests). A value that is not yet an array (object)
    // becomes an empty one first. Copies share their contents until one of them is changed.
    void Append(JsonValue v);
    void Set(std::string key, JsonValue v);  // a repeated key replaces the earlier value in place

private:
    Kind kind_ = Kind::Empty;
    std::string text_;  // string text, number digits or bool word
    std::shared_ptr<std::vector<JsonValue>> elements_;
    std::shared_ptr<std::vector<std::pair<std::string, JsonValue>>> members_;
};

struct JsonParseResult {
    bool ok = false;
    JsonValue value;
    std::string error;  // the reader's message when !ok
};

// --- Writing ---

struct SaveValue;
using SaveList = std::vector<SaveValue>;
// Insertion-ordered map: the writer keeps the order entries were added in. Past a handful of
// entries a hash index from key to position keeps Add and Find at constant cost, so keeping a
// read document of many thousand keys stays linear.
class SaveMap {
public:
    void Add(std::string key, SaveValue value);  // replaces an existing key in place
    const SaveValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Defined below SaveValue: the entries' type is only complete there.
    size_t size() const;
    bool empty() const;
    auto begin() const;
    auto end() const;

private:
    // Small maps (most documents) are searched directly; the index is built at this size.
    static constexpr size_t kIndexFrom = 32;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    size_t PositionOf(std::string_view key) const;  // kMissing when absent

    std::vector<std::pair<std::string, SaveValue>> entries_;
    // Key -> position in entries_; empty until entries_ reaches kIndexFrom. Positions (not
    // pointers) so that copies of the map stay correct.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

struct SaveValue {
    std::variant<int32_t, bool, std::string, SaveList, SaveMap> value;

    SaveValue() : value(int32_t{0}) {}
    SaveValue(int32_t i) : value(i) {}
    SaveValue(bool b) : value(b) {}
    SaveValue(std::string s) : value(std::move(s)) {}
    SaveValue(const char* s) : value(std::string(s)) {}
    SaveValue(SaveList l) : value(std::move(l)) {}
    SaveValue(SaveMap m) : value(std::move(m)) {}
};

inline size_t SaveMap::size() const {
    return entries_.size();
}
inline bool SaveMap::empty() const {
    return entries_.empty();
}
inline auto SaveMap::begin() const {
    return entries_.begin();
}
inline auto SaveMap::end() const {
    return entries_.end();
}

class Json {
public:
    // Deeper documents are rejected: nothing the game reads nests beyond a handful of levels,
    // and the bound keeps every walk over a parsed tree (copying, writing, freeing) shallow.
    static constexpr size_t kMaxDepth = 1000;

    // Empty (or white-space only) text reads as ok with an empty value. A document that ends
    // with containers still open is rejected, so a truncated file is never taken for a whole one.
    // A UTF-8 byte-order mark at the start is skipped. Bytes that are not valid UTF-8 (in strings,
    // keys and unquoted tokens) read as U+FFFD, one per ill-formed sequence.
    static JsonParseResult Parse(std::string_view text);
    // Compact: no white space; strings escaped per RFC 8259 (plain strings come out unchanged).
    // The output is valid UTF-8: an ill-formed sequence in a string is written as U+FFFD.
    static std::string Write(const SaveValue& value);
    // A read value back into a save value (numbers become integers; null and empty become 0).
    static SaveValue ToSaveValue(const JsonValue& value);
};

}  // namespace Orlune
