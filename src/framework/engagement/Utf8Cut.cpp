// Utf8Cut.cpp: the boundary search behind Utf8Cut.
#include "framework/engagement/Utf8Cut.h"

namespace Kelda {

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // Continuation bytes are 10xxxxxx: step back to the lead byte of the character that the
    // limit falls inside and cut before it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace Kelda
