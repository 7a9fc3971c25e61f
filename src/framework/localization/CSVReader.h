// CSVReader.h: the reader of the legacy comma-separated text table: a header line of column
// names, then one row per line.
//
// Lines end with "\r\n", "\n\r", "\n" or "\r". Fields are split at commas outside double quotes;
// a field loses its surrounding quote characters and every backslash. Lines without fields or
// with an empty first field are skipped. Each value keeps its text exactly ("007" stays "007");
// the number it reads as, if any, is there beside it for the callers that want numbers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelda::Localization {

struct CSVValue {
    std::string text;  // the field as written, quotes and backslashes removed

    // The value as a 32-bit integer or a float, when the whole text reads as one.
    std::optional<int32_t> AsInt() const;
    std::optional<float> AsFloat() const;
};

class CSVReader {
public:
    using Row = std::map<std::string, CSVValue, std::less<>>;

    static std::vector<Row> Read(std::string_view data);
    // The lines of `data`, split at any of the four line ends.
    static std::vector<std::string_view> SplitLines(std::string_view data);
    // The fields of one line, split at commas outside double quotes.
    static std::vector<std::string_view> SplitFields(std::string_view line);
};

}  // namespace Kelda::Localization
