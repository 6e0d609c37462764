// The bonus in place goes off by itself.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

// Checks what TriggerBonus does with the bonus lying in the well, one kind per row of Cases(). For
// each row the test puts the bonus at this cell, runs the row's setup, triggers the bonus and runs
// the row's check, with all state passing through the global G. The GoingOffRules tests cover what
// does not fit a row: which kinds leave the special in force alone, which rows the diagonals
// spare, and the stop on a code that is no special item.
constexpr int kBX = 14;
constexpr int kBY = 4;

struct GoingOffCase {
    std::string name;
    int code;
    // Runs after PutBonus and before TriggerBonus, so it can still change the state of the bonus
    // already in place, as the mystery flag case does.
    std::function<void()> setup;
    std::function<void()> check;
};

void PrintTo(const GoingOffCase& c, std::ostream* os) { *os << c.name << " (code " << c.code << ")"; }

const std::vector<GoingOffCase>& Cases() {
    // Two kinds work by amounts. The double arrow takes 0.1 off the fall interval, but halves it
    // at 0.1, where the subtraction would leave nothing, and leaves 0.02 alone. The thief takes 20
    // at a time, at most fifty times: 5000 loses 1000, while 95 goes to 75, 55, 35 and 15 and
    // stops there because less than 20 is left.
    static const std::vector<GoingOffCase> cases = {
        {"ClearsEvenRowsOddColumns", kStarBurst,
         [] {
             // The first index is the row and the second the column. (12, 3) is an even row and
             // odd column and goes; (12, 4) differs only in its column and (13, 3) only in its
             // row, so both stay.
             G.PlayField(12, 3) = kRedBlock;
             G.PlayField(12, 4) = kRedBlock;
             G.PlayField(13, 3) = kRedBlock;
             G.PlayField(22, 9) = kCyanBlock;
         },
         [] {
             EXPECT_EQ(G.PlayField(12, 3), kEmptyCell);
             EXPECT_EQ(G.PlayField(22, 9), kEmptyCell);
             EXPECT_EQ(G.PlayField(12, 4), kRedBlock);
             EXPECT_EQ(G.PlayField(13, 3), kRedBlock);
         }},
        {"FasterByATenth", kDoubleArrow, [] { G.FallInterval = 0.3f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.3f - 0.1f); }},
        {"FasterByHalfWhenQuick", kDoubleArrow, [] { G.FallInterval = 0.1f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.05f); }},
        {"NoFasterAtTheLimit", kDoubleArrow, [] { G.FallInterval = 0.02f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.02f); }},
        {"WandererAtTheBonusCell", kFootprints, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kWanderer);
             EXPECT_EQ(G.PlayField(kBX, kBY), kWanderer);
         }},
        {"SnakeAtTheBonusCell", kCoiledSnake, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kSnake);
             EXPECT_EQ(G.PlayField(kBX, kBY), kSnake);
         }},
        {"EaterHatchesAndKeepsMysteryFlag", kWarningJaws, [] { G.BonusMystery = 1; },
         [] {
             EXPECT_EQ(G.Background(kBX, kBY), kEater);
             EXPECT_EQ(G.BonusCode, kNoBonus);
             EXPECT_EQ(G.BonusTimed, 0);
             EXPECT_EQ(G.BonusMystery, 1);
             EXPECT_EQ(G.EaterCount, 1);
             // The job is checked from both ends: slot 15 holds an eater job, and the grid at the
             // bonus cell leads back to slot 15.
             EXPECT_EQ(G.Job(15), kJobEater);
             EXPECT_EQ(G.JobGrid(kBX, kBY), 15);
         }},
        {"BuilderHatches", kHammer, [] {},
         [] {
             EXPECT_EQ(G.BuilderAlive, 1);
             EXPECT_EQ(G.Background(kBX, kBY), kBuilder);
             EXPECT_EQ(G.Job(5), kJobBuilder);
             EXPECT_EQ(G.BonusCode, kNoBonus);
         }},
        {"DiagonalsVanish", kDiagonalCross,
         [] {
             G.PlayField(kBX + 2, kBY + 2) = kYellowBlock;
             G.PlayField(kBX - 1, kBY + 1) = kGreyBlock;
             G.PlayField(kBX + 1, kBY) = kYellowBlock;      // not on a diagonal
             G.PlayField(kBX + 1, kBY + 1) = kFillerBlock;  // not an ordinary block
         },
         [] {
             // JobGrid gives the slot number of the job at a cell and Job gives the kind in that
             // slot; a grid value of 0 means the cell has no job.
             EXPECT_EQ(G.Job(G.JobGrid(kBX + 2, kBY + 2)), kJobVanish);
             EXPECT_EQ(G.Job(G.JobGrid(kBX - 1, kBY + 1)), kJobVanish);
             EXPECT_EQ(G.JobGrid(kBX + 1, kBY), 0);
             EXPECT_EQ(G.JobGrid(kBX + 1, kBY + 1), 0);
             // The total shows that no cell beyond the two blocks was caught; the centre has no
             // block here and adds nothing.
             EXPECT_EQ(PendingJobs(kJobVanish), 2);
         }},
        {"ScoreLosesFiftyTimesTwenty", kThief, [] { G.Score = 5000; }, [] { EXPECT_EQ(G.Score, 4000); }},
        {"ScoreLossStopsAtTwenty", kThief, [] { G.Score = 95; }, [] { EXPECT_EQ(G.Score, 15); }},
        {"HomingBlock", kHomingBlock, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kHomingBlock);
             EXPECT_EQ(G.PlayField(kBX, kBY), kHomingBlock);
             // Either mode is accepted, since the test does not settle which one is chosen.
             EXPECT_TRUE(G.HomingMode == kHomingTowards || G.HomingMode == kHomingAway);
         }},
        {"Shooter", kShooter, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kShooter);
             EXPECT_EQ(G.PlayField(kBX, kBY), kShooter);
             EXPECT_EQ(G.BonusCode, kNoBonus);
             EXPECT_EQ(G.Background(kBX, kBY), kEmptyCell);
         }},
        {"TurningPiece", kTurningArrow, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, kTurningArrow); }},
        {"ForcedCode134", kRainbowStar, [] {}, [] { EXPECT_EQ(G.NextPiece.code, kRainbowBlock); }},
        {"ForcedCode136", kLockedBlock, [] {}, [] { EXPECT_EQ(G.NextPiece.code, kLockedBlock); }},
        {"LargeShapes", kGrimFace, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, kGrimFace); }},
    };
    return cases;
}

class GoingOff : public EventWell, public ::testing::WithParamInterface<GoingOffCase> {};

TEST_P(GoingOff, Effect) {
    const GoingOffCase& c = GetParam();
    EXPECT_EQ(Run([&] {
                  PutBonus(c.code, kBX, kBY);
                  c.setup();
                  TriggerBonus();
                  c.check();
                  // These two leave a creature in the background of the bonus cell; their own
                  // checks look at that cell and at the cleared bonus code.
                  if (c.code != kWarningJaws && c.code != kHammer) {
                      EXPECT_EQ(G.BonusCode, kNoBonus);
                      EXPECT_EQ(G.Background(kBX, kBY) == c.code, false);
                  }
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachTimedKind, GoingOff, ::testing::ValuesIn(Cases()), CaseName());

using GoingOffRules = EventWell;

TEST_F(GoingOffRules, EndsTheSpecialInForceExceptForQuietKinds) {
    for (int quiet : {kStarBurst, kDoubleArrow, kWarningJaws, kDiagonalCross, kThief}) {
        EXPECT_EQ(Run([&] {
                      G.ActiveSpecial = kCoinStack;
                      PutBonus(quiet, kBX, kBY);
                      TriggerBonus();
                      EXPECT_EQ(G.ActiveSpecial, kCoinStack) << quiet;
                  }),
                  0);
    }
    EXPECT_EQ(Run([] {
                  // Started through StartSpecial, not by setting G.ActiveSpecial, so that a
                  // wanderer stands in the well and the count below can show it was removed.
                  StartSpecial(kWanderer, 10, 9);
                  PutBonus(kTurningArrow, kBX, kBY);
                  TriggerBonus();
                  EXPECT_EQ(G.ActiveSpecial, kTurningArrow);
                  EXPECT_EQ(CountCode(kWanderer), 0) << "the wanderer went with its special";
              }),
              0);
}

TEST_F(GoingOffRules, DiagonalsSpareTheFirstFiveRows) {
    EXPECT_EQ(Run([] {
                  PutBonus(kDiagonalCross, 6, 5);
                  // The two diagonals cross at (6, 5) and run through rows 4 to 8, which makes
                  // nine different cells, as the centre is written twice.
                  for (int d = -2; d <= 2; ++d) {
                      G.PlayField(6 + d, 5 + d) = kOrangeBlock;
                      G.PlayField(6 + d, 5 - d) = kOrangeBlock;
                  }
                  TriggerBonus();
                  EXPECT_EQ(G.JobGrid(4, 3) + G.JobGrid(4, 7), 0) << "row 4 is spared";
                  EXPECT_EQ(G.Job(G.JobGrid(5, 4)), kJobVanish);
                  EXPECT_EQ(G.Job(G.JobGrid(6, 5)), kJobVanish) << "the centre too";
                  // Nine blocks less the two in row 4.
                  EXPECT_EQ(PendingJobs(kJobVanish), 7);
              }),
              0);
}

TEST_F(GoingOffRules, ACodeThatIsNoSpecialItemStopsTheProgram) {
    const int status = Run(
        [] {
            PutBonus(kCyanBlock, kBX, kBY);
            SysSetMode(kTextScreen);  // the diagnostic is read from the text screen
            TriggerBonus();
            // Reached only if TriggerBonus returns, which it must not do for this code.
            ADD_FAILURE() << "no stop";
        },
        "wait 3600", torveld_test::kStops);
    EXPECT_EQ(status, 1);
    // The dump is read after Run has returned, so the text screen must outlast the stop.
    EXPECT_NE(platform::TextDump().find(" 5   1 "), std::string::npos);
}

}  // namespace
}  // namespace torveld3::testing
