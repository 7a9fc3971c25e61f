// LevelData.cpp: reading level files and looking words up by text or by grid cell.
#include "puzzle/model/LevelData.h"

#include <algorithm>

#include "platform/services/Debug.h"
#include "puzzle/model/WordText.h"
#include "shell/Json.h"

namespace Tessary {

namespace {

using Orlune::JsonValue;

// Builds one word from a "words" element. Returns false (with a problem) when its "coinIndices"
// cannot be read.
bool ReadWord(const JsonValue& element, LevelDataType type, WordData& word,
              std::vector<std::string>& problems) {
    word.Word = element["word"].AsString();
    // Every later length, cell and sort step counts these code points, so they must be filled
    // before the ends are worked out below.
    word.letters = WordText::ToCodePoints(word.Word);
    word.AwardCoins = element["awardCoins"].AsBool();
    // Any type other than Grid stops here, leaving the board fields at 0 and CoinIndices unset.
    if (type != LevelDataType::Grid) return true;

    word.IsVerticalOnBoard = element["vertical"].AsBool();
    word.BoardRowStartIndex = element["rowIndex"].AsInt();
    word.BoardColStartIndex = element["colIndex"].AsInt();
    // Ends are checked against the grid by the caller; until then they must not overflow.
    const int64_t last = static_cast<int64_t>(word.letters.size()) - 1;
    // The last letter sits size - 1 cells past the start along the word's direction: a vertical
    // word of 5 letters at row 2, column 3 ends at row 6, column 3. An empty word has last = -1,
    // so its end falls one cell before its start.
    const int64_t endRow = word.BoardRowStartIndex + (word.IsVerticalOnBoard ? last : 0);
    const int64_t endCol = word.BoardColStartIndex + (word.IsVerticalOnBoard ? 0 : last);
    word.BoardRowEndIndex = static_cast<int32_t>(std::clamp<int64_t>(endRow, INT32_MIN, INT32_MAX));
    word.BoardColEndIndex = static_cast<int32_t>(std::clamp<int64_t>(endCol, INT32_MIN, INT32_MAX));

    const JsonValue& coins = element["coinIndices"];
    // A missing key reads as empty and passes, so a grid word without coins still gets a
    // CoinIndices that is set but holds nothing.
    if (!coins.IsEmpty() && !coins.IsArray()) {
        problems.push_back("\"coinIndices\" of word \"" + word.Word + "\" is not an array");
        return false;
    }
    word.CoinIndices.emplace();
    word.CoinIndices->reserve(coins.Count());
    for (const JsonValue& c : coins.Elements()) word.CoinIndices->push_back(c.AsInt());
    return true;
}

// Works in 64 bits from the start cell and letter count, not from the clamped end fields. Rows and
// columns are exclusive limits: with 5 columns, a horizontal word of 4 letters starting at column
// 1 ends at 4 and fits, while one starting at column 2 ends at 5 and does not.
bool WordInsideGrid(const WordData& w, int64_t rows, int64_t cols) {
    if (w.letters.empty()) return true;  // covers no cell
    const int64_t last = static_cast<int64_t>(w.letters.size()) - 1;
    const int64_t r0 = w.BoardRowStartIndex, c0 = w.BoardColStartIndex;
    const int64_t r1 = r0 + (w.IsVerticalOnBoard ? last : 0);
    const int64_t c1 = c0 + (w.IsVerticalOnBoard ? 0 : last);
    return r0 >= 0 && c0 >= 0 && r1 < rows && c1 < cols;
}

// A level with a problem keeps only what names it.
void DropContent(LevelFileContent& content) {
    content.letters.clear();
    content.words.clear();
    content.boardRows = 0;
    content.boardCols = 0;
}

}  // namespace

void SortLevelWords(std::vector<WordData>& words) {
    // Length is in code points, not bytes, so Cyrillic and Latin words sort alike: TEA, AT, EAT
    // becomes AT, EAT, TEA. The lookups below return the first match, so this order also decides
    // which word wins.
    std::stable_sort(words.begin(), words.end(), [](const WordData& a, const WordData& b) {
        if (a.letters.size() != b.letters.size()) return a.letters.size() < b.letters.size();
        return WordText::Compare(a.Word, b.Word) < 0;
    });
}

// Stops at the first problem, so the result holds at most one.
LevelFileParseResult ParseLevelFileText(std::string_view text) {
    LevelFileParseResult result;
    LevelFileContent& content = result.content;

    Orlune::JsonParseResult parsed = Orlune::Json::Parse(text);
    if (!parsed.ok) {
        result.problems.push_back(parsed.error);
        return result;
    }
    const JsonValue& root = parsed.value;
    content.id = root["id"].AsString();
    // A missing "type" reads as 0, which is Grid; without "rowCount" and "colCount" as well, the
    // first word that has letters is then reported as outside a 0 x 0 grid.
    content.type = static_cast<LevelDataType>(root["type"].AsInt());
    content.letters = root["letters"].AsString();

    const JsonValue& words = root["words"];
    if (!words.IsEmpty() && !words.IsArray()) {
        result.problems.push_back("\"words\" is not an array");
        DropContent(content);
        return result;
    }
    content.words.reserve(words.Count());
    for (const JsonValue& element : words.Elements()) {
        WordData word;
        if (!ReadWord(element, content.type, word, result.problems)) {
            DropContent(content);
            return result;
        }
        content.words.push_back(std::move(word));
    }
    SortLevelWords(content.words);

    if (content.type == LevelDataType::Grid) {
        content.boardRows = root["rowCount"].AsInt();
        content.boardCols = root["colCount"].AsInt();
        // Negative counts become 0 for the checks only; content keeps the numbers as read. The
        // product is taken in 64 bits, where two int32 sides cannot overflow: 400 x 250 is exactly
        // the limit and passes, 400 x 251 fails.
        const int64_t rows = std::max(0, content.boardRows), cols = std::max(0, content.boardCols);
        // Each side on its own too: a grid with no columns and a huge row count has no cells,
        // yet its progress would still keep one (empty) row for each.
        if (rows > kMaxGridCells || cols > kMaxGridCells || rows * cols > kMaxGridCells) {
            result.problems.push_back("its grid of " + std::to_string(content.boardRows) + " x " +
                                      std::to_string(content.boardCols) + " cells is too large");
            DropContent(content);
            return result;
        }
        for (const WordData& w : content.words) {
            if (WordInsideGrid(w, rows, cols)) continue;
            result.problems.push_back("word \"" + w.Word + "\" runs outside its " +
                                      std::to_string(content.boardRows) + " x " +
                                      std::to_string(content.boardCols) + " grid");
            DropContent(content);
            return result;
        }
    }
    return result;
}

// --- LevelData ---

const std::string& LevelData::Id() {
    // The returned reference points into content_, which a further ParseLevelFile call would
    // replace; the same holds for Letters(), Words() and the word pointers returned by the
    // lookups.
    EnsureLoaded();
    return content_.id;
}

LevelData::Type LevelData::LevelType() {
    EnsureLoaded();
    return content_.type;
}

const std::string& LevelData::Letters() {
    EnsureLoaded();
    return content_.letters;
}

const std::vector<WordData>& LevelData::Words() {
    EnsureLoaded();
    return content_.words;
}

int32_t LevelData::BoardRows() {
    EnsureLoaded();
    return content_.boardRows;
}

int32_t LevelData::BoardCols() {
    EnsureLoaded();
    return content_.boardCols;
}

int LevelData::LetterCount() {
    EnsureLoaded();
    return letterCount_;
}

void LevelData::ParseLevelFile() {
    // Marked first: a level whose file cannot be read is not read again.
    isLoaded_ = true;
    ++parseCount_;
    LevelFileParseResult result = ParseLevelFileText(levelFileContents_);
    content_ = std::move(result.content);
    // Counted after the move and cached, so a level whose content was dropped reports 0 letters.
    letterCount_ = static_cast<int>(WordText::CodePointCount(content_.letters));
    for (const std::string& problem : result.problems) {
        // The number comes from the catalogue, not the file, so even text that is not JSON can be
        // named; it has to be set before the first content access to show up here.
        std::string name = "[LevelData] Level " + std::to_string(GameLevelNumber);
        if (!content_.id.empty()) name += " (id \"" + content_.id + "\")";
        Platform::Debug::LogError(name + " is left without content: " + problem);
    }
}

const WordData* LevelData::GetLevelWordData(std::string_view text) {
    EnsureLoaded();
    // Both sides are lowered for the comparison only, so "cat" finds "CAT" and the stored spelling
    // stays untouched.
    const std::string wanted = WordText::ToLower(text);
    for (const WordData& w : content_.words) {
        if (WordText::ToLower(w.Word) == wanted) return &w;
    }
    return nullptr;
}

// Where a row word and a column word cross, the orientation picks between them.
const WordData* LevelData::GetLevelWordData(bool vertical, int row, int col) {
    EnsureLoaded();
    for (const WordData& w : content_.words) {
        if (w.IsVerticalOnBoard == vertical && w.Encloses(row, col)) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) {
    EnsureLoaded();
    letterIndex = 0;
    for (const WordData& w : content_.words) {
        // At a crossing the word earlier in sorted order wins, so the shorter one if their lengths
        // differ.
        if (w.letters.empty() || !w.Encloses(row, col)) continue;
        // A row word starting at column 2 gives index 2 for column 4. Index 0 is also a real first
        // letter, so callers must test the pointer to tell a hit from a miss.
        letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
        return &w;
    }
    return nullptr;
}

}  // namespace Tessary
