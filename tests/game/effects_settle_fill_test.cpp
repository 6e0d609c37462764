// The settle charge and the fill routines the effects share.
#include "effects_well.h"
#include "torveld3/effects.h"
#include "torveld3/fills.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

using Settle = EventWell;

TEST_F(Settle, BlocksDropToRestWithTheirItemsAndJobs) {
    EXPECT_EQ(Run([] {
                  PutBlock(4, 3, 2);
                  PutBlock(5, 6, 2);
                  PutBlock(6, 20, 2);
                  G.Background(3, 2) = 106;  // an eater eating the block it lies under
                  JobAdd(15, kJobEater, 3, 2);
                  const int slot = G.JobGrid(3, 2);
                  StartSpecial(58, 10, 9);
                  PutBlock(1, 22, 7);
                  PutBonus(37, 21, 7);
                  SettleAll();
                  EXPECT_EQ(G.PlayField(22, 2), 6);
                  EXPECT_EQ(G.PlayField(21, 2), 5);
                  EXPECT_EQ(G.PlayField(20, 2), 4);
                  EXPECT_EQ(G.PlayField(3, 2), 0);
                  EXPECT_EQ(G.PlayField(6, 2), 0);
                  EXPECT_EQ(G.Background(20, 2), 106);
                  EXPECT_EQ(G.JobGrid(20, 2), slot);
                  EXPECT_EQ(G.JobX(slot), 20);
                  EXPECT_EQ(G.Job(slot), kJobEater) << "the job keeps its kind and time";
                  EXPECT_EQ(G.PlayField(22, 7), 1);
                  EXPECT_EQ(G.BonusCode, 0) << "settling removes the bonus";
                  EXPECT_EQ(G.ActiveSpecial, 0) << "and ends the special";
                  EXPECT_EQ(CountCode(58), 0);
              }),
              0);
}

using Fill = EventWell;

TEST_F(Fill, AreaFillsOnlyEmptyWeightOneAnd114CellsInsideTheWell) {
    EXPECT_EQ(Run([] {
                  PutBlock(3, 5, 5);
                  PutBlock(114, 5, 6);
                  PutBlock(120, 6, 5);  // weight 0
                  PutBlock(58, 6, 6);   // weight -100
                  FillArea(4, 4, 6, 6, 119);
                  EXPECT_EQ(G.PlayField(5, 5), 119);
                  EXPECT_EQ(G.PlayField(5, 6), 119);
                  EXPECT_EQ(G.PlayField(4, 4), 119);
                  EXPECT_EQ(G.PlayField(6, 5), 120);
                  EXPECT_EQ(G.PlayField(6, 6), 58);
                  EXPECT_EQ(G.ScreenShadow(4, 4), 119);
                  FillArea(-1, 0, 0, 11, 0);  // row 0 and the walls lie outside
                  EXPECT_EQ(G.PlayField(0, 5), 0);
                  EXPECT_EQ(G.PlayField(0, 0), 62);
                  FillArea(22, 10, 23, 11, 0);
                  EXPECT_GE(G.PlayField(22, 10), 10);
                  EXPECT_LE(G.PlayField(22, 10), 19);
                  EXPECT_EQ(G.PlayField(23, 10), 62);
              }),
              0);
}

TEST_F(Fill, StartOutsideTheRectangleFillsNothing) {
    EXPECT_EQ(Run([] {
                  FloodFillEmpty(10, 1, 22, 10, 9, 5, 31);
                  PutBlock(2, 5, 5);
                  FloodFillBlocks(0, 1, 4, 10, 5, 5, 33);
                  EXPECT_EQ(CountCode(31), 0);
                  EXPECT_EQ(G.PlayField(5, 5), 2);
              }),
              0);
}

TEST_F(Fill, EmptyFillOfTheWholeWellStaysInsideItsStack) {
    EXPECT_EQ(Run([] {
                  FloodFillEmpty(0, 1, 22, 10, 11, 5, 31);
                  EXPECT_EQ(CountCode(31), 23 * 10);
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
                  EXPECT_EQ(G.FillStackX(288), 3);
                  EXPECT_EQ(G.FillStackY(288), 4);
              }),
              0);
}

TEST_F(Fill, BlockFillRecoloursSpansAndSpreadsOnlyIntoWeightOne) {
    EXPECT_EQ(Run([] {
                  for (int x = 3; x <= 8; ++x) PutBlock(1, x, 5);
                  PutBlock(120, 4, 5);  // inside the span: recoloured, spans pass any code
                  PutBlock(2, 6, 4);    // spread target
                  PutBlock(120, 7, 6);  // weight 0: no spread into it
                  PutBlock(2, 7, 7);
                  FloodFillBlocks(0, 1, 22, 10, 5, 5, 33);
                  for (int x = 3; x <= 8; ++x) EXPECT_EQ(G.PlayField(x, 5), 33) << x;
                  EXPECT_EQ(G.PlayField(6, 4), 33);
                  EXPECT_EQ(G.PlayField(7, 6), 120);
                  EXPECT_EQ(G.PlayField(7, 7), 2);
              }),
              0);
}

}  // namespace
}  // namespace torveld3::testing
