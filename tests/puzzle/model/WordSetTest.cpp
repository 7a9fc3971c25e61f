// WordSetTest.cpp: reading word lists into the dictionary set.
#include "puzzle/model/WordSet.h"

#include <gtest/gtest.h>

#include <algorithm>

using Tessary::WordSet;

namespace {

// Covers how FromText splits, trims and lower-cases its text, how look-ups match, and whether a
// set keeps its words through growth and moves. Sorted copies the views from Words() into owned
// strings and orders them, so a test can compare contents without depending on the order in which
// the set lists them.
std::vector<std::string> Sorted(const WordSet& set) {
    std::vector<std::string> words;
    for (std::string_view w : set.Words()) words.emplace_back(w);
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace

TEST(WordSet, ReadsLinesTrimmedAndLowerCased) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> words;
    };
    // A line left empty after trimming counts as a word, hence the "" where text has a blank line
    // or ends in a line feed. Expected words stand in byte order, which puts "æble" (C3 A6) before
    // "été" (C3 A9).
    const Case cases[] = {
        {"CR LF lines", "cat\r\nDog \r\n\r\ncat", {"", "cat", "dog"}},
        {"trailing line feed gives the empty text", "ant\n", {"", "ant"}},
        {"empty text", "", {""}},
        {"carriage return inside a line", "c\rat\n", {"", "cat"}},
        {"tabs and unicode spaces", "\t Bee\u00a0\n\u3000wasp\u2003", {"bee", "wasp"}},
        {"cyrillic", "КОТ\nДом", {"дом", "кот"}},
        {"accented latin", "ÉTÉ\nÆble", {"æble", "été"}},
        {"duplicates after lower-casing", "Ten\nTEN\nten", {"ten"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSet set = WordSet::FromText(c.text);
        EXPECT_EQ(Sorted(set), c.words);
        // The size is checked apart from the words, so a count that included duplicates would fail
        // here.
        EXPECT_EQ(set.size(), c.words.size());
    }
}

TEST(WordSet, MembershipIsExact) {
    WordSet set = WordSet::FromText("ten\nnet\n");
    EXPECT_TRUE(set.Contains("ten"));
    // The text after the last line feed is the empty word, so it is a member here, while a
    // default-made set holds nothing.
    EXPECT_TRUE(set.Contains(""));
    EXPECT_FALSE(set.Contains("TEN"));
    EXPECT_FALSE(set.Contains("te"));
    EXPECT_FALSE(set.Contains("tent"));
    EXPECT_FALSE(WordSet().Contains(""));
}

TEST(WordSet, GrowsAndSurvivesMoves) {
    WordSet set;
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(set.Insert("w" + std::to_string(i)));
    // Insert answers whether the word was new, so a repeat gives false and the size below stays
    // 5000.
    EXPECT_FALSE(set.Insert("w42"));
    WordSet moved = std::move(set);
    EXPECT_EQ(moved.size(), 5000u);
    for (int i = 0; i < 5000; i += 7) EXPECT_TRUE(moved.Contains("w" + std::to_string(i)));
    EXPECT_FALSE(moved.Contains("w5000"));

    // A tiny list whose text would fit in a short-string buffer still reads after a move.
    WordSet small = WordSet::FromText("ox");
    // Views into such a buffer would still point into the moved-from object, so the set has to
    // keep its text somewhere a move does not relocate.
    WordSet other = std::move(small);
    EXPECT_TRUE(other.Contains("ox"));
}
