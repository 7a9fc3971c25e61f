// PackDescription.h: reads the JSON file that describes a word data pack (language, dictionary
// file, packs of categories of level files) and builds the WordDataPack the game controller uses.
//
// The format is documented in content/README.md. Paths inside a description are relative to the
// description's own folder and must stay inside it; one that leads out (absolute, or climbing
// with "..", or through a link) is refused. A missing or broken entry is reported (logged as an
// error, and listed in the result) with the description file and the entry named, and skipped;
// the rest of the pack still loads. A level file that cannot be played (UnplayableReason) is
// skipped like a missing one unless the caller keeps such levels to report on them itself; the
// catalogue still parses the kept files lazily for play.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/Catalogue.h"

namespace Tessary {

struct PackDescriptionProblem {
    std::string file;     // the description file, as given
    std::string entry;    // e.g. packs[0] "Meadow" > categories[2] "Leaf" > levelFiles[4]
    std::string message;  // one sentence, e.g. file not found: english/levels/x.json

    // "<file>: <entry>: <message>" (the entry part left out when empty).
    std::string ToString() const;
};

// Where one kept level file came from, so tools can name it.
struct PackLevelFileEntry {
    int32_t packIndex = 0;  // positions in the built WordDataPack
    int32_t categoryIndex = 0;
    int32_t levelIndex = 0;
    std::string path;  // as written in the description
};

struct PackDescriptionResult {
    // False only when the description itself could not be read (missing, not JSON, not an
    // object); the pack is then empty.
    bool ok = false;
    WordDataPack pack;
    std::string dictionaryPath;                  // as written; empty when absent
    std::vector<PackLevelFileEntry> levelFiles;  // every kept level file, in play order
    std::vector<PackDescriptionProblem> problems;
};

// How the loader reaches the files a description names, by paths already known to stay inside
// the folder. `readText` answers none for a file that cannot be read; `exists` is asked about
// images, which the loader does not open.
struct PackFileAccess {
    std::function<std::optional<std::string>(const std::string& path)> readText;
    std::function<bool(const std::string& path)> exists;

    // Regular files on disk, relative to `folder`; a path that resolves (through links) to
    // somewhere outside the folder reads as missing.
    static PackFileAccess Folder(const std::filesystem::path& folder);
};

// What happens to a level file that cannot be played: the game skips it; the level tools keep
// it so they can say in detail what is wrong.
enum class UnplayableLevels { Skip, Keep };

// The framework's language number for a member name ("English" -> 10); none when unknown.
std::optional<int32_t> LanguageNumberFromName(std::string_view name);

// Reads a description from its text. `fileName` names it in problems; `access` reads the files
// it names. Every problem is also logged as an error ("[PackDescription] " + ToString()).
PackDescriptionResult ReadPackDescription(std::string_view text, const std::string& fileName,
                                          const PackFileAccess& access,
                                          UnplayableLevels unplayable = UnplayableLevels::Skip);

// Reads a description file and the files it names from its folder.
PackDescriptionResult LoadPackDescription(const std::filesystem::path& file,
                                          UnplayableLevels unplayable = UnplayableLevels::Skip);

}  // namespace Tessary
