// PathInfoTest.cpp: where a language's table is, as a table of cases over the prefix, the
// shipped languages and the postfix.
#include <gtest/gtest.h>

#include "framework/localization/LoadableLangText.h"
#include "support/LocalizationFixture.h"

using namespace Kelda::Localization;

namespace {

// Checks how PathInfo builds a table's location from prefix, language and postfix, and whether
// LoadableLangText::IsSecureWebAddress accepts the result. Each LocationCase runs under settings
// that ship just English, so English takes the local route and Russian the remote one unless
// forceLocal is set.
struct LocationCase {
    const char* name;
    const char* prefix;
    const char* postfix;
    Language lang;
    bool forceLocal;
    const char* location;
    bool web;
};

// The fixture is already a GoogleTest test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TableLocations : public TestSupport::LocalizationFixture,
                       public ::testing::WithParamInterface<LocationCase> {};

TEST_P(TableLocations, Location) {
    Settings(R"({"available_languages": [10, 30], "localized_local_storage": [10],
                 "global_bundle_storage_path": "https://cdn.example/bundles/v2/"})");
    const LocationCase& c = GetParam();
    const PathInfo path{c.prefix, c.postfix};
    const std::string location = path.PathResource(c.lang, true, c.forceLocal);
    EXPECT_EQ(location, c.location);
    EXPECT_EQ(LoadableLangText::IsSecureWebAddress(location), c.web);
}

// A local table keeps just the last folder of the prefix: one ending in /a/b/ with postfix _v2
// gives b/russian_v2. Prefixes with one slash or none stay whole, and no separator is added, so
// "Text" gives "Textenglish". The prefix "main" stands for the global bundle path from the
// settings. Plain http still forms an address, but the secure check rejects it.
const LocationCase kLocationCases[] = {
    {"web_language", "https://host.example/text/", "", Language::Russian, false,
     "https://host.example/text/russian", true},
    {"shipped_language_keeps_the_last_folder", "https://host.example/text/", "", Language::English,
     false, "text/english", false},
    {"forced_local", "https://host.example/a/b/", "_v2", Language::Russian, true, "b/russian_v2",
     false},
    {"main_root", "main", "", Language::Russian, false, "https://cdn.example/bundles/v2/russian",
     true},
    {"empty_root", "", ".txt", Language::Russian, false, "russian.txt", false},
    {"one_slash_root_kept_whole", "text/", "", Language::English, false, "text/english", false},
    {"no_slash_root_kept_whole", "Text", "", Language::English, false, "Textenglish", false},
    {"plain_http_is_not_downloaded", "http://host.example/text/", "", Language::Russian, false,
     "http://host.example/text/russian", false},
    {"postfix", "https://h.example/t/", "-2024", Language::Russian, false,
     "https://h.example/t/russian-2024", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableLocations, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
