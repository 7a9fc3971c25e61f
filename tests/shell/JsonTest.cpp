// JsonTest.cpp: the lenient JSON reader, its value reading rules, and the compact writer.
#include "shell/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/Culture.h"

namespace Orlune {
namespace {

// The check is not fatal, so the value is returned even after a failed parse. Tests that go on to
// index into the result guard it with their own ASSERT on the count or type.
JsonValue ParseOk(std::string_view text) {
    JsonParseResult r = Json::Parse(text);
    EXPECT_TRUE(r.ok) << "input: " << text << "\nerror: " << r.error;
    return r.value;
}

// Writes a read value back out, so whole trees compare as one string.
std::string Canon(const JsonValue& v) {
    // The save form has fewer kinds than the read form: numbers become integers, so 4.9 is written
    // as 4, and null becomes 0. Expected strings must allow for that.
    return Json::Write(Json::ToSaveValue(v));
}

// --- Standard documents ---

TEST(JsonReader, ReadsStandardDocumentInOrder) {
    JsonValue v =
        ParseOk(R"( { "b" : [1, -2.5e1, "x", true, false, null, {}], "a": {"k": "v"} } )");
    ASSERT_TRUE(v.IsObject());
    ASSERT_EQ(v.Count(), 2u);
    // Members keep the order of the document, not alphabetical order.
    EXPECT_EQ(v.Members()[0].first, "b");
    EXPECT_EQ(v.Members()[1].first, "a");
    const JsonValue& b = v["b"];
    ASSERT_EQ(b.Count(), 7u);
    EXPECT_TRUE(b[0].IsNumber());
    // A number keeps its text as written and is converted only when asked for: "-2.5e1" reads as
    // the integer -25.
    EXPECT_EQ(b[1].AsString(), "-2.5e1");
    EXPECT_EQ(b[1].AsInt(), -25);
    EXPECT_TRUE(b[2].IsString());
    EXPECT_TRUE(b[3].IsBool());
    EXPECT_TRUE(b[5].IsNull());
    EXPECT_TRUE(b[6].IsObject());
    EXPECT_EQ(v["a"]["k"].AsString(), "v");
    EXPECT_TRUE(v.HasKey("a"));
    EXPECT_FALSE(v.HasKey("c"));
}

TEST(JsonReader, DecodesStringEscapes) {
    // The raw literal leaves the backslashes in place, so the reader does the decoding and not the
    // C++ compiler.
    JsonValue v =
        ParseOk(R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u0416", "\ud83d\ude00", "\ud800x"])");
    EXPECT_EQ(v[0].AsString(), "\"\\/\b\f\n\r\t");
    EXPECT_EQ(v[1].AsString(), "A\xC3\xA9\xD0\x96");
    // The two halves of a surrogate pair join into one character: 0x10000 + (0x3D << 10) + 0x200 =
    // U+1F600, four bytes in UTF-8.
    EXPECT_EQ(v[2].AsString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(v[3].AsString(), "\xEF\xBF\xBDx");  // a lone surrogate becomes U+FFFD
}

TEST(JsonReader, MissingMembersReadAsEmpty) {
    JsonValue v = ParseOk(R"({"a": [1]})");
    // A failed lookup gives an empty value rather than an error, so lookups can be chained without
    // checking each step. That holds for an unknown key, an index past the end, a key asked of an
    // array, and any lookup on an empty value.
    const JsonValue& missing = v["nope"];
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_TRUE(missing.Elements().empty());
    EXPECT_TRUE(v["a"][5].IsEmpty());
    EXPECT_TRUE(v["a"]["x"].IsEmpty());
    EXPECT_TRUE(v["nope"]["deeper"][3].IsEmpty());
}

TEST(JsonReader, EmptyTextReadsAsNothing) {
    for (const char* text : {"", "  ", "\r\n\t "}) {
        JsonParseResult r = Json::Parse(text);
        // Blank text counts as a successful read, so ok alone does not tell a caller that there is
        // a document; IsEmpty does.
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.value.IsEmpty());
    }
}

// --- Leniencies ---

struct LenientCase {
    const char* input;
    const char* canonical;  // the value written back compactly
};

class JsonLeniency : public ::testing::TestWithParam<LenientCase> {};

TEST_P(JsonLeniency, Reads) {
    // Comparing the written form checks structure, order and values in a single string.
    EXPECT_EQ(Canon(ParseOk(GetParam().input)), GetParam().canonical) << GetParam().input;
}

// Since the results pass through the save form, .5 appears as 0 and 1e2 as 100. Case is ignored
// for true and false but not for null: "NULL" stays a word. A token that is not a whole number,
// such as 1.2.3 or a lone "-", also stays text. A key with no value before the comma is dropped
// along with its key.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLeniency,
    ::testing::Values(
        // Line breaks are dropped anywhere, inside strings and tokens too.
        LenientCase{"{\"a\r\nb\":\"x\ny\"}", R"({"ab":"xy"})"},
        LenientCase{"[12\n34, tr\r\nue]", "[1234,true]"},
        LenientCase{R"(["a\nb"])", R"(["a\nb"])"},  // an escaped line feed stays
        // Unquoted keys and values.
        LenientCase{"{a: 1, b: hello, c: TRUE, d: False, e: null}",
                    R"({"a":1,"b":"hello","c":true,"d":false,"e":0})"},
        LenientCase{"[word, -3, 4.9, 1e2, +5, 07, .5]", R"(["word",-3,4,100,5,7,0])"},
        LenientCase{"[NULL, 1.2.3, 0x10, -]", R"(["NULL","1.2.3","0x10","-"])"},
        // Empty elements before a closing bracket or after a comma are skipped.
        LenientCase{"[1,2,]", "[1,2]"}, LenientCase{"[1,,2]", "[1,2]"}, LenientCase{"[,]", "[]"},
        LenientCase{"{\"a\":1,}", R"({"a":1})"},
        LenientCase{"{,\"a\":1,,\"b\":2}", R"({"a":1,"b":2})"},
        LenientCase{"{\"a\":,\"b\":2}", R"({"b":2})"},
        // A repeated key keeps its first place and takes the last value.
        LenientCase{R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        // Scalars at the top level.
        LenientCase{"42", "42"}, LenientCase{"\"s\"", R"("s")"}, LenientCase{"word", R"("word")"}));

TEST(JsonReader, LastValueWinsInLargeObjects) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The repeated key comes last, after 39 others have followed the first "k7". It must still
    // update the member at index 7 and leave the count at 40.
    text += "\"k7\":700}";
    JsonValue v = ParseOk(text);
    EXPECT_EQ(v.Count(), 40u);
    EXPECT_EQ(v.Members()[7].first, "k7");
    EXPECT_EQ(v["k7"].AsInt(), 700);
}

// --- Text that is not valid UTF-8 ---

// Each ill-formed sequence reads as U+FFFD, one per maximal subpart (the longest prefix of a
// valid sequence, or a single byte), wherever the bytes stand.
struct InvalidUtf8Case {
    // Doubles as the suffix of the generated test name, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    // A C string, so a row cannot contain a zero byte.
    const char* bytes;
    const char* reads;
};

// A macro rather than a constant, because neighbouring string literals are joined at compile time
// and the table relies on that.
#define FFFD "\xEF\xBF\xBD"

// How many marks a row expects depends on where the sequence stops being possible. E2 82 is a
// proper start of a three-byte character, so cut short it gives one mark. E0 80 AF gives three,
// because 80 may not follow E0 and each byte then stands alone. ED A0 80 and F4 90 80 80 break at
// their second byte in the same way.
const InvalidUtf8Case kInvalidUtf8[] = {
    {"lone_ff", "\xFF", FFFD},
    {"ff_between_letters", "a\xFFz", "a" FFFD "z"},
    {"lone_continuation", "\x80", FFFD},
    {"overlong_slash", "\xC0\xAF", FFFD FFFD},
    {"overlong_three_bytes", "\xE0\x80\xAF", FFFD FFFD FFFD},
    {"encoded_surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
    {"past_last_code_point", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
    {"never_a_lead_byte", "\xF5x", FFFD "x"},
    {"two_of_three_at_end", "ab\xE2\x82", "ab" FFFD},
    {"two_of_three_then_letter", "\xE2\x82z", FFFD "z"},
    {"three_of_four_at_end", "\xF0\x9F\x98", FFFD},
    {"lead_then_lead", "\xC3\xC3\xA9", FFFD "\xC3\xA9"},
    {"valid_text_is_kept", "w\xC3\xB6rd \xF0\x9F\x98\x80 " FFFD,
     "w\xC3\xB6rd \xF0\x9F\x98\x80 " FFFD},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const InvalidUtf8Case& c, std::ostream* os) {
    *os << c.name;
}

class JsonInvalidUtf8 : public ::testing::TestWithParam<InvalidUtf8Case> {};

TEST_P(JsonInvalidUtf8, QuotedStringReadsWithReplacements) {
    const InvalidUtf8Case& c = GetParam();
    // In rows that end in an unfinished sequence, the closing quote comes right after it. It must
    // still end the string and not be swallowed as a continuation byte.
    JsonValue v = ParseOk(std::string("[\"") + c.bytes + "\"]");
    EXPECT_EQ(v[0].AsString(), c.reads);
    const std::string written = Canon(v);
    // The replacements are already part of the value, so writing it back adds no further ones.
    EXPECT_EQ(written, std::string("[\"") + c.reads + "\"]");
    EXPECT_TRUE(Platform::Culture::IsValidUtf8(written));
}

TEST_P(JsonInvalidUtf8, KeyReadsWithReplacements) {
    const InvalidUtf8Case& c = GetParam();
    // The quoted form suits every row; the unquoted one is added when no space would split the
    // key.
    std::vector<std::string> texts{std::string("{\"") + c.bytes + "\":1}"};
    // Unquoted, when the bytes make a single token.
    if (std::string_view(c.bytes).find(' ') == std::string_view::npos)
        texts.push_back(std::string("{") + c.bytes + ":1}");
    for (const std::string& text : texts) {
        JsonValue v = ParseOk(text);
        ASSERT_EQ(v.Count(), 1u) << text;
        EXPECT_EQ(v.Members()[0].first, c.reads);
        // The member is found under its repaired key, not under the original bytes.
        EXPECT_EQ(v[c.reads].AsInt(), 1);
        const std::string written = Canon(v);
        EXPECT_EQ(written, std::string("{\"") + c.reads + "\":1}");
        EXPECT_TRUE(Platform::Culture::IsValidUtf8(written));
    }
}

TEST_P(JsonInvalidUtf8, UnquotedTokenReadsWithReplacements) {
    const InvalidUtf8Case& c = GetParam();
    // A space would end the token. The one row this skips is the valid text with a space in it.
    if (std::string_view(c.bytes).find(' ') != std::string_view::npos) return;  // one token only
    JsonValue v = ParseOk(std::string("[") + c.bytes + "]");
    EXPECT_EQ(v[0].AsString(), c.reads);
    const std::string written = Canon(v);
    EXPECT_EQ(written, std::string("[\"") + c.reads + "\"]");
    EXPECT_TRUE(Platform::Culture::IsValidUtf8(written));
}

TEST_P(JsonInvalidUtf8, WriterReplacesWhatItIsHanded) {
    const InvalidUtf8Case& c = GetParam();
    SaveMap m;
    // The strings go straight into the map without passing through the reader, so the writer has
    // to repair both keys and values itself.
    m.Add(c.bytes, SaveList{c.bytes});
    const std::string written = Json::Write(m);
    EXPECT_EQ(written, std::string("{\"") + c.reads + "\":[\"" + c.reads + "\"]}");
    EXPECT_TRUE(Platform::Culture::IsValidUtf8(written));
}

INSTANTIATE_TEST_SUITE_P(Table, JsonInvalidUtf8, ::testing::ValuesIn(kInvalidUtf8),
                         [](const auto& info) { return std::string(info.param.name); });

#undef FFFD

TEST(JsonReader, ReplacementsSitNextToEscapesWithoutJoiningThem) {
    // Escapes always give whole characters, so raw bytes around them never combine with them.
    JsonValue v = ParseOk("[\"\xC3\\u00e9\xA9\"]");
    // C3 and A9 would form one character if they met. With the escape between them, each becomes
    // its own mark on either side of the decoded character.
    EXPECT_EQ(v[0].AsString(), "\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD");
}

TEST(JsonReader, UnknownEscapeQuotesItsByteEscaped) {
    JsonParseResult r = Json::Parse("[\"\\\xFF\"]");
    ASSERT_FALSE(r.ok);
    // rfind with position 0 can match only at the start, so it serves as a prefix test and leaves
    // the rest of the message open. The byte is spelled out as 0xFF because copying it raw would
    // make the message itself invalid UTF-8.
    EXPECT_EQ(r.error.rfind("JSON Parse: Unknown escape sequence \\ followed by the byte 0xFF", 0),
              0u)
        << r.error;
    EXPECT_TRUE(Platform::Culture::IsValidUtf8(r.error));

    r = Json::Parse("[\"\\q\"]");
    ASSERT_FALSE(r.ok);
    // A printable character is quoted as it is.
    EXPECT_EQ(r.error.rfind("JSON Parse: Unknown escape sequence \\q ", 0), 0u) << r.error;
}

// --- Byte-order mark ---

TEST(JsonReader, SkipsAByteOrderMarkBeforeTheDocument) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(Canon(ParseOk(bom + "{\"a\":1}")), R"({"a":1})");
    // Line breaks and blanks may follow the mark, just as they may open a document without one.
    EXPECT_EQ(Canon(ParseOk(bom + "\r\n[1, 2]\r\n")), "[1,2]");
    EXPECT_EQ(Canon(ParseOk(bom + "word")), R"("word")");  // not taken into the token
    // A mark with nothing after it reads like blank text: success with an empty value.
    JsonParseResult onlyMark = Json::Parse(bom);
    EXPECT_TRUE(onlyMark.ok) << onlyMark.error;
    EXPECT_TRUE(onlyMark.value.IsEmpty());
    // Inside a string the mark is an ordinary character.
    EXPECT_EQ(ParseOk("[\"" + bom + "x\"]")[0].AsString(), bom + "x");
}

TEST(JsonReader, AByteOrderMarkAnywhereElseIsText) {
    const std::string bom = "\xEF\xBB\xBF";
    // One mark is skipped, and only at the very first byte. After a space, or as a second mark, it
    // reads as a bare word, so the "{}" behind it becomes the unexpected text; in the first string
    // the mark itself is the extra text.
    for (const std::string& text : {"{} " + bom, " " + bom + "{}", bom + bom + "{}"}) {
        JsonParseResult r = Json::Parse(text);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_EQ(r.error.rfind("JSON Parse: Unexpected text after the document", 0), 0u)
            << r.error;
    }
}

// --- Errors ---

struct ErrorCase {
    const char* input;
    const char* error;  // exact message, or a prefix when `exact` is false
    // True pins the whole message. False is for rows that fix just its beginning.
    bool exact;
};

class JsonError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonError, Rejects) {
    JsonParseResult r = Json::Parse(GetParam().input);
    EXPECT_FALSE(r.ok) << GetParam().input;
    if (GetParam().exact) {
        EXPECT_EQ(r.error, GetParam().error);
    } else {
        EXPECT_EQ(r.error.rfind(GetParam().error, 0), 0u) << r.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonError,
    ::testing::Values(
        ErrorCase{R"({"a":"abc)", "JSON Parse: Quotation marks seems to be messed up.", true},
        ErrorCase{R"(["abc\")", "JSON Parse: Quotation marks seems to be messed up.", true},
        ErrorCase{R"(["\u00)", "JSON Parse: Quotation marks seems to be messed up.", true},
        ErrorCase{"\"", "JSON Parse: Quotation marks seems to be messed up.", true},
        ErrorCase{"[1]]", "JSON Parse: Too many closing brackets", true},
        ErrorCase{"}", "JSON Parse: Too many closing brackets", true},
        ErrorCase{"{\"a\":[1]}}", "JSON Parse: Too many closing brackets", true},
        ErrorCase{"7]", "JSON Parse: Too many closing brackets", true},
        // Other malformed documents; these texts are the reader's own.
        ErrorCase{"[1", "JSON Parse: The document ends before its last container is closed", true},
        ErrorCase{"{\"a\":{\"b\":1}", "JSON Parse: The document ends before", false},
        ErrorCase{"[1}", "JSON Parse: '}' closes an array", false},
        ErrorCase{"{\"a\" 1}", "JSON Parse: Expected ':' after a key", false},
        ErrorCase{"{\"a\"}", "JSON Parse: Expected ':' after a key", false},
        ErrorCase{"[1 2]", "JSON Parse: Expected ',' or ']'", false},
        ErrorCase{"{} {}", "JSON Parse: Unexpected text after the document", false},
        ErrorCase{"{[1]:2}", "JSON Parse: Expected a key", false},
        ErrorCase{"[\"\\x\"]", "JSON Parse: Unknown escape sequence", false},
        ErrorCase{"[\"\\u12G4\"]", "JSON Parse: \\u must be followed", false},
        ErrorCase{"[1]:", "JSON Parse: Unexpected ':'", false}));

TEST(JsonReader, DeepNestingIsRejectedWithoutRecursion) {
    // A reader that called itself once per bracket could run out of stack at this depth. The
    // nesting error must also come before the one for unclosed containers.
    const std::string open(100000, '[');
    JsonParseResult r = Json::Parse(open);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("JSON Parse: Nesting deeper than 1000 levels", 0), 0u) << r.error;

    // Balanced brackets make no difference; the depth alone is enough to reject.
    const std::string closed = open + std::string(100000, ']');
    EXPECT_FALSE(Json::Parse(closed).ok);

    // The limit itself is fine, and the tree can be copied, walked and freed.
    const size_t depth = Json::kMaxDepth;
    JsonParseResult atLimit = Json::Parse(std::string(depth, '[') + "1" + std::string(depth, ']'));
    ASSERT_TRUE(atLimit.ok) << atLimit.error;
    const JsonValue* v = &atLimit.value;
    // Each step enters the only element of the current array, so after depth steps the pointer
    // stands on the innermost 1. It points into atLimit, which has to stay alive.
    for (size_t i = 0; i < depth; ++i) v = &(*v)[0];
    EXPECT_EQ(v->AsInt(), 1);
    // One bracket per level on each side plus the digit: 2001 characters for a depth of 1000.
    EXPECT_EQ(Json::Write(Json::ToSaveValue(atLimit.value)).size(), 2 * depth + 1);
}

// --- Value reading rules ---

struct ReadCase {
    const char* element;  // written inside [ ] and read as element 0
    const char* asString;
    int asInt;
    bool asBool;
};

class JsonValueRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonValueRules, Read) {
    const ReadCase& c = GetParam();
    // The element is copied out of the temporary array. Holding it by reference would leave it
    // dangling once the statement ends.
    JsonValue v = ParseOk(std::string("[") + c.element + "]")[0];
    EXPECT_EQ(v.AsString(), c.asString) << c.element;
    EXPECT_EQ(v.AsInt(), c.asInt) << c.element;
    EXPECT_EQ(v.AsBool(), c.asBool) << c.element;
}

// As a boolean, a value is false when it is null, empty text, an empty container or the word
// false; anything else is true, including 0 and [0]. As an integer, 3000000000 stops at INT_MAX,
// and text with a leading space such as " 4" does not count as a number. A bare FALSE comes back
// in lower case, while a quoted "True" keeps its spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonValueRules,
    ::testing::Values(
        // Numbers: text is the digits as written; integers truncate toward zero.
        ReadCase{"12", "12", 12, true}, ReadCase{"-7", "-7", -7, true},
        ReadCase{"3.99", "3.99", 3, true}, ReadCase{"-3.99", "-3.99", -3, true},
        ReadCase{"0", "0", 0, true},  // present and not empty counts as true
        ReadCase{"2.5e2", "2.5e2", 250, true}, ReadCase{"1E-3", "1E-3", 0, true},
        // Out of range saturates instead of overflowing.
        ReadCase{"1e400", "1e400", INT_MAX, true}, ReadCase{"-1e400", "-1e400", INT_MIN, true},
        ReadCase{"3000000000", "3000000000", INT_MAX, true}, ReadCase{"1e-400", "1e-400", 0, true},
        // Text reading as a number converts; other text reads as 0.
        ReadCase{"\"42\"", "42", 42, true}, ReadCase{"\"-8.7\"", "-8.7", -8, true},
        ReadCase{"\"abc\"", "abc", 0, true}, ReadCase{"\" 4\"", " 4", 0, true},
        ReadCase{"\"\"", "", 0, false},
        // The words true and false, in any case, quoted or not.
        ReadCase{"true", "true", 0, true}, ReadCase{"false", "false", 0, false},
        ReadCase{"FALSE", "false", 0, false}, ReadCase{"\"false\"", "false", 0, false},
        ReadCase{"\"True\"", "True", 0, true},
        // Null, arrays and objects have no text.
        ReadCase{"null", "", 0, false}, ReadCase{"[]", "", 0, false}, ReadCase{"[0]", "", 0, true},
        ReadCase{"{}", "", 0, false}, ReadCase{"{\"a\":1}", "", 0, true}));

// --- Building values ---

TEST(JsonValueBuilding, CopiesDoNotShareChanges) {
    JsonValue a = JsonValue::MakeArray();
    a.Append(JsonValue::MakeNumber("1"));
    // Changing the copy must leave the source alone: a keeps one element while b grows to two. The
    // objects below check the same for replacing a member.
    JsonValue b = a;
    b.Append(JsonValue::MakeNumber("2"));
    EXPECT_EQ(a.Count(), 1u);
    EXPECT_EQ(b.Count(), 2u);

    // A default-made value turns into an object on its first Set.
    JsonValue o;
    o.Set("x", JsonValue::MakeBool(true));
    JsonValue p = o;
    p.Set("x", JsonValue::MakeBool(false));
    EXPECT_TRUE(o["x"].AsBool());
    EXPECT_FALSE(p["x"].AsBool());
}

// --- Writer ---

TEST(JsonWriter, WritesCompactInInsertionOrder) {
    SaveMap m;
    // A character pointer converts to bool more readily than to std::string, so this also checks
    // that a literal is stored as text and not as true.
    m.Add("a", "abc");
    m.Add("b", int32_t{-7});
    m.Add("c", true);
    m.Add("d", SaveList{});
    EXPECT_EQ(Json::Write(m), R"({"a":"abc","b":-7,"c":true,"d":[]})");
}

TEST(JsonWriter, WritesNestedValuesAndExtremes) {
    SaveMap inner;
    SaveMap m;
    m.Add("z", SaveList{int32_t{1}, false, SaveList{}, inner});
    m.Add("min", INT32_MIN);
    m.Add("max", INT32_MAX);
    // The new value may be of another kind: the list under "z" gives way to a string, still ahead
    // of "min" and "max".
    m.Add("z", "replaced");  // a repeated key keeps its place
    EXPECT_EQ(Json::Write(m), R"({"z":"replaced","min":-2147483648,"max":2147483647})");
    // A list at the top level has to be wrapped in a SaveValue, whereas a SaveMap is handed over
    // directly.
    EXPECT_EQ(Json::Write(SaveValue(SaveList{int32_t{1}, false, SaveList{}, inner})),
              "[1,false,[],{}]");
    EXPECT_EQ(Json::Write(SaveMap{}), "{}");
}

TEST(JsonWriter, EscapesOnlyWhatMustBeEscaped) {
    // Neither the slash nor characters beyond ASCII are escaped; they come out byte for byte.
    const std::string plain = "plain w\xC3\xB6rd / 123";
    EXPECT_EQ(Json::Write(SaveValue(plain)), "\"" + plain + "\"");
    EXPECT_EQ(Json::Write(SaveValue("q\"b\\c\nd\te\x01")), R"("q\"b\\c\nd\te\u0001")");
}

// Large maps are indexed; the order and the replace-in-place rule stay those of a small one.
TEST(SaveMapLookup, LargeMapKeepsOrderAndLastValueWins) {
    constexpr int kKeys = 1000;
    SaveMap m;
    for (int i = 0; i < kKeys; ++i) m.Add("k" + std::to_string(i), int32_t{i});
    // Every third key is added again with its sign turned, so 3 becomes -3 and 999 becomes -999.
    // The size must stay at 1000.
    for (int i = 0; i < kKeys; i += 3) m.Add("k" + std::to_string(i), int32_t{-i});
    ASSERT_EQ(m.size(), static_cast<size_t>(kKeys));
    int n = 0;
    for (const auto& [key, value] : m) {
        // n counts positions, so a replaced key that had moved to the end would break the match at
        // once.
        EXPECT_EQ(key, "k" + std::to_string(n));
        EXPECT_EQ(std::get<int32_t>(value.value), n % 3 == 0 ? -n : n);
        ++n;
    }
    ASSERT_NE(m.Find("k999"), nullptr);
    EXPECT_EQ(std::get<int32_t>(m.Find("k999")->value), -999);
    EXPECT_EQ(m.Find("k1000"), nullptr);
    // "k" begins every key but is none of them: lookups match whole keys.
    EXPECT_FALSE(m.Contains("k"));
}

TEST(SaveMapLookup, CopiesLookUpIndependently) {
    SaveMap a;
    for (int i = 0; i < 100; ++i) a.Add("k" + std::to_string(i), int32_t{i});
    // This covers the copy constructor and the assignment to c below covers the other path. A
    // lookup index still tied to the source map would show up as a wrong value or a key found in
    // the wrong map.
    SaveMap b = a;
    b.Add("k5", "changed");
    b.Add("new", true);
    SaveMap c;
    c = b;
    c.Add("k6", false);
    EXPECT_EQ(std::get<int32_t>(a.Find("k5")->value), 5);
    EXPECT_FALSE(a.Contains("new"));
    EXPECT_EQ(std::get<std::string>(b.Find("k5")->value), "changed");
    EXPECT_EQ(std::get<int32_t>(b.Find("k6")->value), 6);
    EXPECT_TRUE(c.Contains("new"));
    EXPECT_FALSE(std::get<bool>(c.Find("k6")->value));
    // Replacing k5 and k6 adds nothing, so "new" alone accounts for the 101 in b and c.
    EXPECT_EQ(a.size(), 100u);
    EXPECT_EQ(b.size(), 101u);
    EXPECT_EQ(c.size(), 101u);
}

TEST(JsonWriter, KeepsALargeReadDocument) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The repeat also changes the kind of value, from number to text, and must land at position 42
    // instead of the end.
    text += "\"k42\":\"last\"}";
    const SaveValue kept = Json::ToSaveValue(ParseOk(text));
    // A reference into kept, so the large map is not copied.
    const auto& map = std::get<SaveMap>(kept.value);
    EXPECT_EQ(map.size(), 5000u);
    EXPECT_EQ(std::get<std::string>(map.Find("k42")->value), "last");
    EXPECT_EQ(map.begin()[42].first, "k42");
}

TEST(JsonWriter, EscapedTextRoundTrips) {
    std::string all;
    // Covers every ASCII character except zero, so each control character, the quote and the
    // backslash pass through the writer and back.
    for (int c = 1; c < 128; ++c) all.push_back(static_cast<char>(c));
    all += "\xD0\x96\xF0\x9F\x98\x80";
    SaveMap m;
    m.Add(all, all);  // keys are escaped too
    m.Add("level\"1\\", SaveList{"w\"o\\rd\r\n"});
    const std::string text = Json::Write(m);
    JsonValue v = ParseOk(text);
    ASSERT_EQ(v.Count(), 2u);
    EXPECT_EQ(v.Members()[0].first, all);
    EXPECT_EQ(v[all].AsString(), all);
    EXPECT_EQ(v["level\"1\\"][0].AsString(), "w\"o\\rd\r\n");
    // Writing what was read gives the same text again, so a load and save cycle does not pile up
    // escapes.
    EXPECT_EQ(Json::Write(Json::ToSaveValue(v)), text);
}

}  // namespace
}  // namespace Orlune
