// CrosswordLayout.cpp: the backtracking crossword placer.
#include "CrosswordLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace LevelTools {

namespace {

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

class Placer {
public:
    Placer(const std::vector<std::string>& words, const LayoutLimits& limits)
        : words_(words), limits_(limits) {
        height_ = 2 * limits.maxRows + 3;
        width_ = 2 * limits.maxCols + 3;
        letter_.assign(static_cast<size_t>(height_ * width_), 0);
        dirs_.assign(letter_.size(), 0);
        placed_.assign(words.size(), false);
        position_.assign(words.size(), {});
    }

    std::optional<CrosswordGrid> Run() {
        if (words_.empty()) return CrosswordGrid{};
        // The longest word (first of equal length) anchors the middle of the canvas.
        size_t first = 0;
        for (size_t i = 1; i < words_.size(); ++i) {
            if (words_[i].size() > words_[first].size()) first = i;
        }
        const int len = static_cast<int>(words_[first].size());
        if (len > limits_.maxCols) return std::nullopt;
        const int r0 = limits_.maxRows + 1, c0 = limits_.maxCols + 1;
        box_ = {r0, r0, c0, c0 + len - 1};
        Place(first, r0, c0, false);
        Search(1, 0);
        if (!haveBest_) return std::nullopt;

        CrosswordGrid grid;
        grid.rows = bestBox_.Rows();
        grid.cols = bestBox_.Cols();
        grid.crossings = bestCrossings_;
        for (size_t i = 0; i < words_.size(); ++i) {
            const auto& p = best_[i];
            grid.words.push_back(
                {words_[i], p.vertical, p.row - bestBox_.minR, p.col - bestBox_.minC});
        }
        return grid;
    }

private:
    struct Position {
        int row = 0, col = 0;
        bool vertical = false;
    };

    int Index(int r, int c) const { return r * width_ + c; }

    void Place(size_t w, int r, int c, bool vertical) {
        const std::string& word = words_[w];
        const int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
        for (size_t k = 0; k < word.size(); ++k) {
            const int i = Index(r + dr * static_cast<int>(k), c + dc * static_cast<int>(k));
            if (letter_[i] == 0) {
                letter_[i] = static_cast<uint8_t>(word[k]);
                byLetter_[letter_[i]].push_back(i);
            }
            dirs_[i] |= vertical ? kDown : kAcross;
        }
        placed_[w] = true;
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

    // Checks word w starting at (r, c); `from` is the letter index the placement was derived
    // from, and only the derivation from its first crossing is kept, so each placement is
    // produced once.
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

    bool Stop() const {
        if (nodes_ >= limits_.nodeBudget) return true;
        return haveBest_ && nodes_ - nodesAtFirst_ >= limits_.improveBudget;
    }

    static bool Beats(const Box& box, int crossings, const Box& best, int bestCrossings) {
        return std::make_tuple(box.MaxDim(), box.Area(), -crossings) <
               std::make_tuple(best.MaxDim(), best.Area(), -bestCrossings);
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
        // The most constrained word goes next; ties go to the longer word, then input order.
        size_t next = words_.size();
        std::vector<Candidate>& options = scratch_[placedCount];
        std::vector<Candidate>& trial = scratch_[words_.size()];
        for (size_t w = 0; w < words_.size(); ++w) {
            if (placed_[w]) continue;
            Candidates(w, trial);
            if (trial.empty()) return;
            if (next == words_.size() || trial.size() < options.size() ||
                (trial.size() == options.size() && words_[w].size() > words_[next].size())) {
                next = w;
                options.swap(trial);
            }
        }
        std::sort(options.begin(), options.end(), Better);
        const Box saved = box_;
        for (size_t o = 0; o < options.size(); ++o) {
            const Candidate cand = options[o];  // the vector is reused by deeper levels
            // The box only grows, so a branch already no smaller than the best cannot win.
            if (haveBest_ && std::make_pair(cand.box.MaxDim(), cand.box.Area()) >=
                                 std::make_pair(bestBox_.MaxDim(), bestBox_.Area())) {
                continue;
            }
            box_ = cand.box;
            Place(next, cand.row, cand.col, cand.vertical);
            Search(placedCount + 1, crossings + cand.crossings);
            Unplace(next);
            box_ = saved;
            if (Stop()) return;
        }
    }

    const std::vector<std::string>& words_;
    LayoutLimits limits_;
    int height_ = 0, width_ = 0;
    std::vector<uint8_t> letter_;
    std::vector<uint8_t> dirs_;
    std::array<std::vector<int>, 256> byLetter_;
    std::vector<bool> placed_;
    std::vector<Position> position_;
    Box box_{};
    std::array<std::vector<Candidate>, 64> scratch_;  // one list per depth + 1 spare
    int nodes_ = 0;
    int nodesAtFirst_ = 0;
    bool haveBest_ = false;
    Box bestBox_{};
    int bestCrossings_ = 0;
    std::vector<Position> best_;
};

}  // namespace

std::optional<CrosswordGrid> LayOutCrossword(const std::vector<std::string>& words,
                                             const LayoutLimits& limits) {
    if (words.size() >= 63) return std::nullopt;  // far beyond any wheel; keeps the scratch fixed
    for (const auto& w : words) {
        if (w.empty()) return std::nullopt;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j) {
            if (words[i] == words[j]) return std::nullopt;
        }
    }
    Placer placer(words, limits);
    return placer.Run();
}

}  // namespace LevelTools
