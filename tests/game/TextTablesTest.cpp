// TextTablesTest.cpp: the shipped text tables against what uses them: every key written in the
// sources ("menu/...", "panel/...", "quit_dialogue") and every pack and category of the shipped
// word pack is in both the English and the Russian table, both tables hold the same keys, and a
// counted text has every plural form its language needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> TableKeys(const char* language) {
    const fs::path path =
        fs::path(WW_SOURCE_DIR) / "content/text" / (std::string(language) + ".json");
    const nlohmann::json doc = nlohmann::json::parse(Read(path));
    std::set<std::string> keys;
    for (const auto& entry : doc.at("data")) {
        const std::string key = entry.at("key").get<std::string>();
        EXPECT_TRUE(keys.insert(key).second) << language << " repeats " << key;
        EXPECT_FALSE(entry.at("text").get<std::string>().empty()) << language << " " << key;
    }
    return keys;
}

// Key literals in the code (comments aside): "menu/...", "panel/..." and the quit dialogue's
// key.
std::set<std::string> SourceKeys() {
    const std::regex literal(R"re("((?:menu|panel)/[a-z0-9_]+|quit_dialogue)")re");
    std::set<std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(WW_SOURCE_DIR) / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // Comments may name examples that are no keys.
        const std::string text =
            std::regex_replace(Read(e.path()), std::regex(R"(//[^\n]*)"), "");
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

// "pack/" + every pack name and "category/" + every category name of the shipped word pack.
std::set<std::string> ContentKeys() {
    const nlohmann::json pack =
        nlohmann::json::parse(Read(fs::path(WW_SOURCE_DIR) / "content/english.json"));
    std::set<std::string> keys;
    for (const auto& p : pack.at("packs")) {
        keys.insert("pack/" + p.at("packName").get<std::string>());
        for (const auto& c : p.at("categories"))
            keys.insert("category/" + c.at("displayName").get<std::string>());
    }
    return keys;
}

bool Has(const std::set<std::string>& table, const std::string& key) {
    // A counted text answers for its plain key through its "other" form.
    return table.count(key) || table.count(key + "#other");
}

TEST(TextTablesTest, EveryKeyInUseIsInBothTables) {
    const std::set<std::string> english = TableKeys("english");
    const std::set<std::string> russian = TableKeys("russian");
    const std::set<std::string> source = SourceKeys();
    ASSERT_FALSE(source.empty());
    EXPECT_TRUE(source.count("menu/level"));  // the scan sees the keys the code writes
    const std::set<std::string> content = ContentKeys();
    for (const std::set<std::string>* used : {&source, &content})
        for (const std::string& key : *used) {
            EXPECT_TRUE(Has(english, key)) << "English lacks " << key;
            EXPECT_TRUE(Has(russian, key)) << "Russian lacks " << key;
        }
}

TEST(TextTablesTest, BothTablesHoldTheSameTexts) {
    const std::set<std::string> english = TableKeys("english");
    const std::set<std::string> russian = TableKeys("russian");
    auto plain = [](const std::set<std::string>& keys) {
        std::set<std::string> out;
        for (const std::string& k : keys) out.insert(k.substr(0, k.find('#')));
        return out;
    };
    EXPECT_EQ(plain(english), plain(russian));
}

TEST(TextTablesTest, CountedTextsHaveTheirLanguagesPluralForms) {
    const std::pair<const char*, std::vector<std::string>> languages[] = {
        {"english", {"one", "other"}}, {"russian", {"one", "few", "many", "other"}}};
    for (const auto& [language, forms] : languages) {
        const std::set<std::string> keys = TableKeys(language);
        for (const std::string& key : keys) {
            const size_t hash = key.find('#');
            if (hash == std::string::npos) continue;
            for (const std::string& form : forms)
                EXPECT_TRUE(keys.count(key.substr(0, hash) + "#" + form))
                    << language << " lacks " << key.substr(0, hash) << "#" << form;
        }
    }
}

}  // namespace
