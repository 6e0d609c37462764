// A piece lands on each kind of item: what the item does to the well, the
// piece and the game state.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/jobs.h"
#include "torveld3/landing.h"

namespace torveld3::testing {
namespace {

constexpr int kX = 10;  // the landing cell
constexpr int kY = 5;

struct LandingCase {
    std::string name;
    int item;
    std::function<void()> setup;  // after the item is in place
    std::function<void()> check;
    bool row_blockers = true;  // column 10 holds weight-0 blocks: no row fills
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name << " (item " << c.item << (c.row_blockers ? ", rows blocked" : "") << ")";
}

void BlockColumnTen() {
    for (int x = 0; x <= 22; ++x) {
        G.PlayField(x, 10) = 120;
        DrawCell(120, x, 10);
    }
}

const std::vector<LandingCase>& Cases() {
    static const std::vector<LandingCase> cases = {
        {"FillAheadStopsAtLandingRowAndPockets", 30,
         [] {
             for (int y = 1; y <= 9; ++y) G.PlayField(8, y) = 1;
             G.PlayField(21, 1) = 1;  // (22, 1) is a closed pocket
             G.PlayField(22, 2) = 1;
         },
         [] {
             EXPECT_EQ(G.PlayField(15, 5), 31);
             EXPECT_EQ(G.PlayField(22, 9), 31);
             EXPECT_EQ(G.PlayField(9, 5), 0) << "behind the landing row";
             EXPECT_EQ(G.PlayField(22, 1), 0) << "closed pocket";
             EXPECT_EQ(G.PlayField(kX, kY), 3) << "the piece merges over the fill";
         }},
        {"EraseGroupNeverBeyondNextRow", 32,
         [] {
             G.PlayField(11, 5) = 1;
             G.PlayField(12, 5) = 1;
             G.PlayField(10, 4) = 1;
             G.PlayField(9, 4) = 7;
             G.PlayField(10, 6) = 120;  // weight 0: the spread across y skips it
         },
         [] {
             EXPECT_EQ(G.PlayField(kX, kY), 0) << "piece consumed";
             EXPECT_EQ(G.PlayField(11, 5), 0);
             EXPECT_EQ(G.PlayField(12, 5), 1);
             EXPECT_EQ(G.PlayField(10, 4), 0);
             EXPECT_EQ(G.PlayField(9, 4), 0);
             EXPECT_EQ(G.PlayField(10, 6), 120);
         }},
        {"SteerableSlowPiece", 34, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 34);
             EXPECT_FLOAT_EQ(G.FallInterval, 1.0f);
             EXPECT_EQ(G.PlayField(kX, kY), 3);
         }},
        {"SameShapeAgain", 35, [] { G.NextPiece.shape = 5; },
         [] {
             EXPECT_EQ(G.NextPiece.shape, kDot);
             EXPECT_EQ(G.ActiveSpecial, 35);
         }},
        {"TimedKindIsOnlyRemoved", 57, [] { G.ActiveSpecial = 38; },
         [] {
             EXPECT_EQ(G.BonusCode, 0);
             EXPECT_EQ(G.Background(kX, kY), 0);
             EXPECT_EQ(CountCode(58), 0) << "no wanderer";
             EXPECT_EQ(G.ActiveSpecial, 38) << "the special in force goes on";
             EXPECT_EQ(G.PlayField(kX, kY), 3);
         }},
        {"SettleChargeAdded", 37, [] { G.ReserveCount = 1; }, [] { EXPECT_EQ(G.ReserveCount, 2); }},
        {"SettleChargesCapped", 37, [] { G.ReserveCount = 3; }, [] { EXPECT_EQ(G.ReserveCount, 3); }},
        {"PointsPieces", 38, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, 38); }},
        {"SquareOfPointsItems", 39, [] {},
         [] {
             for (int x = kX - 1; x <= kX + 1; ++x) {
                 for (int y = kY - 1; y <= kY + 1; ++y) {
                     EXPECT_GE(G.PlayField(x, y), 10) << x << "," << y;
                     EXPECT_LE(G.PlayField(x, y), 19) << x << "," << y;
                 }
             }
             EXPECT_EQ(G.PlayField(kX + 2, kY), 0);
         }},
        {"MarkerSwallowsThePiece", 52, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 53);
             EXPECT_EQ(G.Background(kX, kY), 53);
             EXPECT_EQ(G.PlayField(kX, kY), 0);
         }},
        {"SlowerFall", 54, [] {}, [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.2971f + 0.1f); }},
        {"SmallShapes", 56, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, 56); }},
        {"PaintStartsWithPieceMerged", 59, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, 59);
             EXPECT_EQ(G.PlayField(kX, kY), 3);
             EXPECT_EQ(G.BlockKind(G.PaintCode), 6);
             EXPECT_GT(G.PaintedCount, 0);
         }},
        {"MysteryShowingTimedKindGoesOff", 51, [] { G.BonusMystery = 1; },
         [] {
             EXPECT_EQ(G.ActiveSpecial, 51);
             EXPECT_EQ(G.BonusCode, 0);
             EXPECT_EQ(G.BonusMystery, 0);
         }},
        {"MysteryShowingOtherKindActsAsIt", 37, [] { G.BonusMystery = 1; },
         [] {
             EXPECT_EQ(G.ReserveCount, 1);
             EXPECT_EQ(G.BonusCode, 0);
             EXPECT_EQ(G.BonusMystery, 0);
         }},
        {"GunReplacesGunAndRestartsItsTime", 107,
         [] {
             G.GunKind = 109;
             JobAdd(50, kJobGunExpiry, 0, 0);
         },
         [] {
             EXPECT_EQ(G.GunKind, 107);
             EXPECT_EQ(G.Job((G.JobTick + 200) % 256), kJobGunExpiry);
             int expiries = 0;
             for (int s = 0; s <= 255; ++s) expiries += G.Job(s) == kJobGunExpiry ? 1 : 0;
             EXPECT_EQ(expiries, 1);
         }},
        {"WallRowFilledAndCleared", 118, [] { G.PlayField(kX, 2) = 114; },
         [] {
             EXPECT_EQ(G.RowsThisLevel, 1);
             for (int x = 0; x <= 22; ++x) {
                 for (int y = 1; y <= 10; ++y) EXPECT_NE(G.PlayField(x, y), 119) << x << "," << y;
             }
             EXPECT_EQ(G.Score, 240 - 10 * kX + 1) << "the row, then the piece's one cell";
         },
         false},
        {"PointsItemScoresInsteadOfShape", 12, [] {},
         [] {
             EXPECT_EQ(G.Score, 300);
             EXPECT_EQ(G.ItemPoints, 0);
             EXPECT_EQ(G.BonusCode, 0);
         }},
        {"LetterOfTheWord", 81 /* R */, [] {},
         [] {
             EXPECT_EQ(G.WordTaken(2), 1);
             EXPECT_EQ(G.WordTaken(1), 0);
             EXPECT_EQ(G.PlayField(kX, kY), 3);
             EXPECT_EQ(G.BonusCode, 0);
         }},
        {"WildcardTakesFirstMissingLetter", 97, [] { G.WordTaken(1) = 1; },
         [] {
             EXPECT_EQ(G.WordTaken(2), 1);
             EXPECT_EQ(G.WordTaken(3), 0);
         }},
        {"SpecialItemOffTheBonusCellDoesNothing", 37, [] { G.BonusX = 3; },
         [] {
             EXPECT_EQ(G.ReserveCount, 0);
             EXPECT_EQ(G.Background(kX, kY), 37);
         }},
    };
    return cases;
}

class Landing : public EventWell, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, ItemEffect) {
    const LandingCase& c = GetParam();
    const int status = Run([&] {
        if (c.row_blockers) BlockColumnTen();
        SetPiece(kDot, kX, kY);
        PutBonus(c.item, kX, kY);
        c.setup();
        LandPiece();
        c.check();
    });
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(EachItem, Landing, ::testing::ValuesIn(Cases()), CaseName());

using LandingRules = EventWell;

TEST_F(LandingRules, AnItemEndsTheSpecialInForceUnlessItIsQuietOrTimed) {
    struct Item {
        int code;
        bool ends;
    };
    for (Item item : {Item{30, true}, Item{39, true}, Item{37, false}, Item{54, false}, Item{123, false}}) {
        EXPECT_EQ(Run([&] {
                      BlockColumnTen();
                      SetPiece(kDot, kX, kY);
                      PutBonus(item.code, kX, kY);
                      G.ActiveSpecial = 56;
                      LandPiece();
                      EXPECT_EQ(G.ActiveSpecial, item.ends ? 0 : 56) << item.code;
                  }),
                  0);
    }
}

using LandingOnMarker = EventWell;

TEST_F(LandingOnMarker, PieceVanishesAndMarkerStays) {
    EXPECT_EQ(Run([] {
                  SetPiece(kDot, kX, kY);
                  G.ActiveSpecial = 53;
                  G.SpecialX = kX;
                  G.SpecialY = kY;
                  G.Background(kX, kY) = 53;
                  LandPiece();
                  EXPECT_EQ(G.PlayField(kX, kY), 0);
                  EXPECT_EQ(G.Background(kX, kY), 53);
                  EXPECT_EQ(G.ActiveSpecial, 53);
              }),
              0);
}

// The consumed piece shows code 53 for a tick, then each of its cells shows
// what lies under it again.
TEST_F(LandingOnMarker, VanishedPieceFlashesThenItsCellsAreRedrawn) {
    EXPECT_EQ(Run([] {
                  SetPiece(kBar, kX, kY);  // cells (kX, kY) on the marker and (kX, kY + 1)
                  G.ActiveSpecial = 53;
                  G.SpecialX = kX;
                  G.SpecialY = kY;
                  G.Background(kX, kY) = 53;
                  LandPiece();
                  EXPECT_EQ(G.PlayField(kX, kY + 1), 0);
                  EXPECT_EQ(G.ScreenShadow(kX, kY + 1), 53) << "the flash";
                  EXPECT_EQ(CellJobKind(kX, kY + 1), kJobRedraw);
                  RunCellJob(kX, kY + 1);
                  EXPECT_EQ(G.ScreenShadow(kX, kY + 1), 0) << "the empty cell again";
              }),
              0);
}

using CompletedWord = EventWell;

TEST_F(CompletedWord, RunsItsAnimationUntilAKeyAndEmptiesTheWell) {
    const int status = Run(
        [] {
            for (int i = 1; i <= G.WordLength; ++i) G.WordTaken(i) = i == 5 ? 0 : 1;
            for (int y = 1; y <= 9; ++y) G.PlayField(20, y) = 4;
            SetPiece(kDot, kX, kY);
            PutBonus(82 /* S */, kX, kY);
            LandPiece();
            EXPECT_EQ(G.WordsDone, 1);
            EXPECT_EQ(G.WordUsed(1), 1);
            EXPECT_NE(G.WordIndex, 1);
            for (int x = 0; x <= 22; ++x) {
                for (int y = 1; y <= 10; ++y) EXPECT_EQ(G.PlayField(x, y), 0) << x << "," << y;
            }
        },
        "wait 2\nkey Enter\nwait 3600");
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace torveld3::testing
