// LevelFileFuzz.cpp: feeds arbitrary bytes to the level file reader as a level of the catalogue,
// then walks everything level play would touch: words, every cell lookup, a fresh progress record,
// and the check that decides whether the level may start at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/Debug.h"
#include "puzzle/model/LevelData.h"
#include "puzzle/model/LevelSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (Platform::Debug::SetEchoToConsole(false), true);
    (void)muted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tessary::LevelData level(text);
    level.GameLevelNumber = 1;

    // What the game lets start holds letters and words, within the limits.
    const Tessary::LevelFileParseResult parsed = Tessary::ParseLevelFileText(text);
    if (!Tessary::UnplayableReason(parsed) &&
        (parsed.content.letters.empty() || parsed.content.words.empty()))
        __builtin_trap();
    if (level.LetterCount() > Tessary::kMaxLevelLetters) __builtin_trap();
    const Tessary::GridSize grid = level.BoardSize();
    if (static_cast<int64_t>(grid.rows) * grid.cols > Tessary::kMaxGridCells ||
        grid.cols > Tessary::kMaxGridCells)
        __builtin_trap();

    const auto& words = level.Words();
    for (size_t i = 1; i < words.size(); ++i) {
        // Sorted by length first.
        if (words[i - 1].letters.size() > words[i].letters.size()) __builtin_trap();
    }
    (void)level.GetLevelWordData(level.Letters());
    for (const Tessary::WordData& w : words) {
        if (level.GetLevelWordData(w.Word) == nullptr) __builtin_trap();
    }

    Tessary::LevelSaveData record(level);
    const int rows = level.BoardRows(), cols = level.BoardCols();
    if (level.LevelType() == Tessary::LevelData::Type::Grid) {
        // Every word cell lies inside the grid and is marked hidden.
        for (const Tessary::WordData& w : words) {
            for (int k = 0; k < w.Length(); ++k) {
                if (record.Cell(w.RowOf(k), w.ColOf(k)) != Tessary::kHiddenCell) __builtin_trap();
            }
        }
    }
    for (int r = -1; r <= rows && r < 64; ++r) {
        for (int c = -1; c <= cols && c < 64; ++c) {
            int letter = 0;
            const Tessary::WordData* w = level.GetLevelWordData(r, c, letter);
            if (w && (letter < 0 || letter >= w->Length())) __builtin_trap();
            (void)level.GetLevelWordData(true, r, c);
            (void)level.GetLevelWordData(false, r, c);
        }
    }
    (void)Orlune::Json::Write(record.Save());
    return 0;
}
