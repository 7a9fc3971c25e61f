// WordSet.h: the extra-words dictionary: the set of lower-cased, trimmed lines of a word list.
//
// Dictionary format: plain text, one word per line, lines split at line feeds; every carriage
// return is removed, each line is trimmed of white space and lower-cased by the current culture.
// A word listed twice is kept once; an empty line gives the empty text.
//
// All words live in one buffer; the set is open addressing over (offset, length) slots into it,
// so building it allocates twice and moving it never invalidates anything. The table is sized to
// the words (at most 2/3 full after reading a list, 3/4 at most as words are added), not to a
// power of two, and a slot is eight bytes: a 115,000-word list takes 1.4 MB of slots. Lower-casing
// takes a byte loop for ASCII lines (unless the culture lower-cases ASCII specially, as Turkish
// does) and the culture service otherwise. Usable on its own (FromText) by tools that read word
// lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

class WordSet {
public:
    WordSet() = default;

    // Reads a dictionary text.
    static WordSet FromText(std::string_view text);

    // Adds a word as given (no trimming or lower-casing). Returns false if it was already there.
    bool Insert(std::string_view word);
    bool Contains(std::string_view word) const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Every word, in no particular order.
    std::vector<std::string_view> Words() const;

private:
    struct Slot {
        uint32_t offset = 0;
        uint32_t length = kEmpty;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    static uint64_t Hash(const char* data, size_t size);
    // The slot a hash probes first: its high half scaled to the table's size (any size below
    // 2^32, which 32-bit offsets imply).
    size_t Home(uint64_t hash) const {
        return static_cast<size_t>(((hash >> 32) * static_cast<uint64_t>(slots_.size())) >> 32);
    }
    std::string_view View(const Slot& s) const { return {buffer_.data() + s.offset, s.length}; }
    void Reserve(size_t words);
    void Grow();
    // Inserts a word already stored in the buffer at [offset, offset + length).
    bool InsertStored(uint32_t offset, uint32_t length, uint64_t hash);
    bool Find(std::string_view word, uint64_t hash, size_t& slot) const;

    std::vector<char> buffer_;
    std::vector<Slot> slots_;  // at most 3/4 full
    size_t count_ = 0;
};

}  // namespace Tessary
