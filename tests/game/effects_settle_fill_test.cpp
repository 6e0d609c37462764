// The settle charge and the fill routines the effects share.
#include <utility>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/fills.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

using Settle = EventWell;

// The first index is the row, counted downwards to 22, and the second the column. In column 2 the
// blocks keep their order as they close up: row 20 falls to 22, row 6 to 21 and row 3 to 20.
TEST_F(Settle, BlocksDropToRestWithTheirItemsAndJobs) {
    EXPECT_EQ(Run([] {
                  PutBlock(kGreenBlock, 3, 2);
                  PutBlock(kCyanBlock, 6, 2);
                  PutBlock(kBlueBlock, 20, 2);
                  G.Background(3, 2) = kEater;  // an eater eating the block it lies under
                  JobAdd(15, kJobEater, 3, 2);
                  // The slot is read before settling, so that the checks below can tell the same
                  // job moved from a new one started at row 20.
                  const int slot = G.JobGrid(3, 2);
                  StartSpecial(kWanderer, 10, 9);
                  PutBlock(kRedBlock, 22, 7);
                  PutBonus(kLightning, 21, 7);
                  SettleAll();
                  EXPECT_EQ(G.PlayField(22, 2), kBlueBlock);
                  EXPECT_EQ(G.PlayField(21, 2), kCyanBlock);
                  EXPECT_EQ(G.PlayField(20, 2), kGreenBlock);
                  EXPECT_EQ(G.PlayField(3, 2), kEmptyCell);
                  EXPECT_EQ(G.PlayField(6, 2), kEmptyCell);
                  EXPECT_EQ(G.Background(20, 2), kEater);
                  // Cell and job point at each other: JobGrid leads from the cell to the slot,
                  // JobX from the slot back to its row. Both must follow the block.
                  EXPECT_EQ(G.JobGrid(20, 2), slot);
                  EXPECT_EQ(G.JobX(slot), 20);
                  EXPECT_EQ(G.Job(slot), kJobEater) << "the job keeps its kind and time";
                  EXPECT_EQ(G.PlayField(22, 7), kRedBlock);
                  EXPECT_EQ(G.BonusCode, kNoBonus) << "settling removes the bonus";
                  EXPECT_EQ(G.ActiveSpecial, kNoSpecial) << "and ends the special";
                  EXPECT_EQ(CountCode(kWanderer), 0);
              }),
              0);
}

using Fill = EventWell;

TEST_F(Fill, AreaFillsOnlyEmptyWeightOneAnd114CellsInsideTheWell) {
    EXPECT_EQ(Run([] {
                  PutBlock(kYellowBlock, 5, 5);
                  PutBlock(kColourRunBlockPairs, 5, 6);
                  PutBlock(kBlockGun, 6, 5);  // weight 0
                  PutBlock(kWanderer, 6, 6);  // weight -100
                  // Rows 4 to 6 of columns 4 to 6: nine cells, of which the gun and the wanderer
                  // keep their codes.
                  FillArea(4, 4, 6, 6, kShootersBlock);
                  EXPECT_EQ(G.PlayField(5, 5), kShootersBlock);
                  EXPECT_EQ(G.PlayField(5, 6), kShootersBlock);
                  EXPECT_EQ(G.PlayField(4, 4), kShootersBlock);
                  EXPECT_EQ(G.PlayField(6, 5), kBlockGun);
                  EXPECT_EQ(G.PlayField(6, 6), kWanderer);
                  // The fill draws as well as stores: this cell was empty before, so its picture
                  // can only come from FillArea.
                  EXPECT_EQ(G.ScreenShadow(4, 4), kShootersBlock);
                  FillArea(-1, 0, 0, 11, kEmptyCell);  // row 0 and the walls lie outside
                  // Filling with kEmptyCell leaves a points item in a cell it reaches, as (22, 10)
                  // shows below, so a cell still empty here was passed over.
                  EXPECT_EQ(G.PlayField(0, 5), kEmptyCell);
                  EXPECT_EQ(G.PlayField(0, 0), kWall);
                  // Of these four cells only (22, 10) is inside the well; row 23 and column 11 are
                  // its border.
                  FillArea(22, 10, 23, 11, kEmptyCell);
                  EXPECT_GE(G.PlayField(22, 10), kPointsItemWorth1);
                  EXPECT_LE(G.PlayField(22, 10), kPointsItemWorth10);
                  EXPECT_EQ(G.PlayField(23, 10), kWall);
              }),
              0);
}

TEST_F(Fill, StartOutsideTheRectangleFillsNothing) {
    EXPECT_EQ(Run([] {
                  // The start at row 9 is one row above the rectangle, which covers rows 10 to 22.
                  FloodFillEmpty(10, 1, 22, 10, 9, 5, kFillerBlock);
                  PutBlock(kOrangeBlock, 5, 5);
                  // Here the start at row 5 is one row below the rectangle's last row, 4, and
                  // holds a block that would be recoloured if the start were accepted.
                  FloodFillBlocks(0, 1, 4, 10, 5, 5, kEraseFlash);
                  EXPECT_EQ(CountCode(kFillerBlock), 0);
                  EXPECT_EQ(G.PlayField(5, 5), kOrangeBlock);
              }),
              0);
}

// A start on the rectangle's edge is inside it: from either corner the
// empty rectangle fills whole.
TEST_F(Fill, AStartOnTheRectanglesEdgeFills) {
    for (const auto& [sx, sy] : {std::pair{22, 10}, std::pair{10, 1}}) {
        EXPECT_EQ(Run([&] {
                      FloodFillEmpty(10, 1, 22, 10, sx, sy, kFillerBlock);
                      for (int x = 10; x <= 22; ++x)
                          for (int y = 1; y <= 10; ++y)
                              EXPECT_EQ(G.PlayField(x, y), kFillerBlock)
                                  << "from " << sx << "," << sy << ": " << x << "," << y;
                      // This empty cell touches the filled area, so only the rectangle's upper
                      // edge keeps the fill out of it.
                      EXPECT_EQ(G.PlayField(9, 5), kEmptyCell);
                  }),
                  0);
    }
}

TEST_F(Fill, EmptyFillOfTheWholeWellStaysInsideItsStack) {
    EXPECT_EQ(Run([] {
                  FloodFillEmpty(0, 1, 22, 10, 11, 5, kFillerBlock);
                  // Rows 0 to 22 by columns 1 to 10 make 230 cells. Unlike FillArea, this fill
                  // takes in row 0.
                  EXPECT_EQ(CountCode(kFillerBlock), 23 * 10);
                  EXPECT_LE(G.FillStackHeight, 288);
              }),
              0);
}

TEST_F(Fill, FullStackRefusesAPush) {
    EXPECT_EQ(Run([] {
                  G.FillStackHeight = 288;
                  EXPECT_FALSE(PushFill(3, 3));
                  EXPECT_EQ(G.FillStackHeight, 288);
                  G.FillStackHeight = 287;
                  EXPECT_TRUE(PushFill(3, 4));
                  // Entries count from 1: a push raises the height from 287 to 288 and stores at
                  // that new height, so 288 is the last usable entry.
                  EXPECT_EQ(G.FillStackX(288), 3);
                  EXPECT_EQ(G.FillStackY(288), 4);
              }),
              0);
}

TEST_F(Fill, BlockFillRecoloursSpansAndSpreadsOnlyIntoWeightOne) {
    EXPECT_EQ(Run([] {
                  for (int x = 3; x <= 8; ++x) PutBlock(kRedBlock, x, 5);
                  PutBlock(kBlockGun, 4, 5);     // inside the span: recoloured, spans pass any code
                  PutBlock(kOrangeBlock, 6, 4);  // spread target
                  PutBlock(kBlockGun, 7, 6);     // weight 0: no spread into it
                  PutBlock(kOrangeBlock, 7, 7);
                  FloodFillBlocks(0, 1, 22, 10, 5, 5, kEraseFlash);
                  // A span runs along the rows of one column. Row 3 lies beyond the gun at row 4,
                  // so it changes only if the span passes through the gun.
                  for (int x = 3; x <= 8; ++x) EXPECT_EQ(G.PlayField(x, 5), kEraseFlash) << x;
                  EXPECT_EQ(G.PlayField(6, 4), kEraseFlash);
                  EXPECT_EQ(G.PlayField(7, 6), kBlockGun);
                  // This block has weight one's usual look of a target, but the gun at (7, 6) cuts
                  // it off from the span in column 5.
                  EXPECT_EQ(G.PlayField(7, 7), kOrangeBlock);
              }),
              0);
}

}  // namespace
}  // namespace torveld3::testing
