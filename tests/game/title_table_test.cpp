// The high-score table's rules: the place a score earns, the value of a
// score text, the layout of a table line and the cut of a long entry.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "torveld3/state.h"
#include "torveld3/title.h"

namespace torveld3 {
namespace {

// `scores` holds the four table entries as text, first place first. `rank` is 1 to 4 for an earned
// place and 5 for a score that earns none.
struct RankCase {
    const char* label;
    std::array<const char*, 4> scores;
    int32_t score;
    int rank;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RankCase. A failing case is then printed with its texts instead of raw bytes.
void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.label << " (scores";
    for (const char* s : c.scores) *os << " \"" << s << "\"";
    *os << ", score " << c.score << ", rank " << c.rank << ")";
}

class HighScoreRanking : public ::testing::TestWithParam<RankCase> {};

TEST_P(HighScoreRanking, PlacesTheScore) {
    const auto& c = GetParam();
    // HighScores counts from 1 and the array from 0, hence k - 1. All four entries are set for
    // each case because G is global and would otherwise carry entries over from the case before.
    for (int k = 1; k <= 4; ++k) G.HighScores(k) = c.scores[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(HighScoreRank(c.score), c.rank);
}

constexpr std::array<const char*, 4> kTable{"5000", "4000", "3000", "2000"};
constexpr std::array<const char*, 4> kReset{"0", "0", "0", "0"};

// A tie ranks below the entry it equals: 5000 against a best of 5000 gives 2, and 2000 against a
// fourth of 2000 gives 5. "12x" counts as 12, so a score of 12 ties with it and gets 2. Nineteen
// nines are far above INT32_MAX, and the entry must still stay on top instead of wrapping to a
// small value. The labels become test names, so they need to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreRanking,
    ::testing::Values(
        RankCase{"new_best", kTable, 6000, 1}, RankCase{"equal_to_best_goes_below", kTable, 5000, 2},
        RankCase{"between", kTable, 3500, 3}, RankCase{"just_above_fourth", kTable, 2001, 4},
        RankCase{"equal_to_fourth_has_no_place", kTable, 2000, 5},
        RankCase{"zero_on_reset_table", kReset, 0, 5}, RankCase{"one_on_reset_table", kReset, 1, 1},
        RankCase{"blank_and_text_count_zero", {"", " ", "abc", "0"}, 1, 1},
        RankCase{"leading_digits_count", {"12x", "0", "0", "0"}, 12, 2},
        RankCase{"nineteen_digit_entry_stays_above", {"9999999999999999999", "0", "0", "0"}, INT32_MAX, 2}),
    [](const auto& p) { return std::string(p.param.label); });

struct LineCase {
    const char* label;
    std::string name;
    std::string score;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.label << " (name \"" << c.name << "\", score \"" << c.score << "\" -> \"" << c.line << "\")";
}

class HighScoreLayout : public ::testing::TestWithParam<LineCase> {};

TEST_P(HighScoreLayout, FillsTheLine) {
    const auto& c = GetParam();
    EXPECT_EQ(HighScoreLine(c.name, c.score), c.line);
    // This checks the expected text itself, so a miscounted dot in the case table shows up as
    // such.
    EXPECT_EQ(c.line.size(), 24u);
}

// Between the borders "| " and " |" lie 20 columns. BOB takes 3 + 1 blank + 11 dots + 1 blank + 4
// digits = 20. A name of 14 with a score of 5 already fills them with a single blank between, so
// no dots appear.
INSTANTIATE_TEST_SUITE_P(
    Entries, HighScoreLayout,
    ::testing::Values(
        LineCase{"name_and_fill", "BOB", "1234", "| BOB ........... 1234 |"},
        LineCase{"empty_name_shows_fill_only", "", "500", "|  ............... 500 |"},
        LineCase{"placeholder_has_no_fill", std::string(14, '_'), "12345", "| ______________ 12345 |"},
        LineCase{"full_width", "ABCDEFGHIJKLMNOPQ", "12", "| ABCDEFGHIJKLMNOPQ 12 |"},
        LineCase{"reset_entry", std::string(18, '\xFE'), " ", "| " + std::string(18, '\xFE') + "   |"}),
    [](const auto& p) { return std::string(p.param.label); });

struct FitCase {
    const char* label;
    std::string name, score;
    std::string fitted_name, fitted_score;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.label << " (\"" << c.name << "\" \"" << c.score << "\" -> \"" << c.fitted_name << "\" \""
        << c.fitted_score << "\")";
}

class HighScoreFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(HighScoreFit, CutsTheNameSoTheLineFits) {
    const auto& c = GetParam();
    // FitHighScoreEntry changes both arguments in place, and the parameter is const, so it works
    // on copies.
    std::string name = c.name, score = c.score;
    FitHighScoreEntry(name, score);
    EXPECT_EQ(name, c.fitted_name);
    EXPECT_EQ(score, c.fitted_score);
    EXPECT_EQ(HighScoreLine(name, score).size(), 24u);
}

// Name and score may take 19 characters together, which leaves one blank of the 20 columns. 15 + 4
// stays as it is; a score of 6 leaves 13 for the name, A to M. A score of 21 digits is itself cut
// to its first 19 and leaves the name empty.
INSTANTIATE_TEST_SUITE_P(
    Entries, HighScoreFit,
    ::testing::Values(FitCase{"fits", "ALICE", "5000", "ALICE", "5000"},
                      FitCase{"exactly_nineteen", "ABCDEFGHIJKLMNO", "1234", "ABCDEFGHIJKLMNO", "1234"},
                      FitCase{"name_cut", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "123456", "ABCDEFGHIJKLM", "123456"},
                      FitCase{"score_alone_too_long", "AL", "123456789012345678901", "",
                              "1234567890123456789"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace torveld3
