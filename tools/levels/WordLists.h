// WordLists.h: the word lists a pack is made from: common target words, the larger set of words
// accepted as extra words, and the blocklist that keeps offensive words out of both.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LevelTools {

// Where the lists come from and which of them count. The sizes are the list package's
// commonness steps (10 is the most common words, 95 the rarest).
struct WordListOptions {
    std::filesystem::path folder = "/usr/share/dict/scowl";
    std::vector<int> targetSizes{10, 20};
    int extraMaxSize = 70;
    int minLength = 3;        // shorter words are neither targets nor extra words
    int maxTargetLength = 7;  // the longest wheel the generator builds
};

// A target word with its commonness step, so the generator can favour the most common words.
struct TargetWord {
    std::string text;
    int size = 10;
};

struct WordSource {
    std::vector<TargetWord> targets;  // sorted by text, unique
    std::vector<std::string> extras;  // sorted, unique; every target is also here
};

struct WordSourceResult {
    bool ok = false;
    std::string error;  // one line, says how to get the lists when they are missing
    WordSource words;
};

// Lower-case ASCII letters only: anything else (capitals of proper nouns, apostrophes of
// possessives, accents, dots of abbreviations) keeps a list line out.
bool IsPlainWord(std::string_view text);

// A word file with one word per line; '#' starts a comment, blank lines are skipped, words are
// trimmed and lower-cased. A missing file gives ok = false.
struct WordFileResult {
    bool ok = false;
    std::set<std::string> words;
};
WordFileResult ReadWordFile(const std::filesystem::path& path);

// The line the generate command prints when the lists are not installed.
std::string MissingWordListsMessage(const std::filesystem::path& folder);

// Reads the lists from the folder. Blocked words are dropped from both sets by exact match;
// `notTargets` words stay acceptable extra words but are never targets.
WordSourceResult LoadWordLists(const WordListOptions& options, const std::set<std::string>& blocked,
                               const std::set<std::string>& notTargets);

// Builds a source from words already in memory (tests and benchmarks).
WordSource MakeWordSource(const std::vector<std::string>& targets,
                          const std::vector<std::string>& extras);

}  // namespace LevelTools
