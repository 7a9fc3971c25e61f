// ModelFixtures.h: small level files and catalogues for the puzzle model's tests.
#pragma once

#include <string>
#include <vector>

#include "puzzle/model/Catalogue.h"

namespace ModelFixtures {

// Level JSON is built here by plain string concatenation and wrapped in the catalogue types.
// GridLevel writes type 0 with the grid's size and a start cell for each word, while ListLevel
// writes type 1 with the words alone. ListCategory turns a run of list levels into a category's
// level files, and Pack gathers categories under a name. Nothing is escaped, so ids, letters and
// words must not hold quotes or backslashes.
struct GridWord {
    std::string word;
    bool vertical;
    int row;
    int col;
    std::vector<int> coins = {};
};

inline std::string GridLevel(const std::string& id, const std::string& letters, int rows, int cols,
                             const std::vector<GridWord>& words) {
    std::string text = "{\"id\":\"" + id + "\",\"type\":0,\"letters\":\"" + letters +
                       "\",\"rowCount\":" + std::to_string(rows) +
                       ",\"colCount\":" + std::to_string(cols) + ",\"words\":[";
    for (size_t i = 0; i < words.size(); ++i) {
        const GridWord& w = words[i];
        // The comma goes before each word but the first, so an empty list still gives the valid
        // text "words":[].
        if (i) text += ",";
        text += "{\"word\":\"" + w.word +
                "\",\"awardCoins\":false,\"vertical\":" + (w.vertical ? "true" : "false") +
                ",\"rowIndex\":" + std::to_string(w.row) +
                ",\"colIndex\":" + std::to_string(w.col) + ",\"coinIndices\":[";
        // Coins {0, 2} give "coinIndices":[0,2], and the default empty list gives [].
        for (size_t k = 0; k < w.coins.size(); ++k)
            text += (k ? "," : "") + std::to_string(w.coins[k]);
        text += "]}";
    }
    return text + "]}";
}

inline std::string ListLevel(const std::string& id, const std::string& letters,
                             const std::vector<std::string>& words) {
    std::string text =
        "{\"id\":\"" + id + "\",\"type\":1,\"letters\":\"" + letters + "\",\"words\":[";
    for (size_t i = 0; i < words.size(); ++i) {
        // The std::string is needed: without it the chosen comma and the literal would be two
        // character pointers, which cannot be added.
        text +=
            (i ? "," : "") + std::string("{\"word\":\"") + words[i] + "\",\"awardCoins\":false}";
    }
    return text + "]}";
}

// A category of list levels with ids prefix1..prefixN (4 letters "abcd", one word each).
inline Tessary::CategoryInfo ListCategory(const std::string& name, const std::string& prefix,
                                          int count, int coinsAwarded = 0) {
    Tessary::CategoryInfo category;
    category.displayName = name;
    category.coinsAwarded = coinsAwarded;
    for (int i = 1; i <= count; ++i) {
        // Ids count from 1, so prefix "a" with count 2 gives a1 and a2. A count of 0 leaves the
        // category without levels.
        category.levelFiles.emplace_back(ListLevel(prefix + std::to_string(i), "abcd", {"ab"}));
    }
    return category;
}

inline Tessary::PackInfo Pack(const std::string& name,
                              std::vector<Tessary::CategoryInfo> categories) {
    Tessary::PackInfo pack;
    pack.packName = name;
    pack.categoryInfos = std::move(categories);
    return pack;
}

}  // namespace ModelFixtures
