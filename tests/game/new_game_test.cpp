// A new game after the title screen: the well, the score and every creature,
// gun and bonus of the last game are gone.
#include <gtest/gtest.h>

#include "tests/game/title_fixture.h"
#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/score.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/title.h"
#include "torveld3/well.h"

namespace torveld3 {
namespace {

using NewGameRun = testing::FrontEndRun;

TEST_F(NewGameRun, StartsFromAnEmptyWellWithNothingOfTheLastGame) {
    Run("wait 1\nkey x\nwait 1\nkey Space\nwait 5\n", [] {
        ReadHighScores();
        FillTargetWords();  // as the start-up does
        G.StartLevel = 3;
        G.Score = 0;
        G.Level = 40;
        G.ReserveCount = 2;
        G.PlayField(10, 5) = kGreenBlock;
        G.EaterCount = 5;
        G.GunKind = kLaserGun;
        G.BuilderAlive = 1;
        G.BonusTimed = 1;
        G.BonusMystery = 1;
        G.BonusCode = kHammer;
        G.ActiveSpecial = kPaintBrush;
        NewGame();
        EXPECT_EQ(G.Level, 3);
        EXPECT_EQ(G.Score, 0);
        EXPECT_EQ(G.ReserveCount, 0);
        EXPECT_EQ(G.PlayField(10, 5), kEmptyCell);
        EXPECT_EQ(G.NextPiece.shape, 1);
        EXPECT_EQ(G.NextPiece.code, kOrangeBlock);
        EXPECT_EQ(G.ActiveSpecial, kNoSpecial);
        EXPECT_EQ(G.EaterCount, 0);
        EXPECT_EQ(G.GunKind, kNoGun);
        EXPECT_EQ(G.BuilderAlive, 0);
        EXPECT_EQ(G.BonusTimed, 0);
        EXPECT_EQ(G.BonusMystery, 0);
        EXPECT_EQ(G.BonusCode, kNoBonus);
    });
}

}  // namespace
}  // namespace torveld3
