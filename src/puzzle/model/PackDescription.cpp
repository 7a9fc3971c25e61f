// PackDescription.cpp: the pack description reader.
#include "puzzle/model/PackDescription.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/services/Debug.h"
#include "puzzle/model/LevelData.h"
#include "shell/Json.h"

namespace Tessary {

namespace {

using Orlune::JsonValue;

// The framework's language numbers by member name; the numbers are stored on disk and fixed.
struct LanguageName {
    const char* name;
    int32_t number;
};
// The numbers are not array positions: they jump from 39 to 50. Look them up by name through
// LanguageNumberFromName rather than by index.
constexpr LanguageName kLanguages[] = {
    {"None", 0},        {"Arabic", 1},      {"Basque", 2},     {"Belarusian", 3},
    {"Bulgarian", 4},   {"Catalan", 5},     {"Chinese", 6},    {"Czech", 7},
    {"Danish", 8},      {"Dutch", 9},       {"English", 10},   {"Estonian", 11},
    {"Faroese", 12},    {"Finnish", 13},    {"French", 14},    {"German", 15},
    {"Greek", 16},      {"Hebrew", 17},     {"Hungarian", 18}, {"Icelandic", 19},
    {"Indonesian", 20}, {"Italian", 21},    {"Japanese", 22},  {"Korean", 23},
    {"Latvian", 24},    {"Lithuanian", 25}, {"Norwegian", 26}, {"Polish", 27},
    {"Portuguese", 28}, {"Romanian", 29},   {"Russian", 30},   {"SerboCroatian", 31},
    {"Slovak", 32},     {"Slovenian", 33},  {"Spanish", 34},   {"Swedish", 35},
    {"Thai", 36},       {"Turkish", 37},    {"Ukrainian", 38}, {"Vietnamese", 39},
    {"Hindi", 50},      {"Filipino", 51},   {"Kazakh", 52},    {"Taiwanese", 53},
};

// A relative path that, read lexically, stays inside its folder.
bool StaysInsideFolder(const std::string& path) {
    // Normalizing folds inner steps, so "a/../b.json" becomes "b.json" and is accepted, while
    // "a/../../b.json" becomes "../b.json". Any ".." that is left in a relative path stands at the
    // front, which is why testing the first element is enough. The disk is not touched here; links
    // are followed later, in RegularFileInside.
    const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    if (p.empty() || p.has_root_name() || p.has_root_directory()) return false;
    return *p.begin() != "..";
}

// Walks the parsed description from the top down and fills the result as it goes. Each method
// reports what is wrong through Problem and then leaves a default or skips the entry, so one
// mistake does not stop the rest from being read.
class Reader {
public:
    Reader(const std::string& file, const PackFileAccess& access, UnplayableLevels unplayable,
           PackDescriptionResult& result)
        : file_(file), access_(access), unplayable_(unplayable), result_(result) {}

    // The log line is built before the problem is moved into the list, as the move may empty its
    // strings.
    void Problem(const std::string& entry, const std::string& message) {
        PackDescriptionProblem p{file_, entry, message};
        Platform::Debug::LogError("[PackDescription] " + p.ToString());
        result_.problems.push_back(std::move(p));
    }

    // Builds the label used in reports, such as packs[0] "Meadow" > categories[2] "Leaf". Callers
    // make it before testing that the item is an object, so the name may be absent or not a
    // string; the index alone then identifies the entry.
    static std::string Named(const std::string& base, const char* key, size_t index,
                             const JsonValue& item, const char* nameKey) {
        std::string entry = base.empty() ? "" : base + " > ";
        entry += std::string(key) + "[" + std::to_string(index) + "]";
        const JsonValue& name = item[nameKey];
        if (name.IsString() && !name.AsString().empty()) entry += " \"" + name.AsString() + "\"";
        return entry;
    }

    // A non-empty string member, or a reported problem and none.
    std::optional<std::string> Path(const JsonValue& owner, const char* key,
                                    const std::string& entry) {
        // An empty entry means a top-level member, which is labelled by its key alone, as in
        // "dictionary"; a pack's member reads like packs[0] "Meadow" > background.
        const JsonValue& v = owner[key];
        const std::string where = entry.empty() ? key : entry + " > " + key;
        if (v.IsEmpty()) {
            Problem(where, "missing");
            return std::nullopt;
        }
        if (!v.IsString() || v.AsString().empty()) {
            Problem(where, "must be a file path");
            return std::nullopt;
        }
        if (!StaysInsideFolder(v.AsString())) {
            Problem(where, "refused: " + v.AsString() + " is outside the content folder");
            return std::nullopt;
        }
        return v.AsString();
    }

    // Accepts either a number or a name. On a problem the language keeps the value that the pack
    // started with.
    void ReadLanguage(const JsonValue& root) {
        const JsonValue& v = root["language"];
        if (v.IsEmpty()) return Problem("language", "missing");
        if (v.IsNumber()) {
            // A number is taken as it stands; only names go through kLanguages.
            result_.pack.language = v.AsInt();
            return;
        }
        if (!v.IsString())
            return Problem("language", "must be a language name such as \"English\"");
        if (auto n = LanguageNumberFromName(v.AsString())) {
            result_.pack.language = *n;
        } else {
            Problem("language", "unknown language \"" + v.AsString() + "\"");
        }
    }

    void ReadDictionary(const JsonValue& root) {
        auto path = Path(root, "dictionary", "");
        if (!path) return;
        // Recorded before the file is read, so the result names the dictionary even when it turns
        // out to be missing.
        result_.dictionaryPath = *path;
        result_.pack.extraWords = access_.readText(*path);
        if (!result_.pack.extraWords) Problem("dictionary", "file not found: " + *path);
    }

    // Writes `out` only once every part has passed, so on failure the caller's colour is
    // unchanged.
    bool ReadColor(const JsonValue& v, Platform::Color& out) {
        if (!v.IsArray() || (v.Count() != 3 && v.Count() != 4)) return false;
        // Alpha starts at 1 for the three-value form: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.Count(); ++i) {
            if (!v[i].IsNumber()) return false;
            const double d = v[i].AsDouble();
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is refused too.
            if (!(d >= 0.0 && d <= 1.0)) return false;
            parts[i] = static_cast<float>(d);
        }
        out = Platform::Color(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }

    // Expects the caller to have checked that `c` is an object with a non-empty displayName. Bad
    // coins or files are reported, but the category itself is still added.
    void ReadCategory(const JsonValue& c, const std::string& entry, PackInfo& pack,
                      int32_t packIndex) {
        CategoryInfo category;
        category.displayName = c["displayName"].AsString();
        const JsonValue& coins = c["coinsAwarded"];
        if (coins.IsEmpty()) {
            Problem(entry + " > coinsAwarded", "missing");
        } else {
            const double d = coins.AsDouble();
            // The range is tested before the cast because converting a double that does not fit
            // into int32_t is undefined. 25.0 passes and gives 25; 2.5 differs from its truncated
            // value 2 and is refused.
            if (!coins.IsNumber() || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0) {
                Problem(entry + " > coinsAwarded", "must be a whole number");
            } else {
                category.coinsAwarded = static_cast<int32_t>(d);
            }
        }
        const JsonValue& files = c["levelFiles"];
        // The category is appended only at the end of this method, so the current count is the
        // position it will take.
        const int32_t categoryIndex = static_cast<int32_t>(pack.categoryInfos.size());
        if (files.IsEmpty()) {
            Problem(entry + " > levelFiles", "missing");
        } else if (!files.IsArray()) {
            Problem(entry + " > levelFiles", "must be an array of file paths");
        } else {
            for (size_t i = 0; i < files.Count(); ++i) {
                // The label counts places in the description, whereas levelIndex counts kept
                // files. If the second of three files is skipped, the third is reported as
                // levelFiles[2] but stored with levelIndex 1.
                const std::string where = entry + " > levelFiles[" + std::to_string(i) + "]";
                const JsonValue& f = files[i];
                if (!f.IsString() || f.AsString().empty()) {
                    Problem(where, "must be a file path; skipped");
                    continue;
                }
                if (!StaysInsideFolder(f.AsString())) {
                    Problem(where,
                            "refused: " + f.AsString() + " is outside the content folder; skipped");
                    continue;
                }
                auto text = access_.readText(f.AsString());
                if (!text) {
                    Problem(where, "file not found: " + f.AsString() + "; skipped");
                    continue;
                }
                if (unplayable_ == UnplayableLevels::Skip) {
                    // The level is parsed only to learn whether it can be played; the parsed form
                    // is dropped and the text is what gets stored. With Keep, no parsing happens
                    // here.
                    if (auto why = UnplayableReason(ParseLevelFileText(*text))) {
                        Problem(where, "level file " + f.AsString() + " cannot be played: " + *why +
                                           "; skipped");
                        continue;
                    }
                }
                // This must come before the text is added to the category, since the size at this
                // moment is the new file's index: 0 for the first kept file.
                result_.levelFiles.push_back({packIndex, categoryIndex,
                                              static_cast<int32_t>(category.levelFiles.size()),
                                              f.AsString()});
                category.levelFiles.emplace_back(std::move(*text));
            }
        }
        pack.categoryInfos.push_back(std::move(category));
    }

    // Expects an object with a non-empty packName, which ReadPacks has checked. A bad colour,
    // background or category list is reported, and the pack is still added.
    void ReadPack(const JsonValue& p, const std::string& entry) {
        PackInfo pack;
        pack.packName = p["packName"].AsString();
        // White stands when the colour is missing or malformed, because ReadColor leaves it alone
        // on failure.
        pack.color = Platform::Color(1, 1, 1, 1);
        const JsonValue& color = p["color"];
        if (color.IsEmpty()) {
            Problem(entry + " > color", "missing");
        } else if (!ReadColor(color, pack.color)) {
            Problem(
                entry + " > color",
                "must be [red, green, blue] or [red, green, blue, alpha] with values from 0 to 1");
        }
        if (auto bg = Path(p, "background", entry)) {
            // The background is set only if the file is there; otherwise the pack goes on without
            // the path.
            if (access_.exists(*bg)) {
                pack.background = *bg;
            } else {
                Problem(entry + " > background", "file not found: " + *bg);
            }
        }
        const JsonValue& cats = p["categories"];
        // Counts packs already added, not places in the description. If packs[0] was skipped,
        // packs[1] gets packIndex 0, which matches its place in the built pack.
        const int32_t packIndex = static_cast<int32_t>(result_.pack.packInfos.size());
        if (cats.IsEmpty()) {
            Problem(entry + " > categories", "missing");
        } else if (!cats.IsArray()) {
            Problem(entry + " > categories", "must be an array");
        } else {
            for (size_t i = 0; i < cats.Count(); ++i) {
                const JsonValue& c = cats[i];
                const std::string where = Named(entry, "categories", i, c, "displayName");
                if (!c.IsObject()) {
                    Problem(where, "must be an object; skipped");
                } else if (!c["displayName"].IsString() || c["displayName"].AsString().empty()) {
                    Problem(where, "displayName is missing; skipped");
                } else {
                    ReadCategory(c, where, pack, packIndex);
                }
            }
        }
        result_.pack.packInfos.push_back(std::move(pack));
    }

    void ReadPacks(const JsonValue& root) {
        const JsonValue& packs = root["packs"];
        if (packs.IsEmpty()) return Problem("packs", "missing");
        if (!packs.IsArray()) return Problem("packs", "must be an array");
        for (size_t i = 0; i < packs.Count(); ++i) {
            const JsonValue& p = packs[i];
            const std::string where = Named("", "packs", i, p, "packName");
            if (!p.IsObject()) {
                Problem(where, "must be an object; skipped");
            } else if (!p["packName"].IsString() || p["packName"].AsString().empty()) {
                Problem(where, "packName is missing; skipped");
            } else {
                ReadPack(p, where);
            }
        }
    }

private:
    // These are references, so the file name, the access object and the result must outlive the
    // reader. ReadPackDescription keeps it as a local for that reason.
    const std::string& file_;
    const PackFileAccess& access_;
    UnplayableLevels unplayable_;
    PackDescriptionResult& result_;
};

}  // namespace

std::string PackDescriptionProblem::ToString() const {
    // With an entry this gives "pack.json: language: missing"; a problem with the whole file has
    // no entry and no second colon pair.
    return entry.empty() ? file + ": " + message : file + ": " + entry + ": " + message;
}

namespace {

// `path` under `folder` as a regular file that is really inside it (links followed); none when
// it is missing, not a regular file, or leads out.
std::optional<std::filesystem::path> RegularFileInside(const std::filesystem::path& folder,
                                                       const std::string& path) {
    // The error_code overloads turn file system failures into a plain "none" instead of an
    // exception.
    std::error_code ec;
    // The folder is resolved as well, so that both paths are compared in the same form even if the
    // folder is itself reached through a link.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path full = std::filesystem::weakly_canonical(folder / path, ec);
    if (ec || !std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    // With the root /data/content, a link that leads to /data/other/x.json gives "../other/x.json"
    // and is refused. The result is empty when no relative form exists, for instance between
    // different drives, and that is refused too.
    const std::filesystem::path rel = full.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return full;
}

}  // namespace

// Both functions capture their own copy of the folder, so the returned object may outlive the
// argument. The path is resolved afresh on each call.
PackFileAccess PackFileAccess::Folder(const std::filesystem::path& folder) {
    PackFileAccess access;
    access.readText = [folder](const std::string& path) -> std::optional<std::string> {
        const auto file = RegularFileInside(folder, path);
        if (!file) return std::nullopt;
        // Binary mode keeps the bytes as stored, without newline translation on platforms that do
        // it.
        std::ifstream in(*file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        // Only a read error counts as failure. An empty file sets the fail bit on `text`, not on
        // `in`, and so yields an empty string rather than none.
        if (in.bad()) return std::nullopt;
        return std::move(text).str();
    };
    access.exists = [folder](const std::string& path) {
        return RegularFileInside(folder, path).has_value();
    };
    return access;
}

// Matches exactly, including case: "English" gives 10, "english" gives none.
std::optional<int32_t> LanguageNumberFromName(std::string_view name) {
    for (const auto& l : kLanguages) {
        if (name == l.name) return l.number;
    }
    return std::nullopt;
}

PackDescriptionResult ReadPackDescription(std::string_view text, const std::string& fileName,
                                          const PackFileAccess& access,
                                          UnplayableLevels unplayable) {
    // Declared before the reader, which writes into it through a reference.
    PackDescriptionResult result;
    Reader reader(fileName, access, unplayable, result);
    Orlune::JsonParseResult parsed = Orlune::Json::Parse(text);
    if (!parsed.ok) {
        reader.Problem("", "not valid JSON: " + parsed.error);
        return result;
    }
    if (!parsed.value.IsObject()) {
        reader.Problem("", "the description is not a JSON object");
        return result;
    }
    // From here on the description counts as read; problems found in its sections are listed
    // without changing this flag.
    result.ok = true;
    reader.ReadLanguage(parsed.value);
    reader.ReadDictionary(parsed.value);
    reader.ReadPacks(parsed.value);
    return result;
}

PackDescriptionResult LoadPackDescription(const std::filesystem::path& file,
                                          UnplayableLevels unplayable) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // There is no text to hand to a Reader yet, so the problem is built, logged and stored
        // here in the same form that Reader::Problem uses.
        PackDescriptionResult result;
        PackDescriptionProblem p{file.string(), "", "cannot read the pack description"};
        Platform::Debug::LogError("[PackDescription] " + p.ToString());
        result.problems.push_back(std::move(p));
        return result;
    }
    // ReadPackDescription takes a view, so this string has to stay alive until the call returns.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPackDescription(text, file.string(), PackFileAccess::Folder(file.parent_path()),
                               unplayable);
}

}  // namespace Tessary
