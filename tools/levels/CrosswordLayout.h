// CrosswordLayout.h: lays a level's words out as a connected crossword on a grid of at most
// 21 x 21 cells.
//
// A layout here is one where words meet only where they cross: every word has an empty cell
// before and after it, a letter that no other word crosses has empty cells on both sides across
// its word, and no two words of one direction touch at all (not even beside a crossing). Such a
// grid reads every row and column run as exactly one of its words.
//
// The placer is a complete depth-first search over those layouts. One word (the longest first)
// lies across the middle of a scratch canvas; at each step the word with the fewest placements
// crossing the words placed so far goes next, and is either placed at one of them (smallest grid
// first) or, last, set aside to cross only words placed after it. A word that crosses nothing yet
// simply waits, so the input order never decides whether a layout is found. After the first
// complete layout a short extra search looks for a smaller one. A search that has not succeeded
// within a few thousand steps starts again from the next word as the anchor, with twice the steps,
// since one wrong early choice can take very long to back out of. The search never drops a word: it
// lays out all of them, proves there is no layout, or stops at its step budget and says so.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace LevelTools {

// The largest grid side the placer lays out (the game's board shrinks its cells to fit).
constexpr int kMaxLayoutSide = 21;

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
    int maxRows = kMaxLayoutSide;  // each clamped to 1 .. kMaxLayoutSide
    int maxCols = kMaxLayoutSide;
    int nodeBudget = 200000;  // search steps before giving up on a word set
    int improveBudget = 400;  // further steps spent looking for a smaller grid
};

// The shipped pack's boards: at most 10 x 10 cells, so the letters stay large on a phone, and the
// generator's step budget, which moves on to other words when a set is slow to lay out.
inline LayoutLimits PackLayoutLimits() {
    LayoutLimits limits;
    limits.maxRows = 10;
    limits.maxCols = 10;
    limits.nodeBudget = 20000;
    return limits;
}

enum class LayoutOutcome {
    LaidOut,   // `grid` holds the layout
    BadWords,  // the words themselves cannot make a crossword; `problems` names each word
    NoLayout,  // the whole search ran: no layout of these words fits the limits
    GaveUp,    // the step budget ran out before a layout was found or ruled out
};

struct LayoutAttempt {
    LayoutOutcome outcome = LayoutOutcome::NoLayout;
    std::optional<CrosswordGrid> grid;
    std::vector<std::string>
        problems;   // BadWords: one line per word, e.g. "\"cat\" is given twice"
    int steps = 0;  // search steps taken
};

// Problems that rule a word set out before any search, one line each naming the word: an empty
// word, a one-letter word, a word given twice, a word sharing no letter with the other words.
std::vector<std::string> LayoutWordProblems(const std::vector<std::string>& words);

// Lays the words out within the limits. Letters are compared as bytes, so any single-byte
// alphabet works.
LayoutAttempt TryLayOutCrossword(const std::vector<std::string>& words,
                                 const LayoutLimits& limits = {});

// The layout, or none when the words are bad, do not fit, or the budget ran out.
std::optional<CrosswordGrid> LayOutCrossword(const std::vector<std::string>& words,
                                             const LayoutLimits& limits = {});

}  // namespace LevelTools
