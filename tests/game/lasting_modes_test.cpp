// The lasting specials: set-up, the steps on each fall and the end.
#include <algorithm>
#include <string>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/well.h"

namespace torveld3::testing {
namespace {

using Special = EventWell;

// Drives the lasting specials through their whole life on the shared state G. StartSpecial sets a
// mode up and first ends one that is still active, the ticks advance it, and EndSpecial restores
// the well. The homing and turning modes act in SpecialTickBefore, while the wanderer, snake and
// shooter act in SpecialTickAfter. Tests often overwrite a countdown, mode or direction after
// StartSpecial, so that the next step starts from a known state. Bodies run inside Run, whose
// status must be 0; the paint arithmetic and the report text are also checked directly, without a
// well.
TEST_F(Special, SlowSteerablePieceRestoresTheLevelsInterval) {
    EXPECT_EQ(Run([] {
                  G.Level = 50;
                  StartSpecial(kTwoWayArrow, 0, 0);
                  EXPECT_FLOAT_EQ(G.FallInterval, 1.0f);
                  EXPECT_EQ(G.SpecialCountdown, 9);
                  EndSpecial();
                  // 0.3 - 50 x 0.0029 = 0.155: the interval is worked out from the level again.
                  EXPECT_FLOAT_EQ(G.FallInterval, 0.3f - 50 * 0.29f / 100);
                  EXPECT_EQ(G.ActiveSpecial, kNoSpecial);
              }),
              0);
}

// The star forces a code other than its own, while the locked block forces itself. The code is
// read from NextPiece, so it is the coming piece that is checked.
TEST_F(Special, ForcedPieceCodes) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kRainbowStar, 0, 0);
                  EXPECT_EQ(G.NextPiece.code, kRainbowBlock);
                  StartSpecial(kLockedBlock, 0, 0);
                  EXPECT_EQ(G.NextPiece.code, kLockedBlock);
                  EXPECT_EQ(G.ActiveSpecial, kLockedBlock);
              }),
              0);
}

// A bonus is held in two places, BonusCode and its Background cell, and both have to be cleared
// together.
TEST_F(Special, StartingOneRemovesTheBonus) {
    EXPECT_EQ(Run([] {
                  PutBonus(kLightning, 22, 2);
                  StartSpecial(kCoinStack, 0, 0);
                  EXPECT_EQ(G.BonusCode, kNoBonus);
                  EXPECT_EQ(G.Background(22, 2), kEmptyCell);
              }),
              0);
}

// The pit's mark lies in Background, not in PlayField, and the shadow grid has to follow it both
// when it appears and when it goes.
TEST_F(Special, MarkerComesAndGoes) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kPit, 9, 3);
                  EXPECT_EQ(G.Background(9, 3), kPit);
                  EXPECT_EQ(G.ScreenShadow(9, 3), kPit);
                  EndSpecial();
                  EXPECT_EQ(G.Background(9, 3), kEmptyCell);
                  EXPECT_EQ(G.ScreenShadow(9, 3), kEmptyCell);
              }),
              0);
}

TEST_F(Special, SecondSpecialRunsTheFirstOnesEnd) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kSnake, 15, 5);
                  // Differs from the starting value, so the 9 read later proves that the second
                  // special got a fresh countdown.
                  G.SpecialCountdown = 3;
                  StartSpecial(kHomingBlock, 18, 2);
                  // The snake's cell may take any ordinary colour, so only the range is checked;
                  // the homing block's end below gives exactly red.
                  EXPECT_GE(G.PlayField(15, 5), kRedBlock);
                  EXPECT_LE(G.PlayField(15, 5), kGreyBlock);
                  EXPECT_EQ(G.PlayField(18, 2), kHomingBlock);
                  EXPECT_EQ(G.SpecialCountdown, 9);
                  StartSpecial(kCoinStack, 0, 0);
                  EXPECT_EQ(G.PlayField(18, 2), kRedBlock) << "the homing block becomes an ordinary block";
              }),
              0);
}

struct HomingCase {
    int mode;
    int piece_y;  // the block lies in column 5
    int moved_y;
};

// The piece's y + 1 is compared with column 5. From y = 1, 2 is less than 5, so towards moves it
// to 2; from y = 7, 8 is greater, so it moves to 6. At y = 4 the two are equal: towards leaves the
// piece alone, but away still has to push it and picks the larger y.
TEST_F(Special, HomingPullsOrPushesThePiece) {
    for (HomingCase c : {HomingCase{kHomingTowards, 1, 2}, HomingCase{kHomingTowards, 7, 6},
                         HomingCase{kHomingTowards, 4, 4}, HomingCase{kHomingAway, 2, 1},
                         HomingCase{kHomingAway, 7, 8}, HomingCase{kHomingAway, 4, 5}}) {
        EXPECT_EQ(Run([&] {
                      StartSpecial(kHomingBlock, 20, 5);
                      G.HomingMode = static_cast<int16_t>(c.mode);
                      SetPiece(kDot, 3, c.piece_y);
                      SpecialTickBefore();
                      // The dot's column is y; its "y + 1" is the box's second column.
                      EXPECT_EQ(G.CurrentPiece.y, c.moved_y) << "mode " << c.mode << " from " << c.piece_y;
                  }),
                  0);
    }
}

TEST_F(Special, WandererBoxedInStaysAndTurns) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kWanderer, 12, 5);
                  // Fills all eight neighbours, so whichever direction the wanderer tries is
                  // blocked.
                  for (int d = 1; d <= 8; ++d) PutBlock(kYellowBlock, 12 + G.DirX(d), 5 + G.DirY(d));
                  for (int step = 0; step < 10; ++step) {
                      SpecialTickAfter();
                      EXPECT_EQ(G.PlayField(12, 5), kWanderer);
                      EXPECT_EQ(G.SpecialX, 12);
                      EXPECT_GE(G.WandererDir, kUp);
                      EXPECT_LE(G.WandererDir, kUpLeft);
                  }
                  // The wanderer leaves an empty cell behind, unlike the snake, homing block and
                  // shooter, which turn into ordinary blocks.
                  EndSpecial();
                  EXPECT_EQ(G.PlayField(12, 5), kEmptyCell);
              }),
              0);
}

TEST_F(Special, WandererStepsAwayFromTheFloorAndStaysInside) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kWanderer, 22, 5);
                  // On the bottom row only directions with a smaller x are open, so the starting
                  // direction must already be one of these three.
                  EXPECT_GE(G.WandererDir, kDownLeft);
                  EXPECT_LE(G.WandererDir, kUpLeft);
                  SpecialTickAfter();
                  EXPECT_EQ(G.SpecialX, 21) << "kDownLeft, kLeft and kUpLeft step towards the entry";
                  EXPECT_EQ(G.PlayField(22, 5), kEmptyCell);
                  for (int step = 0; step < 500; ++step) {
                      SpecialTickAfter();
                      // ASSERT leaves the body at the first breach, so one bad step doesn't report
                      // hundreds of failures. The limits keep the wanderer out of rows 0 to 3 and
                      // within columns 1 to 10.
                      ASSERT_GE(G.SpecialX, 4);
                      ASSERT_LE(G.SpecialX, 22);
                      ASSERT_GE(G.SpecialY, 1);
                      ASSERT_LE(G.SpecialY, 10);
                      // Exactly one wanderer after each step means the old cell is emptied
                      // whenever the new one is filled.
                      ASSERT_EQ(CountCode(kWanderer), 1);
                  }
              }),
              0);
}

TEST_F(Special, SnakeTurnsAQuarterWhenBlocked) {
    struct Blocked {
        std::string what;
        int code;  // put ahead of the head, 0 for the well's limit x < 4
    };
    for (Blocked b : {Blocked{"block of 10 or more", kPointsItemWorth1}, Blocked{"wall-code", kWall},
                      Blocked{"entry zone", 0}, Blocked{"item", -1}}) {
        EXPECT_EQ(Run([&] {
                      // For the entry zone the snake starts on row 4 with nothing ahead of it; the
                      // step to row 3 is refused by the limit alone.
                      const int x = b.code == 0 ? 4 : 12;
                      StartSpecial(kSnake, x, 5);  // heads kLeft: towards smaller x
                      if (b.code > 0) PutBlock(b.code, x - 1, 5);
                      // The item is put in Background while PlayField stays empty there, so the
                      // snake must look at both grids before it moves.
                      if (b.code < 0) G.Background(x - 1, 5) = kLightning;
                      SpecialTickAfter();
                      // A blocked tick only turns the snake; it does not also move in the new
                      // direction.
                      EXPECT_EQ(G.SpecialX, x) << b.what;
                      EXPECT_TRUE(G.SnakeDir == kDown || G.SnakeDir == kUp) << b.what << " " << G.SnakeDir;
                  }),
                  0);
    }
}

// A quarter turn is two of the eight directions. From direction 1 that gives 3 one way and -1 the
// other, which must wrap round to stay a valid direction.
TEST_F(Special, SnakeTurningFromDirectionOneStaysACompassDirection) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kSnake, 12, 1);
                  for (int step = 0; step < 20; ++step) {
                      // Set again on each pass because the tick before turned the snake away; it
                      // is still at column 1, so it is blocked every time.
                      G.SnakeDir = kUp;  // up, into the wall
                      SpecialTickAfter();
                      EXPECT_TRUE(G.SnakeDir == kRight || G.SnakeDir == kLeft) << G.SnakeDir;
                  }
              }),
              0);
}

TEST_F(Special, SnakeCrawlsEatsOrdinaryBlocksAndGrowsToFive) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kSnake, 20, 5);
                  // Lies three cells ahead, so step 3 moves the head onto it. An ordinary block
                  // doesn't stop the snake as the obstacles in the turning test do.
                  PutBlock(kGreenBlock, 17, 5);
                  for (int step = 1; step <= 6; ++step) {
                      SpecialTickAfter();
                      EXPECT_EQ(G.SpecialX, 20 - step);
                      EXPECT_EQ(G.PlayField(20 - step, 5), kSnake);
                      // The first step only moves the snake, so the count is still 1; it then
                      // grows by one a step up to 5. At step 6 the tail has to be freed.
                      EXPECT_EQ(CountCode(kSnake), std::min(step, 5)) << step;
                  }
                  EXPECT_EQ(CountCode(kGreenBlock), 0) << "eaten";
                  EndSpecial();
                  EXPECT_EQ(CountCode(kSnake), 0);
                  // After six steps the head is at 14 and the body reaches back to 18. These five
                  // cells become ordinary blocks, while 19, already left by the tail, stays empty.
                  for (int x = 14; x <= 18; ++x) {
                      EXPECT_GE(G.PlayField(x, 5), kRedBlock) << x;
                      EXPECT_LE(G.PlayField(x, 5), kGreyBlock) << x;
                  }
                  EXPECT_EQ(G.PlayField(19, 5), kEmptyCell);
              }),
              0);
}

// Both diagonal cells towards the entry are filled, so the beam can't start on either side and the
// block goes straight ahead, to (14,5).
TEST_F(Special, ShooterBlockedAtOnceDropsItsBlockBesideIt) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kShooter, 15, 5);
                  PutBlock(kYellowBlock, 14, 4);
                  PutBlock(kYellowBlock, 14, 6);
                  SpecialTickAfter();
                  EXPECT_EQ(G.PlayField(14, 5), kShootersBlock);
                  EXPECT_EQ(G.PlayField(15, 5), kShooter);
              }),
              0);
}

TEST_F(Special, ShooterBeamFliesDiagonallyThenStraightToTheStack) {
    EXPECT_EQ(Run([] {
                  StartSpecial(kShooter, 22, 5);
                  G.SpecialCountdown = 3;  // three cells of diagonal at most
                  for (int y = 1; y <= 10; ++y) {
                      if (y != 5) PutBlock(kOrangeBlock, 22, y);
                  }
                  SpecialTickAfter();
                  // From (22,5) two diagonal steps reach x 20 (n = 3), then straight on
                  // along x until the block at 22: the 119 lands at x 21.
                  int laid = 0;
                  // The beam may go to either side, and two diagonal steps from column 5 end in
                  // column 3 or 7.
                  for (int y : {3, 7}) {
                      if (G.PlayField(21, y) == kShootersBlock) ++laid;
                  }
                  EXPECT_EQ(laid, 1);
                  EXPECT_EQ(CountCode(kShootersBlock), 1);
                  EndSpecial();
                  EXPECT_EQ(G.PlayField(22, 5), kRedBlock);
              }),
              0);
}

// The red row stops the paint at row 9, so an open column gives ten cells, rows 0 to 9. With
// column 3 blocked, nine columns give 90.
TEST_F(Special, PaintCoversTheEmptyCellsFromTheEntry) {
    EXPECT_EQ(Run([] {
                  for (int y = 1; y <= 10; ++y) PutBlock(kRedBlock, 10, y);
                  PutBlock(kRedBlock, 0, 3);  // a column blocked at the entry paints nothing
                  StartSpecial(kPaintBrush, 0, 0);
                  EXPECT_EQ(G.BlockKind(G.PaintCode), kSpecialItemKind);
                  EXPECT_EQ(G.PaintedCount, 90);
                  // The paint is kept in the shadow grid alone, so pieces still find these cells
                  // empty. Row 11 lies below the red row and gets none.
                  EXPECT_EQ(G.ScreenShadow(9, 1), G.PaintCode);
                  EXPECT_EQ(G.PlayField(9, 1), kEmptyCell) << "only the screen changes";
                  EXPECT_EQ(G.ScreenShadow(11, 1), kEmptyCell);
              }),
              0);
}

struct EfficiencyCase {
    int covered;  // of 100 painted cells
    int efficiency;
    int bonus;
};

// Above 90 percent the bonus is a flat 10000; at 90 it is 4500, which is 90 x 50. The cases 91 and
// 90 stand on either side of that limit.
TEST_F(Special, PaintEfficiencyAndItsBonus) {
    for (EfficiencyCase c : {EfficiencyCase{100, 100, 10000}, EfficiencyCase{91, 91, 10000},
                             EfficiencyCase{90, 90, 4500}, EfficiencyCase{0, 0, 0}}) {
        const int status = Run(
            [&] {
                for (int y = 1; y <= 10; ++y) PutBlock(kRedBlock, 10, y);
                StartSpecial(kPaintBrush, 0, 0);
                ASSERT_EQ(G.PaintedCount, 100);
                int n = 0;
                for (int x = 0; x <= 9 && n < c.covered; ++x) {
                    // Row by row, n stops both loops: 91 fills rows 0 to 8 and one cell of row 9.
                    for (int y = 1; y <= 10 && n < c.covered; ++y, ++n) PutBlock(kOrangeBlock, x, y);
                }
                // Cleared just before the end, so the score read afterwards is the paint bonus
                // alone.
                G.Score = 0;
                EndSpecial();
                EXPECT_EQ(G.Score, c.bonus) << c.covered;
                EXPECT_EQ(PaintEfficiency(100 - c.covered, 100), c.efficiency);
                EXPECT_EQ(G.ActiveSpecial, kNoSpecial);
            },
            "wait 1\nkey Enter\nwait 1\nkey Enter\nwait 1\nkey Enter\nwait 60");
        EXPECT_EQ(status, 0);
    }
}

TEST_F(Special, PaintEfficiencyRoundingAndLimits) {
    struct Case {
        int still_painted;
        int painted;
        int efficiency;
    };
    for (Case c : {Case{1, 200, 100}, Case{3, 200, 98}, Case{9, 200, 96}, Case{1, 3, 67}, Case{0, 0, 0},
                   Case{7, 0, 0}, Case{110, 100, 0}}) {
        EXPECT_EQ(PaintEfficiency(c.still_painted, c.painted), c.efficiency)
            << c.still_painted << " of " << c.painted;
    }
}

// The blank before each number belongs to the number itself, so the word before it must not add
// another.
TEST(SpecialText, EfficiencyReportWritesNumbersWithALeadingBlank) {
    EXPECT_EQ(EfficiencyText(90, 4500), "EFFICIENCY| | 90% | |Bonus 4500");
    EXPECT_EQ(EfficiencyText(0, 0), "EFFICIENCY| | 0% | |Bonus 0");
}

TEST_F(Special, TurningPieceTurnsOnEachFallStep) {
    EXPECT_EQ(Run([] {
                  DefineShape(4, {{0, 0}});
                  // Gives the other three rotations the same single cell, so a turn changes the
                  // rotation number but not the space the piece needs.
                  for (int r = 1; r <= 3; ++r) G.Shapes(4, r, 0, 0) = 1;
                  SetPiece(4, 3, 3);
                  StartSpecial(kTurningArrow, 0, 0);
                  SpecialTickBefore();
                  EXPECT_EQ(G.CurrentPiece.rotation, 1);
                  SpecialTickBefore();
                  EXPECT_EQ(G.CurrentPiece.rotation, 2);
              }),
              0);
}

}  // namespace
}  // namespace torveld3::testing
