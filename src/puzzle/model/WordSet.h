// WordSet.h: the extra-words dictionary: the set of lower-cased, trimmed lines of a word list.
//
// Dictionary format: plain text, one word per line, lines split at line feeds; every carriage
// return is removed, each line is trimmed of white space and lower-cased by the current culture.
// A word listed twice is kept once; an empty line gives the empty text.
//
// All words live in one buffer; the set is open addressing over (offset, length) slots into it,
// so building it allocates twice and moving it never invalidates anything. Lower-casing takes a
// byte loop for ASCII lines (unless the culture lower-cases ASCII specially, as Turkish does) and
// the culture service otherwise. Usable on its own (FromText) by tools that read word lists.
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
        uint32_t tag = 0;  // high bits of the hash: most mismatches never read the buffer
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    static uint64_t Hash(const char* data, size_t size);
    std::string_view View(const Slot& s) const { return {buffer_.data() + s.offset, s.length}; }
    void Reserve(size_t words);
    void Grow();
    // Inserts a word already stored in the buffer at [offset, offset + length).
    bool InsertStored(uint32_t offset, uint32_t length, uint64_t hash);
    bool Find(std::string_view word, uint64_t hash, size_t& slot) const;

    std::vector<char> buffer_;
    std::vector<Slot> slots_;  // power-of-two size, at most 3/4 full
    size_t count_ = 0;
};

}  // namespace Tessary
