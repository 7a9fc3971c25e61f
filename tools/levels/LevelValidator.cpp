// LevelValidator.cpp: the level file rules, file by file and across a pack.
//
// Index: key and type checks (CheckKeys) / words and letters (CheckWords) / the grid: cells,
// crossings, runs that read as longer words, islands, coins (CheckGrid) / files and packs.
#include "LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "puzzle/model/LevelData.h"
#include "puzzle/model/PackDescription.h"
#include "puzzle/model/WordText.h"
#include "shell/Json.h"

namespace LevelTools {

namespace fs = std::filesystem;
using Orlune::JsonValue;

namespace {

std::string Quoted(const std::string& word) {
    return "word \"" + word + "\"";
}

// Letters are held as whole code points, so a message that shows a single letter has to turn it
// back into bytes first.
std::string Utf8(char32_t c) {
    std::string s;
    Tessary::WordText::AppendUtf8(s, c);
    return s;
}

// Rows and columns appear as the level file stores them, counted from zero, so a reader can match
// the message to rowIndex and colIndex.
std::string At(int r, int c) {
    return "row " + std::to_string(r) + ", column " + std::to_string(c);
}

// A word as the checks see it (the game's reading of it).
struct CheckWord {
    // The bytes as written, used in messages and for the duplicate test.
    std::string text;
    // The same word as code points. Lengths, cell positions and coin indices all count these, so
    // an accented letter takes one cell even when it needs two bytes in the text.
    std::u32string letters;
    bool vertical = false;
    int row = 0, col = 0;
    std::vector<int> coins;
    // Row and Col give the cell of letter k, counted from 0; only the coordinate along the word
    // moves. A vertical word at row 2, column 3 has its letter 2 at row 4, column 3.
    int Row(int k) const { return vertical ? row + k : row; }
    int Col(int k) const { return vertical ? col : col + k; }
};

// Collects the problems of one level. CheckKeys looks at the raw JSON, while CheckWords and
// CheckGrid work on words already read from it. Make a new object per level, because sideBySide_
// remembers which groups were named and would silence the same group in another level. The file
// name and the problem list are held by reference and must outlive the object.
class LevelCheck {
public:
    LevelCheck(const std::string& file, std::vector<ValidationProblem>& out)
        : file_(file), out_(out) {}

    void Problem(const std::string& message) { out_.push_back({file_, message}); }

    // --- Keys and kinds ---

    void Require(const JsonValue& owner, const char* key, JsonValue::Kind kind, const char* what,
                 const std::string& where) {
        // An absent key comes back as an empty value, which gets its own message; only a value
        // that is present is compared with the expected kind. At most one problem results per key.
        const JsonValue& v = owner[key];
        const std::string prefix = where.empty() ? "" : where + ": ";
        if (v.IsEmpty()) {
            Problem(prefix + "missing key \"" + key + "\"");
        } else if (v.kind() != kind) {
            Problem(prefix + "\"" + key + "\" must be " + what);
        }
    }

    void WholeNumber(const JsonValue& owner, const char* key, const std::string& where) {
        const JsonValue& v = owner[key];
        // A value of another kind was already named by Require, so leaving here avoids a second
        // line for the same key.
        if (!v.IsNumber()) return;
        const double d = v.AsDouble();
        // trunc drops the fraction, so 4.0 passes and 4.5 does not. The bound of 1e9 on either
        // side keeps accepted values inside the range of a 32-bit int, which is how rows and
        // columns are used later.
        if (d != std::trunc(d) || std::abs(d) > 1e9) {
            Problem((where.empty() ? "" : where + ": ") + "\"" + key + "\" must be a whole number");
        }
    }

    void CheckKeys(const JsonValue& root, bool grid) {
        using K = JsonValue::Kind;
        Require(root, "id", K::String, "a string", "");
        Require(root, "type", K::Number, "0 (grid) or 1 (list)", "");
        Require(root, "letters", K::String, "a string", "");
        Require(root, "words", K::Array, "an array", "");
        // Compared as a double, so 0.5 is refused instead of being rounded to a valid type. A type
        // that is not a number at all is left to Require above.
        if (root["type"].IsNumber() && root["type"].AsDouble() != 0 &&
            root["type"].AsDouble() != 1) {
            Problem("\"type\" must be 0 (grid) or 1 (list)");
        }
        if (root["id"].IsString() && root["id"].AsString().empty()) Problem("\"id\" is empty");
        if (root["letters"].IsString() && root["letters"].AsString().empty()) {
            Problem("\"letters\" is empty");
        }
        // List levels have no board, so the size keys are asked for only here, and the position
        // keys further down only after the list levels have been skipped.
        if (grid) {
            Require(root, "rowCount", K::Number, "a number", "");
            Require(root, "colCount", K::Number, "a number", "");
            WholeNumber(root, "rowCount", "");
            WholeNumber(root, "colCount", "");
        }
        const JsonValue& words = root["words"];
        if (!words.IsArray()) return;
        if (words.Count() == 0) Problem("the level has no words");
        for (size_t i = 0; i < words.Count(); ++i) {
            const JsonValue& w = words[i];
            // Problems name the word itself when it has one, and otherwise its place in the array,
            // such as words[3], so an entry with a missing or empty word can still be found.
            const std::string name = w["word"].IsString() && !w["word"].AsString().empty()
                                         ? Quoted(w["word"].AsString())
                                         : "words[" + std::to_string(i) + "]";
            if (!w.IsObject()) {
                Problem(name + ": must be an object");
                // Nothing below makes sense for an entry that is no object; going on would add a
                // missing key line for each key it lacks.
                continue;
            }
            Require(w, "word", K::String, "a string", name);
            if (w["word"].IsString() && w["word"].AsString().empty())
                Problem(name + ": the word is empty");
            // awardCoins is optional: absence is fine and only a value of the wrong kind is a
            // problem. The same holds for coinIndices below.
            if (!w["awardCoins"].IsEmpty() && !w["awardCoins"].IsBool()) {
                Problem(name + ": \"awardCoins\" must be true or false");
            }
            if (!grid) continue;
            Require(w, "vertical", K::Bool, "true or false", name);
            Require(w, "rowIndex", K::Number, "a number", name);
            Require(w, "colIndex", K::Number, "a number", name);
            WholeNumber(w, "rowIndex", name);
            WholeNumber(w, "colIndex", name);
            const JsonValue& coins = w["coinIndices"];
            if (!coins.IsEmpty() && !coins.IsArray()) {
                Problem(name + ": \"coinIndices\" must be an array");
            } else {
                // Also reached when the key is absent, in which case there are no elements to
                // walk.
                for (const JsonValue& c : coins.Elements()) {
                    if (!c.IsNumber() || c.AsDouble() != std::trunc(c.AsDouble())) {
                        Problem(name + ": \"coinIndices\" must hold whole numbers");
                        // One line per word is enough, however many of its entries are wrong.
                        break;
                    }
                }
            }
        }
    }

    // --- Words and letters ---

    void CheckWords(const std::vector<CheckWord>& words, const std::string& letters) {
        // Spelling is a comparison of letter counts: each letter of a word may be needed at most
        // as often as the wheel holds it. With the letters "loop", the word "pool" needs two o and
        // finds two, while "lollop" needs three l and finds one. Code points are compared as they
        // stand, with no case folding.
        std::map<char32_t, int> have;
        for (char32_t c : Tessary::WordText::ToCodePoints(letters)) ++have[c];
        std::map<std::string, std::string> seen;  // lower-cased -> as written
        for (const CheckWord& w : words) {
            if (w.letters.empty()) continue;
            const std::string lower = Tessary::WordText::ToLower(w.text);
            // emplace leaves an existing entry alone, so the map keeps the first spelling seen.
            // "Cat" followed by "cat" is a duplicate, and the message for the second adds the
            // first spelling because the two differ.
            auto [it, fresh] = seen.emplace(lower, w.text);
            if (!fresh) {
                Problem(Quoted(w.text) + ": listed twice" +
                        (it->second == w.text ? "" : " (as \"" + it->second + "\")"));
            }
            std::map<char32_t, int> need;
            for (char32_t c : w.letters) ++need[c];
            for (auto [c, n] : need) {
                // Testing count first keeps operator[] from adding a zero entry to the wheel's
                // letters.
                const int got = have.count(c) ? have[c] : 0;
                if (n > got) {
                    Problem(Quoted(w.text) + ": cannot be spelled from the letters \"" + letters +
                            "\" (needs " + std::to_string(n) + " x '" + Utf8(c) + "', has " +
                            std::to_string(got) + ")");
                    // Only the first short letter, in code point order, is named, so a word gives
                    // at most one spelling problem.
                    break;
                }
            }
        }
    }

    // --- The grid ---

    void CheckGrid(const std::vector<CheckWord>& words, int rows, int cols) {
        // The check carries on after this: no word fits such a grid, so every word with letters is
        // also named as running outside and the cell checks find nothing to do.
        if (rows <= 0 || cols <= 0) {
            Problem("the grid must have at least one row and one column (rowCount " +
                    std::to_string(rows) + ", colCount " + std::to_string(cols) + ")");
        }
        // The words that fit the grid. Every word index from here on, in Use, once, CheckRuns and
        // CheckIslands, is a position in this vector and not in the level's own list.
        std::vector<const CheckWord*> inside;
        for (const CheckWord& w : words) {
            if (w.letters.empty()) continue;
            const int last = static_cast<int>(w.letters.size()) - 1;
            // Coins are checked before the position, so a word that lies outside the grid still
            // gets its bad coin indices named. A five letter word accepts 0 to 4.
            for (int k : w.coins) {
                if (k < 0 || k > last) {
                    Problem(Quoted(w.text) + ": coin index " + std::to_string(k) +
                            " is outside the word (0 to " + std::to_string(last) + ")");
                }
            }
            // The sum is made in 64 bits because the start comes straight from the file: a row
            // close to the largest int plus the word's length would overflow an int and could slip
            // past the bound test.
            const int64_t endRow = static_cast<int64_t>(w.row) + (w.vertical ? last : 0);
            const int64_t endCol = static_cast<int64_t>(w.col) + (w.vertical ? 0 : last);
            if (w.row < 0 || w.col < 0 || endRow >= rows || endCol >= cols) {
                Problem(Quoted(w.text) + ": runs outside the " + std::to_string(rows) + " x " +
                        std::to_string(cols) + " grid (from " + At(w.row, w.col) + ", " +
                        (w.vertical ? "down" : "across") + ")");
                // A misplaced word is kept out of the cell map, so it causes no follow-up problems
                // about crossings or runs. The words that depended on it for their connection can
                // still be named as an island.
                continue;
            }
            inside.push_back(&w);
        }

        // Cells: who sits where, with which letter.
        struct Use {
            // Position of the word in `inside`; k is the letter of that word which lands on the
            // cell.
            int word;
            int k;
        };
        // Keyed by (row, column). A crossing is a cell with two uses. Words are added in list
        // order, so the uses of a cell are in ascending word order.
        std::map<std::pair<int, int>, std::vector<Use>> cells;
        for (int i = 0; i < static_cast<int>(inside.size()); ++i) {
            for (int k = 0; k < static_cast<int>(inside[i]->letters.size()); ++k) {
                cells[{inside[i]->Row(k), inside[i]->Col(k)}].push_back({i, k});
            }
        }
        std::set<std::pair<int, int>> reported;  // word pairs already named
        // Returns true only the first time a pair is seen, whichever way round it is given. The
        // overlap test here and the end to end test in Report share it, so two words that overlap
        // in several cells, or that also form a faulty run, are named a single time.
        auto once = [&](int a, int b) {
            return reported.insert({std::min(a, b), std::max(a, b)}).second;
        };
        for (const auto& [cell, uses] : cells) {
            for (size_t a = 0; a < uses.size(); ++a) {
                for (size_t b = a + 1; b < uses.size(); ++b) {
                    const CheckWord& wa = *inside[uses[a].word];
                    const CheckWord& wb = *inside[uses[b].word];
                    // Two words of one direction may not share a cell at all, even when the
                    // letters agree. Words of different directions may, provided the letters
                    // match; they can meet in one cell at most, so that branch needs no guard
                    // against repeats.
                    if (wa.vertical == wb.vertical) {
                        if (once(uses[a].word, uses[b].word)) {
                            Problem(Quoted(wa.text) + " and " + Quoted(wb.text) + ": both run " +
                                    (wa.vertical ? "down" : "across") + " and overlap at " +
                                    At(cell.first, cell.second));
                        }
                    } else if (wa.letters[uses[a].k] != wb.letters[uses[b].k]) {
                        Problem(Quoted(wa.text) + " and " + Quoted(wb.text) + ": cross at " +
                                At(cell.first, cell.second) + " with different letters ('" +
                                Utf8(wa.letters[uses[a].k]) + "' and '" +
                                Utf8(wb.letters[uses[b].k]) + "')");
                    }
                }
            }
        }
        // The runs come after the overlap loop because Report relies on overlapping pairs being in
        // `reported` by then. Run earlier, it would describe them as touching end to end.
        CheckRuns(inside, cells, false, once);
        CheckRuns(inside, cells, true, once);
        CheckIslands(inside, cells);
    }

    // Every run of two or more letters along a line must be exactly one word of that direction;
    // anything else reads as a longer word (or as a word that is not there).
    template <class Cells, class Once>
    void CheckRuns(const std::vector<const CheckWord*>& words, const Cells& cells, bool vertical,
                   Once& once) {
        // Cells ordered along the lines of this direction.
        std::map<std::pair<int, int>, std::pair<int, int>> line;  // (line, pos) -> cell
        for (const auto& [cell, uses] : cells) {
            // For columns the key is swapped to (column, row). The map's order then walks down one
            // column after another, just as the plain key walks along the rows, and the rest of
            // the method works for both directions.
            line[vertical ? std::make_pair(cell.second, cell.first) : cell] = cell;
        }
        auto letterAt = [&](std::pair<int, int> cell) {
            // The first word on the cell supplies the letter. Where two words disagree, CheckGrid
            // has already reported the cell, and one letter is enough for the text of the run.
            const auto& u = cells.at(cell).front();
            return Utf8(words[u.word]->letters[u.k]);
        };
        for (auto it = line.begin(); it != line.end();) {
            auto end = std::next(it);
            // The run grows while the next cell is on the same line and exactly one position
            // further. Filled columns 2, 3, 4 and 6 of a row give two runs, 2 to 4 and 6 to 6.
            while (end != line.end() && end->first.first == it->first.first &&
                   end->first.second == std::prev(end)->first.second + 1) {
                ++end;
            }
            const int lineNo = it->first.first, from = it->first.second;
            const int to = std::prev(end)->first.second;
            // A lone cell is simply a letter of a word of the other direction and reads as nothing
            // along this line.
            if (to > from) {
                std::string text;
                // Words of this direction in the run, and the words whose letters lie in the
                // run outside every word of this direction.
                std::set<int> along, extra;
                // Each cell of the run goes one of two ways: a word of this direction lies on it
                // and joins `along`, or only crossing words do and they join `extra`. A proper
                // crossing therefore adds nothing to `extra`.
                for (auto c = it; c != end; ++c) {
                    text += letterAt(c->second);
                    bool covered = false;
                    for (const auto& u : cells.at(c->second)) {
                        if (words[u.word]->vertical == vertical) {
                            along.insert(u.word);
                            covered = true;
                        }
                    }
                    if (!covered) {
                        for (const auto& u : cells.at(c->second)) extra.insert(u.word);
                    }
                }
                const std::string where = (vertical ? "column " : "row ") + std::to_string(lineNo) +
                                          (vertical ? ", rows " : ", columns ") +
                                          std::to_string(from) + "-" + std::to_string(to) +
                                          " read \"" + text + "\"";
                // The run is right when it holds one word of this direction that starts and ends
                // with it. "cat" in columns 2 to 4 of a run from 2 to 5 ends at 2 + 3 - 1 = 4, not
                // 5, so it is reported. The inner test runs only when `along` has one member,
                // which its dereference of begin() needs.
                const bool exact = along.size() == 1 && [&] {
                    const CheckWord& w = *words[*along.begin()];
                    const int start = vertical ? w.row : w.col;
                    return start == from && start + static_cast<int>(w.letters.size()) - 1 == to;
                }();
                if (!exact) Report(words, along, extra, where, once);
            }
            it = end;
        }
    }

    // Chooses the wording by how many words of the run's direction it holds: several, one with
    // foreign letters attached, or none.
    template <class Once>
    void Report(const std::vector<const CheckWord*>& words, const std::set<int>& along,
                const std::set<int>& extra, const std::string& where, Once& once) {
        std::vector<int> a(along.begin(), along.end());
        // Joins the quoted names as "a", "a" and "b", or "a", "b" and "c". The set fixes the
        // order, so the same group always gives the same text, which the sideBySide_ test depends
        // on.
        auto names = [&](const std::set<int>& group) {
            std::string out;
            size_t i = 0;
            for (int w : group) {
                out += (i == 0                  ? ""
                        : i + 1 == group.size() ? " and "
                                                : ", ") +
                       Quoted(words[w]->text);
                ++i;
            }
            return out;
        };
        if (a.size() >= 2) {
            // Overlapping pairs were named already; the others touch end to end.
            for (size_t i = 0; i + 1 < a.size(); ++i) {
                if (once(a[i], a[i + 1])) {
                    Problem(Quoted(words[a[i]]->text) + " and " + Quoted(words[a[i + 1]]->text) +
                            ": touch end to end, so " + where);
                }
            }
        } else if (a.size() == 1) {
            // `extra` cannot be empty here: the one word does not fill the run, so some cell is
            // held by crossing words alone.
            Problem(Quoted(words[a[0]]->text) + " runs into " + names(extra) + ", so " + where);
        } else if (sideBySide_.insert(names(extra)).second) {
            // One line per group: words side by side make a run at every shared position.
            Problem(names(extra) + ": lie side by side, so " + where +
                    ", which is no word of the level");
        }
    }

    // Groups words that share a cell, using a union-find over word indices. Only a shared cell
    // connects two words; lying next to each other does not.
    template <class Cells>
    void CheckIslands(const std::vector<const CheckWord*>& words, const Cells& cells) {
        if (words.size() < 2) return;
        std::vector<int> parent(words.size());
        std::iota(parent.begin(), parent.end(), 0);
        // Follows the parents to the root of the group and points the nodes it passes at their
        // grandparents, which keeps later walks short.
        auto find = [&](int x) {
            while (parent[x] != x) x = parent[x] = parent[parent[x]];
            return x;
        };
        for (const auto& [cell, uses] : cells) {
            // Joining every use to the first one is enough to put all words of the cell in one
            // group.
            for (size_t i = 1; i < uses.size(); ++i)
                parent[find(uses[i].word)] = find(uses[0].word);
        }
        std::map<int, std::vector<int>> islands;
        for (int i = 0; i < static_cast<int>(words.size()); ++i) islands[find(i)].push_back(i);
        if (islands.size() < 2) return;
        // The main island is the one that holds the first word inside the grid, not the largest
        // one. Every other island gets one problem that lists its words.
        const int mainIsland = find(0);
        for (const auto& [root, members] : islands) {
            if (root == mainIsland) continue;
            std::string names;
            for (size_t i = 0; i < members.size(); ++i) {
                names += (i == 0 ? "" : ", ") + Quoted(words[members[i]]->text);
            }
            Problem(names + ": not connected to " + Quoted(words[0]->text) +
                    " (the grid falls into " + std::to_string(islands.size()) + " islands)");
        }
    }

private:
    // A reference to the caller's string, so do not construct the checker from a temporary.
    const std::string& file_;
    std::vector<ValidationProblem>& out_;
    // Groups already reported as side by side, by their joined names; shared by the row pass and
    // the column pass.
    std::set<std::string> sideBySide_;
};

// The words as the game reads them when the game's reader gave up on the level: the same
// reading rules, so every remaining problem can still be named.
std::vector<CheckWord> ReadWordsLikeTheGame(const JsonValue& root, bool grid) {
    // Entries without letters stay in the list. CheckWords and CheckGrid skip them, and CheckKeys
    // has already named the fault.
    std::vector<CheckWord> out;
    for (const JsonValue& e : root["words"].Elements()) {
        CheckWord w;
        w.text = e["word"].AsString();
        w.letters = Tessary::WordText::ToCodePoints(w.text);
        if (grid) {
            w.vertical = e["vertical"].AsBool();
            w.row = e["rowIndex"].AsInt();
            w.col = e["colIndex"].AsInt();
            for (const JsonValue& c : e["coinIndices"].Elements()) w.coins.push_back(c.AsInt());
        }
        out.push_back(std::move(w));
    }
    return out;
}

std::string ReadFile(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    // `ok` reports whether the file could be opened, so the caller can tell an unreadable file
    // from one that is merely empty.
    ok = static_cast<bool>(in);
    return ok ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())
              : "";
}

void CheckIds(const std::vector<std::pair<std::string, std::string>>& ids,  // (id, file)
              std::vector<ValidationProblem>& problems) {
    // The first file with an id keeps it, and each later one is reported against that first file.
    // Empty ids are left out because they come from levels that could not be read, and those would
    // otherwise count as duplicates of each other.
    std::map<std::string, std::string> first;
    for (const auto& [id, file] : ids) {
        if (id.empty()) continue;
        auto [it, fresh] = first.emplace(id, file);
        if (!fresh)
            problems.push_back({file, "level id \"" + id + "\" is already used by " + it->second});
    }
}

}  // namespace

std::string ValidationReport::Summary() const {
    // A set, because one file can have many problems: four problems spread over two files end in
    // "4 problems in 2 files". Problems of the pack description count its file too, although
    // levelFiles does not include it.
    std::set<std::string> files;
    for (const auto& p : problems) files.insert(p.file);
    const std::string checked =
        std::to_string(levelFiles) + " level file" + (levelFiles == 1 ? "" : "s") + " checked: ";
    if (problems.empty()) return checked + "clean";
    return checked + std::to_string(problems.size()) + " problem" +
           (problems.size() == 1 ? "" : "s") + " in " + std::to_string(files.size()) + " file" +
           (files.size() == 1 ? "" : "s");
}

std::string ValidateLevelText(std::string_view text, const std::string& file,
                              std::vector<ValidationProblem>& problems) {
    LevelCheck check(file, problems);
    // The text is read twice: by the game's reader, which decides what the level means, and as
    // plain JSON, which shows keys and kinds as written. The game's result is not looked at until
    // the JSON has proved to be one object.
    Tessary::LevelFileParseResult game = Tessary::ParseLevelFileText(text);
    Orlune::JsonParseResult parsed = Orlune::Json::Parse(text);
    if (!parsed.ok) {
        check.Problem("not valid JSON: " + parsed.error);
        return "";
    }
    const JsonValue& root = parsed.value;
    if (!root.IsObject()) {
        check.Problem("a level file must be one JSON object");
        return "";
    }
    const bool grid = root["type"].AsInt() == 0;
    check.CheckKeys(root, grid);
    // With words of another kind there is nothing to check further, and CheckKeys has reported it.
    if (!root["words"].IsEmpty() && !root["words"].IsArray()) return game.content.id;

    // The game's reading decides what the level holds; when the game gave up on the level its
    // reason is reported as well, unless a rule below names the same fault word by word.
    std::vector<CheckWord> words;
    if (game.problems.empty()) {
        for (const Tessary::WordData& w : game.content.words) {
            CheckWord c{
                w.Word, w.letters, w.IsVerticalOnBoard, w.BoardRowStartIndex, w.BoardColStartIndex,
                {}};
            // The game keeps coin positions as an optional value; a word without them gets an
            // empty list.
            if (w.CoinIndices) c.coins.assign(w.CoinIndices->begin(), w.CoinIndices->end());
            words.push_back(std::move(c));
        }
    } else {
        words = ReadWordsLikeTheGame(root, grid);
        for (const std::string& p : game.problems) {
            // These two faults are dropped because CheckGrid and CheckKeys report them word by
            // word. The match is on the text of the game's messages, so a change of wording there
            // makes the fault appear twice.
            const bool named = p.find("runs outside") != std::string::npos ||
                               p.find("\"coinIndices\"") != std::string::npos;
            if (!named) check.Problem("the game cannot read this level: " + p);
        }
        // A grid over the game's size limit ends the check here, before the words and cells are
        // looked at.
        if (grid &&
            !Tessary::GridSizeWithinLimit(root["rowCount"].AsInt(), root["colCount"].AsInt())) {
            return game.content.id;
        }
    }
    check.CheckWords(words, root["letters"].AsString());
    if (grid) check.CheckGrid(words, root["rowCount"].AsInt(), root["colCount"].AsInt());
    return root["id"].AsString();
}

ValidationReport ValidatePack(const fs::path& description) {
    ValidationReport report;
    const Tessary::PackDescriptionResult pack =
        Tessary::LoadPackDescription(description, Tessary::UnplayableLevels::Keep);
    for (const auto& p : pack.problems) {
        report.problems.push_back(
            {p.file, p.entry.empty() ? p.message : p.entry + ": " + p.message});
    }
    // An unreadable description ends the check with the problems gathered so far and no level
    // files counted.
    report.descriptionRead = pack.ok;
    if (!pack.ok) return report;
    std::vector<std::pair<std::string, std::string>> ids;
    const fs::path folder = description.parent_path();
    for (const auto& entry : pack.levelFiles) {
        // The level texts were loaded together with the description, so no file is opened here;
        // the three indices of the entry lead to its text. A level without text is checked as an
        // empty one.
        const auto& text = pack.pack.packInfos[static_cast<size_t>(entry.packIndex)]
                               .categoryInfos[static_cast<size_t>(entry.categoryIndex)]
                               .levelFiles[static_cast<size_t>(entry.levelIndex)];
        // Normalising only rewrites the path text, so "packs/./a/../b.json" is reported as
        // "packs/b.json". The disk is not consulted.
        const std::string name = (folder / entry.path).lexically_normal().string();
        ++report.levelFiles;
        ids.emplace_back(ValidateLevelText(text.value_or(""), name, report.problems), name);
    }
    // Ids can be compared only once every level has been read, so these problems come last in the
    // report.
    CheckIds(ids, report.problems);
    return report;
}

ValidationReport ValidateFolder(const fs::path& folder) {
    ValidationReport report;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory iteration has no set order. Sorting gives the same report on every run and also
    // fixes which of two files with one id counts as the first.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> ids;
    for (const auto& f : files) {
        bool ok = false;
        const std::string text = ReadFile(f, ok);
        const std::string name = f.lexically_normal().string();
        ++report.levelFiles;
        // The file still counts as checked, but it adds no id and its text is not parsed.
        if (!ok) {
            report.problems.push_back({name, "cannot read the file"});
            continue;
        }
        ids.emplace_back(ValidateLevelText(text, name, report.problems), name);
    }
    CheckIds(ids, report.problems);
    return report;
}

}  // namespace LevelTools
