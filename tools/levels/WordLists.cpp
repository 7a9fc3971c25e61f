// WordLists.cpp: reading the commonness-graded word lists and the blocklist.
#include "WordLists.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace LevelTools {

namespace {

// Every size step the list package ships; the families cover spellings common to all English
// variants plus the American and British ones, so "color" and "colour" both count as extras.
constexpr int kListSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
// LoadWordLists compares these names with "english" to decide which words may become targets, so
// changing that entry alone would leave no targets.
constexpr const char* kFamilies[] = {"english", "american", "british"};

// Text that is all blanks leaves b equal to e and gives an empty string. '\r' matters because the
// files are opened in binary, where CRLF endings keep it.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Expects lower-case input. 'y' counts, so "sky" passes and "hmm" does not.
bool HasVowel(std::string_view w) {
    return w.find_first_of("aeiouy") != std::string_view::npos;
}

// Family "british" with size 35 gives "british-words.35" inside the folder.
std::filesystem::path ListPath(const std::filesystem::path& folder, const char* family, int size) {
    return folder / (std::string(family) + "-words." + std::to_string(size));
}

}  // namespace

bool IsPlainWord(std::string_view text) {
    // all_of is true for an empty range, so empty text has to be turned away first.
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

WordFileResult ReadWordFile(const std::filesystem::path& path) {
    WordFileResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    // Says only that the file opened: an empty file is ok with no words.
    result.ok = true;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view view(line);
        // The comment is cut before trimming, so the blanks between a word and its '#' go too.
        if (size_t hash = view.find('#'); hash != std::string_view::npos)
            view = view.substr(0, hash);
        std::string word = Trim(view);
        if (word.empty()) continue;
        std::transform(word.begin(), word.end(), word.begin(), [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        });
        result.words.insert(std::move(word));
    }
    return result;
}

std::string MissingWordListsMessage(const std::filesystem::path& folder) {
    return "word lists not found in " + folder.string() +
           ": install Debian's scowl package (apt-get install scowl) or pass --words DIR";
}

WordSourceResult LoadWordLists(const WordListOptions& options, const std::set<std::string>& blocked,
                               const std::set<std::string>& notTargets) {
    WordSourceResult result;
    // The smallest common list, "english-words.10", stands for the whole installation; other
    // absent files are skipped below.
    if (!std::filesystem::exists(ListPath(options.folder, "english", kListSizes[0]))) {
        result.error = MissingWordListsMessage(options.folder);
        return result;
    }
    const auto length = [&](const std::string& w) { return static_cast<int>(w.size()); };

    std::map<std::string, int> targets;  // word -> commonness step
    std::set<std::string> extras;
    for (int size : kListSizes) {
        // Stopping here relies on kListSizes being ascending. With the default limit of 70, steps
        // 80 and 95 are not read, and a target size above the limit has no effect.
        if (size > options.extraMaxSize) break;
        const bool targetStep = std::find(options.targetSizes.begin(), options.targetSizes.end(),
                                          size) != options.targetSizes.end();
        for (const char* family : kFamilies) {
            std::ifstream in(ListPath(options.folder, family, size), std::ios::binary);
            if (!in) continue;  // not every family has every step
            std::string line;
            while (std::getline(in, line)) {
                std::string word = Trim(line);
                if (!IsPlainWord(word) || length(word) < options.minLength) continue;
                // Checked before either insert, so a blocked word reaches neither set. The match
                // is exact: blocking a word leaves its plural in.
                if (blocked.count(word)) continue;
                // Targets take spellings shared by every variant, so no level favours one.
                if (targetStep && std::string_view(family) == "english" &&
                    length(word) <= options.maxTargetLength && HasVowel(word) &&
                    !notTargets.count(word)) {
                    // emplace keeps the first entry, and steps run upwards, so a word listed in
                    // both 10 and 20 stays at 10.
                    targets.emplace(word, size);
                }
                // Must follow the target insert, because the move gives the word's text away.
                // Targets pass through here too, which keeps them a subset of the extras.
                extras.insert(std::move(word));
            }
        }
    }
    for (auto& [word, size] : targets) result.words.targets.push_back({word, size});
    result.words.extras.assign(extras.begin(), extras.end());
    result.ok = true;
    return result;
}

WordSource MakeWordSource(const std::vector<std::string>& targets,
                          const std::vector<std::string>& extras) {
    WordSource source;
    std::set<std::string> t(targets.begin(), targets.end());
    std::set<std::string> e(extras.begin(), extras.end());
    // Keeps the rule that every target is also an extra: targets {"cat"} with extras {"act"} give
    // extras {"act", "cat"}.
    e.insert(t.begin(), t.end());
    for (const auto& w : t) source.targets.push_back({w, 10});
    source.extras.assign(e.begin(), e.end());
    return source;
}

}  // namespace LevelTools
