// CrosswordLayout.cpp: the backtracking crossword placer.
#include "CrosswordLayout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

namespace LevelTools {

namespace {

constexpr int kFirstTryBudget = 2000;  // steps of the first search; each retry doubles it

constexpr uint8_t kAcross = 1;  // cell belongs to a horizontal word
constexpr uint8_t kDown = 2;    // cell belongs to a vertical word

struct Box {
    int minR, maxR, minC, maxC;
    int Rows() const { return maxR - minR + 1; }
    int Cols() const { return maxC - minC + 1; }
    int MaxDim() const { return std::max(Rows(), Cols()); }
    int Area() const { return Rows() * Cols(); }
};

struct Candidate {
    int row, col;
    bool vertical;
    int crossings;
    Box box;
};

// Smaller grids first (the board's cell size follows its longer side), then more crossings,
// then position, so the order never depends on anything but the words.
bool Better(const Candidate& a, const Candidate& b) {
    return std::make_tuple(a.box.MaxDim(), a.box.Area(), -a.crossings, a.row, a.col, a.vertical) <
           std::make_tuple(b.box.MaxDim(), b.box.Area(), -b.crossings, b.row, b.col, b.vertical);
}

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";
}

class Placer {
public:
    Placer(const std::vector<std::string>& words, const LayoutLimits& limits)
        : words_(words), limits_(limits) {
        limits_.maxRows = std::clamp(limits_.maxRows, 1, kMaxLayoutSide);
        limits_.maxCols = std::clamp(limits_.maxCols, 1, kMaxLayoutSide);
        height_ = 2 * limits_.maxRows + 3;
        width_ = 2 * limits_.maxCols + 3;
        const size_t cells = static_cast<size_t>(height_ * width_);
        letter_.assign(cells, 0);
        dirs_.assign(cells, 0);
        across_.assign(cells, -1);
        down_.assign(cells, -1);
        const size_t n = words.size();
        placed_.assign(n, false);
        order_.assign(n, 0);
        setAsideBelow_.assign(n, 0);
        position_.assign(n, {});
        scratch_.resize(n + 1);
        std::vector<std::bitset<256>> letters(n);
        for (size_t i = 0; i < n; ++i) {
            for (char c : words[i]) letters[i].set(static_cast<uint8_t>(c));
        }
        shares_.assign(n, std::vector<bool>(n, false));
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j)
                shares_[i][j] = i != j && (letters[i] & letters[j]).any();
        }
    }

    // `first` anchors the middle of the canvas, across; down as well when the grid is not
    // square, since the transposed layout may not fit. Any word can anchor: every layout holds it.
    LayoutAttempt Run(size_t first) {
        LayoutAttempt attempt;
        const int len = static_cast<int>(words_[first].size());
        for (bool vertical : {false, true}) {
            if (vertical && (limits_.maxRows == limits_.maxCols || haveBest_)) break;
            if (len > (vertical ? limits_.maxRows : limits_.maxCols)) continue;
            const int r0 = limits_.maxRows + 1, c0 = limits_.maxCols + 1;
            box_ = vertical ? Box{r0, r0 + len - 1, c0, c0} : Box{r0, r0, c0, c0 + len - 1};
            Place(first, r0, c0, vertical, 0);
            Search(1, 0);
            Unplace(first);
        }
        attempt.steps = nodes_;
        if (!haveBest_) {
            attempt.outcome =
                nodes_ >= limits_.nodeBudget ? LayoutOutcome::GaveUp : LayoutOutcome::NoLayout;
            return attempt;
        }
        CrosswordGrid grid;
        grid.rows = bestBox_.Rows();
        grid.cols = bestBox_.Cols();
        grid.crossings = bestCrossings_;
        for (size_t i = 0; i < words_.size(); ++i) {
            const auto& p = best_[i];
            grid.words.push_back(
                {words_[i], p.vertical, p.row - bestBox_.minR, p.col - bestBox_.minC});
        }
        attempt.outcome = LayoutOutcome::LaidOut;
        attempt.grid = std::move(grid);
        return attempt;
    }

private:
    struct Position {
        int row = 0, col = 0;
        bool vertical = false;
    };

    int Index(int r, int c) const { return r * width_ + c; }

    void Place(size_t w, int r, int c, bool vertical, size_t order) {
        const std::string& word = words_[w];
        const int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
        for (size_t k = 0; k < word.size(); ++k) {
            const int i = Index(r + dr * static_cast<int>(k), c + dc * static_cast<int>(k));
            if (letter_[i] == 0) {
                letter_[i] = static_cast<uint8_t>(word[k]);
                byLetter_[letter_[i]].push_back(i);
            }
            dirs_[i] |= vertical ? kDown : kAcross;
            (vertical ? down_ : across_)[i] = static_cast<int16_t>(w);
        }
        placed_[w] = true;
        order_[w] = order;
        position_[w] = {r, c, vertical};
    }

    void Unplace(size_t w) {
        const std::string& word = words_[w];
        const Position p = position_[w];
        const int dr = p.vertical ? 1 : 0, dc = p.vertical ? 0 : 1;
        // Undo in reverse so each letter bucket pops exactly the cells this word added.
        for (size_t k = word.size(); k-- > 0;) {
            const int i = Index(p.row + dr * static_cast<int>(k), p.col + dc * static_cast<int>(k));
            dirs_[i] &= static_cast<uint8_t>(~(p.vertical ? kDown : kAcross));
            (p.vertical ? down_ : across_)[i] = -1;
            if (dirs_[i] == 0) {
                byLetter_[letter_[i]].pop_back();
                letter_[i] = 0;
            }
        }
        placed_[w] = false;
    }

    bool Filled(int r, int c) const {
        if (r < 0 || c < 0 || r >= height_ || c >= width_) return false;
        return letter_[Index(r, c)] != 0;
    }

    uint8_t Dirs(int r, int c) const {
        if (r < 0 || c < 0 || r >= height_ || c >= width_) return 0;
        return dirs_[Index(r, c)];
    }

    // Checks word w starting at (r, c); `from` is the letter index the placement was derived
    // from, and only the derivation from its first crossing is kept, so each placement is
    // produced once. Every rule is one the finished grid must obey, whatever is placed later, so
    // a placement refused now can never become right: that is what makes the search complete.
    bool Check(size_t w, int r, int c, bool vertical, size_t from, Candidate& out) const {
        const std::string& word = words_[w];
        const int len = static_cast<int>(word.size());
        const int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
        const int endR = r + dr * (len - 1), endC = c + dc * (len - 1);
        Box b{std::min(box_.minR, r), std::max(box_.maxR, endR), std::min(box_.minC, c),
              std::max(box_.maxC, endC)};
        if (b.Rows() > limits_.maxRows || b.Cols() > limits_.maxCols) return false;
        // Nothing directly before or after, or the run would read as a longer word.
        if (Filled(r - dr, c - dc) || Filled(endR + dr, endC + dc)) return false;
        const uint8_t dir = vertical ? kDown : kAcross;
        const std::vector<int16_t>& crossed = vertical ? across_ : down_;
        int crossings = 0;
        bool sawFirst = false;
        for (int k = 0; k < len; ++k) {
            const int rr = r + dr * k, cc = c + dc * k;
            const int i = Index(rr, cc);
            if (letter_[i] != 0) {
                if (letter_[i] != static_cast<uint8_t>(word[k]) || (dirs_[i] & dir)) return false;
                if (!sawFirst) {
                    if (static_cast<size_t>(k) != from) return false;
                    sawFirst = true;
                }
                // A word set aside crosses only words placed after it: every placement over an
                // earlier word was tried when it was set aside.
                if (order_[static_cast<size_t>(crossed[i])] < setAsideBelow_[w]) return false;
                // Beside a crossing, the cells across this word belong to the crossed word
                // alone: a word of this direction there would lie alongside this one.
                if ((Dirs(rr - dc, cc - dr) & dir) || (Dirs(rr + dc, cc + dr) & dir)) return false;
                ++crossings;
            } else {
                // A new letter beside another one would start a run that is no word.
                if (Filled(rr - dc, cc - dr) || Filled(rr + dc, cc + dr)) return false;
            }
        }
        if (crossings == 0) return false;
        out = {r, c, vertical, crossings, b};
        return true;
    }

    void Candidates(size_t w, std::vector<Candidate>& out) const {
        out.clear();
        const std::string& word = words_[w];
        for (size_t k = 0; k < word.size(); ++k) {
            for (int i : byLetter_[static_cast<uint8_t>(word[k])]) {
                const uint8_t d = dirs_[i];
                if (d == (kAcross | kDown)) continue;
                const bool vertical = (d & kAcross) != 0;  // cross the word already there
                const int r = i / width_ - (vertical ? static_cast<int>(k) : 0);
                const int c = i % width_ - (vertical ? 0 : static_cast<int>(k));
                Candidate cand;
                if (Check(w, r, c, vertical, k, cand)) out.push_back(cand);
            }
        }
    }

    // A word that crosses nothing placed yet can still cross a word placed later, but only one
    // it shares a letter with.
    bool CanWait(size_t w) const {
        for (size_t v = 0; v < words_.size(); ++v) {
            if (!placed_[v] && shares_[w][v]) return true;
        }
        return false;
    }

    bool Stop() const {
        if (nodes_ >= limits_.nodeBudget) return true;
        return haveBest_ && nodes_ - nodesAtFirst_ >= limits_.improveBudget;
    }

    static bool Beats(const Box& box, int crossings, const Box& best, int bestCrossings) {
        return std::make_tuple(box.MaxDim(), box.Area(), -crossings) <
               std::make_tuple(best.MaxDim(), best.Area(), -bestCrossings);
    }

    bool NoSmaller(const Box& box) const {
        return haveBest_ && std::make_pair(box.MaxDim(), box.Area()) >=
                                std::make_pair(bestBox_.MaxDim(), bestBox_.Area());
    }

    void Search(size_t placedCount, int crossings) {
        if (Stop()) return;
        ++nodes_;
        if (placedCount == words_.size()) {
            if (!haveBest_ || Beats(box_, crossings, bestBox_, bestCrossings_)) {
                if (!haveBest_) nodesAtFirst_ = nodes_;
                haveBest_ = true;
                bestBox_ = box_;
                bestCrossings_ = crossings;
                best_ = position_;
            }
            return;
        }
        // The most constrained word that crosses something goes next; ties go to the longer
        // word, then input order. Words without a placement wait for the words they can cross.
        size_t next = words_.size();
        std::vector<Candidate>& options = scratch_[placedCount];
        std::vector<Candidate>& trial = scratch_[words_.size()];
        options.clear();
        for (size_t w = 0; w < words_.size(); ++w) {
            if (placed_[w]) continue;
            Candidates(w, trial);
            if (trial.empty()) {
                if (!CanWait(w)) return;
                continue;
            }
            if (next == words_.size() || trial.size() < options.size() ||
                (trial.size() == options.size() && words_[w].size() > words_[next].size())) {
                next = w;
                options.swap(trial);
            }
        }
        if (next == words_.size()) return;  // nothing left can cross the words placed so far
        std::sort(options.begin(), options.end(), Better);
        const Box saved = box_;
        for (size_t o = 0; o < options.size(); ++o) {
            const Candidate cand = options[o];  // the vector is reused by deeper levels
            // The box only grows, so a branch already no smaller than the best cannot win.
            if (NoSmaller(cand.box)) continue;
            box_ = cand.box;
            Place(next, cand.row, cand.col, cand.vertical, placedCount);
            Search(placedCount + 1, crossings + cand.crossings);
            Unplace(next);
            box_ = saved;
            if (Stop()) return;
        }
        // Last, layouts where `next` crosses none of the words placed so far, only later ones.
        if (NoSmaller(box_) || !CanWait(next)) return;
        const size_t before = setAsideBelow_[next];
        setAsideBelow_[next] = placedCount;
        Search(placedCount, crossings);
        setAsideBelow_[next] = before;
    }

    const std::vector<std::string>& words_;
    LayoutLimits limits_;
    int height_ = 0, width_ = 0;
    std::vector<uint8_t> letter_;
    std::vector<uint8_t> dirs_;
    std::vector<int16_t> across_, down_;  // the word of each direction through each cell
    std::array<std::vector<int>, 256> byLetter_;
    std::vector<bool> placed_;
    std::vector<size_t> order_;          // how many words were placed before this one
    std::vector<size_t> setAsideBelow_;  // crosses only words whose order is at least this
    std::vector<std::vector<bool>> shares_;
    std::vector<Position> position_;
    Box box_{};
    std::vector<std::vector<Candidate>> scratch_;  // one list per depth + 1 spare
    int nodes_ = 0;
    int nodesAtFirst_ = 0;
    bool haveBest_ = false;
    Box bestBox_{};
    int bestCrossings_ = 0;
    std::vector<Position> best_;
};

}  // namespace

std::vector<std::string> LayoutWordProblems(const std::vector<std::string>& words) {
    std::vector<std::string> problems;
    std::set<std::string> seen, repeated;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.empty()) {
            problems.push_back("word " + std::to_string(i + 1) + " is empty");
        } else if (w.size() == 1) {
            problems.push_back(Quoted(w) + " has one letter; a crossword word needs at least two");
        } else if (!seen.insert(w).second && repeated.insert(w).second) {
            problems.push_back(Quoted(w) + " is given twice");
        }
    }
    if (words.size() < 2) return problems;
    std::set<std::string> checked;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() || !checked.insert(words[i]).second) continue;  // named once
        bool shares = false;
        for (size_t j = 0; j < words.size() && !shares; ++j) {
            if (j == i || words[j] == words[i]) continue;
            shares = words[i].find_first_of(words[j]) != std::string::npos;
        }
        if (!shares) {
            problems.push_back(Quoted(words[i]) +
                               " shares no letter with the other words, so it cannot cross any");
        }
    }
    return problems;
}

LayoutAttempt TryLayOutCrossword(const std::vector<std::string>& words,
                                 const LayoutLimits& limits) {
    LayoutAttempt attempt;
    attempt.problems = LayoutWordProblems(words);
    if (!attempt.problems.empty()) {
        attempt.outcome = LayoutOutcome::BadWords;
        return attempt;
    }
    // Every word takes at least two cells and a cell serves at most two words, so no grid holds
    // more words than cells (and word numbers stay small).
    if (words.size() > static_cast<size_t>(kMaxLayoutSide * kMaxLayoutSide)) {
        attempt.outcome = LayoutOutcome::NoLayout;
        return attempt;
    }
    if (words.empty()) {
        attempt.outcome = LayoutOutcome::LaidOut;
        attempt.grid = CrosswordGrid{};
        return attempt;
    }
    // Anchors in turn, longest word first (then input order), each search twice as long as the
    // one before. A search that goes wrong early can take very long to back out; one from
    // another anchor usually finds a layout at once. Each is complete, so one that runs out
    // before its budget proves there is no layout.
    std::vector<size_t> anchors(words.size());
    for (size_t i = 0; i < anchors.size(); ++i) anchors[i] = i;
    std::stable_sort(anchors.begin(), anchors.end(),
                     [&](size_t a, size_t b) { return words[a].size() > words[b].size(); });
    int budget = std::min(limits.nodeBudget, kFirstTryBudget);
    for (size_t t = 0;; ++t) {
        LayoutLimits tryLimits = limits;
        const bool last = limits.nodeBudget - attempt.steps <= budget;
        tryLimits.nodeBudget = last ? limits.nodeBudget - attempt.steps : budget;
        const int before = attempt.steps;
        LayoutAttempt one = Placer(words, tryLimits).Run(anchors[t % anchors.size()]);
        one.steps += before;
        if (one.outcome != LayoutOutcome::GaveUp || last) return one;
        attempt.steps = one.steps;
        budget = budget > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                              : budget * 2;
    }
}

std::optional<CrosswordGrid> LayOutCrossword(const std::vector<std::string>& words,
                                             const LayoutLimits& limits) {
    return TryLayOutCrossword(words, limits).grid;
}

}  // namespace LevelTools
