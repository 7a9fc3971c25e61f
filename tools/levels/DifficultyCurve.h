// DifficultyCurve.h: how big a level is at each point of the game: letters on the wheel, how many
// words, how long they tend to be, and how often a level is a list instead of a crossword.
#pragma once

namespace LevelTools {

struct LevelShape {
    int letters = 3;           // wheel size; the anchor word uses all of them
    int minWords = 2;          // fewest target words acceptable at this point
    int maxWords = 3;          // most target words at this point
    int words = 2;             // the number aimed for (before the generator's small variation)
    double lengthBias = 0;     // < 0 favours short words, > 0 long ones
    double listChance = 0;     // chance that the level is shown as a list
    double coinChance = 0;     // chance that the level carries coins
    bool commonAnchor = true;  // the anchor must come from the most common words
};

// The shape of level `index` (zero-based) of `total` levels across the whole game. The game
// climbs through five bands: 3 letters with 2-3 words for the first 2 %, then 4, 5 and 6
// letters, and 7 letters with 8-12 words from 60 % on; within a band the word count rises.
LevelShape ShapeForLevel(int index, int total);

}  // namespace LevelTools
