// LocalizationText.h: one language's text table: key/text entries in file order with a hashed
// index, and the readers of its JSON, XML and legacy comma-separated files.
//
// The index keeps the rule of the files: when a key appears twice, the first entry wins. A file
// that does not parse as its format, or parses into something other than a table, is refused
// with the reason, so the caller keeps the table it had.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/localization/Languages.h"
#include "framework/localization/TextFormat.h"

namespace Kelda::Localization {

struct LocalTextData {
    std::string key;
    std::string text;
};

class LocalizationText {
public:
    static constexpr const char* empty = "####";  // the missing-text marker

    LocalizationText() = default;
    explicit LocalizationText(std::vector<LocalTextData> entries);
    // The index points into the entries: moving keeps them in place, copying would not.
    LocalizationText(LocalizationText&&) = default;
    LocalizationText& operator=(LocalizationText&&) = default;
    LocalizationText(const LocalizationText&) = delete;
    LocalizationText& operator=(const LocalizationText&) = delete;

    const std::vector<LocalTextData>& data() const { return data_; }
    // Set by whoever receives the table; never read from a file.
    Language loaded_lang = Language::None;

    // The text of the first entry with exactly this key; null when there is none.
    const std::string* Find(std::string_view key) const;
    size_t size() const { return data_.size(); }

    // Reads a table in the format; lang_key names the legacy table's text column. False (with
    // the reason in `error` when given) when the content is not a table of that format.
    static bool TryParse(std::string_view content, TextFormat format, LocalizationText& result,
                         std::string_view lang_key, std::string* error = nullptr);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    void BuildIndex();

    std::vector<LocalTextData> data_;
    std::unordered_map<std::string_view, size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Kelda::Localization
