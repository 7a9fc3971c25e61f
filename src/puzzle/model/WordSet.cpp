// WordSet.cpp: reading a word list into one buffer and an open-addressing set over it.
#include "puzzle/model/WordSet.h"

#include <algorithm>
#include <cstring>

#include "platform/services/Debug.h"
#include "puzzle/model/WordText.h"

namespace Tessary {

namespace {

constexpr uint64_t kMul1 = 0xbf58476d1ce4e5b9ull;
constexpr uint64_t kMul2 = 0x94d049bb133111ebull;

bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Slots for `words` words: half as many again, so a table is at most 2/3 full when sized.
size_t SlotsFor(size_t words) {
    return std::max<size_t>(16, words + words / 2 + 1);
}

// Trims white space from [begin, end): ASCII by bytes, anything else through the code-point test.
void TrimRange(const char* data, size_t& begin, size_t& end) {
    while (begin < end) {
        const auto c = static_cast<unsigned char>(data[begin]);
        if (c < 0x80) {
            if (!IsAsciiSpace(c)) break;
            ++begin;
            continue;
        }
        std::string_view rest(data + begin, end - begin);
        std::string_view trimmed = WordText::Trim(rest);
        begin += static_cast<size_t>(trimmed.data() - rest.data());
        break;
    }
    while (end > begin) {
        const auto c = static_cast<unsigned char>(data[end - 1]);
        if (c < 0x80) {
            if (!IsAsciiSpace(c)) break;
            --end;
            continue;
        }
        std::string_view rest(data + begin, end - begin);
        end = begin + WordText::Trim(rest).size();
        break;
    }
}

}  // namespace

uint64_t WordSet::Hash(const char* data, size_t size) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (size * kMul2);
    while (size >= 8) {
        uint64_t k;
        std::memcpy(&k, data, 8);
        h = (h ^ k) * kMul1;
        h ^= h >> 29;
        data += 8;
        size -= 8;
    }
    if (size > 0) {
        uint64_t k = 0;
        std::memcpy(&k, data, size);
        h = (h ^ k) * kMul1;
    }
    h ^= h >> 32;
    h *= kMul2;
    h ^= h >> 29;
    return h;
}

WordSet WordSet::FromText(std::string_view text) {
    WordSet set;
    // Offsets are 32-bit; a word list of gigabytes is not a dictionary.
    if (text.size() >= UINT32_MAX / 2) {
        Platform::Debug::LogError("[WordSet] The word list is too large to load");
        return set;
    }
    set.buffer_.assign(text.begin(), text.end());
    size_t lines = 1;
    for (char c : text) lines += (c == '\n');
    set.Reserve(lines);

    const bool hasCarriageReturns = text.find('\r') != std::string_view::npos;
    const bool asciiLowerOk = WordText::AsciiLowerIsCultureLower();
    const size_t total = text.size();

    // Inserts go through a short queue whose slots are prefetched when queued: the table is far
    // larger than the caches, and waiting on one slot at a time is most of the cost otherwise.
    // The table was sized for every line above, so it does not grow while the queue is pending.
    struct Pending {
        uint32_t offset, length;
        uint64_t hash;
    };
    constexpr size_t kQueue = 16;
    Pending pending[kQueue];
    size_t queued = 0;
    auto flush = [&] {
        for (size_t i = 0; i < queued; ++i) {
            set.InsertStored(pending[i].offset, pending[i].length, pending[i].hash);
        }
        queued = 0;
    };
    auto queue = [&](uint32_t offset, uint32_t length, uint64_t hash) {
        __builtin_prefetch(&set.slots_[set.Home(hash)]);
        pending[queued++] = {offset, length, hash};
        if (queued == kQueue) flush();
    };

    // One pass per line finds its end, notes whether it is plain ASCII and lower-cases ASCII
    // letters in place (when the culture does so too; for any other line the culture's
    // lower-casing of the result is the same as of the original).
    const unsigned char lowerBit = asciiLowerOk ? 0x20 : 0;
    size_t lineStart = 0;
    for (;;) {
        char* data = set.buffer_.data();
        unsigned char seen = 0;
        size_t lineEnd = lineStart;
        for (; lineEnd < total; ++lineEnd) {
            const auto c = static_cast<unsigned char>(data[lineEnd]);
            if (c == '\n') break;
            seen |= c;
            const bool upper = static_cast<unsigned char>(c - 'A') < 26;
            data[lineEnd] = static_cast<char>(c | (upper ? lowerBit : 0));
        }
        const bool lastLine = lineEnd == total;
        size_t begin = lineStart, end = lineEnd;

        if (hasCarriageReturns) {
            size_t w = begin;
            for (size_t r = begin; r < end; ++r) {
                if (data[r] != '\r') data[w++] = data[r];
            }
            end = w;
        }
        TrimRange(data, begin, end);

        if (seen < 0x80 && asciiLowerOk) {
            queue(static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin),
                  Hash(data + begin, end - begin));
        } else {
            const std::string lower =
                WordText::ToLower(std::string_view(data + begin, end - begin));
            uint32_t at = static_cast<uint32_t>(begin);
            if (lower.size() <= end - begin) {
                std::memcpy(data + begin, lower.data(), lower.size());
            } else {
                // Longer once lower-cased (rare): kept past the end of the text.
                at = static_cast<uint32_t>(set.buffer_.size());
                set.buffer_.insert(set.buffer_.end(), lower.begin(), lower.end());
            }
            queue(at, static_cast<uint32_t>(lower.size()), Hash(lower.data(), lower.size()));
        }
        if (lastLine) break;
        lineStart = lineEnd + 1;
    }
    flush();
    return set;
}

void WordSet::Reserve(size_t words) {
    const size_t want = SlotsFor(words);
    if (want <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(want, Slot{});
    count_ = 0;
    for (const Slot& s : old) {
        if (s.length != kEmpty)
            InsertStored(s.offset, s.length, Hash(buffer_.data() + s.offset, s.length));
    }
}

void WordSet::Grow() {
    Reserve(slots_.empty() ? 8 : slots_.size());
}

bool WordSet::Find(std::string_view word, uint64_t hash, size_t& slot) const {
    const size_t size = slots_.size();
    for (size_t i = Home(hash);; i = i + 1 == size ? 0 : i + 1) {
        const Slot& s = slots_[i];
        if (s.length == kEmpty) {
            slot = i;
            return false;
        }
        if (s.length == word.size() &&
            std::memcmp(buffer_.data() + s.offset, word.data(), word.size()) == 0) {
            slot = i;
            return true;
        }
    }
}

bool WordSet::InsertStored(uint32_t offset, uint32_t length, uint64_t hash) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t slot = 0;
    if (Find(std::string_view(buffer_.data() + offset, length), hash, slot)) return false;
    slots_[slot] = Slot{offset, length};
    ++count_;
    return true;
}

bool WordSet::Insert(std::string_view word) {
    if (buffer_.size() + word.size() >= UINT32_MAX / 2) return false;
    const uint64_t hash = Hash(word.data(), word.size());
    if (!slots_.empty()) {
        size_t slot = 0;
        if (Find(word, hash, slot)) return false;
    }
    const auto offset = static_cast<uint32_t>(buffer_.size());
    buffer_.insert(buffer_.end(), word.begin(), word.end());
    return InsertStored(offset, static_cast<uint32_t>(word.size()), hash);
}

bool WordSet::Contains(std::string_view word) const {
    if (slots_.empty()) return false;
    size_t slot = 0;
    return Find(word, Hash(word.data(), word.size()), slot);
}

std::vector<std::string_view> WordSet::Words() const {
    std::vector<std::string_view> words;
    words.reserve(count_);
    for (const Slot& s : slots_) {
        if (s.length != kEmpty) words.push_back(View(s));
    }
    return words;
}

}  // namespace Tessary
