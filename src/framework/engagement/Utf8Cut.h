// Utf8Cut.h: cutting UTF-8 text to a byte limit without splitting a character, so that a cut
// event name or field value is still valid text for the log line and the collector.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kelda {

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);
inline std::string Utf8Cut(std::string_view text, size_t maxBytes) {
    return std::string(Utf8Prefix(text, maxBytes));
}

}  // namespace Kelda
