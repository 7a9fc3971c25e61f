// LevelFileWriter.h: turns generated levels into level file text, in one fixed layout so the same
// levels always give the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "LevelGenerator.h"

namespace LevelTools {

// A JSON string literal with the characters RFC 8259 requires escaped.
std::string JsonQuote(std::string_view text);

// One level file: "id", "type", "letters", then "rowCount"/"colCount" for grid levels, then
// "words", one word object per line. List levels carry no grid keys at all.
std::string LevelFileText(const GeneratedLevel& level);

}  // namespace LevelTools
