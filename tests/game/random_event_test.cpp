// The four-second event as the player sees and hears it: a bonus that is
// not timed changes its picture (half the events), moves (a quarter) or is
// replaced with the tunes of its going and of the new one coming (a
// quarter).
#include <gtest/gtest.h>

#include <string>

#include "torveld3/bonus.h"
#include "torveld3/tile_codes.h"
#include "well_play.h"

namespace torveld3 {
namespace {

using namespace testing;

TEST(RandomEvent, AnUntimedBonusChangesMovesOrIsReplaced) {
    constexpr int kEvents = 400;
    constexpr int kTen = kPointsItemWorth1 + 9;  // the points item worth 10, never timed
    int changed = 0, moved = 0, stayed = 0, replaced = 0, other = 0;
    RunInWell(
        [&] {
            G.Level = 1;
            SoundOnAsAtTheStart();
            for (int i = 0; i < kEvents; ++i) {
                G.Background(G.BonusX, G.BonusY) = kEmptyCell;
                RedrawCell(G.BonusX, G.BonusY);
                G.Background(22, 5) = kTen;
                RedrawCell(22, 5);
                G.BonusCode = kTen;
                G.BonusX = 22;
                G.BonusY = 5;
                G.BonusTimed = 0;
                G.BonusMystery = 0;
                const std::size_t heard = platform::SoundRequests().size();
                RandomEvent();
                const auto sounds = SoundsSent(heard);
                const bool here = G.BonusX == 22 && G.BonusY == 5;
                if (sounds == std::vector<std::string>{"O6L64A<A<A<A<A", "O1L64A>A>A>A"}) {
                    ++replaced;
                } else if (!sounds.empty() || TileShown(G.BonusX, G.BonusY) != G.BonusCode) {
                    ++other;
                } else if (G.BonusCode == kTen && !here && TileShown(22, 5) == kEmptyCell) {
                    ++moved;
                } else if (G.BonusCode == kTen && here) {
                    ++stayed;  // moved to the cell it lay in
                } else if (here && G.BonusCode >= kPointsItemWorth1 && G.BonusCode < kTen) {
                    ++changed;
                } else {
                    ++other;
                }
            }
        },
        "wait 10000\n");  // the events read the clock: time to spare
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(changed, kEvents / 2, 40);
    EXPECT_NEAR(moved, kEvents / 4 * 9 / 10, 30);
    EXPECT_LE(stayed, 25);
    EXPECT_NEAR(replaced, kEvents / 4, 30);
}

}  // namespace
}  // namespace torveld3
