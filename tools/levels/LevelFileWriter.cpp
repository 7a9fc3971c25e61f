// LevelFileWriter.cpp: the level file layout the generator writes.
#include "LevelFileWriter.h"

#include <cstdio>

namespace LevelTools {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string LevelFileText(const GeneratedLevel& level) {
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
            out += ", \"coinIndices\": [";
            for (size_t k = 0; k < w.coinIndices.size(); ++k) {
                if (k) out += ", ";
                out += std::to_string(w.coinIndices[k]);
            }
            out += "]";
        }
        out += i + 1 < level.words.size() ? "},\n" : "}\n";
    }
    out += "    ]\n}\n";
    return out;
}

}  // namespace LevelTools
