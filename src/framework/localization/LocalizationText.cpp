// LocalizationText.cpp: the table's index and its readers (JSON, XML, legacy).
#include "framework/localization/LocalizationText.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <functional>

#include "framework/localization/CSVReader.h"

namespace Kelda::Localization {
namespace {

// Turns file content into a searchable table in two stages. A reader for the format fills a plain
// list of entries, then the table takes over that list and builds a hashed index of views into its
// keys. Readers report problems through Fail and may leave a half-filled list behind; TryParse
// discards it and writes to the caller's table only after success. An entry list without entries
// is still a valid, empty table.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// Returns a view into the argument, so the result must be copied before a temporary argument ends.
// For " a b " the first and last kept positions are 1 and 3, giving length 3 and "a b"; a blank
// text gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

bool ParseJson(std::string_view content, std::vector<LocalTextData>& out, std::string* error) {
    using nlohmann::json;
    // The last argument turns exceptions off, so bad input comes back as a discarded value that
    // the next line tests.
    json doc = json::parse(content, nullptr, false);
    if (doc.is_discarded()) return Fail(error, "the text is not JSON");
    if (!doc.is_object()) return Fail(error, "the JSON is not an object");
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_array())
        return Fail(error, "the JSON object has no \"data\" array");
    out.reserve(data->size());
    size_t i = 0;
    for (const json& entry : *data) {
        // Members are looked up only in objects; for other entries both iterators become end(),
        // and the check below stops before dereferencing them. One bad entry refuses the whole
        // file.
        auto key = entry.is_object() ? entry.find("key") : entry.end();
        auto text = entry.is_object() ? entry.find("text") : entry.end();
        if (!entry.is_object() || key == entry.end() || text == entry.end() || !key->is_string() ||
            !text->is_string())
            return Fail(error, "entry " + std::to_string(i) +
                                   " of \"data\" is not an object with the strings \"key\" "
                                   "and \"text\"");
        out.push_back({key->get<std::string>(), text->get<std::string>()});
        ++i;
    }
    return true;
}

bool ParseXml(std::string_view content, std::vector<LocalTextData>& out, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(content.data(), content.size());
    if (!parsed)
        return Fail(error, std::string("the XML does not parse: ") + parsed.description() +
                               " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node root = doc.document_element();
    // A missing root is a null node with an empty name, so it fails here too.
    if (std::string_view(root.name()) != "LocalizationText")
        return Fail(error, "the XML root is not LocalizationText");
    const pugi::xml_node data = root.child("data");
    if (!data) return Fail(error, "the XML has no data element");
    // Looser than the JSON reader: a String element without a key or text attribute is kept with
    // an empty string in its place, and elements with other names are skipped.
    for (pugi::xml_node s = data.child("String"); s; s = s.next_sibling("String"))
        out.push_back({s.attribute("key").as_string(), s.attribute("text").as_string()});
    return true;
}

// The column is checked in the first row only. A later row without a cell for the language gives
// an entry with empty text, which Find still reports as present, so GetString returns the empty
// text and not its default.
bool ParseLegacy(std::string_view content, std::vector<LocalTextData>& out,
                 std::string_view lang_key, std::string* error) {
    const std::vector<CSVReader::Row> rows = CSVReader::Read(content);
    if (rows.empty() || rows.front().find(lang_key) == rows.front().end())
        return Fail(error, "the table has no column " + std::string(lang_key));
    for (const CSVReader::Row& row : rows) {
        auto key = row.find("Keys");
        auto text = row.find(lang_key);
        out.push_back({std::string(Trim(key == row.end() ? "" : key->second.text)),
                       std::string(Trim(text == row.end() ? "" : text->second.text))});
    }
    return true;
}

}  // namespace

std::string_view TextFormatName(TextFormat format) {
    switch (format) {
        case TextFormat::none:
            return "none";
        case TextFormat::JsonSingleRoot:
            return "JsonSingleRoot";
        case TextFormat::XmlSingleRoot:
            return "XmlSingleRoot";
        case TextFormat::Obsolete:
            return "Obsolete";
        case TextFormat::JsonSeveralRoot:
            return "JsonSeveralRoot";
        case TextFormat::XmlSeveralRoot:
            return "XmlSeveralRoot";
    }
    // Reached for a number cast to TextFormat that matches no enumerator.
    return "";
}

size_t LocalizationText::Hash::operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
}

LocalizationText::LocalizationText(std::vector<LocalTextData> entries) : data_(std::move(entries)) {
    BuildIndex();
}

// The index holds views of the key strings inside data_, so the entries must not be changed, added
// or reordered after this runs. With keys "a", "b", "a" the index maps "a" to 0 and "b" to 1,
// while size() still counts 3 entries.
void LocalizationText::BuildIndex() {
    index_.clear();
    index_.reserve(data_.size());
    // emplace keeps the first: a repeated key never replaces the entry before it.
    for (size_t i = 0; i < data_.size(); ++i) index_.emplace(data_[i].key, i);
}

// The pointer leads into the table's own entries and is valid only until the table is destroyed or
// assigned to.
const std::string* LocalizationText::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &data_[it->second].text;
}

bool LocalizationText::TryParse(std::string_view content, TextFormat format,
                                LocalizationText& result, std::string_view lang_key,
                                std::string* error) {
    std::vector<LocalTextData> entries;
    bool ok = false;
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot:
            ok = ParseJson(content, entries, error);
            break;
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            ok = ParseXml(content, entries, error);
            break;
        case TextFormat::Obsolete:
            ok = ParseLegacy(content, entries, lang_key, error);
            break;
        default:
            return Fail(error, "text tables are not read in the format " +
                                   std::string(TextFormatName(format)));
    }
    if (!ok) return false;
    // Replaces the whole object, so loaded_lang goes back to None until the receiver sets it.
    result = LocalizationText(std::move(entries));
    return true;
}

}  // namespace Kelda::Localization
