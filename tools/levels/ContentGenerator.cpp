// ContentGenerator.cpp: walks the plan, generates each level in play order and writes the pack.
#include "ContentGenerator.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "BackgroundImage.h"
#include "DifficultyCurve.h"
#include "LevelFileWriter.h"
#include "LevelGenerator.h"
#include "SeededRandom.h"

namespace LevelTools {

namespace fs = std::filesystem;

namespace {

// Turns a plan and a word source into a pack on disk: for each pack its level files and then its
// background, after that the dictionary, the description and the removal of stale files. One
// random generator and one set of used entries run through all levels, so a change to an early
// level can change the later ones. The JSON grows from the inside out: level paths go into a
// category, categories into a pack, packs into the description. A failure sets a one-line error
// and returns with ok still false, leaving the files written so far.
bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, opening the file fails and is
    // reported below.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, so that a failed flush also counts as a failed write.
    out.close();
    if (!out) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    return true;
}

// Three decimals at most, without trailing zeros: 0.8 gives "0.8", 1 goes from "1.000" over "1."
// to "1". The zeros stop at the decimal point, so a whole number such as 10 keeps its own zero.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Fills up with zeros and never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123".
std::string Padded(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') +
           s;
}

}  // namespace

GenerateReport GenerateContent(const ContentPlan& plan, const WordSource& words,
                               const GenerateSettings& settings) {
    GenerateReport report;
    const fs::path root = settings.outFolder;
    const std::string base = plan.name;

    WordIndex index(words.targets);
    LevelGenerator generator(index, settings.layout);
    SeededRandom random(plan.seed);
    std::set<std::string> used;
    const int total = plan.TotalLevels();
    // Wide enough for the last level of a category, so names sort in play order: 20 levels give 01
    // to 20, 150 give 001 to 150.
    const int digits = std::max(2, static_cast<int>(std::to_string(plan.levelsPerCategory).size()));
    // Only the progress line uses this; the max avoids a division by zero.
    const int categoryCount = total / std::max(1, plan.levelsPerCategory);

    std::set<fs::path> written;
    // Takes a path relative to the output folder. Only a file that was written is recorded: in the
    // report for the caller, and in `written` to spare it from the clean-up at the end.
    auto write = [&](const fs::path& rel, const std::string& text) {
        if (!WriteText(root / rel, text, report.error)) return false;
        report.files.push_back(root / rel);
        written.insert(root / rel);
        return true;
    };

    std::string packsJson;
    // Neither counter restarts with a new pack: g is the level's place in the whole game, which is
    // what ShapeForLevel gets along with the total.
    int g = 0, categoryNumber = 0;
    for (size_t p = 0; p < plan.packs.size(); ++p) {
        const PackPlan& pack = plan.packs[p];
        // A name without any ASCII letter or digit has an empty slug, so the pack's number stands
        // in for it.
        const std::string packSlug =
            Slug(pack.packName).empty() ? "pack-" + std::to_string(p + 1) : Slug(pack.packName);
        const std::string background = base + "/backgrounds/" + packSlug + ".png";
        std::string catsJson;
        for (size_t c = 0; c < pack.categories.size(); ++c) {
            const CategoryPlan& cat = pack.categories[c];
            const std::string catSlug = Slug(cat.displayName).empty()
                                            ? "category-" + std::to_string(c + 1)
                                            : Slug(cat.displayName);
            std::string filesJson;
            for (int l = 0; l < plan.levelsPerCategory; ++l, ++g) {
                const LevelShape shape = ShapeForLevel(g, total);
                auto level = generator.Generate(shape, random, used);
                // One level that cannot be made ends the run, before a new description is written.
                if (!level) {
                    report.error = "level " + std::to_string(g + 1) + " (" + pack.packName + " / " +
                                   cat.displayName + "): the word lists have no unused " +
                                   std::to_string(shape.letters) + "-letter set with at least " +
                                   std::to_string(shape.minWords) + " words";
                    return report;
                }
                // Pack, category and level count from 1: with the prefix "lvl", the seventh level
                // of the second category in the first pack is "lvl-1-2-07".
                level->id = plan.idPrefix + "-" + std::to_string(p + 1) + "-" +
                            std::to_string(c + 1) + "-" + Padded(l + 1, digits);
                const std::string rel = base + "/levels/" + packSlug + "/" + catSlug + "/" +
                                        Padded(l + 1, digits) + ".json";
                if (!write(rel, LevelFileText(*level))) return report;
                // The comma goes before each entry but the first, so the list needs no trimming at
                // its end. Categories and packs are joined the same way.
                filesJson +=
                    std::string(l ? ",\n" : "") + "                        " + JsonQuote(rel);
                ++report.levels;
            }
            catsJson +=
                std::string(c ? ",\n" : "") + "                {\n" +
                "                    \"displayName\": " + JsonQuote(cat.displayName) + ",\n" +
                "                    \"coinsAwarded\": " + std::to_string(cat.coinsAwarded) +
                ",\n" + "                    \"levelFiles\": [\n" + filesJson + "\n" +
                "                    ]\n" + "                }";
            ++categoryNumber;
            // The callback is optional, and calling an empty std::function would throw.
            if (settings.progress) {
                // Appended piece by piece: one long chain of + trips a false GCC 12 warning.
                std::string line = "[";
                line += std::to_string(categoryNumber);
                line += "/";
                line += std::to_string(categoryCount);
                line += "] ";
                line += pack.packName;
                line += " / ";
                line += cat.displayName;
                line += ": ";
                line += std::to_string(plan.levelsPerCategory);
                line += " levels";
                settings.progress(line);
            }
        }
        const PlanColor& k = pack.color;
        packsJson += std::string(p ? ",\n" : "") + "        {\n" +
                     "            \"packName\": " + JsonQuote(pack.packName) + ",\n" +
                     "            \"color\": [" + Number(k.r) + ", " + Number(k.g) + ", " +
                     Number(k.b) + ", " + Number(k.a) + "],\n" +
                     "            \"background\": " + JsonQuote(background) + ",\n" +
                     "            \"categories\": [\n" + catsJson + "\n" + "            ]\n" +
                     "        }";

        std::error_code ec;
        // WritePng does not create folders, so this has to come first.
        fs::create_directories((root / background).parent_path(), ec);
        // The pack's position picks the glows, so moving a pack within the plan changes its
        // picture.
        const RgbImage image = PaintBackground(pack.color, settings.backgroundWidth,
                                               settings.backgroundHeight, static_cast<uint32_t>(p));
        if (!WritePng(image, root / background, report.error)) return report;
        // Recorded by hand because the image does not go through write(). Without the entry in
        // `written` the clean-up would delete the new background.
        report.files.push_back(root / background);
        written.insert(root / background);
    }

    std::string dictionary;
    for (const auto& w : words.extras) dictionary += w + "\n";
    const std::string dictionaryRel = base + "/dictionary.txt";
    if (!write(dictionaryRel, dictionary)) return report;

    const std::string description = "{\n    \"language\": " + JsonQuote(plan.language) + ",\n" +
                                    "    \"dictionary\": " + JsonQuote(dictionaryRel) + ",\n" +
                                    "    \"packs\": [\n" + packsJson + "\n    ]\n}\n";
    // Written after all the files it names, so a run that stops earlier does not leave a new
    // description pointing at missing files.
    if (!write(base + ".json", description)) return report;
    report.description = root / (base + ".json");

    // Files of an earlier, larger run would otherwise linger beside the new pack.
    std::error_code ec;
    // Only these two folders are searched, and only .json and .png files in them are removed;
    // anything else a user keeps there stays.
    for (const fs::path& folder : {root / base / "levels", root / base / "backgrounds"}) {
        if (!fs::is_directory(folder, ec)) continue;
        std::vector<fs::path> stale;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
            const auto ext = e.path().extension();
            // The lookup works because both sides start from the same root: the iterator puts the
            // folder's path in front of each name, just as write() did.
            if (e.is_regular_file() && (ext == ".json" || ext == ".png") &&
                !written.count(e.path())) {
                stale.push_back(e.path());
            }
        }
        // Removed after the walk, since changing a folder while iterating over it may or may not
        // affect what the iterator returns. A file that cannot be removed does not fail the run.
        for (const auto& f : stale) fs::remove(f, ec);
    }
    report.ok = true;
    return report;
}

}  // namespace LevelTools
