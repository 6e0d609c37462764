// A piece lands on each kind of item: what the item does to the well, the
// piece and the game state.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/jobs.h"
#include "torveld3/landing.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/well.h"

namespace torveld3::testing {
namespace {

// Rows share one x, from 0 at the entry to 22 at the floor, and y runs across the well from 1 to
// 10. The cell lies far enough inside that the neighbours the cases look at, x 8 to 12 and y 4 to
// 6, are all cells of the well.
constexpr int kX = 10;  // the landing cell
constexpr int kY = 5;

// Both functions work on the global G, so they may only be called inside the body given to Run,
// which sets G up first. Building the table touches no game state.
struct LandingCase {
    std::string name;
    int item;
    std::function<void()> setup;  // after the item is in place
    std::function<void()> check;
    bool row_blockers = true;  // column 10 holds weight-0 blocks: no row fills
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name << " (item " << c.item << (c.row_blockers ? ", rows blocked" : "") << ")";
}

// A full row would be cleared and change the very cells a check reads. With y 10 taken like this,
// an effect can fill y 1 to 9 of a row and the row still stands.
void BlockColumnTen() {
    for (int x = 0; x <= 22; ++x) {
        G.PlayField(x, 10) = kBlockGun;
        DrawCell(kBlockGun, x, 10);
    }
}

const std::vector<LandingCase>& Cases() {
    static const std::vector<LandingCase> cases = {
        {"FillAheadStopsAtLandingRowAndPockets", kFillItem,
         [] {
             for (int y = 1; y <= 9; ++y) G.PlayField(8, y) = kRedBlock;
             G.PlayField(21, 1) = kRedBlock;  // (22, 1) is a closed pocket
             // The walls at y 0 and x 23 and these two blocks take all four sides of (22, 1). Its
             // diagonal neighbour (21, 2) is open, so a fill that spread diagonally would get in
             // and fail the check.
             G.PlayField(22, 2) = kRedBlock;
         },
         [] {
             EXPECT_EQ(G.PlayField(15, 5), kFillerBlock);
             EXPECT_EQ(G.PlayField(22, 9), kFillerBlock);
             EXPECT_EQ(G.PlayField(9, 5), kEmptyCell) << "behind the landing row";
             EXPECT_EQ(G.PlayField(22, 1), kEmptyCell) << "closed pocket";
             EXPECT_EQ(G.PlayField(kX, kY), kYellowBlock) << "the piece merges over the fill";
         }},
        {"EraseGroupNeverBeyondNextRow", kBomb,
         [] {
             G.PlayField(11, 5) = kRedBlock;
             G.PlayField(12, 5) = kRedBlock;
             G.PlayField(10, 4) = kRedBlock;
             // Purple shares a side with the red block at (10, 4), so its loss shows that the
             // group does not end where the colour changes.
             G.PlayField(9, 4) = kPurpleBlock;
             G.PlayField(10, 6) = kBlockGun;  // weight 0: the spread across y skips it
         },
         [] {
             EXPECT_EQ(G.PlayField(kX, kY), kEmptyCell) << "piece consumed";
             EXPECT_EQ(G.PlayField(11, 5), kEmptyCell);
             // The red run goes on from row 11 to row 12, yet row 12 survives: erasing stops at kX
             // + 1 and not at the end of the connected blocks.
             EXPECT_EQ(G.PlayField(12, 5), kRedBlock);
             EXPECT_EQ(G.PlayField(10, 4), kEmptyCell);
             EXPECT_EQ(G.PlayField(9, 4), kEmptyCell);
             EXPECT_EQ(G.PlayField(10, 6), kBlockGun);
         }},
        {"SteerableSlowPiece", kTwoWayArrow, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kTwoWayArrow);
             // Run starts each well at 0.2971 seconds per cell, so pieces now fall more than three
             // times as slowly.
             EXPECT_FLOAT_EQ(G.FallInterval, 1.0f);
             EXPECT_EQ(G.PlayField(kX, kY), kYellowBlock);
         }},
        {"SameShapeAgain", kTwins, [] { G.NextPiece.shape = 5; },
         [] {
             EXPECT_EQ(G.NextPiece.shape, kDot);
             EXPECT_EQ(G.ActiveSpecial, kTwins);
         }},
        {"TimedKindIsOnlyRemoved", kFootprints, [] { G.ActiveSpecial = kCoinStack; },
         [] {
             EXPECT_EQ(G.BonusCode, kNoBonus);
             EXPECT_EQ(G.Background(kX, kY), kEmptyCell);
             EXPECT_EQ(CountCode(kWanderer), 0) << "no wanderer";
             EXPECT_EQ(G.ActiveSpecial, kCoinStack) << "the special in force goes on";
             EXPECT_EQ(G.PlayField(kX, kY), kYellowBlock);
         }},
        {"SettleChargeAdded", kLightning, [] { G.ReserveCount = 1; }, [] { EXPECT_EQ(G.ReserveCount, 2); }},
        {"SettleChargesCapped", kLightning, [] { G.ReserveCount = 3; }, [] { EXPECT_EQ(G.ReserveCount, 3); }},
        {"PointsPieces", kCoinStack, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, kCoinStack); }},
        {"SquareOfPointsItems", kTreasure, [] {},
         [] {
             for (int x = kX - 1; x <= kX + 1; ++x) {
                 for (int y = kY - 1; y <= kY + 1; ++y) {
                     // Chance picks the worth of each cell, so only the range of codes is checked.
                     // The centre counts too: there a points item takes the place of the piece's
                     // yellow block.
                     EXPECT_GE(G.PlayField(x, y), kPointsItemWorth1) << x << "," << y;
                     EXPECT_LE(G.PlayField(x, y), kPointsItemWorth10) << x << "," << y;
                 }
             }
             EXPECT_EQ(G.PlayField(kX + 2, kY), kEmptyCell);
         }},
        {"MarkerSwallowsThePiece", kVortex, [] {},
         [] {
             // The code in force differs from the item's own: kVortex lay on the cell, but kPit
             // becomes the special and stays in Background as its marker. The LandingOnMarker
             // tests start from such a state.
             EXPECT_EQ(G.ActiveSpecial, kPit);
             EXPECT_EQ(G.Background(kX, kY), kPit);
             EXPECT_EQ(G.PlayField(kX, kY), kEmptyCell);
         }},
        {"SlowerFall", kHourglass, [] {}, [] { EXPECT_FLOAT_EQ(G.FallInterval, 0.2971f + 0.1f); }},
        {"SmallShapes", kSmilingFace, [] {}, [] { EXPECT_EQ(G.ActiveSpecial, kSmilingFace); }},
        {"PaintStartsWithPieceMerged", kPaintBrush, [] {},
         [] {
             EXPECT_EQ(G.ActiveSpecial, kPaintBrush);
             EXPECT_EQ(G.PlayField(kX, kY), kYellowBlock);
             EXPECT_EQ(G.BlockKind(G.PaintCode), kSpecialItemKind);
             EXPECT_GT(G.PaintedCount, 0);
         }},
        {"MysteryShowingTimedKindGoesOff", kTurningArrow, [] { G.BonusMystery = 1; },
         [] {
             // With BonusMystery at 1 a timed kind comes into force on landing. Without it, as in
             // the kFootprints case, the same landing only takes the item away.
             EXPECT_EQ(G.ActiveSpecial, kTurningArrow);
             EXPECT_EQ(G.BonusCode, kNoBonus);
             EXPECT_EQ(G.BonusMystery, 0);
         }},
        {"MysteryShowingOtherKindActsAsIt", kLightning, [] { G.BonusMystery = 1; },
         [] {
             EXPECT_EQ(G.ReserveCount, 1);
             EXPECT_EQ(G.BonusCode, kNoBonus);
             EXPECT_EQ(G.BonusMystery, 0);
         }},
        {"GunReplacesGunAndRestartsItsTime", kLaserGun,
         [] {
             G.GunKind = kBugSpray;
             // The old gun's expiry lies 50 ticks ahead. If it stayed in the ring, it would take
             // the new gun away 150 ticks early.
             JobAdd(50, kJobGunExpiry, 0, 0);
         },
         [] {
             EXPECT_EQ(G.GunKind, kLaserGun);
             // The ring has 256 slots, so the sum wraps: 200 ticks on from tick 100 would be slot
             // 44.
             EXPECT_EQ(G.Job((G.JobTick + 200) % 256), kJobGunExpiry);
             int expiries = 0;
             for (int s = 0; s <= 255; ++s) expiries += G.Job(s) == kJobGunExpiry ? 1 : 0;
             EXPECT_EQ(expiries, 1);
         }},
        {"WallRowFilledAndCleared", kShooter, [] { G.PlayField(kX, 2) = kColourRunBlockPairs; },
         [] {
             EXPECT_EQ(G.RowsThisLevel, 1);
             for (int x = 0; x <= 22; ++x) {
                 for (int y = 1; y <= 10; ++y) EXPECT_NE(G.PlayField(x, y), kShootersBlock) << x << "," << y;
             }
             // The row at x = 10 pays 240 - 100 = 140 and kDot adds 1 for its single cell, which
             // makes 141.
             EXPECT_EQ(G.Score, 240 - 10 * kX + 1) << "the row, then the piece's one cell";
         },
         false},
        {"PointsItemScoresInsteadOfShape", kPointsItemWorth3, [] {},
         [] {
             // Worth 3 pays 300, and not 301: the point for the piece's cell is left out.
             EXPECT_EQ(G.Score, 300);
             EXPECT_EQ(G.ItemPoints, 0);
             EXPECT_EQ(G.BonusCode, kNoBonus);
         }},
        {"LetterOfTheWord", kLetterR, [] {},
         [] {
             // WordTaken counts from 1 and Run picks the word BRASS, so R is letter 2.
             EXPECT_EQ(G.WordTaken(2), 1);
             EXPECT_EQ(G.WordTaken(1), 0);
             EXPECT_EQ(G.PlayField(kX, kY), kYellowBlock);
             EXPECT_EQ(G.BonusCode, kNoBonus);
         }},
        {"WildcardTakesFirstMissingLetter", kQuestionMark, [] { G.WordTaken(1) = 1; },
         [] {
             // B is already taken, so R is the first gap. One wildcard gives one letter, which is
             // why letter 3 stays open.
             EXPECT_EQ(G.WordTaken(2), 1);
             EXPECT_EQ(G.WordTaken(3), 0);
         }},
        {"SpecialItemOffTheBonusCellDoesNothing", kLightning, [] { G.BonusX = 3; },
         [] {
             EXPECT_EQ(G.ReserveCount, 0);
             // The picture still lies under the piece, but the bonus position now says row 3, and
             // it is the position that decides.
             EXPECT_EQ(G.Background(kX, kY), kLightning);
         }},
    };
    return cases;
}

class Landing : public EventWell, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, ItemEffect) {
    const LandingCase& c = GetParam();
    const int status = Run([&] {
        // The order matters. PutBonus writes BonusX and the setups of some cases then overwrite
        // bonus fields, so setup has to come after it, and both have to come before the landing.
        if (c.row_blockers) BlockColumnTen();
        SetPiece(kDot, kX, kY);
        PutBonus(c.item, kX, kY);
        c.setup();
        LandPiece();
        c.check();
    });
    EXPECT_EQ(status, 0);
}

// The name field becomes part of the test name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachItem, Landing, ::testing::ValuesIn(Cases()), CaseName());

using LandingRules = EventWell;

TEST_F(LandingRules, AnItemEndsTheSpecialInForceUnlessItIsQuietOrTimed) {
    struct Item {
        int code;
        bool ends;
    };
    for (Item item : {Item{kFillItem, true}, Item{kTreasure, true}, Item{kLightning, false},
                      Item{kHourglass, false}, Item{kThief, false}}) {
        EXPECT_EQ(Run([&] {
                      BlockColumnTen();
                      SetPiece(kDot, kX, kY);
                      PutBonus(item.code, kX, kY);
                      // Set after PutBonus and just before the landing, so a change seen below
                      // comes from the item alone. None of the five items brings a special of its
                      // own into force here, hence kNoSpecial when the old one ends.
                      G.ActiveSpecial = kSmilingFace;
                      LandPiece();
                      EXPECT_EQ(G.ActiveSpecial, item.ends ? kNoSpecial : kSmilingFace) << item.code;
                  }),
                  0);
    }
}

using LandingOnMarker = EventWell;

TEST_F(LandingOnMarker, PieceVanishesAndMarkerStays) {
    EXPECT_EQ(Run([] {
                  SetPiece(kDot, kX, kY);
                  G.ActiveSpecial = kPit;
                  // A pit in force is described in three places that have to agree: ActiveSpecial,
                  // the SpecialX and SpecialY pair, and the marker in Background.
                  G.SpecialX = kX;
                  G.SpecialY = kY;
                  G.Background(kX, kY) = kPit;
                  LandPiece();
                  EXPECT_EQ(G.PlayField(kX, kY), kEmptyCell);
                  EXPECT_EQ(G.Background(kX, kY), kPit);
                  EXPECT_EQ(G.ActiveSpecial, kPit);
              }),
              0);
}

// The consumed piece shows code 53 for a tick, then each of its cells shows
// what lies under it again.
TEST_F(LandingOnMarker, VanishedPieceFlashesThenItsCellsAreRedrawn) {
    EXPECT_EQ(Run([] {
                  SetPiece(kBar, kX, kY);  // cells (kX, kY) on the marker and (kX, kY + 1)
                  G.ActiveSpecial = kPit;
                  G.SpecialX = kX;
                  G.SpecialY = kY;
                  G.Background(kX, kY) = kPit;
                  LandPiece();
                  EXPECT_EQ(G.PlayField(kX, kY + 1), kEmptyCell);
                  // The flash exists on the screen only. PlayField is already empty at this point,
                  // and the pending redraw job is what brings screen and field together again.
                  EXPECT_EQ(G.ScreenShadow(kX, kY + 1), kPit) << "the flash";
                  EXPECT_EQ(CellJobKind(kX, kY + 1), kJobRedraw);
                  RunCellJob(kX, kY + 1);
                  EXPECT_EQ(G.ScreenShadow(kX, kY + 1), kEmptyCell) << "the empty cell again";
              }),
              0);
}

using CompletedWord = EventWell;

TEST_F(CompletedWord, RunsItsAnimationUntilAKeyAndEmptiesTheWell) {
    const int status = Run(
        [] {
            // BRASS has an S at 4 and at 5. With 4 taken, the S that the piece lands on can only
            // fill place 5 and complete the word.
            for (int i = 1; i <= G.WordLength; ++i) G.WordTaken(i) = i == 5 ? 0 : 1;
            for (int y = 1; y <= 9; ++y) G.PlayField(20, y) = kGreenBlock;
            SetPiece(kDot, kX, kY);
            PutBonus(kLetterS /* S */, kX, kY);
            // This call returns only after the animation, which runs until a key comes; the script
            // sends Enter after two seconds.
            LandPiece();
            EXPECT_EQ(G.WordsDone, 1);
            EXPECT_EQ(G.WordUsed(1), 1);
            // Word 1 is now marked as used, so the next target has to be another one.
            EXPECT_NE(G.WordIndex, 1);
            for (int x = 0; x <= 22; ++x) {
                for (int y = 1; y <= 10; ++y) EXPECT_EQ(G.PlayField(x, y), kEmptyCell) << x << "," << y;
            }
        },
        "wait 2\nkey Enter\nwait 3600");
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace torveld3::testing
