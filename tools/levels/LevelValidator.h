// LevelValidator.h: checks level files the way the game reads them and reports every problem,
// one line each, naming the file and the word.
//
// The level itself is read by the game's own level file reader (Tessary::ParseLevelFileText);
// on top of that the validator checks what the reader takes on trust: keys present and of the
// right kind, words spelled from the wheel's letters, distinct words, words inside the grid,
// crossings that agree, no two words reading as one longer word, one connected grid, coin
// positions inside their words, and level ids unique across the pack.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace LevelTools {

struct ValidationProblem {
    std::string file;     // as named to the validator
    std::string message;  // one sentence; names the word when there is one

    std::string ToString() const { return file + ": " + message; }
};

struct ValidationReport {
    std::vector<ValidationProblem> problems;
    int levelFiles = 0;  // level files checked
    bool descriptionRead = true;

    bool Clean() const { return problems.empty(); }
    // "N level files checked: clean" or "N level files checked: M problems in K files".
    std::string Summary() const;
};

// One level file's text. `file` names it in the problems. Returns the level's "id" (empty when
// unreadable) so callers can check ids across files.
std::string ValidateLevelText(std::string_view text, const std::string& file,
                              std::vector<ValidationProblem>& problems);

// A pack description and every file it names.
ValidationReport ValidatePack(const std::filesystem::path& description);

// Every *.json file under a folder, as level files, in path order.
ValidationReport ValidateFolder(const std::filesystem::path& folder);

}  // namespace LevelTools
