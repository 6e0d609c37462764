// The bonus pile, where a bonus lies, how it changes and the event deadline.
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/jobs.h"

namespace torveld3::testing {
namespace {

using BonusPile = EventWell;

// A level and what the refill must then give: the number of entries in the pile and the weights of
// three codes.
struct RefillCase {
    int level;
    int count;
    // Level 15 shows all three weights: 15/5 = 3 gives 8, 15/10 = 1.5 rounds to 2 and gives 4,
    // 15/20 = 0.75 rounds to 1 and gives 3.
    int w36;   // L/5 rounded + 5
    int w135;  // L/10 rounded + 2
    int w51;   // L/20 rounded + 2
};

// Halves of the level's shares go to the even neighbour: 5/10, 10/20, 15/10,
// 30/20 and 50/20.
TEST_F(BonusPile, RefillSizeAndWeightsFollowTheLevel) {
    // Levels 98 and 99 round to the same shares and so have the same pile. Level 127 makes 255
    // entries, the largest pile here that still fits.
    for (RefillCase c :
         {RefillCase{1, 93, 5, 2, 2}, RefillCase{2, 93, 5, 2, 2}, RefillCase{5, 97, 6, 2, 2},
          RefillCase{10, 103, 7, 3, 2}, RefillCase{15, 115, 8, 4, 3}, RefillCase{30, 135, 11, 5, 4},
          RefillCase{50, 155, 15, 7, 4}, RefillCase{98, 223, 25, 12, 7}, RefillCase{99, 223, 25, 12, 7},
          RefillCase{127, 255, 30, 15, 8}}) {
        EXPECT_EQ(Run([&] {
                      G.Level = static_cast<int16_t>(c.level);
                      DrawBonus();
                      // DrawBonus refills the empty pile and takes one entry out in the same call;
                      // the + 1 counts that entry back in.
                      EXPECT_EQ(G.BonusCount + 1, c.count) << "level " << c.level;
                      EXPECT_EQ(G.BonusWeight(kStarBurst), c.w36) << "level " << c.level;
                      EXPECT_EQ(G.BonusWeight(kRainbowStar), c.w135) << "level " << c.level;
                      EXPECT_EQ(G.BonusWeight(kTurningArrow), c.w51) << "level " << c.level;
                  }),
                  0);
    }
}

// One level above the last case that fits, the refill must end the program with exit status 1
// instead of writing past the table.
TEST_F(BonusPile, RefillBeyondTheTableStopsTheProgram) {
    EXPECT_EQ(Run(
                  [] {
                      // The message is looked for in the text dump after the run, so the stop has
                      // to happen on a text screen.
                      SysSetMode(kTextScreen);
                      G.Level = 128;
                      DrawBonus();
                      // Reached only if DrawBonus returns, which would mean the program did not
                      // stop.
                      ADD_FAILURE() << "no stop";
                  },
                  "wait 3600", torveld_test::kStops),
              1);
    EXPECT_NE(platform::TextDump().find("BonusTable too big"), std::string::npos);
}

TEST_F(BonusPile, LevelOneHoldsEachCodeByItsWeight) {
    EXPECT_EQ(Run([] {
                  G.Level = 1;
                  const int first = DrawBonus();
                  // The entry just drawn is no longer in the table, so it is counted here;
                  // otherwise the totals would be one short whenever it was one of these two
                  // codes.
                  int copies34 = first == kTwoWayArrow ? 1 : 0;
                  int copies60 = first == kMysteryBox ? 1 : 0;
                  // The table is used from index 1 up to and including BonusCount.
                  for (int i = 1; i <= G.BonusCount; ++i) {
                      copies34 += G.BonusTable(i) == kTwoWayArrow ? 1 : 0;
                      copies60 += G.BonusTable(i) == kMysteryBox ? 1 : 0;
                  }
                  EXPECT_EQ(copies34, 1);
                  EXPECT_EQ(copies60, 5);
                  EXPECT_EQ(G.BonusWeight(kWarningJaws), 5);
                  EXPECT_EQ(G.BonusWeight(kRedBlock), 0);
              }),
              0);
}

TEST_F(BonusPile, CreaturesAlreadyInTheWellAreNotDrawnAgain) {
    EXPECT_EQ(Run([] {
                  // A pile set by hand keeps DrawBonus from refilling. Entries come off the high
                  // end: hammer and jaws at 3 and 2 are passed over, and lightning at 1 is
                  // returned.
                  G.BonusCount = 3;
                  G.BonusTable(1) = kLightning;
                  G.BonusTable(2) = kWarningJaws;
                  G.BonusTable(3) = kHammer;
                  G.BuilderAlive = 1;
                  G.EaterCount = 20;
                  EXPECT_EQ(DrawBonus(), kLightning);
                  // The skipped entries are used up too: three were in the pile, one was returned
                  // and none is left.
                  EXPECT_EQ(G.BonusCount, 0);
                  G.BonusCount = 2;
                  G.BonusTable(1) = kWarningJaws;
                  G.BonusTable(2) = kHammer;
                  G.BuilderAlive = 0;
                  // One eater below the 20 used above, and no builder, so both codes may be drawn
                  // again, the highest index first.
                  G.EaterCount = 19;
                  EXPECT_EQ(DrawBonus(), kHammer);
                  EXPECT_EQ(DrawBonus(), kWarningJaws);
              }),
              0);
}

using BonusPlace = EventWell;

TEST_F(BonusPlace, RestsOnASupportedCellAndMovesTheDeadline) {
    EXPECT_EQ(
        Run([] {
            // Supports of every kind: weight 1, 114, the floor; never 120 or 58.
            for (int y = 1; y <= 10; ++y) {
                // The entry for y is codes[y - 1], placed at x = 15. x grows towards the floor and
                // y runs across the ten columns.
                const int codes[] = {
                    kRedBlock, kColourRunBlockPairs, kBlockGun, kWanderer, kEmptyCell, kCyanBlock, kBlockGun,
                    kWanderer, kDoubleBlock,         kEmptyCell};
                if (codes[y - 1] != 0) PutBlock(codes[y - 1], 15, y);
            }
            // The place is random, so many rounds are needed to meet the different columns and
            // kinds of support.
            for (int n = 0; n < 200; ++n) {
                G.BonusCode = kLightning;
                G.BonusTimed = 0;
                PositionBonus();
                const int x = G.BonusX;
                const int y = G.BonusY;
                // A bonus lies in Background while its PlayField cell stays empty; code that looks
                // at PlayField alone does not see it.
                ASSERT_EQ(G.Background(x, y), kLightning);
                ASSERT_EQ(G.PlayField(x, y), kEmptyCell);
                // The support is the cell at x + 1: either a block or, under x = 22, the wall code
                // that forms the floor.
                const int below = G.PlayField(x + 1, y);
                EXPECT_TRUE(G.RowWeight(below) == 1 || below == kColourRunBlockPairs || below == kWall)
                    << below;
                const int block = G.PlayField(15, y);
                // Column 1 has a red block at 15, so the bonus lies on it at 14. Column 3 has a
                // block gun, which carries nothing, so the bonus goes to the floor at 22.
                EXPECT_EQ(x, G.RowWeight(block) == 1 || block == kColourRunBlockPairs ? 14 : 22)
                    << "column " << y;
            }
            RemoveBonus();
            // Read once and used for both deadlines below, which works because the clock does not
            // advance during these calls.
            const float now = SysTimer();
            PlaceBonus();
            EXPECT_NE(G.BonusCode, kNoBonus);
            // Placing a bonus sets the next event four seconds ahead, removing it two.
            EXPECT_FLOAT_EQ(G.EventDeadline, now + 4.0f);
            RemoveBonus();
            EXPECT_FLOAT_EQ(G.EventDeadline, now + 2.0f);
            // BonusX and BonusY keep the last place after the removal, so they can still be used
            // to check that the cell was emptied.
            EXPECT_EQ(G.Background(G.BonusX, G.BonusY), kEmptyCell);
        }),
        0);
}

TEST_F(BonusPlace, CodeComesFromThePileAPointsItemAnUntakenLetterOrTheWildcard) {
    EXPECT_EQ(Run([] {
                  // With letters 1 to 4 taken, any letter that appears must be WordCodes(5), which
                  // makes the last branch below exact.
                  for (int i = 1; i <= 4; ++i) G.WordTaken(i) = 1;  // only the last "S" is left
                  int pile = 0;
                  int points = 0;
                  int letters = 0;
                  int wildcards = 0;
                  for (int n = 0; n < 300; ++n) {
                      // The pile is reset each round to a single mystery box, so a mystery box is
                      // the sign of a draw from the pile.
                      G.BonusCount = 1;
                      G.BonusTable(1) = kMysteryBox;
                      PlaceBonus();
                      const int code = G.BonusCode;
                      ASSERT_EQ(G.Background(G.BonusX, G.BonusY), code);
                      // The mystery flag has to follow the code in both directions: set for the
                      // box, clear for everything else, also right after a round that had set it.
                      EXPECT_EQ(G.BonusMystery, code == kMysteryBox ? 1 : 0) << code;
                      if (code == kMysteryBox) {
                          ++pile;
                      } else if (code >= kPointsItemWorth1 && code <= kPointsItemWorth10) {
                          ++points;
                      } else if (code == kQuestionMark) {
                          ++wildcards;
                      } else {
                          // Anything not recognised above has to be the one free letter, so an
                          // unexpected code fails here.
                          EXPECT_EQ(code, G.WordCodes(5));
                          ++letters;
                      }
                      RemoveBonus();
                  }
                  // The source is picked at random. 300 rounds make it very unlikely that one of
                  // the four never turns up.
                  EXPECT_GT(pile, 0);
                  EXPECT_GT(points, 0);
                  EXPECT_GT(letters, 0);
                  EXPECT_GT(wildcards, 0);
              }),
              0);
}

TEST_F(BonusPlace, NoSupportedCellLeavesTheBonusOut) {
    EXPECT_EQ(Run([] {
                  // Fills x = 0 to 22 in all ten columns, so no empty cell is left, not even
                  // directly above the floor. PlaceBonus must then give up, with code and both
                  // flags cleared, rather than search for ever.
                  for (int x = 0; x <= 22; ++x) {
                      for (int y = 1; y <= 10; ++y) G.PlayField(x, y) = kBlockGun;
                  }
                  PlaceBonus();
                  EXPECT_EQ(G.BonusCode, kNoBonus);
                  EXPECT_EQ(G.BonusTimed, 0);
                  EXPECT_EQ(G.BonusMystery, 0);
              }),
              0);
}

TEST_F(BonusPlace, NothingPlacedOrMovedDuringThePaintSpecial) {
    EXPECT_EQ(Run([] {
                  G.ActiveSpecial = kPaintBrush;
                  PlaceBonus();
                  EXPECT_EQ(G.BonusCode, kNoBonus);
                  // A bonus that is already lying there must stay where it is: PositionBonus has
                  // to return without touching its coordinates or its cell.
                  PutBonus(kLightning, 22, 3);
                  PositionBonus();
                  EXPECT_EQ(G.BonusX, 22);
                  EXPECT_EQ(G.BonusY, 3);
                  EXPECT_EQ(G.Background(22, 3), kLightning);
              }),
              0);
}

using BonusChange = EventWell;

TEST_F(BonusChange, PointsItemsOnlyDecreaseAndTenDisappears) {
    EXPECT_EQ(Run([] {
                  PutBonus(kPointsItemWorth2, 22, 4);
                  ChangeBonus();
                  // Below 2 only 1 is left, so the outcome is certain. The item worth 1 has
                  // nothing below it, and the next change removes it.
                  EXPECT_EQ(G.BonusCode, kPointsItemWorth1);
                  EXPECT_EQ(G.Background(22, 4), kPointsItemWorth1);
                  const float now = SysTimer();
                  ChangeBonus();
                  EXPECT_EQ(G.BonusCode, kNoBonus);
                  EXPECT_EQ(G.Background(22, 4), kEmptyCell);
                  // Vanishing through a change sets the same two seconds as RemoveBonus.
                  EXPECT_FLOAT_EQ(G.EventDeadline, now + 2.0f);
                  // The new value is random, so the range is checked over many rounds: from 10 it
                  // may be 1 to 9, but not 10 again and not no bonus.
                  for (int n = 0; n < 50; ++n) {
                      PutBonus(kPointsItemWorth10, 22, 4);
                      ChangeBonus();
                      EXPECT_GE(G.BonusCode, kPointsItemWorth1);
                      EXPECT_LE(G.BonusCode, kPointsItemWorth9);
                  }
              }),
              0);
}

TEST_F(BonusChange, OtherCodesDrawFromThePileButNeverTheMystery) {
    EXPECT_EQ(Run([] {
                  G.BonusCount = 3;
                  // The shooter is at the bottom of the pile, under two mystery boxes. The change
                  // has to pass over both boxes to reach it.
                  G.BonusTable(1) = kShooter;
                  G.BonusTable(2) = kMysteryBox;
                  G.BonusTable(3) = kMysteryBox;
                  PutBonus(kLightning, 22, 4);
                  ChangeBonus();
                  EXPECT_EQ(G.BonusCode, kShooter);
                  // The timed flag is worked out anew for the new code; the shooter is one of the
                  // timed kinds listed in the last test of this group.
                  EXPECT_EQ(G.BonusTimed, 1);
                  EXPECT_EQ(G.Background(22, 4), kShooter);
              }),
              0);
}

TEST_F(BonusChange, WithoutABonusStopsTheProgram) {
    EXPECT_EQ(Run(
                  [] {
                      SysSetMode(kTextScreen);
                      // No bonus has been put down, so BonusCode holds none and the call must end
                      // the program with status 1 and the message checked below.
                      ChangeBonus();
                      ADD_FAILURE() << "no stop";
                  },
                  "wait 3600", torveld_test::kStops),
              1);
    EXPECT_NE(platform::TextDump().find("ERROR: ChangeBonus called when no bonus in place"),
              std::string::npos);
}

TEST_F(BonusChange, TimedKinds) {
    EXPECT_EQ(Run([] {
                  const std::vector<int> timed = {kStarBurst,     kHammer,      kTurningArrow, kDoubleArrow,
                                                  kFootprints,    kHomingBlock, kCoiledSnake,  kWarningJaws,
                                                  kDiagonalCross, kShooter,     kThief,        kRainbowStar,
                                                  kLockedBlock,   kGrimFace};
                  // Goes through every tile code without resetting BonusTimed in between, so
                  // SetBonusTimed must clear the flag for untimed codes as well as set it for
                  // timed ones.
                  for (int code = 0; code <= 139; ++code) {
                      G.BonusCode = static_cast<int16_t>(code);
                      SetBonusTimed();
                      bool expected = false;
                      for (int t : timed) expected = expected || t == code;
                      EXPECT_EQ(G.BonusTimed, expected ? 1 : 0) << code;
                  }
              }),
              0);
}

using BonusEvent = EventWell;

TEST_F(BonusEvent, TimedBonusGoesOffAndTheNextEventComesTwoSecondsLater) {
    EXPECT_EQ(Run([] {
                  int went_off = 0;
                  for (int n = 0; n < 40; ++n) {
                      PutBonus(kThief, 22, 4);
                      // A deadline of 0 has already passed, so each round's event is due at once.
                      G.EventDeadline = 0;
                      const float now = SysTimer();
                      RandomEvent();
                      // The event is random and does not always set the bonus off, so the deadline
                      // is checked only in the rounds where it did.
                      if (G.BonusCode == kNoBonus) {
                          ++went_off;
                          EXPECT_FLOAT_EQ(G.EventDeadline, now + 2.0f);
                      }
                  }
                  // Asks for three rounds in four, not all 40, to leave room for the other
                  // outcomes.
                  EXPECT_GE(went_off, 30);
              }),
              0);
}

TEST_F(BonusEvent, TimedFlagLeftByAFieldClearIsNoBonus) {
    EXPECT_EQ(Run([] {
                  // A field clear takes the bonus but leaves its timed flag.
                  G.BonusCode = kNoBonus;
                  // This pair of values is the point of the test: RandomEvent must go by the code,
                  // not the flag, when it decides whether a bonus is there.
                  G.BonusTimed = 1;
                  // Stops at the first bonus placed; the limit of 20 calls turns a bonus that
                  // never comes into a failure instead of an endless loop.
                  for (int n = 0; n < 20 && G.BonusCode == kNoBonus; ++n) RandomEvent();
                  ASSERT_NE(G.BonusCode, kNoBonus) << "a new bonus is placed in time";
                  EXPECT_EQ(G.Background(G.BonusX, G.BonusY), G.BonusCode);
              }),
              0);
}

}  // namespace
}  // namespace torveld3::testing
