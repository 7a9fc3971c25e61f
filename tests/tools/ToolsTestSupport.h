// ToolsTestSupport.h: scratch folders, small files and a word source for the level tool tests.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "WordLists.h"
#include "support/TempFolder.h"

namespace ToolsTest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder : public TestSupport::TempFolder {
public:
    TempFolder() : TestSupport::TempFolder("ww-levels") {}
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Words of 3 to 7 letters from the shipped dictionary: enough letter sets of every wheel size
// for the generator, without needing the word list package installed.
inline const std::vector<std::string>& ShippedShortWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        std::ifstream in(std::string(WW_SOURCE_DIR) + "/content/english/dictionary.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() >= 3 && line.size() <= 7 && LevelTools::IsPlainWord(line)) {
                out.push_back(line);
            }
        }
        return out;
    }();
    return words;
}

inline const LevelTools::WordSource& ShippedWordSource() {
    static const LevelTools::WordSource source =
        LevelTools::MakeWordSource(ShippedShortWords(), ShippedShortWords());
    return source;
}

}  // namespace ToolsTest
