// LevelsTool.cpp: argument parsing and the four commands of wordwheel-levels.
#include "LevelsTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "ContentGenerator.h"
#include "ContentPlan.h"
#include "CrosswordLayout.h"
#include "LevelValidator.h"
#include "PackStats.h"
#include "WordLists.h"
#include "platform/services/Debug.h"

#ifndef WW_SOURCE_DIR
// Must be a string literal, because Generate builds its default list paths by placing it directly
// before another literal. Without a definition from the build, the paths are relative to the
// current directory: "./tools/blocklist.txt".
#define WW_SOURCE_DIR "."
#endif

namespace LevelTools {

namespace fs = std::filesystem;

namespace {

// Starts every error line and is joined into the messages that point to --help. The help texts
// spell the name out themselves, so a new name has to be changed there too.
const char* const kProgram = "wordwheel-levels";

const char* const kUsage =
    "usage: wordwheel-levels <command> [options]\n"
    "\n"
    "Makes and checks the word data packs of the game.\n"
    "\n"
    "commands:\n"
    "  validate PACK.json | FOLDER   check a pack description and its level files, or every\n"
    "                                .json level file under a folder; exit status 0 only when "
    "clean\n"
    "  generate --out FOLDER ...     generate a word data pack (levels, dictionary, backgrounds,\n"
    "                                description) from word lists with a seed\n"
    "  stats PACK.json               figures about a pack: levels, letters, words, grid density,\n"
    "                                crossings per word, coins, extra words\n"
    "  layout WORD... | --file FILE  lay words out as a crossword; prints the grid and the time\n"
    "                                it took, or why there is none\n"
    "\n"
    "Run 'wordwheel-levels <command> --help' for a command's options.\n";

const char* const kValidateHelp =
    "usage: wordwheel-levels validate PACK.json | FOLDER\n"
    "\n"
    "Checks every level file of a pack description (or every .json file under FOLDER) as the game\n"
    "reads it. Prints one line per problem, naming the file and the word:\n"
    "  not valid JSON; missing keys or values of the wrong kind; level ids used twice across the\n"
    "  pack; a word listed twice; a word that cannot be spelled from the level's letters; grid\n"
    "  words outside the grid; crossing cells with different letters; words of one direction that\n"
    "  overlap, touch end to end or lie side by side so that they read as a longer word; a grid "
    "in\n"
    "  separate islands; coin indices outside their word.\n"
    "For a description it also reports missing or broken entries and missing files.\n"
    "Ends with a summary line. Exit status: 0 clean, 1 problems found, 2 wrong arguments.\n";

// The defaults quoted here are plain text. Those for packs, categories, levels and the pack name
// are literals in Generate, and the others come from the plan, settings and word list types, so a
// change in either place has to be copied here.
const char* const kGenerateHelp =
    "usage: wordwheel-levels generate --out FOLDER [options]\n"
    "\n"
    "Generates a word data pack: writes FOLDER/NAME.json (the pack description),\n"
    "FOLDER/NAME/dictionary.txt, FOLDER/NAME/levels/... and FOLDER/NAME/backgrounds/*.png.\n"
    "The same plan, seed and word lists always give identical files.\n"
    "\n"
    "options:\n"
    "  --out FOLDER            where to write (required)\n"
    "  --plan FILE             pack plan: name, language, packs with colours and categories with\n"
    "                          coin rewards, levels per category, seed (see content/README.md);\n"
    "                          without it: numbered packs and categories\n"
    "  --seed N                seed (default: the plan's, else 1)\n"
    "  --levels N              levels per category (default: the plan's, else 20)\n"
    "  --packs N               without a plan: number of packs (default 3)\n"
    "  --categories N          without a plan: categories per pack (default 5)\n"
    "  --name NAME             without a plan: file name of the pack (default \"words\")\n"
    "  --words FOLDER          the word lists (default /usr/share/dict/scowl, from Debian's\n"
    "                          scowl package: apt-get install scowl)\n"
    "  --blocklist FILE        offensive words, never targets nor extra words\n"
    "                          (default: tools/blocklist.txt of the source tree)\n"
    "  --not-targets FILE      words accepted as extra words but never targets\n"
    "                          (default: tools/levels/not-targets.txt of the source tree)\n"
    "  --background-size WxH   size of the background images (default 1080x1920)\n"
    "  --quiet                 no progress lines\n";

const char* const kStatsHelp =
    "usage: wordwheel-levels stats PACK.json\n"
    "\n"
    "Prints, per pack and category and for the whole pack: levels (grid and list), letters and\n"
    "words per level, grid density (filled cells / grid area), crossings per word, coin cells and\n"
    "coin words, and the dictionary words each wheel spells besides its targets; then the number\n"
    "of distinct letter sets and the dictionary size.\n";

// The limits and the step default are text as well; Layout takes the real values from
// kMaxLayoutSide and LayoutLimits.
const char* const kLayoutHelp =
    "usage: wordwheel-levels layout WORD... [options]\n"
    "       wordwheel-levels layout --file FILE [options]\n"
    "\n"
    "Lays the words out as a connected crossword with the generator's placer and prints the grid\n"
    "('.' for an empty cell), each word's place (row and column of its first letter, zero-based)\n"
    "and the time the search took. Words meet only where they cross. When there is no layout it\n"
    "says why: a word that is empty, one letter long, given twice or sharing no letter with the\n"
    "others (each named); a word longer than the grid; no layout within the grid; or the search\n"
    "stopped at its step budget before finding one. Letters are compared as given (case too).\n"
    "\n"
    "options:\n"
    "  --file FILE   read the words from FILE: separated by spaces or line ends, '#' starts a\n"
    "                comment that runs to the end of the line\n"
    "  --rows N      at most N rows (1 to 21, default 21)\n"
    "  --cols N      at most N columns (1 to 21, default 21)\n"
    "  --steps N     search steps before giving up (default 200000)\n"
    "Exit status: 0 laid out, 1 no layout, 2 wrong arguments.\n";

// Thrown for wrong arguments, with the complete line to print. RunLevelsTool catches it, writes
// the line to the error stream and returns 2, so the commands need no error paths of their own for
// this. Failures of the work itself return 1 instead.
struct Bad {
    std::string line;
};

bool IsHelp(const std::string& a) {
    return a == "--help" || a == "-h";
}

std::optional<long long> ParseNumber(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be a number. "12x" stops before the end, an empty text gives an error
    // code, and so does a value too large for long long. from_chars also takes no leading space or
    // plus sign, but it does take a minus.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Options of the form --name VALUE (or flags in `flags`); anything else is one clear error.
class Options {
public:
    Options(const std::string& command, const std::vector<std::string>& args, size_t from,
            const std::vector<std::string>& valued, const std::vector<std::string>& flags)
        : command_(command) {
        // Starts at `from`, which the commands set to 1 to step over their own name. An option
        // given twice keeps its last value.
        for (size_t i = from; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
                // A flag is stored with an empty value, so ask for it with Has; Get cannot tell it
                // from an absent one.
                values_[a] = "";
            } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
                if (i + 1 >= args.size()) throw Bad{Prefix() + a + " needs a value"};
                // The next argument is taken as the value whatever it looks like, and ++i steps
                // over it. That lets "--seed -5" reach the range check in Number and fail there
                // with a clear message, instead of as an unknown option -5.
                values_[a] = args[++i];
            } else if (a.rfind("-", 0) == 0) {
                throw Bad{Prefix() + "unknown option " + a};
            } else {
                positional_.push_back(a);
            }
        }
    }

    std::string Prefix() const { return std::string(kProgram) + " " + command_ + ": "; }
    const std::string& Command() const { return command_; }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const {
        auto it = values_.find(name);
        return it == values_.end() ? fallback : it->second;
    }
    // Both bounds are inclusive. The fallback is returned as it is, without a range check, so a
    // caller whose fallback comes from a file has to check it separately, as Generate does for the
    // levels per category.
    long long Number(const std::string& name, long long fallback, long long lo,
                     long long hi) const {
        if (!Has(name)) return fallback;
        auto v = ParseNumber(Get(name));
        if (!v || *v < lo || *v > hi) {
            throw Bad{Prefix() + name + " needs a whole number from " + std::to_string(lo) +
                      " to " + std::to_string(hi) + ", got \"" + Get(name) + "\""};
        }
        return *v;
    }
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    std::string command_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// Log lines of the game code the tool runs would repeat the problems the tool prints itself.
class QuietLog {
public:
    // Silences the console from construction to the end of the scope, also when the scope is left
    // by an exception. The destructor switches the echo on without looking at its earlier state,
    // so do not nest two of these.
    QuietLog() { Platform::Debug::SetEchoToConsole(false); }
    ~QuietLog() { Platform::Debug::SetEchoToConsole(true); }
};

std::string OnePath(const Options& o, const char* what) {
    // No path and several paths are the same error, and the message points to the command's help.
    if (o.Positional().size() != 1) {
        throw Bad{o.Prefix() + "needs exactly one " + what + " (see " + kProgram + " " +
                  o.Command() + " --help)"};
    }
    return o.Positional()[0];
}

int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Validate takes no options, so any argument with a dash is refused here. --help does not get
    // this far, because RunLevelsTool answers it first.
    Options o("validate", args, 1, {}, {});
    const fs::path path = OnePath(o, "PACK.json or FOLDER");
    // The error_code overloads return false where the others would throw, so a path that cannot be
    // examined ends in the same message as a missing one.
    std::error_code ec;
    if (!fs::exists(path, ec)) throw Bad{o.Prefix() + "no such file or folder: " + path.string()};
    QuietLog quiet;
    // A folder is searched for level files; anything else is taken to be a pack description.
    const ValidationReport report =
        fs::is_directory(path, ec) ? ValidateFolder(path) : ValidatePack(path);
    // Problems are the result of this command, not its failure, so they go to the normal output
    // along with the summary. Only the exit status, 0 or 1, tells a script which it was.
    for (const auto& p : report.problems) out << p.ToString() << "\n";
    out << report.Summary() << "\n";
    (void)err;
    return report.Clean() ? 0 : 1;
}

int Stats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o("stats", args, 1, {}, {});
    const fs::path path = OnePath(o, "PACK.json");
    std::error_code ec;
    // Asks for a regular file, so a folder, which validate accepts, is refused here.
    if (!fs::is_regular_file(path, ec)) throw Bad{o.Prefix() + "no such file: " + path.string()};
    QuietLog quiet;
    const PackStatsReport report = ComputePackStats(path);
    if (!report.ok) {
        // The arguments were fine but the pack could not be evaluated: the reason goes to the
        // error stream and the status is 1, not 2.
        err << kProgram << " stats: " << report.error << "\n";
        return 1;
    }
    out << FormatPackStats(report);
    return 0;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o("generate", args, 1,
              {"--out", "--plan", "--seed", "--levels", "--packs", "--categories", "--name",
               "--words", "--blocklist", "--not-targets", "--background-size"},
              {"--quiet"});
    if (!o.Positional().empty()) throw Bad{o.Prefix() + "unexpected argument " + o.Positional()[0]};
    if (!o.Has("--out")) throw Bad{o.Prefix() + "--out FOLDER is required"};

    ContentPlan plan;
    if (o.Has("--plan")) {
        // The plan file already fixes these three, so giving both is refused rather than letting
        // one silently win. --levels and --seed are allowed and override the plan further down.
        if (o.Has("--packs") || o.Has("--categories") || o.Has("--name")) {
            throw Bad{o.Prefix() +
                      "--packs, --categories and --name belong to the plan when --plan is given"};
        }
        PlanResult read = ReadPlanFile(o.Get("--plan"));
        if (!read.ok) throw Bad{o.Prefix() + read.error};
        plan = std::move(read.plan);
    } else {
        // The last argument is the number of levels per category, which --levels can still replace
        // below.
        plan = GenericPlan(static_cast<int>(o.Number("--packs", 3, 1, 100)),
                           static_cast<int>(o.Number("--categories", 5, 1, 100)), 20);
        plan.name = o.Get("--name", "words");
        // The name becomes a file and folder name, so it must be one that Slug leaves unchanged.
        // It is refused instead of being altered, so the output never lands under a name the user
        // did not type.
        if (Slug(plan.name) != plan.name || plan.name.empty()) {
            throw Bad{o.Prefix() + "--name must be lower-case letters, digits and '-', got \"" +
                      plan.name + "\""};
        }
    }
    plan.levelsPerCategory =
        static_cast<int>(o.Number("--levels", plan.levelsPerCategory, 1, 1000));
    // Needed because Number passes its fallback through unchecked: a plan with 0 levels per
    // category and no --levels on the command line gets past the range above and is stopped here.
    if (plan.levelsPerCategory < 1)
        throw Bad{o.Prefix() + "the plan's levelsPerCategory must be at least 1"};
    // --seed accepts 0 up to the largest signed 64-bit value, the most ParseNumber can hold.
    // Without the option the plan's own seed is used.
    plan.seed = static_cast<uint64_t>(o.Number("--seed", static_cast<long long>(plan.seed), 0,
                                               std::numeric_limits<long long>::max()));

    GenerateSettings settings;
    settings.outFolder = o.Get("--out");
    if (o.Has("--background-size")) {
        const std::string s = o.Get("--background-size");
        // Splits at the first x: in "1080x1920" it is at 4, giving "1080" and "1920". With no x
        // both halves stay empty, and "10x20x30" fails because "20x30" is no number. Every such
        // case ends in the one message below.
        const size_t x = s.find('x');
        auto w = x == std::string::npos ? std::nullopt : ParseNumber(s.substr(0, x));
        auto h = x == std::string::npos ? std::nullopt : ParseNumber(s.substr(x + 1));
        if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
            throw Bad{o.Prefix() + "--background-size needs WIDTHxHEIGHT (1 to 8192 each), got \"" +
                      s + "\""};
        }
        settings.backgroundWidth = static_cast<int>(*w);
        settings.backgroundHeight = static_cast<int>(*h);
    }
    if (!o.Has("--quiet")) {
        // Progress goes to the error stream, which leaves the normal output with just the closing
        // line, and is flushed so that each line shows at once. The callback holds `err` by
        // reference, which is sound because the settings do not outlive this call. With --quiet no
        // callback is set.
        settings.progress = [&err](const std::string& line) { err << line << "\n" << std::flush; };
    }

    // The macro and the path are two adjacent literals that the compiler joins into one.
    const std::string blockPath = o.Get("--blocklist", WW_SOURCE_DIR "/tools/blocklist.txt");
    const std::string notTargetPath =
        o.Get("--not-targets", WW_SOURCE_DIR "/tools/levels/not-targets.txt");
    const WordFileResult blocked = ReadWordFile(blockPath);
    // A list that cannot be read stops the run, also when it is the default one. Going on without
    // it would let words through that the list is there to keep out.
    if (!blocked.ok) throw Bad{o.Prefix() + "cannot read the blocklist " + blockPath};
    const WordFileResult notTargets = ReadWordFile(notTargetPath);
    if (!notTargets.ok) throw Bad{o.Prefix() + "cannot read the not-targets list " + notTargetPath};

    WordListOptions lists;
    // The fallback is the folder already set in WordListOptions, so the default lives in one
    // place.
    lists.folder = o.Get("--words", lists.folder.string());
    const WordSourceResult words = LoadWordLists(lists, blocked.words, notTargets.words);
    if (!words.ok) {
        err << o.Prefix() << words.error << "\n";
        return 1;
    }
    const GenerateReport report = GenerateContent(plan, words.words, settings);
    if (!report.ok) {
        err << o.Prefix() << report.error << "\n";
        return 1;
    }
    // The number of backgrounds is the number of packs in the plan, and the dictionary words are
    // the accepted extra words.
    out << "wrote " << report.levels << " levels, " << words.words.extras.size()
        << " dictionary words and " << plan.packs.size() << " backgrounds; description "
        << report.description.string() << "\n";
    return 0;
}

// Words separated by white space; '#' comments out the rest of its line.
std::optional<std::vector<std::string>> ReadLayoutWords(const fs::path& file) {
    std::error_code ec;
    // Checked before opening because on some systems a stream can be opened on a folder and only
    // fails when read. No value means the file is unreadable, while an empty list means it holds
    // no words; Layout has a separate message for each.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        // The comment is cut off before the line is split, so "cat dog # pets" gives two words and
        // "cat#dog" gives "cat". Splitting on white space also swallows the carriage return that
        // binary mode leaves on Windows line ends.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string word;
        while (fields >> word) words.push_back(word);
    }
    return words;
}

std::string Millis(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms",
                  std::chrono::duration<double, std::milli>(d).count());
    return text;
}

void PrintGrid(const CrosswordGrid& grid, std::ostream& out) {
    // Starts with every cell as a dot and writes the words over it; a crossing is written twice
    // with the same letter. The cells are indexed without a check, so each word must lie inside
    // grid.rows and grid.cols. One byte fills one cell.
    std::vector<std::string> rows(static_cast<size_t>(grid.rows),
                                  std::string(static_cast<size_t>(grid.cols), '.'));
    size_t longest = 0;
    for (const auto& w : grid.words) {
        longest = std::max(longest, w.word.size());
        for (size_t k = 0; k < w.word.size(); ++k) {
            const size_t r = static_cast<size_t>(w.row) + (w.vertical ? k : 0);
            const size_t c = static_cast<size_t>(w.col) + (w.vertical ? 0 : k);
            rows[r][c] = w.word[k];
        }
    }
    out << "\n";
    for (const auto& row : rows) {
        out << " ";
        for (char c : row) out << ' ' << c;
        out << "\n";
    }
    out << "\n";
    for (const auto& w : grid.words) {
        // Pads to the longest word plus two: with a longest word of 7 letters, one of 5 is
        // followed by 4 spaces. "down" carries two spaces of its own to match the width of
        // "across", which keeps the columns aligned.
        out << "  " << w.word << std::string(longest - w.word.size() + 2, ' ')
            << (w.vertical ? "down  " : "across") << "  row " << w.row << ", column " << w.col
            << "\n";
    }
}

int Layout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o("layout", args, 1, {"--file", "--rows", "--cols", "--steps"}, {});
    std::vector<std::string> words = o.Positional();
    if (o.Has("--file")) {
        // The two sources are not merged; giving both is an argument error.
        if (!words.empty()) throw Bad{o.Prefix() + "give the words or --file FILE, not both"};
        auto read = ReadLayoutWords(o.Get("--file"));
        if (!read) throw Bad{o.Prefix() + "cannot read the word file " + o.Get("--file")};
        words = std::move(*read);
        // An empty file gets its own message, since the general one below would ask for a --file
        // that was in fact given.
        if (words.empty()) throw Bad{o.Prefix() + o.Get("--file") + " holds no words"};
    }
    if (words.empty()) {
        throw Bad{o.Prefix() + "needs the words to lay out, or --file FILE (see " + kProgram +
                  " layout --help)"};
    }
    LayoutLimits limits;
    limits.maxRows = static_cast<int>(o.Number("--rows", kMaxLayoutSide, 1, kMaxLayoutSide));
    limits.maxCols = static_cast<int>(o.Number("--cols", kMaxLayoutSide, 1, kMaxLayoutSide));
    // The default budget is the one LayoutLimits starts with. The upper bound is the largest int,
    // so the cast cannot cut off a value that passed.
    limits.nodeBudget = static_cast<int>(
        o.Number("--steps", limits.nodeBudget, 1, std::numeric_limits<int>::max()));

    // A steady clock is not moved by changes to the system time. It is read right around the
    // search, so parsing and printing are not part of the time shown.
    const auto start = std::chrono::steady_clock::now();
    const LayoutAttempt attempt = TryLayOutCrossword(words, limits);
    const std::string took = Millis(std::chrono::steady_clock::now() - start);
    const std::string size =
        std::to_string(limits.maxRows) + " x " + std::to_string(limits.maxCols);
    const std::string searched =
        " (" + std::to_string(attempt.steps) + " search steps, " + took + ")";
    switch (attempt.outcome) {
        case LayoutOutcome::LaidOut: {
            // The grid is read only under this outcome; the other cases must not touch
            // attempt.grid.
            const CrosswordGrid& grid = *attempt.grid;
            out << grid.rows << " x " << grid.cols << " grid, " << grid.words.size() << " words, "
                << grid.crossings << " crossings, found in " << took << " (" << attempt.steps
                << " search steps)\n";
            PrintGrid(grid, out);
            return 0;
        }
        case LayoutOutcome::BadWords:
            // The single reasons go to the error stream and the one-line result to the normal
            // output, where the other outcomes put theirs too.
            for (const auto& p : attempt.problems) err << o.Prefix() << p << "\n";
            out << "no layout: the words named above cannot make a crossword (" << took << ")\n";
            return 1;
        case LayoutOutcome::NoLayout: {
            for (const auto& w : words) {
                const int len = static_cast<int>(w.size());
                // Looks for a simpler reason before the general message. Both sides must be too
                // short, since a word can run either way: 12 letters fit a grid of 10 rows and 15
                // columns by lying across. Only the first such word is named.
                if (len > limits.maxRows && len > limits.maxCols) {
                    out << "no layout: \"" << w << "\" has " << len
                        << " letters, more than the grid's " << size << " cells allow" << searched
                        << "\n";
                    return 1;
                }
            }
            // This outcome is a definite no within these limits, because the search was not cut
            // short.
            out << "no layout: the " << words.size() << " words cannot all cross in one grid of "
                << "at most " << size << " cells; the whole search ran" << searched << "\n";
            return 1;
        }
        case LayoutOutcome::GaveUp:
            // Unlike NoLayout this proves nothing about the words, so the message suggests a
            // larger budget.
            out << "no layout found before the search stopped at its budget" << searched
                << "; one may still exist: try a larger --steps\n";
            return 1;
    }
    // Reached only if the outcome matches none of the cases above; it counts as no layout.
    return 1;
}

}  // namespace

// Returns the exit status: 0 for success or help, 1 when a command ran but its result is negative,
// 2 for wrong arguments. Output goes only to the two streams passed in, so a caller can capture
// it.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kProgram << ": a command is needed: validate, generate, stats or layout (see "
            << kProgram << " --help)\n";
        return 2;
    }
    const std::string& command = args[0];
    if (IsHelp(command) || command == "help") {
        out << kUsage;
        return 0;
    }
    // Serves both as the list of known commands and as the source of their help. A new command
    // needs an entry here and a branch in the dispatch below; with the entry alone it would end up
    // in Stats.
    static const std::map<std::string, const char*> helps = {{"validate", kValidateHelp},
                                                             {"generate", kGenerateHelp},
                                                             {"stats", kStatsHelp},
                                                             {"layout", kLayoutHelp}};
    auto help = helps.find(command);
    if (help == helps.end()) {
        err << kProgram << ": unknown command \"" << command
            << "\" (commands: validate, generate, stats, layout)\n";
        return 2;
    }
    // Help is looked for before the command parses anything, so it works at any position and
    // beside arguments that would be refused. For layout this also means that -h cannot be a word.
    for (size_t i = 1; i < args.size(); ++i) {
        if (IsHelp(args[i])) {
            out << help->second;
            return 0;
        }
    }
    try {
        if (command == "validate") return Validate(args, out, err);
        if (command == "generate") return Generate(args, out, err);
        if (command == "layout") return Layout(args, out, err);
        // No comparison is needed for stats: the lookup above let only four names through, and the
        // other three have returned.
        return Stats(args, out, err);
    } catch (const Bad& bad) {
        err << bad.line << "\n";
        return 2;
    }
}

}  // namespace LevelTools
