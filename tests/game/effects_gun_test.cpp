// The three guns: where the shot starts, where it stops and what it hits.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

// Checks FireGun for the three guns. Each row of Cases() starts from a dot piece in this column
// with the row's gun set; setup then places a target or moves the piece, the gun fires, and the
// check reads the well, the screen shadow and the jobs. The shot runs towards higher rows until it
// meets something or reaches the floor at row 23. The guns differ in what a hit does: the light
// one removes creatures and their bonus, the heavy one also blocks, builders and other bonuses,
// and the block gun adds a block.
constexpr int kY = 5;        // the shot's column
constexpr int kTarget = 12;  // where the test puts what the shot meets

struct GunCase {
    std::string name;
    int gun;
    std::function<void()> setup;  // the piece is a dot at (2, kY) unless setup moves it
    std::function<void()> check;
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name << " (gun " << c.gun << ")"; }

// A live eater needs both the background code and a job. The case that sets only the background
// shows that the picture alone is not killed by a shot.
void Eater(int x, int y) {
    G.Background(x, y) = kEater;
    RedrawCell(x, y);
    JobAdd(15, kJobEater, x, y);
}

const std::vector<GunCase>& Cases() {
    static const std::vector<GunCase> cases = {
        {"EaterKilledWithHitPicture", kBugSpray, [] { Eater(kTarget, kY); },
         [] {
             EXPECT_EQ(G.EaterCount, 0);
             EXPECT_EQ(PendingJobs(kJobEater), 0);
             EXPECT_EQ(G.Background(kTarget, kY), kEmptyCell);
             // The hit picture is still up when FireGun returns, while the background is already
             // empty; the redraw job checked next is what remains to be done for the cell.
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), kStarBurst) << "hit picture";
             EXPECT_EQ(CellJobKind(kTarget, kY), kJobRedraw);
             // Row 8 lies between the muzzle at 2 and the target at 12, so the shot has passed
             // through it.
             EXPECT_EQ(G.ScreenShadow(8, kY), kEmptyCell) << "trail cleared";
         }},
        {"EaterPictureWithoutJobSurvives", kBugSpray, [] { G.Background(kTarget, kY) = kEater; },
         [] { EXPECT_EQ(G.Background(kTarget, kY), kEater); }},
        {"LightGunLeavesBlocks", kBugSpray, [] { PutBlock(kGreenBlock, kTarget, kY); },
         [] {
             EXPECT_EQ(G.PlayField(kTarget, kY), kGreenBlock);
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
         }},
        {"LightGunLeavesBuilder", kBugSpray,
         [] {
             // The builder is set up by hand from three parts that belong together: the alive
             // flag, the background code and the job.
             G.BuilderAlive = 1;
             G.Background(kTarget, kY) = kBuilder;
             JobAdd(10, kJobBuilder, kTarget, kY);
         },
         [] {
             EXPECT_EQ(G.BuilderAlive, 1);
             EXPECT_EQ(CellJobKind(kTarget, kY), kJobBuilder);
         }},
        {"LightGunLeavesOtherBonuses", kBugSpray, [] { PutBonus(kLightning, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, kLightning); }},
        {"LightGunRemovesCreatureBonus", kBugSpray, [] { PutBonus(kWarningJaws, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, kNoBonus); }},
        {"WandererShot", kBugSpray, [] { StartSpecial(kWanderer, kTarget, kY); },
         [] {
             // The wanderer stands in the play field, not in the background, and shooting it must
             // also end the special it belongs to.
             EXPECT_EQ(G.ActiveSpecial, kNoSpecial);
             EXPECT_EQ(G.PlayField(kTarget, kY), kEmptyCell);
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), kStarBurst);
         }},
        {"HeavyGunDestroysBlock", kLaserGun, [] { PutBlock(kGreenBlock, kTarget, kY); },
         [] { EXPECT_EQ(CellJobKind(kTarget, kY), kJobVanish); }},
        {"HeavyGunSparesFiller", kLaserGun, [] { PutBlock(kFillerBlock, kTarget, kY); },
         [] { EXPECT_EQ(PendingJobs(kJobVanish), 0); }},
        {"HeavyGunSparesFloor", kLaserGun, [] {},
         [] {
             // With nothing in the way the shot reaches the wall at row 23. The wall must stand,
             // and row 22, the last open cell, must be left clear.
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
             EXPECT_EQ(G.PlayField(23, kY), kWall);
             EXPECT_EQ(G.ScreenShadow(22, kY), kEmptyCell);
         }},
        {"HeavyGunKillsBuilder", kLaserGun,
         [] {
             G.BuilderAlive = 1;
             G.Background(kTarget, kY) = kBuilder;
             JobAdd(10, kJobBuilder, kTarget, kY);
         },
         [] {
             EXPECT_EQ(G.BuilderAlive, 0);
             EXPECT_EQ(PendingJobs(kJobBuilder), 0);
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), kStarBurst);
         }},
        {"HeavyGunRemovesAnyBonus", kLaserGun, [] { PutBonus(kLightning, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, kNoBonus); }},
        {"BlockGunStopsInFront", kBlockGun, [] { PutBlock(kGreenBlock, kTarget, kY); },
         [] {
             // The new block goes in the last free cell before the target, here row 11 in front of
             // row 12.
             EXPECT_EQ(G.PlayField(kTarget - 1, kY), kGunBlock);
             EXPECT_EQ(G.PlayField(kTarget, kY), kGreenBlock);
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
         }},
        {"BlockGunAgainstMuzzleFillsMuzzleCell", kBlockGun, [] { PutBlock(kGreenBlock, 3, kY); },
         [] {
             // With the target right below the muzzle no free cell lies between them, so the block
             // lands in the muzzle's own cell.
             EXPECT_EQ(G.PlayField(2, kY), kGunBlock) << "under the falling piece";
             EXPECT_EQ(G.PlayField(3, kY), kGreenBlock);
         }},
        {"BlockGunOnTheFloor", kBlockGun, [] {}, [] { EXPECT_EQ(G.PlayField(22, kY), kGunBlock); }},
        {"MuzzleIsDeepestCellOfTheLastColumn", kLaserGun,
         [] {
             SetPiece(kCorner, 2, kY - 1);  // cells (2,4) (2,5) (3,5): muzzle (3,5)
             PutBlock(kGreenBlock, kTarget, kY);
             PutBlock(kGreenBlock, kTarget, kY - 1);
             // The blocks at (12, 4) and (3, 4) are there to catch a shot fired down column 4 by
             // mistake; the count of one vanish job shows that neither was hit.
             PutBlock(kGreenBlock, 3, kY - 1);
         },
         [] {
             EXPECT_EQ(CellJobKind(kTarget, kY), kJobVanish);
             EXPECT_EQ(PendingJobs(kJobVanish), 1);
         }},
    };
    return cases;
}

class Gun : public EventWell, public ::testing::WithParamInterface<GunCase> {};

TEST_P(Gun, Shot) {
    const GunCase& c = GetParam();
    EXPECT_EQ(Run([&] {
                  SetPiece(kDot, 2, kY);
                  G.GunKind = static_cast<int16_t>(c.gun);
                  // Runs after the default piece and gun are in place, so a case can replace the
                  // dot with another piece.
                  c.setup();
                  FireGun();
                  c.check();
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachGun, Gun, ::testing::ValuesIn(Cases()), CaseName());

}  // namespace
}  // namespace torveld3::testing
