// TextTableFuzz.cpp: feeds arbitrary bytes to the text table readers (JSON, XML and the legacy
// comma-separated table; the first byte picks the format) and checks that a table read is
// consistent: every entry is found by its key, and a repeated key answers its first entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/localization/CSVReader.h"
#include "framework/localization/LocalizationText.h"

using namespace Kelda::Localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr TextFormat kFormats[] = {TextFormat::JsonSingleRoot, TextFormat::XmlSingleRoot,
                                              TextFormat::Obsolete, TextFormat::none};
    const TextFormat format = kFormats[data[0] % 4];
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    LocalizationText table;
    std::string error;
    if (!LocalizationText::TryParse(content, format, table, "English", &error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        const LocalTextData& entry = table.data()[i];
        // The first entry with this key is the one found.
        size_t first = 0;
        while (table.data()[first].key != entry.key) ++first;
        if (table.Find(entry.key) != &table.data()[first].text) __builtin_trap();
    }
    if (format == TextFormat::Obsolete) (void)CSVReader::Read(content);
    return 0;
}
