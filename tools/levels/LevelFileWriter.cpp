// LevelFileWriter.cpp: the level file layout the generator writes.
#include "LevelFileWriter.h"

#include <cstdio>

#include "shell/Json.h"

namespace LevelTools {

// The result already carries its surrounding quotes, so callers append it straight after a key and
// add none of their own.
std::string JsonQuote(std::string_view text) {
    // The save writer's string form: quoted, escaped per RFC 8259.
    return Orlune::Json::Write(Orlune::SaveValue(std::string(text)));
}

// Keys are appended by hand in a fixed order. Only the id, letters and words pass through
// JsonQuote, since everything else is a number or a boolean.
std::string LevelFileText(const GeneratedLevel& level) {
    // Type 0 is the grid form. Any other type is written without sizes, positions or coinIndices.
    const bool grid = level.type == 0;
    std::string out = "{\n";
    out += "    \"id\": " + JsonQuote(level.id) + ",\n";
    out += "    \"type\": " + std::to_string(level.type) + ",\n";
    out += "    \"letters\": " + JsonQuote(level.letters) + ",\n";
    if (grid) {
        out += "    \"rowCount\": " + std::to_string(level.rows) + ",\n";
        out += "    \"colCount\": " + std::to_string(level.cols) + ",\n";
    }
    out += "    \"words\": [\n";
    for (size_t i = 0; i < level.words.size(); ++i) {
        const GeneratedWord& w = level.words[i];
        out += "        {\"word\": " + JsonQuote(w.word) +
               ", \"awardCoins\": " + (w.awardCoins ? "true" : "false");
        if (grid) {
            out += std::string(", \"vertical\": ") + (w.vertical ? "true" : "false");
            out += ", \"rowIndex\": " + std::to_string(w.row);
            out += ", \"colIndex\": " + std::to_string(w.col);
            // These are zero-based letter positions within the word, and a word without coins
            // still gets an empty array.
            out += ", \"coinIndices\": [";
            for (size_t k = 0; k < w.coinIndices.size(); ++k) {
                if (k) out += ", ";
                out += std::to_string(w.coinIndices[k]);
            }
            out += "]";
        }
        // JSON allows no trailing comma, so the last object closes without one.
        out += i + 1 < level.words.size() ? "},\n" : "}\n";
    }
    out += "    ]\n}\n";
    return out;
}

}  // namespace LevelTools
