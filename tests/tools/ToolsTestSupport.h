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

namespace ToolsTest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("ww-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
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
