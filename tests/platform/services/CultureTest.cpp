// CultureTest.cpp: casing and ordering by culture (Cyrillic, Turkish i, German ß, Swedish ö),
// culture names, numbers in the culture's format, and UTF-8 code points with bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Culture.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Checks casing, ordering, number text and UTF-8 handling against literal expected strings, mostly
// through tables of cases that switch the culture and then call the static Culture functions. The
// current culture is state shared by the whole process, so a test sets it before the calls that
// depend on it, and tests that begin without setting one expect en-US. The fixture puts en-US back
// after each test to keep that true.
class CultureTest : public ::testing::Test {
protected:
    // gtest runs this even when an ASSERT leaves a test early, so a Turkish or Russian culture
    // cannot leak into the next test.
    void TearDown() override { Culture::SetCurrent("en-US"); }

    // Takes the list by value, so the caller's words keep their order. The comparison reads
    // whatever culture is current during the sort.
    static std::vector<std::string> Sorted(std::vector<std::string> words) {
        std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
            return Culture::Compare(a, b) < 0;
        });
        return words;
    }
};

TEST_F(CultureTest, LowerAndUpperCaseByCulture) {
    struct Case {
        const char* culture;
        const char* text;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"en-US", "Hello World", "hello world", "HELLO WORLD"},
        {"en-US", "ÉCOLE", "école", "ÉCOLE"},
        {"ru-RU", "Привет, ЁЖИК", "привет, ёжик", "ПРИВЕТ, ЁЖИК"},
        {"tr-TR", "KIŞ", "kış", "KIŞ"},                 // capital I lowers to dotless ı
        {"tr-TR", "İstanbul", "istanbul", "İSTANBUL"},  // and i uppers to dotted İ
        {"tr-TR", "DIŞARI", "dışarı", "DIŞARI"},
        {"az-AZ", "BIR", "bır", "BIR"},
        {"en-US", "KIŞ", "kiş", "KIŞ"},  // the same word outside Turkish
        {"en-US", "istanbul", "istanbul", "ISTANBUL"},
        {"en-US", "İ", "i\u0307", "İ"},  // dotted capital keeps its dot as a mark
        {"de-DE", "Straße", "straße", "STRASSE"},
        {"lt-LT", "LIETUVA", "lietuva", "LIETUVA"},
        {"el-GR", "ΟΔΟΣ", "οδο\u03C2", "ΟΔΟΣ"},  // final sigma
    };
    for (const Case& c : cases) {
        // A refused name keeps the previous culture, so without the ASSERT a row could be judged
        // by the rules of the row before it.
        ASSERT_TRUE(Culture::SetCurrent(c.culture));
        // Both directions start from the original text, and the result may be longer than it: the
        // one ß of "Straße" becomes two letters in "STRASSE".
        EXPECT_EQ(Culture::ToLower(c.text), c.lower) << c.culture << " " << c.text;
        EXPECT_EQ(Culture::ToUpper(c.text), c.upper) << c.culture << " " << c.text;
    }
}

TEST_F(CultureTest, OnlyTurkishAzeriAndLithuanianCaseAsciiTheirOwnWay) {
    for (const char* name : {"en-US", "ru-RU", "de-DE", "fr-FR"}) {
        Culture::SetCurrent(name);
        EXPECT_FALSE(Culture::HasSpecialCasing()) << name;
        // QUIZ holds a capital I, the ASCII letter that Turkish would lower to ı.
        EXPECT_EQ(Culture::ToLower("QUIZ ABC-XYZ 123"), "quiz abc-xyz 123") << name;
    }
    // lt-LT reports special casing even though its plain "LIETUVA" lowers to the ordinary
    // "lietuva" in the table above.
    for (const char* name : {"tr-TR", "az-AZ", "lt-LT"}) {
        Culture::SetCurrent(name);
        EXPECT_TRUE(Culture::HasSpecialCasing()) << name;
    }
}

// This overload returns exactly one code point, so its result cannot grow as a string's can. The
// checks before the first SetCurrent rely on en-US.
TEST_F(CultureTest, SingleCodePointsFollowTheCulture) {
    EXPECT_EQ(Culture::ToLower(U'Ж'), U'ж');
    EXPECT_EQ(Culture::ToUpper(U'ж'), U'Ж');
    EXPECT_EQ(Culture::ToLower(U'I'), U'i');
    EXPECT_EQ(Culture::ToUpper(U'i'), U'I');
    Culture::SetCurrent("tr-TR");
    EXPECT_EQ(Culture::ToLower(U'I'), U'ı');
    EXPECT_EQ(Culture::ToLower(U'İ'), U'i');
    EXPECT_EQ(Culture::ToUpper(U'i'), U'İ');
    EXPECT_EQ(Culture::ToUpper(U'ı'), U'I');
    Culture::SetCurrent("lt-LT");
    EXPECT_EQ(Culture::ToLower(U'I'), U'i');
}

TEST_F(CultureTest, ComparesByCulture) {
    Culture::SetCurrent("ru-RU");
    // ё sorts as е with a mark, not after я as its code point would.
    EXPECT_EQ(Sorted({"ёж", "яблоко", "арбуз", "жук", "ель", "еж"}),
              (std::vector<std::string>{"арбуз", "еж", "ёж", "ель", "жук", "яблоко"}));

    // ß is weighed as ss: "straße" then matches the start of "strasser" and, being shorter, comes
    // first. Against "strasse" the letters tie and the ß itself puts it second.
    Culture::SetCurrent("de-DE");
    EXPECT_LT(Culture::Compare("straße", "strasser"), 0);  // ß sorts as ss, not after z
    EXPECT_GT(Culture::Compare("straße", "strasse"), 0);   // and just after ss itself
    EXPECT_LT(Culture::Compare("Äpfel", "Birne"), 0);
    EXPECT_LT(Culture::Compare("öl", "zebra"), 0);
    EXPECT_LT(Culture::Compare("apfel", "Zebra"), 0);  // bytes would put Z first
    EXPECT_EQ(Culture::Compare("abc", "abc"), 0);

    // The same pair as in the German block with the opposite sign, so the culture in force has to
    // decide and not one fixed order.
    Culture::SetCurrent("sv-SE");
    EXPECT_GT(Culture::Compare("öl", "zebra"), 0);  // ö is a letter after z in Swedish

    // In Turkish ç follows c, and ı comes before i, so "ırmak" precedes "ilk"; under en-US below,
    // that pair is the other way round.
    Culture::SetCurrent("tr-TR");
    EXPECT_EQ(Sorted({"ilk", "ırmak", "dal", "çay", "cam"}),
              (std::vector<std::string>{"cam", "çay", "dal", "ırmak", "ilk"}));
    Culture::SetCurrent("en-US");
    EXPECT_LT(Culture::Compare("ilk", "ırmak"), 0);
}

TEST_F(CultureTest, SameLettersAsAReaderOfTheCultureSeesThem) {
    struct Case {
        const char* culture;
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"en-US", "C", "c", true}, {"en-US", "c", "t", false}, {"ru-RU", "ё", "е", true},
        {"ru-RU", "Ё", "е", true}, {"ru-RU", "ж", "з", false}, {"tr-TR", "I", "ı", true},
        {"tr-TR", "İ", "i", true}, {"tr-TR", "ı", "i", false}, {"de-DE", "ß", "s", false},
        {"de-DE", "Ä", "ä", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Culture::SetCurrent(c.culture));
        EXPECT_EQ(Culture::SameLetters(c.a, c.b), c.same) << c.culture << " " << c.a << " " << c.b;
    }
}

TEST_F(CultureTest, CultureNames) {
    // Created before the refused names below, so that the warning they cause is captured.
    TestSupport::LogCapture log;
    EXPECT_EQ(Culture::current(), "en-US");
    // An underscore is accepted as the separator, and the name is reported back with a hyphen.
    EXPECT_TRUE(Culture::SetCurrent("tr_TR"));
    EXPECT_EQ(Culture::current(), "tr-TR");
    EXPECT_EQ(Culture::language(), "tr");
    // One name is well formed but unknown, the other is malformed. Both return false and leave
    // tr-TR in force.
    EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
    EXPECT_FALSE(Culture::SetCurrent("not a culture!"));
    EXPECT_EQ(Culture::current(), "tr-TR");
    EXPECT_TRUE(log.Contains(LogType::Warning, "[Culture] Unknown culture xx-YY; keeping tr-TR."));
    EXPECT_TRUE(Culture::SetCurrent(""));
    EXPECT_EQ(Culture::current(), "en-US");
}

TEST_F(CultureTest, NumbersInTheCulturesFormat) {
    struct Case {
        const char* culture;
        double value;
        const char* text;
    } cases[] = {
        {"en-US", 1234.5, "1234.5"}, {"en-US", -0.25, "-0.25"},
        {"ru-RU", 1234.5, "1234,5"}, {"de-DE", 63861234567.1234567, "63861234567,12346"},
        {"en-US", 1e20, "1E+20"},    {"en-US", 42, "42"},
    };
    for (const Case& c : cases) {
        Culture::SetCurrent(c.culture);
        EXPECT_EQ(Culture::FormatNumber(c.value), c.text) << c.culture;
        // The text must parse back to the very same double, with no tolerance, so formatting has
        // to keep enough digits: 63861234567,12346 carries sixteen, eleven before the comma and
        // five after.
        const auto back = Culture::ParseNumber(c.text);
        // Stops before the next line dereferences an empty result.
        ASSERT_TRUE(back) << c.culture << " " << c.text;
        EXPECT_EQ(*back, c.value) << c.culture << " " << c.text;
    }
    Culture::SetCurrent("ru-RU");
    EXPECT_EQ(Culture::ParseNumber(" 1\u00A0234,5 "), 1234.5);  // group separator accepted
    Culture::SetCurrent("en-US");
    // The comma only groups digits here, while under ru-RU above it marked the decimals, so the
    // same character changes meaning with the culture.
    EXPECT_EQ(Culture::ParseNumber("1,234.5"), 1234.5);
    EXPECT_EQ(Culture::ParseNumber("+7"), 7.0);
    // The whole text has to be a number: "12x" is refused instead of being read as 12, and at most
    // one sign is allowed.
    for (const char* bad : {"", "  ", "abc", "1.2.3", "12x", "--1", "+-1"})
        EXPECT_FALSE(Culture::ParseNumber(bad)) << bad;
}

TEST_F(CultureTest, Utf8CodePoints) {
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so ten bytes decode to four code
    // points.
    const std::u32string cps = Culture::DecodeUtf8("aЖ€😀");
    EXPECT_EQ(cps, (std::u32string{U'a', U'Ж', U'€', U'😀'}));
    EXPECT_EQ(Culture::EncodeUtf8(cps), "aЖ€😀");
    EXPECT_EQ(Culture::EncodeUtf8(U'ё'), "ё");
    // A surrogate and a value past U+10FFFF have no valid UTF-8 form, so each is encoded as the
    // replacement character.
    EXPECT_EQ(Culture::EncodeUtf8(char32_t{0xD800}), "\uFFFD");
    EXPECT_EQ(Culture::EncodeUtf8(char32_t{0x110000}), "\uFFFD");
    EXPECT_EQ(Culture::CodePointCount("ёжик"), 4u);
    // Text may really contain U+FFFD, so finding one after decoding does not prove that the input
    // was bad.
    EXPECT_TRUE(Culture::IsValidUtf8("ёжик \uFFFD"));
    EXPECT_TRUE(Culture::IsAscii("plain"));
    EXPECT_FALSE(Culture::IsAscii("ёж"));
}

// A cut-off sequence that began correctly gives one replacement, as E2 82 does. Bytes that can
// never combine give one each: A0 may not follow ED, so ED A0 80 gives three.
TEST_F(CultureTest, InvalidUtf8ReadsAsReplacementCharacters) {
    constexpr char32_t R = 0xFFFD;
    // Some byte strings are written in two pieces because a hex escape takes in every hex digit
    // after it: "\xffb" would not be FF followed by the letter b.
    struct Case {
        std::string bytes;
        std::u32string decoded;
    } cases[] = {
        {"a\xff"
         "b",
         {U'a', R, U'b'}},
        {"\x80\x80", {R, R}},  // stray continuation bytes
        {"\xe2\x82", {R}},     // truncated at the end: one maximal subpart
        {"\xe2\x82"
         "a",
         {R, U'a'}},
        {"\xc0\xaf", {R, R}},  // overlong form
        {"\xe0\x80\xaf", {R, R, R}},
        {"\xed\xa0\x80", {R, R, R}},         // a surrogate
        {"\xf4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\xf0\x9f\x98", {R}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture::DecodeUtf8(c.bytes), c.decoded);
        // Counting has to agree with decoding on bad input too, with each replacement counted as
        // one code point.
        EXPECT_EQ(Culture::CodePointCount(c.bytes), c.decoded.size());
        EXPECT_FALSE(Culture::IsValidUtf8(c.bytes));
    }
    // Casing carries on after a bad byte: the letter behind it is still lowered.
    Culture::SetCurrent("ru-RU");
    EXPECT_EQ(Culture::ToLower("Ж\xff"
                               "Б"),
              "ж\uFFFDб");
    Culture::SetCurrent("tr-TR");
    EXPECT_EQ(Culture::ToUpper("i\xe2\x82"), "İ\uFFFD");
    // Both bad bytes read as U+FFFD, so the first text is the start of the second and sorts before
    // it. Raw byte order would say the opposite, as FF is above FE.
    EXPECT_LT(Culture::Compare("\xff",
                               "\xfe"
                               "a"),
              0);  // compares without failing
}

TEST_F(CultureTest, WorkerThreadsCaseAndCompareAlongsideTheMainThread) {
    // Set before the worker starts and left alone until it has joined, so both threads work under
    // Russian rules throughout.
    Culture::SetCurrent("ru-RU");
    const std::vector<std::string> words{"Ёлка", "ЯБЛОКО", "арбуз", "Жук", "ель"};
    std::vector<std::string> workerSorted;
    std::thread worker([&] {
        std::vector<std::string> lowered;
        for (int round = 0; round < 200; ++round)
            for (const auto& w : words) lowered.push_back(Culture::ToLower(w));
        // 200 rounds of 5 words leave 1000 entries; the first 5 are one complete round.
        lowered.resize(words.size());
        workerSorted = Sorted(lowered);
    });
    std::vector<std::string> mainSorted;
    // Each round sorts a fresh copy, so it begins from the original order.
    for (int round = 0; round < 200; ++round) mainSorted = Sorted(words);
    worker.join();
    // е and ё count as the same letter at first, so "ёлка" and "ель" are decided by their third
    // letters, к before ь. The main thread's mixed-case words follow the same order.
    EXPECT_EQ(workerSorted, (std::vector<std::string>{"арбуз", "ёлка", "ель", "жук", "яблоко"}));
    EXPECT_EQ(mainSorted, (std::vector<std::string>{"арбуз", "Ёлка", "ель", "Жук", "ЯБЛОКО"}));
}

}  // namespace
