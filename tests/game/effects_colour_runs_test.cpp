// Runs of equal colour-run codes through the piece's anchor cell.
#include <string>
#include <utility>
#include <vector>

#include "effects_well.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"

namespace torveld3::testing {
namespace {

// Checks how ColourRuns scores and converts lines of equal codes that pass through the anchor of
// the square piece. Each row of Cases() gives the code, the further cells that hold it and the
// expected result. The test lays out the piece and those cells, calls ColourRuns once, then reads
// the score, the play field and the redraw jobs.
struct RunCase {
    std::string name;
    int code;
    std::vector<std::pair<int, int>> same;  // further cells holding the code
    int32_t score;
    std::vector<std::pair<int, int>> turned;  // cells that become ordinary blocks
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
void PrintTo(const RunCase& c, std::ostream* os) {
    const auto cells = [os](const std::vector<std::pair<int, int>>& list) {
        for (const auto& [x, y] : list) *os << " (" << x << ", " << y << ")";
    };
    *os << c.name << " (code " << c.code << ", score " << c.score << ", same:";
    cells(c.same);
    *os << ", turned:";
    cells(c.turned);
    *os << ")";
}

// The square piece stands at (10, 4): its anchor is (11, 5).
const std::vector<RunCase>& Cases() {
    // A run scores its length squared, times a factor for its code (2 for pairs, 8 for threes, 9
    // for fours), times 100: three cells give 3 * 3 * 8 * 100 = 7200. Runs on both axes add up, so
    // two pairs give 1600.
    static const std::vector<RunCase> cases = {
        {"PairAcrossTheWellScores800", kColourRunBlockPairs, {{11, 6}}, 2 * 2 * 2 * 100, {{11, 5}, {11, 6}}},
        {"ThreeAlongTheFallAxis",
         kColourRunBlockThrees,
         {{12, 5}, {13, 5}},
         3 * 3 * 8 * 100,
         {{11, 5}, {12, 5}, {13, 5}}},
        {"TooShortForItsCode", kColourRunBlockThrees, {{12, 5}}, 0, {}},
        {"FourOf113",
         kColourRunBlockFours,
         {{11, 6}, {11, 7}, {11, 8}},
         4 * 4 * 9 * 100,
         {{11, 5}, {11, 6}, {11, 7}, {11, 8}}},
        {"BothAxes", kColourRunBlockPairs, {{12, 5}, {11, 6}}, 2 * 2 * 2 * 100 * 2, {{12, 5}, {11, 6}}},
        {"OtherCodesDoNothing", kCyanBlock, {{12, 5}, {13, 5}, {14, 5}, {15, 5}}, 0, {}},
    };
    return cases;
}

class ColourRun : public EventWell, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ColourRun, ScoresAndTurnsTheRun) {
    const RunCase& c = GetParam();
    EXPECT_EQ(Run([&] {
                  SetPiece(kSquare, 10, 4, c.code);
                  for (int dx = 0; dx <= 1; ++dx) {
                      for (int dy = 0; dy <= 1; ++dy) PutBlock(c.code, 10 + dx, 4 + dy);
                  }
                  // The piece's other cells must not join the runs through the anchor.
                  PutBlock(kPurpleBlock, 10, 5);
                  // Cell (10, 4) keeps the code, but it meets the anchor only at a corner and so
                  // lies on neither axis.
                  PutBlock(kPurpleBlock, 11, 4);
                  for (auto [x, y] : c.same) PutBlock(c.code, x, y);
                  ColourRuns();
                  EXPECT_EQ(G.Score, c.score);
                  for (auto [x, y] : c.turned) {
                      // Any colour in the range will do; the test does not fix which one a cell
                      // turns into.
                      EXPECT_GE(G.PlayField(x, y), kRedBlock) << x << "," << y;
                      EXPECT_LE(G.PlayField(x, y), kGreyBlock) << x << "," << y;
                      EXPECT_EQ(CellJobKind(x, y), kJobRedraw) << x << "," << y;
                  }
                  // Where no run counts, a zero score is not enough: the cells must also keep
                  // their code.
                  if (c.turned.empty()) {
                      for (auto [x, y] : c.same) EXPECT_EQ(G.PlayField(x, y), c.code);
                  }
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ColourRun, ::testing::ValuesIn(Cases()), CaseName());

}  // namespace
}  // namespace torveld3::testing
