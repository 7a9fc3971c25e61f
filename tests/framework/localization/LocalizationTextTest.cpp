// LocalizationTextTest.cpp: the table formats (JSON, XML, legacy) as a table of cases, refusals
// that keep the caller's table, the first-key rule of the index, and the legacy reader.
#include <gtest/gtest.h>

#include "framework/localization/CSVReader.h"
#include "framework/localization/LocalizationText.h"

using namespace Kelda::Localization;

namespace {

// Checks how table text becomes key and text entries, and how those entries are found again. Each
// FormatCase goes through LocalizationText::TryParse into a table that already holds one entry, so
// a refusal can be told from a success that replaces the content. Further tests build tables
// directly to check the index, and call CSVReader to check how rows, quotes and numbers are read.
struct FormatCase {
    const char* name;
    TextFormat format;
    const char* content;
    bool ok;
    std::vector<std::pair<std::string, std::string>> entries;  // when ok
};

class TableFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TableFormats, ReadsOrRefuses) {
    const FormatCase& c = GetParam();
    LocalizationText table(std::vector<LocalTextData>{{"kept", "previous"}});
    std::string error;
    // The language name matters to the legacy format, where it selects the column to read. The
    // error text is printed if the outcome is not the expected one.
    EXPECT_EQ(LocalizationText::TryParse(c.content, c.format, table, "English", &error), c.ok)
        << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        // A refused file leaves what the caller had.
        ASSERT_NE(table.Find("kept"), nullptr);
        EXPECT_EQ(*table.Find("kept"), "previous");
        return;
    }
    // An exact size shows that the earlier "kept" entry is gone and nothing was merged. The loop
    // then requires the entries in file order.
    ASSERT_EQ(table.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(table.data()[i].key, c.entries[i].first);
        EXPECT_EQ(table.data()[i].text, c.entries[i].second);
    }
    // Parsing leaves the language unset even when the file carries one: a JSON case below has
    // "loaded_lang": 30 and still expects None.
    EXPECT_EQ(table.loaded_lang, Language::None);
}

// An empty JSON data array is a valid table, but a missing data element, a wrong root or a text
// that is not a string refuses the whole file. XML skips foreign elements and decodes entities.
// The legacy format trims blanks around plain fields, so " PLAY " becomes "PLAY", keeps commas
// inside quotes and preserves digits such as 007.
const FormatCase kFormatCases[] = {
    {"json",
     TextFormat::JsonSingleRoot,
     R"({"data": [{"key": "menu/play", "text": "PLAY"}, {"key": "a", "text": "Б"}]})",
     true,
     {{"menu/play", "PLAY"}, {"a", "Б"}}},
    {"json_several_roots_reads_the_same",
     TextFormat::JsonSeveralRoot,
     R"({"data": [{"key": "k", "text": "t"}], "loaded_lang": 30})",
     true,
     {{"k", "t"}}},
    {"json_empty_table", TextFormat::JsonSingleRoot, R"({"data": []})", true, {}},
    {"json_garbage", TextFormat::JsonSingleRoot, "<html>404</html>", false, {}},
    {"json_truncated", TextFormat::JsonSingleRoot, R"({"data": [{"key": "k", "te)", false, {}},
    {"json_without_data", TextFormat::JsonSingleRoot, R"({"entries": []})", false, {}},
    {"json_array_root", TextFormat::JsonSingleRoot, R"([1, 2])", false, {}},
    {"json_number_text",
     TextFormat::JsonSingleRoot,
     R"({"data": [{"key": "k", "text": 7}]})",
     false,
     {}},
    {"xml",
     TextFormat::XmlSingleRoot,
     R"(<?xml version="1.0"?><LocalizationText><data><String key="menu/play" text="ИГРАТЬ"/>)"
     R"(<Other/><String key="b" text="x &amp; y"/></data></LocalizationText>)",
     true,
     {{"menu/play", "ИГРАТЬ"}, {"b", "x & y"}}},
    {"xml_several_roots_reads_the_same",
     TextFormat::XmlSeveralRoot,
     R"(<LocalizationText><data><String key="k" text="t"/></data></LocalizationText>)",
     true,
     {{"k", "t"}}},
    {"xml_broken",
     TextFormat::XmlSingleRoot,
     R"(<LocalizationText><data><String key="k")",
     false,
     {}},
    {"xml_wrong_root", TextFormat::XmlSingleRoot, R"(<Strings><data/></Strings>)", false, {}},
    {"xml_without_data", TextFormat::XmlSingleRoot, R"(<LocalizationText/>)", false, {}},
    {"legacy",
     TextFormat::Obsolete,
     "Keys,English,Russian\nmenu/play, PLAY ,ИГРАТЬ\n\"a,b\",\"one, two\",x\n",
     true,
     {{"menu/play", "PLAY"}, {"a,b", "one, two"}}},
    {"legacy_numbers_stay_text",
     TextFormat::Obsolete,
     "Keys,English\n12,007\n1.5,1.50\n",
     true,
     {{"12", "007"}, {"1.5", "1.50"}}},
    {"legacy_without_the_column", TextFormat::Obsolete, "Keys,German\nk,v\n", false, {}},
    {"tables_off", TextFormat::none, R"({"data": []})", false, {}},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, TableFormats, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationTextTest, FirstEntryOfARepeatedKeyWins) {
    // The repeated "k" keeps its first text, while "K" is a separate key.
    LocalizationText table(std::vector<LocalTextData>{
        {"k", "first"}, {"other", "o"}, {"k", "second"}, {"K", "capital"}});
    ASSERT_NE(table.Find("k"), nullptr);
    EXPECT_EQ(*table.Find("k"), "first");
    EXPECT_EQ(*table.Find("K"), "capital");  // keys are case-sensitive
    EXPECT_EQ(table.Find("missing"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(LocalizationTextTest, MovedTableStillFindsItsKeys) {
    // Short keys live inside their strings; the index must follow the table when it moves.
    std::vector<LocalTextData> entries;
    for (int i = 0; i < 50; ++i) entries.push_back({"k" + std::to_string(i), std::to_string(i)});
    LocalizationText a(std::move(entries));
    // Two moves are checked because construction and assignment are separate operations, and each
    // has to leave the index valid.
    LocalizationText b = std::move(a);
    LocalizationText c;
    c = std::move(b);
    ASSERT_NE(c.Find("k7"), nullptr);
    EXPECT_EQ(*c.Find("k7"), "7");
}

TEST(CSVReaderTest, SplitsLinesFieldsAndSkipsLinesWithoutAKey) {
    // Line ends come as \r\n, \n\r, a lone \r and a double \n, and none of them may add a row. The
    // line ",skipped" has an empty key and is dropped, leaving a, b and c. The comma within the
    // last quoted field does not split it.
    const auto rows = CSVReader::Read("Keys,English\r\na,1\n\rb,\\\"q\\\"\r,skipped\n\nc,\"x,y\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("Keys").text, "a");
    EXPECT_EQ(rows[0].at("English").AsInt(), 1);
    // Surrounding quotes go first, then every backslash: the leading escaped quote stays.
    EXPECT_EQ(rows[1].at("English").text, "\"q");
    EXPECT_EQ(rows[2].at("English").text, "x,y");
}

TEST(CSVReaderTest, KeepsTheTextOfNumbersBesideTheirValues) {
    const auto rows = CSVReader::Read("Keys,English\n007,1.50\n");
    ASSERT_EQ(rows.size(), 1u);
    // Text and number are kept side by side, so a key like 007 does not collapse to 7.
    EXPECT_EQ(rows[0].at("Keys").text, "007");
    EXPECT_EQ(rows[0].at("Keys").AsInt(), 7);
    EXPECT_EQ(rows[0].at("English").text, "1.50");
    EXPECT_FLOAT_EQ(*rows[0].at("English").AsFloat(), 1.5f);
    // 1.50 reads as a float but not as an integer, so AsInt is empty instead of rounding.
    EXPECT_FALSE(rows[0].at("English").AsInt());
}

// The first line only names the columns, so a header alone yields no rows.
TEST(CSVReaderTest, OneLineOrLessGivesNoRows) {
    EXPECT_TRUE(CSVReader::Read("").empty());
    EXPECT_TRUE(CSVReader::Read("Keys,English").empty());
}

TEST(CSVReaderTest, ShortLinesFillOnlyTheirColumns) {
    const auto rows = CSVReader::Read("Keys,English,Russian\nk,v\n");
    ASSERT_EQ(rows.size(), 1u);
    // A missing field has no entry at all, so code reading a row must check for the column before
    // calling at().
    EXPECT_EQ(rows[0].count("Russian"), 0u);
}

}  // namespace
