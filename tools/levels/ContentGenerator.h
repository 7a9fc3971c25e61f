// ContentGenerator.h: makes a whole word data pack on disk from a plan and a word source: every
// level file, the dictionary, the backgrounds and the pack description that ties them together.
//
// Output under the chosen folder, for a plan named N:
//   N.json                                   the pack description
//   N/dictionary.txt                         accepted words, one per line, sorted
//   N/levels/<pack>/<category>/<NN>.json     one level file per level
//   N/backgrounds/<pack>.png                 one background per pack
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ContentPlan.h"
#include "CrosswordLayout.h"
#include "WordLists.h"

namespace LevelTools {

struct GenerateSettings {
    std::filesystem::path outFolder;
    int backgroundWidth = 1080;
    int backgroundHeight = 1920;
    LayoutLimits layout = PackLayoutLimits();
    // Called after each category with a line such as "[3/15] Meadow / Leaf: 20 levels".
    std::function<void(const std::string&)> progress;
};

struct GenerateReport {
    bool ok = false;
    std::string error;                         // one line
    std::vector<std::filesystem::path> files;  // everything written, in writing order
    int levels = 0;
    std::filesystem::path description;
};

GenerateReport GenerateContent(const ContentPlan& plan, const WordSource& words,
                               const GenerateSettings& settings);

}  // namespace LevelTools
