// CSVReader.cpp: splitting the legacy table into lines, fields and rows.
#include "framework/localization/CSVReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Kelda::Localization {
namespace {

// Runs of quotes are stripped at the two ends only; quotes inside the text stay. Backslashes are
// dropped, not decoded, so a field written "a\nb" becomes anb.
std::string CleanField(std::string_view field) {
    while (!field.empty() && field.front() == '"') field.remove_prefix(1);
    while (!field.empty() && field.back() == '"') field.remove_suffix(1);
    std::string out;
    out.reserve(field.size());
    for (char c : field)
        if (c != '\\') out.push_back(c);
    return out;
}

}  // namespace

std::optional<int32_t> CSVValue::AsInt() const {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: "007" gives 7, while "12px", "+5", " 5" and a value
    // beyond 32 bits give no result.
    if (ec != std::errc{} || p != end || text.empty()) return std::nullopt;
    return value;
}

// Accepts exponent forms too, so "1e3" reads as 1000. The decimal mark is a point whatever the
// device's locale.
std::optional<float> CSVValue::AsFloat() const {
    if (text.empty()) return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || p != end) return std::nullopt;
    return value;
}

// The results are views into `data`, which must outlive them. For "a\r\nb" the '\r' at index 1
// ends "a", the '\n' is skipped as its partner, and "b" starts at 3. Two equal characters, as in
// "\n\n", are two line ends with an empty line between.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < data.size()) {
        const char c = data[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.push_back(data.substr(start, i - start));
        // "\r\n" and "\n\r" are one line end each.
        if (i + 1 < data.size() && (data[i + 1] == '\n' || data[i + 1] == '\r') && data[i + 1] != c)
            ++i;
        start = ++i;
    }
    // The remainder is added even when empty, so "a\n" gives "a" and "", and empty data gives one
    // empty line.
    lines.push_back(data.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Each quote flips the state and stays in the field for CleanField to strip: 1,"a,b",2
        // splits into three fields, the middle one still quoted.
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Lines are split before quotes are looked at, so a quoted field cannot span lines.
std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
    std::vector<Row> rows;
    const std::vector<std::string_view> lines = SplitLines(data);
    if (lines.size() <= 1) return rows;
    std::vector<std::string> header;
    for (std::string_view name : SplitFields(lines[0])) header.emplace_back(name);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        if (fields.empty() || fields[0].empty()) continue;
        Row row;
        // Stops at the shorter of the two: a short line leaves its last columns out of the row,
        // and fields beyond the header are dropped. With a repeated column name the later field
        // wins.
        for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
            row[header[j]] = CSVValue{CleanField(fields[j])};
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Kelda::Localization
