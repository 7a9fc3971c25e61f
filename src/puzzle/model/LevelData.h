// LevelData.h: one level of the catalogue and its level file, parsed on first use.
//
// A level file is one JSON object: "id", "type" (0 grid, 1 list), "letters", "words" (objects with
// "word", "awardCoins" and, for grid levels, "vertical", "rowIndex", "colIndex", "coinIndices"),
// and for grid levels "rowCount" and "colCount". Missing keys read as empty, 0 or false; unknown
// keys are ignored. Words and letters are kept exactly as written.
//
// ParseLevelFileText() is the standalone reader (used by the level tools too): it turns one file's
// text into LevelFileContent and returns the problems it found instead of logging them. A file
// with a problem (not a JSON object, "words" or "coinIndices" not arrays, a word outside its grid,
// a grid too large to build, more letters than a wheel holds) yields a content without words,
// letters or grid, keeping whatever "id" and "type" it could read.
//
// Letters are Unicode code points: WordData::letters and LevelData::LetterCount() count code
// points, so a Cyrillic level behaves like a Latin one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

// One target word of a level.
struct WordData {
    std::string Word;        // as written in the level file
    std::u32string letters;  // Word as code points; cells and hint flags index these
    bool AwardCoins = false;
    bool IsVerticalOnBoard = false;  // grid only: runs down a column, else along a row
    int32_t BoardRowStartIndex = 0;
    int32_t BoardColStartIndex = 0;
    int32_t BoardRowEndIndex = 0;
    int32_t BoardColEndIndex = 0;
    std::optional<std::vector<int32_t>> CoinIndices;  // grid only; absent for list levels

    int Length() const { return static_cast<int>(letters.size()); }
    // Grid cell of letter k.
    int RowOf(int k) const {
        return IsVerticalOnBoard ? BoardRowStartIndex + k : BoardRowStartIndex;
    }
    int ColOf(int k) const {
        return IsVerticalOnBoard ? BoardColStartIndex : BoardColStartIndex + k;
    }
    // Start and end cells enclose (row, col).
    bool Encloses(int row, int col) const {
        return BoardRowStartIndex <= row && row <= BoardRowEndIndex && BoardColStartIndex <= col &&
               col <= BoardColEndIndex;
    }
};

// LevelData::Type. Other numbers may appear in a file: such a level sets up no board.
enum class LevelDataType : int32_t { Grid = 0, List = 1 };

// What a level file holds.
struct LevelFileContent {
    std::string id;
    LevelDataType type = LevelDataType::Grid;
    std::string letters;
    std::vector<WordData> words;  // sorted: shorter first, then by culture-aware comparison
    int32_t boardRows = 0;        // grid levels only
    int32_t boardCols = 0;
};

struct LevelFileParseResult {
    LevelFileContent content;
    // Empty when the file was read whole. Each entry is one sentence, without the level's name.
    std::vector<std::string> problems;
};

// Largest grid a level file may ask for; a larger one is a problem, not an allocation.
inline constexpr int64_t kMaxGridCells = 100000;

// Rows and columns of a grid that may be built.
struct GridSize {
    int32_t rows = 0;
    int32_t cols = 0;
};

// The one check every grid sized from a level file goes through: negative counts read as 0, and
// the grid fits when neither side nor their product exceeds kMaxGridCells (a grid of 0 rows still
// builds a row's worth of columns, so a side alone is limited too). None when it does not fit.
std::optional<GridSize> GridSizeWithinLimit(int64_t rows, int64_t cols);

// Most letters a level's wheel may hold; a longer "letters" is a problem, like a grid too large.
inline constexpr int64_t kMaxLevelLetters = 64;

// Reads one level file. Never throws; problems come back in the result.
LevelFileParseResult ParseLevelFileText(std::string_view text);

// Why a level read by ParseLevelFileText cannot be played, or none when it can: the file had a
// problem, or it holds no letters, no words, an empty word, a word its letters do not spell
// (each letter of the wheel is used at most once per word), or a type that sets up no board.
std::optional<std::string> UnplayableReason(const LevelFileParseResult& parsed);

// Sorts words the way every walk over a level's words expects: fewer letters first, words of one
// length by the current culture's string comparison; equal words keep their file order.
void SortLevelWords(std::vector<WordData>& words);

// A level of the catalogue. The numbering is set by the catalogue and never needs the file; the
// content accessors parse the file on first use, once (also when the parse fails).
class LevelData {
public:
    using Type = LevelDataType;

    LevelData() = default;
    explicit LevelData(std::string levelFileContents)
        : levelFileContents_(std::move(levelFileContents)) {}

    // --- Numbering (set by the catalogue) ---
    int32_t PackIndex = 0;
    int32_t CategoryIndex = 0;
    int32_t LevelIndex = 0;
    int32_t GameLevelNumber = 0;      // 1-based across the game
    int32_t PackLevelNumber = 0;      // 1-based within the pack
    int32_t CategoryLevelNumber = 0;  // LevelIndex + 1

    // --- Content (parses first) ---
    const std::string& Id();
    Type LevelType();
    const std::string& Letters();
    const std::vector<WordData>& Words();
    int32_t BoardRows();
    int32_t BoardCols();
    // BoardRows() x BoardCols() as a grid to build: never negative, never over kMaxGridCells.
    GridSize BoardSize();
    // Number of code points in Letters().
    int LetterCount();

    const std::string& levelFileContents() const { return levelFileContents_; }
    bool isLoaded() const { return isLoaded_; }

    // Fills the content from the file's text. Problems are logged as errors naming the level;
    // the level then stays without content.
    void ParseLevelFile();

    // First word (in sorted order) equal to `text` once both are lower-cased; null if none.
    const WordData* GetLevelWordData(std::string_view text);
    // First word of that orientation whose start and end cells enclose the cell; null if none.
    const WordData* GetLevelWordData(bool vertical, int row, int col);
    // First word of either orientation covering the cell, and the letter's position in it; null
    // (and letterIndex 0) if none.
    const WordData* GetLevelWordData(int row, int col, int& letterIndex);

    // For tests and tools: how many times the file was parsed (0 or 1).
    int parseCount() const { return parseCount_; }

private:
    void EnsureLoaded() {
        if (!isLoaded_) ParseLevelFile();
    }

    std::string levelFileContents_;
    bool isLoaded_ = false;
    int parseCount_ = 0;
    LevelFileContent content_;
    int letterCount_ = 0;
};

}  // namespace Tessary
