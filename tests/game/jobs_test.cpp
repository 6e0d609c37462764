// The job ring: adding with its replacement rules, the slot search, running,
// cancelling and the creatures' steps.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"

namespace torveld3::testing {
namespace {

// An inner cell, so its eight neighbours are still inside the well. The first coordinate runs
// along the fall, with the floor at 22, and the second runs across the well, from column 1 to 10.
constexpr int kX = 12;
constexpr int kY = 6;

// One job is put on a cell and then a second one on the same cell. The three possible outcomes are
// that the new job is dropped, that it takes the old one's place, or that both stay in the ring.
struct ReplaceCase {
    std::string name;
    int old_kind;
    int new_kind;
    bool added;           // the new job went into a slot
    bool old_still_runs;  // the old slot keeps its job
    int eater_count;      // after the add (the old eater counted 1)
    bool redrawn;         // the cell's transient picture was drawn over first
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ReplaceCase. Without it a failing case would show as raw bytes.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name << " (old kind " << c.old_kind << ", new kind " << c.new_kind << ", added " << c.added
        << ", old still runs " << c.old_still_runs << ", eaters " << c.eater_count << ", redrawn "
        << c.redrawn << ")";
}

// The values follow the order of the fields. A vanish and a creature do not share a cell:
// whichever comes later drops the other. A redraw gives way to a pending redraw or vanish but
// stands beside a creature. Among the pairs that stay side by side, the picture is drawn over when
// the kinds differ, and left when an eater joins an eater.
const std::vector<ReplaceCase>& ReplaceCases() {
    static const std::vector<ReplaceCase> cases = {
        {"RedrawOnRedrawDropped", kJobRedraw, kJobRedraw, false, true, 0, false},
        {"RedrawOnVanishDropped", kJobVanish, kJobRedraw, false, true, 0, false},
        {"VanishOnVanishDropped", kJobVanish, kJobVanish, false, true, 0, false},
        {"VanishFreesEater", kJobEater, kJobVanish, true, false, 0, false},
        {"VanishFreesBuilder", kJobBuilder, kJobVanish, true, false, 0, false},
        {"EaterDropsVanish", kJobVanish, kJobEater, true, false, 1, false},
        {"BuilderDropsVanish", kJobVanish, kJobBuilder, true, false, 0, false},
        {"RedrawBesideEater", kJobEater, kJobRedraw, true, true, 1, true},
        {"RedrawBesideBuilder", kJobBuilder, kJobRedraw, true, true, 0, true},
        {"EaterBesideRedraw", kJobRedraw, kJobEater, true, true, 1, true},
        {"VanishBesideRedraw", kJobRedraw, kJobVanish, true, true, 0, true},
        {"EaterBesideEater", kJobEater, kJobEater, true, true, 2, false},
    };
    return cases;
}

// EventWell is already the test fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would bring in a second Test base.
class JobReplacement : public EventWell, public ::testing::WithParamInterface<ReplaceCase> {};

// The tick is 0 at the start, so a delay is also the slot number: the old job goes to slot 10 and
// the new one to slot 5. With different slots the two can be told apart even when their kinds are
// equal.
TEST_P(JobReplacement, Rules) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(Run([&] {
                  // The flag is raised by hand, so that the check at the end can see a vanish
                  // lower it and a redraw leave it up.
                  if (c.old_kind == kJobBuilder) G.BuilderAlive = 1;
                  JobAdd(10, c.old_kind, kX, kY);
                  const int old_slot = G.JobGrid(kX, kY);
                  DrawCell(kPointsPictureX2, kX, kY);  // a transient picture over the empty cell
                  JobAdd(5, c.new_kind, kX, kY);
                  // The play field is empty here, so drawing the cell over brings back kEmptyCell.
                  // Otherwise the points picture is still in the shadow.
                  EXPECT_EQ(G.ScreenShadow(kX, kY), c.redrawn ? kEmptyCell : kPointsPictureX2);
                  EXPECT_EQ(G.Job(5) == c.new_kind, c.added);
                  // JobGrid holds one slot per cell, that of the job added last. For
                  // RedrawBesideEater it says 5 although the eater still waits in slot 10.
                  EXPECT_EQ(G.JobGrid(kX, kY), c.added ? 5 : old_slot);
                  EXPECT_EQ(G.Job(old_slot) == c.old_kind, c.old_still_runs);
                  EXPECT_EQ(G.EaterCount, c.eater_count);
                  if (c.old_kind == kJobBuilder) {
                      EXPECT_EQ(G.BuilderAlive, c.new_kind == kJobVanish ? 0 : 1);
                  }
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(OldAndNew, JobReplacement, ::testing::ValuesIn(ReplaceCases()), CaseName());

using JobRing = EventWell;

// Both jobs aim at 250 + 5 = 255. The first gets that slot, and the second goes one further, which
// wraps round to slot 0.
TEST_F(JobRing, SameTargetSlotTakesTheNextFreeOneWrapping) {
    EXPECT_EQ(Run([] {
                  G.JobTick = 250;
                  JobAdd(5, kJobRedraw, 3, 3);
                  JobAdd(5, kJobRedraw, 4, 3);
                  EXPECT_EQ(G.JobGrid(3, 3), 255);
                  // A cell without a job reads 0 as well, so this value alone does not show where
                  // the job went. The next line therefore looks into slot 0 itself.
                  EXPECT_EQ(G.JobGrid(4, 3), 0);
                  EXPECT_EQ(G.Job(0), kJobRedraw);
              }),
              0);
}

// With 256 slots taken the search has to end after one round and not overwrite a waiting job.
TEST_F(JobRing, FullRingDropsTheNewJob) {
    EXPECT_EQ(Run([] {
                  constexpr int kKindOfNoJob = 99;  // fills a slot; does nothing when run
                  for (int s = 0; s <= 255; ++s) G.Job(s) = kKindOfNoJob;
                  JobAdd(1, kJobEater, kX, kY);
                  // The eater must not be counted when its job found no slot, or the counter would
                  // stay above the number of eaters that act.
                  EXPECT_EQ(G.EaterCount, 0);
                  EXPECT_EQ(G.JobGrid(kX, kY), 0);
                  EXPECT_EQ(PendingJobs(kJobEater), 0);
              }),
              0);
}

// A cleared field (a new game, a completed word) frees every slot and cell,
// so no job of the old field runs on the new one.
TEST_F(JobRing, ClearingFreesEverySlotAndCell) {
    EXPECT_EQ(Run([] {
                  JobAdd(1, kJobEater, kX, kY);
                  JobAdd(5, kJobVanish, 20, 10);
                  JobAdd(9, kJobRedraw, 0, 1);
                  ClearJobs();
                  for (int s = 0; s <= 255; ++s) EXPECT_EQ(G.Job(s), kNoJob) << "slot " << s;
                  for (int x = 0; x <= 22; ++x)
                      for (int y = 1; y <= 10; ++y) EXPECT_EQ(G.JobGrid(x, y), 0) << x << "," << y;
              }),
              0);
}

// A gun's expiry belongs to no cell and is filed under (0, 0). The replacement rules must not
// apply there, so the second job stays beside the first and moves on to slot 201, as 200 is taken.
TEST_F(JobRing, CellZeroIsNeverReplaced) {
    EXPECT_EQ(Run([] {
                  JobAdd(200, kJobGunExpiry, 0, 0);
                  JobAdd(200, kJobGunExpiry, 0, 0);
                  EXPECT_EQ(PendingJobs(kJobGunExpiry), 2);
                  // Cancelling by kind goes through the slots and not through JobGrid, which could
                  // name just one of the two jobs.
                  CancelJobKind(kJobGunExpiry);
                  EXPECT_EQ(PendingJobs(kJobGunExpiry), 0);
              }),
              0);
}

// A slot that has run keeps the coordinates of its last job. Running slot 3 again, now free,
// resets the JobGrid entry of that cell even though the entry has since come to name slot 7. The
// job in slot 7 stays in the ring, but can no longer be found through its cell.
TEST_F(JobRing, RunningAFreeSlotClearsItsStaleCell) {
    EXPECT_EQ(Run([] {
                  JobAdd(3, kJobRedraw, kX, kY);
                  RunJob(3);
                  JobAdd(7, kJobRedraw, kX, kY);  // the cell's new job lives in slot 7
                  RunJob(3);
                  EXPECT_EQ(G.JobGrid(kX, kY), 0);
                  EXPECT_EQ(G.Job(7), kJobRedraw);
              }),
              0);
}

TEST_F(JobRing, GunExpires) {
    EXPECT_EQ(Run([] {
                  G.GunKind = kBlockGun;
                  JobAdd(200, kJobGunExpiry, 0, 0);
                  RunJob(200);
                  EXPECT_EQ(G.GunKind, kNoGun);
              }),
              0);
}

// A row is one position along the fall, here kX, with its cells in columns 2 and 3. The vanish at
// kX + 1 lies in the next row and must survive. The eater counter and the builder flag have to
// drop together with their jobs.
TEST_F(JobRing, ClearedRowFreesItsJobsAndCounters) {
    EXPECT_EQ(Run([] {
                  G.BuilderAlive = 1;
                  JobAdd(15, kJobEater, kX, 2);
                  JobAdd(10, kJobBuilder, kX, 3);
                  JobAdd(1, kJobVanish, kX + 1, 3);
                  CancelRowJobs(kX);
                  EXPECT_EQ(G.EaterCount, 0);
                  EXPECT_EQ(G.BuilderAlive, 0);
                  EXPECT_EQ(PendingJobs(kJobEater) + PendingJobs(kJobBuilder), 0);
                  EXPECT_EQ(PendingJobs(kJobVanish), 1);
              }),
              0);
}

// The job keeps its slot, and so its time, while the cell moves along the fall.
TEST_F(JobRing, MoveCarriesThePendingJob) {
    EXPECT_EQ(Run([] {
                  JobAdd(4, kJobVanish, kX, kY);
                  MoveCellJob(kX, kY, kX + 1);
                  EXPECT_EQ(G.JobGrid(kX, kY), 0);
                  EXPECT_EQ(G.JobGrid(kX + 1, kY), 4);
                  // The slot's own coordinate has to follow JobGrid, or the job would later act on
                  // the cell the block has left.
                  EXPECT_EQ(G.JobX(4), kX + 1);
              }),
              0);
}

using Vanish = EventWell;

// A vanish changes the cell by one stage and puts itself back one tick ahead, so from tick 0 the
// stages come at ticks 1, 2 and 3. The field and the screen change together, and after the empty
// stage no job is left.
TEST_F(Vanish, ThreeStagesOneTickApart) {
    EXPECT_EQ(Run([] {
                  PutBlock(kBlueBlock, kX, kY);
                  JobAdd(1, kJobVanish, kX, kY);
                  const int expected[] = {kBlockVanishingFirstStage, kBlockVanishingLastStage, kEmptyCell};
                  for (int stage = 0; stage < 3; ++stage) {
                      // The tick moves first because RunJob without a slot runs the slot of the
                      // current tick, and the vanish was added one tick ahead.
                      ++G.JobTick;
                      RunJob();
                      EXPECT_EQ(G.PlayField(kX, kY), expected[stage]) << stage;
                      EXPECT_EQ(G.ScreenShadow(kX, kY), expected[stage]) << stage;
                  }
                  EXPECT_EQ(PendingJobs(kJobVanish), 0);
              }),
              0);
}

using Eater = EventWell;

// The creature lives in Background and the block in PlayField, so both can be on one cell. While
// it eats, the eater stays where it is and queues itself again after each stage, without being
// counted twice.
TEST_F(Eater, EatsTheBlockOnItInThreeSteps) {
    EXPECT_EQ(Run([] {
                  G.Background(kX, kY) = kEater;
                  PutBlock(kCyanBlock, kX, kY);
                  JobAdd(15, kJobEater, kX, kY);
                  for (int expected : {kBlockVanishingFirstStage, kBlockVanishingLastStage, kEmptyCell}) {
                      RunCellJob(kX, kY);
                      EXPECT_EQ(G.PlayField(kX, kY), expected);
                      EXPECT_EQ(G.EaterCount, 1);
                      EXPECT_EQ(CellJobKind(kX, kY), kJobEater);
                  }
              }),
              0);
}

// Lightning on the eight surrounding cells leaves the eater nowhere to go. It must still queue its
// next step 15 ticks ahead, or it would stand there for good.
TEST_F(Eater, BoxedInStaysAndKeepsGoing) {
    EXPECT_EQ(Run([] {
                  for (int d = 1; d <= 8; ++d) G.Background(kX + G.DirX(d), kY + G.DirY(d)) = kLightning;
                  G.Background(kX, kY) = kEater;
                  JobAdd(15, kJobEater, kX, kY);
                  for (int step = 0; step < 5; ++step) {
                      RunCellJob(kX, kY);
                      // An eater may turn into an egg at a step, so both pictures are accepted. A
                      // failed ASSERT leaves just this lambda, but the test is still marked as
                      // failed.
                      ASSERT_TRUE(G.Background(kX, kY) == kEater || G.Background(kX, kY) == kEatersEgg);
                      G.Background(kX, kY) = kEater;  // an egg would hatch; keep it an eater
                      EXPECT_EQ(CellJobKind(kX, kY), kJobEater);
                      // From tick 0, five steps of 15 ticks stay well below 256, so the sum needs
                      // no wrapping.
                      EXPECT_EQ(G.JobTick + 15, G.JobGrid(kX, kY));
                  }
                  EXPECT_EQ(G.EaterCount, 1);
              }),
              0);
}

// The walk starts in the corner (4, 1) and must stay within 4..22 along the fall and columns
// 1..10.
TEST_F(Eater, WandersAndBreedsOnlyInsideItsPartOfTheWell) {
    EXPECT_EQ(Run([] {
                  G.Background(4, 1) = kEater;
                  JobAdd(15, kJobEater, 4, 1);
                  // The edges of its part are reachable: it comes back to the
                  // first column after leaving it, and gets to the last one and the floor.
                  bool firstColumn = false, lastColumn = false, row22 = false;
                  for (int step = 0; step < 300; ++step) {
                      int eaters = 0;
                      int ex = 0;
                      int ey = 0;
                      // The scan reaches one cell past the floor and past the side columns, so an
                      // eater that got out would be seen.
                      for (int x = 0; x <= 23; ++x) {
                          for (int y = 0; y <= 11; ++y) {
                              const int b = G.Background(x, y);
                              if (b != kEater && b != kEatersEgg) continue;
                              ASSERT_GE(x, 4);
                              ASSERT_LE(x, 22);
                              ASSERT_GE(y, 1);
                              ASSERT_LE(y, 10);
                              if (CellJobKind(x, y) == kJobEater) {
                                  // The walk starts in column 1, so the first steps are left out,
                                  // otherwise the start itself would count as a return.
                                  firstColumn = firstColumn || (step > 50 && y == 1);
                                  lastColumn = lastColumn || y == 10;
                                  row22 = row22 || x == 22;
                                  ++eaters;
                                  ex = x;
                                  ey = y;
                              }
                          }
                      }
                      ASSERT_GE(eaters, 1);
                      // The counter is compared with the jobs in the ring, not with the pictures
                      // found, since a lost or doubled count would show there.
                      EXPECT_EQ(G.EaterCount, PendingJobs(kJobEater));
                      // One eater acts per round: the last one found, nearest the floor and then
                      // furthest across. The check for at least one eater above makes sure that ex
                      // and ey name a real one.
                      RunCellJob(ex, ey);
                  }
                  EXPECT_TRUE(firstColumn);
                  EXPECT_TRUE(lastColumn);
                  EXPECT_TRUE(row22);
              }),
              0);
}

// The egg turns into an eater in each of the four cases. A second eater appears in the next cell
// along the fall if that cell is empty or holds an ordinary block, but not if it holds a filler
// block or the wall.
TEST_F(Eater, EggHatchesANewEaterAheadOnlyIntoEmptyOrOrdinaryCells) {
    struct Ahead {
        int code;
        int eaters_after;
    };
    for (Ahead a : {Ahead{kEmptyCell, 2}, Ahead{kPurpleBlock, 2}, Ahead{kFillerBlock, 1}, Ahead{kWall, 1}}) {
        // The expected counts begin again from nothing for each code, so this relies on Run
        // starting from a fresh state.
        EXPECT_EQ(Run([&] {
                      // For the wall the egg sits in the last row, 22, so that the cell ahead, 23,
                      // is the wall itself and nothing has to be placed.
                      const int x = a.code == kWall ? 22 : kX;
                      if (a.code != kWall) PutBlock(a.code, x + 1, kY);
                      G.Background(x, kY) = kEatersEgg;
                      JobAdd(15, kJobEater, x, kY);
                      RunCellJob(x, kY);
                      EXPECT_EQ(G.Background(x, kY), kEater);
                      EXPECT_EQ(G.EaterCount, a.eaters_after) << a.code;
                      EXPECT_EQ(G.Background(x + 1, kY) == kEater, a.eaters_after == 2) << a.code;
                      // A hatchling and the eater that was the egg act again 1.5 s on:
                      // the hatchling's job is added first, the egg's takes the next slot.
                      const bool hatched = a.eaters_after == 2;
                      EXPECT_EQ(G.JobGrid(x, kY), G.JobTick + 15 + (hatched ? 1 : 0)) << a.code;
                      if (hatched) {
                          EXPECT_EQ(G.JobGrid(x + 1, kY), G.JobTick + 15) << a.code;
                      }
                  }),
                  0);
    }
}

// The burst picture takes the eater's place in Background while its job still waits. The job then
// clears the picture, takes the eater off the count and does not queue itself again.
TEST_F(Eater, BonusPictureOnItEndsIt) {
    EXPECT_EQ(Run([] {
                  G.Background(kX, kY) = kStarBurst;
                  JobAdd(15, kJobEater, kX, kY);
                  RunCellJob(kX, kY);
                  EXPECT_EQ(G.Background(kX, kY), kEmptyCell);
                  EXPECT_EQ(G.EaterCount, 0);
                  EXPECT_EQ(PendingJobs(kJobEater), 0);
              }),
              0);
}

using Builder = EventWell;

// Laying and stepping are separate runs of the job: the first leaves a block under the builder,
// the second moves it. The kind of brick varies, so the test remembers which one was laid and
// checks that it stays behind.
TEST_F(Builder, LaysABlockThenStepsOn) {
    EXPECT_EQ(Run([] {
                  G.BuilderAlive = 1;
                  G.Background(kX, kY) = kBuilder;
                  JobAdd(5, kJobBuilder, kX, kY);
                  RunCellJob(kX, kY);
                  const int laid = G.PlayField(kX, kY);
                  EXPECT_TRUE(laid == kBuildersBlockRedBricks || laid == kBuildersBlockBrownBricks);
                  EXPECT_EQ(CellJobKind(kX, kY), kJobBuilder);
                  // Ten ticks are one second, as the eater's 15 are 1.5 s.
                  EXPECT_EQ(G.JobGrid(kX, kY), G.JobTick + 10);
                  RunCellJob(kX, kY);
                  // It stepped to one of the four straight neighbours, or stayed.
                  int builders = 0;
                  for (int x = kX - 1; x <= kX + 1; ++x) {
                      for (int y = kY - 1; y <= kY + 1; ++y) {
                          // Picture and job must arrive together; a picture without a job would be
                          // a builder that no longer acts.
                          if (G.Background(x, y) == kBuilder && CellJobKind(x, y) == kJobBuilder) {
                              ++builders;
                              EXPECT_TRUE(x == kX || y == kY);
                          }
                      }
                  }
                  EXPECT_EQ(builders, 1);
                  EXPECT_EQ(G.PlayField(kX, kY), laid);
              }),
              0);
}

// The builder's cell is remembered from round to round, so each move can be checked against the
// cell it came from.
TEST_F(Builder, WandersInsideItsPartOfTheWellAndNeverOntoItsOwnBlocks) {
    EXPECT_EQ(Run([] {
                  G.BuilderAlive = 1;
                  int bx = 4;
                  int by = 1;
                  G.Background(bx, by) = kBuilder;
                  JobAdd(10, kJobBuilder, bx, by);
                  for (int step = 0; step < 400; ++step) {
                      // This has to be read before the job runs, because the run itself may lay
                      // the block.
                      const bool laid_here = G.PlayField(bx, by) == kBuildersBlockRedBricks ||
                                             G.PlayField(bx, by) == kBuildersBlockBrownBricks;
                      int slot = 0;
                      while (G.Job(slot) != kJobBuilder) ++slot;  // slot 0 is not in JobGrid
                      // Setting the tick to the slot found makes RunJob run that job, and its next
                      // delay counts from there. Over 400 steps the job goes round the ring many
                      // times: from slot 250, a delay of 10 leads to 260 - 256 = 4.
                      G.JobTick = static_cast<int16_t>(slot);
                      RunJob();
                      int found = 0;
                      for (int x = 0; x <= 23; ++x) {
                          for (int y = 0; y <= 11; ++y) {
                              if (G.Background(x, y) != kBuilder) continue;
                              ++found;
                              ASSERT_TRUE(x >= 4 && x <= 22 && y >= 1 && y <= 10) << x << "," << y;
                              // The search for the slot has no end of its own. This check, with
                              // the one that a builder was found, stops the walk before a round
                              // could search for a job that is not there.
                              ASSERT_EQ(PendingJobs(kJobBuilder), 1);
                              if (x != bx || y != by) {
                                  ASSERT_TRUE(laid_here) << "it steps only from a block it laid";
                                  // The distances along and across must add up to 1, which rules
                                  // out diagonal steps (1 + 1 = 2) and jumps.
                                  ASSERT_EQ(std::abs(x - bx) + std::abs(y - by), 1);
                                  // Checking after the step is enough, since the builder does not
                                  // lay a block in the same run in which it moves.
                                  ASSERT_NE(G.PlayField(x, y), kBuildersBlockRedBricks);
                                  ASSERT_NE(G.PlayField(x, y), kBuildersBlockBrownBricks);
                              }
                              bx = x;
                              by = y;
                          }
                      }
                      ASSERT_EQ(found, 1);
                  }
                  // A builder that stood still would pass the checks above, so the number of laid
                  // blocks shows that it really got about.
                  EXPECT_GT(CountCode(kBuildersBlockRedBricks) + CountCode(kBuildersBlockBrownBricks), 5);
              }),
              0);
}

// The gun block must be neither overwritten nor walked away from: the builder keeps its cell and
// queues another try.
TEST_F(Builder, WaitsOnACellItCannotBuildOn) {
    EXPECT_EQ(Run([] {
                  G.Background(kX, kY) = kBuilder;
                  PutBlock(kBlockGun, kX, kY);
                  JobAdd(5, kJobBuilder, kX, kY);
                  RunCellJob(kX, kY);
                  EXPECT_EQ(G.PlayField(kX, kY), kBlockGun);
                  EXPECT_EQ(G.Background(kX, kY), kBuilder);
                  EXPECT_EQ(CellJobKind(kX, kY), kJobBuilder);
              }),
              0);
}

}  // namespace
}  // namespace torveld3::testing
