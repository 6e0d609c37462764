// The bonus in place goes off by itself.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

constexpr int kBX = 14;
constexpr int kBY = 4;

struct GoingOffCase {
    std::string name;
    int code;
    std::function<void()> setup;
    std::function<void()> check;
};

void PrintTo(const GoingOffCase& c, std::ostream* os) { *os << c.name << " (code " << c.code << ")"; }

const std::vector<GoingOffCase>& Cases() {
    static const std::vector<GoingOffCase> cases = {
        {"ClearsEvenRowsOddColumns", 36,
         [] {
             G.PlayField(12, 3) = 1;
             G.PlayField(12, 4) = 1;
             G.PlayField(13, 3) = 1;
             G.PlayField(22, 9) = 5;
         },
         [] {
             EXPECT_EQ(G.PlayField(12, 3), 0);
             EXPECT_EQ(G.PlayField(22, 9), 0);
             EXPECT_EQ(G.PlayField(12, 4), 1);
             EXPECT_EQ(G.PlayField(13, 3), 1);
         }},
        {"FasterByATenth", 55, [] { G.FallInterval = 0.3f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.3f - 0.1f); }},
        {"FasterByHalfWhenQuick", 55, [] { G.FallInterval = 0.1f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.05f); }},
        {"NoFasterAtTheLimit", 55, [] { G.FallInterval = 0.02f; },
         [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.02f); }},
        {"WandererAtTheBonusCell", 57, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 58);
             EXPECT_EQ(G.PlayField(kBX, kBY), 58);
         }},
        {"SnakeAtTheBonusCell", 100, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 101);
             EXPECT_EQ(G.PlayField(kBX, kBY), 101);
         }},
        {"EaterHatchesAndKeepsMysteryFlag", 102, [] { G.BonusMystery = 1; },
         [] {
             EXPECT_EQ(G.Background(kBX, kBY), 106);
             EXPECT_EQ(G.BonusCode, 0);
             EXPECT_EQ(G.BonusTimed, 0);
             EXPECT_EQ(G.BonusMystery, 1);
             EXPECT_EQ(G.EaterCount, 1);
             EXPECT_EQ(G.Job(15), kJobEater);
             EXPECT_EQ(G.JobGrid(kBX, kBY), 15);
         }},
        {"BuilderHatches", 50, [] {},
         [] {
             EXPECT_EQ(G.BuilderAlive, 1);
             EXPECT_EQ(G.Background(kBX, kBY), 115);
             EXPECT_EQ(G.Job(5), kJobBuilder);
             EXPECT_EQ(G.BonusCode, 0);
         }},
        {"DiagonalsVanish", 103,
         [] {
             G.PlayField(kBX + 2, kBY + 2) = 3;
             G.PlayField(kBX - 1, kBY + 1) = 9;
             G.PlayField(kBX + 1, kBY) = 3;       // not on a diagonal
             G.PlayField(kBX + 1, kBY + 1) = 31;  // not an ordinary block
         },
         [] {
             EXPECT_EQ(G.Job(G.JobGrid(kBX + 2, kBY + 2)), kJobVanish);
             EXPECT_EQ(G.Job(G.JobGrid(kBX - 1, kBY + 1)), kJobVanish);
             EXPECT_EQ(G.JobGrid(kBX + 1, kBY), 0);
             EXPECT_EQ(G.JobGrid(kBX + 1, kBY + 1), 0);
             EXPECT_EQ(PendingJobs(kJobVanish), 2);
         }},
        {"ScoreLosesFiftyTimesTwenty", 123, [] { G.Score = 5000; }, [] { EXPECT_EQ(G.Score, 4000); }},
        {"ScoreLossStopsAtTwenty", 123, [] { G.Score = 95; }, [] { EXPECT_EQ(G.Score, 15); }},
        {"HomingBlock", 61, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 61);
             EXPECT_EQ(G.PlayField(kBX, kBY), 61);
             EXPECT_TRUE(G.HomingMode == 1 || G.HomingMode == 2);
         }},
        {"Shooter", 118, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 118);
             EXPECT_EQ(G.PlayField(kBX, kBY), 118);
             EXPECT_EQ(G.BonusCode, 0);
             EXPECT_EQ(G.Background(kBX, kBY), 0);
         }},
        {"TurningPiece", 51, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, 51); }},
        {"ForcedCode134", 135, [] {}, [] { EXPECT_EQ(G.NextPiece.code, 134); }},
        {"ForcedCode136", 136, [] {}, [] { EXPECT_EQ(G.NextPiece.code, 136); }},
        {"LargeShapes", 137, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, 137); }},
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
                  if (c.code != 102 && c.code != 50) {
                      EXPECT_EQ(G.BonusCode, 0);
                      EXPECT_EQ(G.Background(kBX, kBY) == c.code, false);
                  }
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachTimedKind, GoingOff, ::testing::ValuesIn(Cases()), CaseName());

using GoingOffRules = EventWell;

TEST_F(GoingOffRules, EndsTheSpecialInForceExceptForQuietKinds) {
    for (int quiet : {36, 55, 102, 103, 123}) {
        EXPECT_EQ(Run([&] {
                      G.ActiveSpecial = 38;
                      PutBonus(quiet, kBX, kBY);
                      TriggerBonus();
                      EXPECT_EQ(G.ActiveSpecial, 38) << quiet;
                  }),
                  0);
    }
    EXPECT_EQ(Run([] {
                  StartSpecial(58, 10, 9);
                  PutBonus(51, kBX, kBY);
                  TriggerBonus();
                  EXPECT_EQ(G.ActiveSpecial, 51);
                  EXPECT_EQ(CountCode(58), 0) << "the wanderer went with its special";
              }),
              0);
}

TEST_F(GoingOffRules, DiagonalsSpareTheFirstFiveRows) {
    EXPECT_EQ(Run([] {
                  PutBonus(103, 6, 5);
                  for (int d = -2; d <= 2; ++d) {
                      G.PlayField(6 + d, 5 + d) = 2;
                      G.PlayField(6 + d, 5 - d) = 2;
                  }
                  TriggerBonus();
                  EXPECT_EQ(G.JobGrid(4, 3) + G.JobGrid(4, 7), 0) << "row 4 is spared";
                  EXPECT_EQ(G.Job(G.JobGrid(5, 4)), kJobVanish);
                  EXPECT_EQ(G.Job(G.JobGrid(6, 5)), kJobVanish) << "the centre too";
                  EXPECT_EQ(PendingJobs(kJobVanish), 7);
              }),
              0);
}

TEST_F(GoingOffRules, ACodeThatIsNoSpecialItemStopsTheProgram) {
    const int status = Run(
        [] {
            PutBonus(5, kBX, kBY);
            SysSetMode(0);  // the diagnostic is read from the text screen
            TriggerBonus();
            ADD_FAILURE() << "no stop";
        },
        "wait 3600", torveld_test::kStops);
    EXPECT_EQ(status, 1);
    EXPECT_NE(platform::TextDump().find(" 5   1 "), std::string::npos);
}

}  // namespace
}  // namespace torveld3::testing
