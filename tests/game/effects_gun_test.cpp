// The three guns: where the shot starts, where it stops and what it hits.
#include <functional>
#include <string>
#include <vector>

#include "effects_well.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"

namespace torveld3::testing {
namespace {

constexpr int kY = 5;        // the shot's column
constexpr int kTarget = 12;  // where the test puts what the shot meets

struct GunCase {
    std::string name;
    int gun;
    std::function<void()> setup;  // the piece is a dot at (2, kY) unless setup moves it
    std::function<void()> check;
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name << " (gun " << c.gun << ")"; }

void Eater(int x, int y) {
    G.Background(x, y) = 106;
    RedrawCell(x, y);
    JobAdd(15, kJobEater, x, y);
}

const std::vector<GunCase>& Cases() {
    static const std::vector<GunCase> cases = {
        {"EaterKilledWithHitPicture", 109, [] { Eater(kTarget, kY); },
         [] {
             EXPECT_EQ(G.EaterCount, 0);
             EXPECT_EQ(PendingJobs(kJobEater), 0);
             EXPECT_EQ(G.Background(kTarget, kY), 0);
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), 36) << "hit picture";
             EXPECT_EQ(CellJobKind(kTarget, kY), kJobRedraw);
             EXPECT_EQ(G.ScreenShadow(8, kY), 0) << "trail cleared";
         }},
        {"EaterPictureWithoutJobSurvives", 109, [] { G.Background(kTarget, kY) = 106; },
         [] { EXPECT_EQ(G.Background(kTarget, kY), 106); }},
        {"LightGunLeavesBlocks", 109, [] { PutBlock(4, kTarget, kY); },
         [] {
             EXPECT_EQ(G.PlayField(kTarget, kY), 4);
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
         }},
        {"LightGunLeavesBuilder", 109,
         [] {
             G.BuilderAlive = 1;
             G.Background(kTarget, kY) = 115;
             JobAdd(10, kJobBuilder, kTarget, kY);
         },
         [] {
             EXPECT_EQ(G.BuilderAlive, 1);
             EXPECT_EQ(CellJobKind(kTarget, kY), kJobBuilder);
         }},
        {"LightGunLeavesOtherBonuses", 109, [] { PutBonus(37, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, 37); }},
        {"LightGunRemovesCreatureBonus", 109, [] { PutBonus(102, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, 0); }},
        {"WandererShot", 109, [] { StartSpecial(58, kTarget, kY); },
         [] {
             EXPECT_EQ(G.ActiveSpecial, 0);
             EXPECT_EQ(G.PlayField(kTarget, kY), 0);
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), 36);
         }},
        {"HeavyGunDestroysBlock", 107, [] { PutBlock(4, kTarget, kY); },
         [] { EXPECT_EQ(CellJobKind(kTarget, kY), kJobVanish); }},
        {"HeavyGunSparesFiller", 107, [] { PutBlock(31, kTarget, kY); },
         [] { EXPECT_EQ(PendingJobs(kJobVanish), 0); }},
        {"HeavyGunSparesFloor", 107, [] {},
         [] {
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
             EXPECT_EQ(G.PlayField(23, kY), 62);
             EXPECT_EQ(G.ScreenShadow(22, kY), 0);
         }},
        {"HeavyGunKillsBuilder", 107,
         [] {
             G.BuilderAlive = 1;
             G.Background(kTarget, kY) = 115;
             JobAdd(10, kJobBuilder, kTarget, kY);
         },
         [] {
             EXPECT_EQ(G.BuilderAlive, 0);
             EXPECT_EQ(PendingJobs(kJobBuilder), 0);
             EXPECT_EQ(G.ScreenShadow(kTarget, kY), 36);
         }},
        {"HeavyGunRemovesAnyBonus", 107, [] { PutBonus(37, kTarget, kY); },
         [] { EXPECT_EQ(G.BonusCode, 0); }},
        {"BlockGunStopsInFront", 120, [] { PutBlock(4, kTarget, kY); },
         [] {
             EXPECT_EQ(G.PlayField(kTarget - 1, kY), 121);
             EXPECT_EQ(G.PlayField(kTarget, kY), 4);
             EXPECT_EQ(PendingJobs(kJobVanish), 0);
         }},
        {"BlockGunAgainstMuzzleFillsMuzzleCell", 120, [] { PutBlock(4, 3, kY); },
         [] {
             EXPECT_EQ(G.PlayField(2, kY), 121) << "under the falling piece";
             EXPECT_EQ(G.PlayField(3, kY), 4);
         }},
        {"BlockGunOnTheFloor", 120, [] {}, [] { EXPECT_EQ(G.PlayField(22, kY), 121); }},
        {"MuzzleIsDeepestCellOfTheLastColumn", 107,
         [] {
             SetPiece(kCorner, 2, kY - 1);  // cells (2,4) (2,5) (3,5): muzzle (3,5)
             PutBlock(4, kTarget, kY);
             PutBlock(4, kTarget, kY - 1);
             PutBlock(4, 3, kY - 1);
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
                  c.setup();
                  FireGun();
                  c.check();
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachGun, Gun, ::testing::ValuesIn(Cases()), CaseName());

}  // namespace
}  // namespace torveld3::testing
