// TextFormat.h: the file formats a text table may be read from (the locale_text_format setting).
#pragma once

#include <cstdint>
#include <string_view>

namespace Kelda::Localization {

enum class TextFormat : uint8_t {
    none = 0,             // text tables are off
    JsonSingleRoot = 1,   // JSON
    XmlSingleRoot = 2,    // XML
    Obsolete = 3,         // the legacy comma-separated table; the loader refuses it
    JsonSeveralRoot = 4,  // JSON, as 1
    XmlSeveralRoot = 5,   // XML, as 2
};

// The member name ("JsonSingleRoot"); "" for other numbers.
std::string_view TextFormatName(TextFormat format);

}  // namespace Kelda::Localization
