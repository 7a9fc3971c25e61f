// CrosswordLayout.h: lays a level's words out as a connected crossword on a small grid.
//
// The placer is a depth-first search: the first word lies across the middle of a scratch canvas,
// and every later word must cross a letter already placed. At each step the word with the fewest
// legal placements goes next (a word with none fails the branch at once), and placements are
// tried smallest-grid first. After the first complete layout a short extra search looks for a
// smaller one; the search never drops a word: it lays out all of them or reports failure.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace LevelTools {

struct PlacedWord {
    std::string word;
    bool vertical = false;  // runs down a column; otherwise along a row
    int row = 0;            // cell of the first letter, zero-based
    int col = 0;
};

struct CrosswordGrid {
    int rows = 0;
    int cols = 0;
    std::vector<PlacedWord> words;  // same order as the words given
    int crossings = 0;              // cells shared by two words
};

struct LayoutLimits {
    int maxRows = 10;
    int maxCols = 10;
    int nodeBudget = 20000;   // search steps before giving up on a word set
    int improveBudget = 400;  // further steps spent looking for a smaller grid
};

// Every maximal run of two or more letters along a row or column is exactly one of the words,
// every crossing cell holds one letter for both words, and the words form one connected piece.
// Letters are compared as bytes, so any single-byte alphabet works. Words must be non-empty and
// distinct; none is returned when the words cannot all be placed within the limits.
std::optional<CrosswordGrid> LayOutCrossword(const std::vector<std::string>& words,
                                             const LayoutLimits& limits = {});

}  // namespace LevelTools
