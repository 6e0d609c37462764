/*
 * Checks the text helpers of the general library against small tables of input and expected
 * result. Positions count from 1 and 0 means not found, and most of the cases sit at the edges:
 * empty texts, a missing separator, overlapping matches and the lowest int. The tests share no
 * state, so they can run in any order. Each loop prints its input on failure, which identifies the
 * row at fault.
 */
#include "general/general.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using general::Contains;
using general::FindFrom;
using general::ReplaceAll;
using general::TextAfterLast;
using general::TextBeforeFirst;
using general::TrimBlanks;

// `p` is the position where the search starts and `want` the position found, counted from the
// start of `s` and not from `p`.
struct FindCase {
    std::string s, t;
    int p, want;
};

TEST(FindFrom, PositionsAndEmptyTexts) {
    // Searching "abcabc" for "bc" from 3 skips the match at 2 and gives 5. An empty `t` is found
    // at the start position itself as long as that lies within `s`: 3 in "abc" gives 3, but 4
    // gives 0, and so does 1 in an empty text.
    const std::vector<FindCase> cases = {
        {"abcabc", "bc", 1, 2}, {"abcabc", "bc", 3, 5}, {"abcabc", "bc", 6, 0}, {"abc", "abcd", 1, 0},
        {"", "a", 1, 0},        {"", "", 1, 0},         {"abc", "", 3, 3},      {"abc", "", 4, 0},
        {"aaa", "aa", 2, 2},    {"abc", "c", 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFrom(c.s, c.t, c.p), c.want) << '"' << c.s << "\" \"" << c.t << "\" " << c.p;
}

TEST(TrimBlanks, BlanksAndTabsOnlyAtTheEnds) {
    // The 0xFF literals are split before the A because a hex escape takes in all hex digits that
    // follow, and A is one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  AB \t", "AB"},
        {" \t \t", ""},
        {"", ""},
        {"A B", "A B"},
        {"\tX\t", "X"},
        {"\rA\n", "\rA\n"},  // other control characters stay
        {std::string("\xff"
                     "A\xff"),
         std::string("\xff"
                     "A\xff")},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(TrimBlanks(in), want) << '"' << in << '"';
}

// `before` is the text up to the first `t`, `after` the text behind the last one. Without a match,
// or with an empty `t`, both are the whole of `s`.
struct CutCase {
    std::string s, t, before, after;
};

TEST(TextCuts, BeforeFirstAndAfterLast) {
    // Matches are taken from the left without overlap, and that decides what "last" means. In
    // "xaaaa" they stand at 2 and 4, so nothing follows the last one.
    const std::vector<CutCase> cases = {
        {"BoxStyle 1", " ", "BoxStyle", "1"},
        {"A B C", " ", "A", "C"},
        {"NOBLANK", " ", "NOBLANK", "NOBLANK"},
        {"abc", "", "abc", "abc"},
        {" lead", " ", "", "lead"},
        {"ends ", " ", "ends", ""},
        {"a--b--", "--", "a", ""},
        {"aaa", "aa", "", "a"},  // occurrences do not overlap: only the one at 1 counts
        {"xaaaa", "aa", "x", ""},
        {"", "x", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBeforeFirst(c.s, c.t), c.before) << '"' << c.s << "\" / \"" << c.t << '"';
        EXPECT_EQ(TextAfterLast(c.s, c.t), c.after) << '"' << c.s << "\" / \"" << c.t << '"';
    }
}

TEST(Contains, EmptyTextsAndMatches) {
    EXPECT_EQ(Contains("", ""), 0);
    EXPECT_EQ(Contains("", "a"), 0);
    // An empty text is contained in any text that has characters but not in an empty one, in line
    // with what FindFrom gives from position 1.
    EXPECT_EQ(Contains("abc", ""), 1);
    EXPECT_EQ(Contains("/?", "/?"), 1);
    EXPECT_EQ(Contains("NOSOUND EGA", "EGA"), 1);
    EXPECT_EQ(Contains("EG", "EGA"), 0);
}

struct ReplaceCase {
    std::string s, t, r, want;
};

TEST(ReplaceAll, EveryOccurrenceOnceWithoutRescanningInsertions) {
    // In "aaa" with "a" to "aa" the inserted letters match again; a search that went back over
    // them would never end. An empty `t` changes nothing.
    const std::vector<ReplaceCase> cases = {
        {"AB|CD|EF|", "|", "", "ABCDEF"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"abab", "ab", "b", "bb"},
        {"xyz", "q", "r", "xyz"},
        {"||", "|", "", ""},
        {"a.b.c", ".", "..", "a..b..c"},
        {"aaaa", "aa", "a", "aa"},
    };
    for (const auto& c : cases) {
        // ReplaceAll edits its argument in place; the copy keeps c.s intact for the failure
        // message.
        std::string s = c.s;
        ReplaceAll(s, c.t, c.r);
        EXPECT_EQ(s, c.want) << '"' << c.s << "\" \"" << c.t << "\" -> \"" << c.r << '"';
    }
}

// Only a..z change: code page 437's own letters (here lower-case u with
// diaeresis, 0x81) and signs stay, as BASIC upper-cases.
TEST(UpperCase, OnlyTheLettersAToZ) {
    EXPECT_EQ(general::UpperCase("boxstyle 2"), "BOXSTYLE 2");
    EXPECT_EQ(general::UpperCase("{ok button}"), "{OK BUTTON}");
    EXPECT_EQ(general::UpperCase("m\x81nchen"), "M\x81NCHEN");
    EXPECT_EQ(general::UpperCase(""), "");
}

// The sign's place is always taken, so columns of numbers line up; the
// lowest int has no positive twin and must not overflow on the way.
TEST(NumberText, SignPlaceAndExtremes) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // -2147483648 would have a wider type and be a narrowing error in these braces.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, " 0"},
        {90, " 90"},
        {-5, "-5"},
        {10000, " 10000"},
        {2147483647, " 2147483647"},
        {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& [n, want] : cases) EXPECT_EQ(general::NumberText(n), want) << n;
}

}  // namespace
