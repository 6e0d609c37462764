// The keys of the piece loop pressed as a player presses them: the piece on
// the screen moves, turns, steps back and forth under the two-way arrow,
// lands, and the gun fires.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/tile_codes.h"
#include "well_play.h"

namespace torveld3 {
namespace {

using namespace testing;
using Cells = std::vector<std::pair<int, int>>;

// The cells of the play area that show `code`.
Cells CellsShowing(int code) {
    Cells shown;
    for (int x = 0; x <= 22; ++x)
        for (int y = 1; y <= 10; ++y)
            if (TileShown(x, y) == code) shown.emplace_back(x, y);
    return shown;
}

// The bar of the small well lies along the fall axis at dy 1 and stands
// across it, at dx 1, when turned: from (5, 4) it covers (5..8, 5).
Cells Along(int x, int y) { return {{x, y + 1}, {x + 1, y + 1}, {x + 2, y + 1}, {x + 3, y + 1}}; }
Cells Across(int x, int y) { return {{x + 1, y}, {x + 1, y + 1}, {x + 1, y + 2}, {x + 1, y + 3}}; }

struct MoveCase {
    const char* what;
    bool steering;  // the two-way arrow in force
    int x;          // where the bar starts, at y 4
    std::function<void()> setup;
    const char* keys;
    Cells shown;  // where the screen shows the bar afterwards
    bool landed;
};

TEST(KeysInPlay, ThePieceMovesAsTheKeysSay) {
    const auto none = [] {};
    const auto blockBehind = [] {
        G.PlayField(4, 5) = kGreyBlock;
        DrawCell(kGreyBlock, 4, 5);
    };
    const MoveCase cases[] = {
        {"Up moves it up", false, 5, none, "key Up\n", Along(5, 3), false},
        {"Down moves it down", false, 5, none, "key Down\nkey Down\n", Along(5, 6), false},
        {"Space turns it", false, 5, none, "key Space\n", Across(5, 4), false},
        {"Enter turns it", false, 5, none, "key Enter\n", Across(5, 4), false},
        {"Left alone does nothing", false, 5, none, "key Left\n", Along(5, 4), false},
        {"Right drops it to the floor", false, 5, none, "key Right\n", Along(19, 4), true},
        {"Right under the arrow steps one cell", true, 5, none, "key Right\n", Along(6, 4), false},
        {"Left under the arrow steps back", true, 5, none, "key Left\n", Along(4, 4), false},
        {"there and back under the arrow", true, 5, none, "key Right\nkey Right\nkey Left\n", Along(6, 4),
         false},
        {"the arrows across the well still move it", true, 5, none, "key Down\nkey Right\n", Along(6, 5),
         false},
        {"Right under the arrow at the floor lands it", true, 19, none, "key Right\n", Along(19, 4), true},
        {"Left under the arrow against a block lands it", true, 5, blockBehind, "key Left\n", Along(5, 4),
         true},
        {"Left under the arrow at the entry edge does nothing", true, 0, none, "key Left\n", Along(0, 4),
         false},
    };
    for (const auto& c : cases) {
        const bool reported = PlayInWell(
            [&] {
                PlacePieceAt(kBar, c.x, 4, kYellowBlock);
                if (c.steering) StartSpecial(kTwoWayArrow, 12, 9);
                HoldTheClock();
                c.setup();
            },
            std::string(c.keys) + "wait 0.5\n");
        EXPECT_EQ(CellsShowing(kYellowBlock), c.shown) << c.what;
        // A landed piece is in the well; a falling one only on the screen.
        int merged = 0;
        for (const auto& [x, y] : c.shown) merged += G.PlayField(x, y) == kYellowBlock ? 1 : 0;
        EXPECT_EQ(merged, c.landed ? 4 : 0) << c.what;
        EXPECT_EQ(reported, c.landed) << c.what << ": the piece loop reports the landing";
    }
}

// A dial: one cell that moves a row across the well with each rotation, at
// (1, r) in rotation r, so a turn shows which way it went.
void PlantDial() {
    for (int r = 0; r <= 3; ++r) PlantShape(kEdge, r, {{1, r}});
}

// Space and Enter turn the piece back (rotation r - 1, 3 after 0); Space
// leaves the locked piece, code 136, alone.
TEST(KeysInPlay, TurnsGoBack) {
    const struct {
        const char* what;
        int code;
        const char* keys;
        int row;  // of the dial's cell, the piece being at y 2
    } cases[] = {
        {"Space", kYellowBlock, "key Space\n", 5},
        {"Enter", kYellowBlock, "key Enter\n", 5},
        {"Space twice", kYellowBlock, "key Space\nkey Space\n", 4},
        {"four turns come round", kYellowBlock, "key Space\nkey Enter\nkey Space\nkey Enter\n", 2},
        {"Space on the locked piece", kLockedBlock, "key Space\n", 2},
        {"Enter on the locked piece", kLockedBlock, "key Enter\n", 5},
    };
    for (const auto& c : cases) {
        PlayInWell(
            [&] {
                PlantDial();
                PlacePieceAt(kEdge, 5, 2, c.code);
                HoldTheClock();
            },
            std::string(c.keys) + "wait 0.5\n");
        EXPECT_EQ(CellsShowing(c.code), (Cells{{6, c.row}})) << c.what;
    }
}

// F fires the spray gun from the dot's cell (6, 5) along its column: the
// eater at (12, 5) is hit and shows the hit picture.
TEST(KeysInPlay, FFiresTheGun) {
    const struct {
        const char* what;
        int gun;
        const char* keys;
        bool hit;
    } cases[] = {
        {"F with the spray", kBugSpray, "key F\n", true},
        {"f with the spray", kBugSpray, "key f\n", true},
        {"F without a gun", 0, "key F\n", false},
        {"another key", kBugSpray, "key g\n", false},
    };
    for (const auto& c : cases) {
        PlayInWell(
            [&] {
                PlacePieceAt(kDot, 5, 4, kYellowBlock);
                HoldTheClock();
                G.GunKind = static_cast<int16_t>(c.gun);
                G.Background(12, 5) = kEater;
                RedrawCell(12, 5);
                JobAdd(15, kJobEater, 12, 5);
                G.EaterCount = 1;
            },
            std::string(c.keys) + "wait 0.5\n");
        EXPECT_EQ(TileShown(12, 5), c.hit ? kStarBurst : kEater) << c.what;
        EXPECT_EQ(G.EaterCount, c.hit ? 0 : 1) << c.what;
        for (int x = 7; x <= 11; ++x)
            EXPECT_EQ(TileShown(x, 5), kEmptyCell) << c.what << ": the shot's trail at " << x;
    }
}

}  // namespace
}  // namespace torveld3
