// DifficultyCurve.cpp: the bands of the difficulty curve.
#include "DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace LevelTools {

namespace {

struct Band {
    double end;  // fraction of the game where the band stops
    int letters;
    int wordsLo, wordsHi;
};

// Three-letter wheels spell only a couple of words, so that band stays short; the long
// seven-letter band is where most of the game is played.
constexpr Band kBands[] = {
    {0.02, 3, 2, 3}, {0.12, 4, 3, 5}, {0.32, 5, 4, 6}, {0.60, 6, 5, 8}, {1.01, 7, 8, 12},
};

}  // namespace

LevelShape ShapeForLevel(int index, int total) {
    const double f = total > 1 ? static_cast<double>(index) / (total - 1) : 0.0;
    double start = 0.0;
    const Band* band = &kBands[0];
    for (const Band& b : kBands) {
        band = &b;
        if (f < b.end) break;
        start = b.end;
    }
    const double width = std::min(band->end, 1.0) - start;
    const double g = width > 0 ? std::clamp((f - start) / width, 0.0, 1.0) : 1.0;

    LevelShape shape;
    shape.letters = band->letters;
    shape.minWords = band->wordsLo;
    shape.maxWords = band->wordsHi;
    shape.words =
        band->wordsLo + static_cast<int>(std::lround((band->wordsHi - band->wordsLo) * g));
    shape.lengthBias = -0.3 + 0.9 * f;
    // The first levels teach the crossword; lists come in gently after that.
    shape.listChance = f < 0.05 ? 0.0 : 0.15 + 0.2 * f;
    shape.coinChance = 0.55;
    shape.commonAnchor = band->letters <= 5;
    return shape;
}

}  // namespace LevelTools
