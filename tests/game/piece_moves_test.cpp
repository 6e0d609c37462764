// The fit test and the moves of the falling piece at walls and blocks.
#include <gtest/gtest.h>

#include <utility>

#include "core_well_fixture.h"
#include "torveld3/piece.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

using namespace testing;

// Sets pieces at chosen places in the well and checks FitsAt, then the moves, turns, steps and
// drops that must obey the same limits, and last the drawing and removal of cells. A position is
// the corner of a 4 by 4 box, and a cell lies at x + dx, y + dy. The piece falls towards growing
// x, with the floor at x = 23, while y runs between the walls at 0 and 11. A falling piece is on
// the screen but not in G.PlayField, so the tests look at the two separately.
struct FitCase {
    const char* what;
    int shape, rotation, x, y;
    int expected;
};

TEST(FitsAt, WallsMarginsAndBlocks) {
    // The bar at x = 20 reaches 23, the floor, while at 19 it ends at 22. The edge shape has its
    // first filled column at dy = 2, so y = -1 puts it in column 1 and y = -2 in the wall. The
    // square fills dx and dy 1 to 2: at (9, 4) it covers (10, 6), at (7, 4) it ends at row 9.
    const FitCase cases[] = {
        {"open well", kBar, 0, 0, 3, 1},
        {"bar against the floor", kBar, 0, 20, 3, 0},
        {"bar resting on the floor", kBar, 0, 19, 3, 1},
        {"upright bar on the top wall", kBar, 1, 5, 0, 0},
        {"upright bar filling the top columns", kBar, 1, 5, 1, 1},
        {"upright bar on the bottom wall", kBar, 1, 5, 8, 0},
        {"empty first columns stand in the margin", kEdge, 0, 4, -1, 1},
        {"...until the cell meets the top wall", kEdge, 0, 4, -2, 0},
        {"square over the block", kSquare, 0, 9, 4, 0},
        {"square beside the block", kSquare, 0, 7, 4, 1},
    };
    RunInWell([&] {
        G.PlayField(10, 6) = kCyanBlock;
        for (const auto& c : cases) EXPECT_EQ(FitsAt(c.shape, c.rotation, c.x, c.y), c.expected) << c.what;
    });
}

// The wanted rotation and position are checked for every move, want_blocked only for the two
// steps. A refused move therefore repeats the starting values.
struct MoveCase {
    const char* what;
    void (*move)();
    int shape, rotation, x, y;
    int block_x, block_y;  // 0, 0 = no block
    int want_rotation, want_x, want_y, want_blocked;
};

TEST(PieceMoves, RefusedMovesChangeNothing) {
    // The square at (5, 4) covers rows 6 and 7, columns 5 and 6, so a block at (8, 5) stops the
    // step forward and one at (5, 6) the step back. At x = 0 the step back is also refused, yet
    // StepBlocked ends as 0. From rotation 0 a turn back wraps round to 3.
    const MoveCase cases[] = {
        {"up in the open", MoveUp, kSquare, 0, 5, 4, 0, 0, 0, 5, 3, 0},
        {"up against the top wall", MoveUp, kSquare, 0, 5, 0, 0, 0, 0, 5, 0, 0},
        {"down against the bottom wall", MoveDown, kSquare, 0, 5, 8, 0, 0, 0, 5, 8, 0},
        {"down against a block", MoveDown, kSquare, 0, 5, 4, 7, 7, 0, 5, 4, 0},
        {"turn in the open", TurnBack, kBar, 0, 5, 4, 0, 0, 3, 5, 4, 0},
        {"turn forward in the open", TurnForward, kBar, 0, 5, 4, 0, 0, 1, 5, 4, 0},
        {"turn into the top wall is refused, no shift", TurnBack, kBar, 0, 5, 0, 0, 0, 0, 5, 0, 0},
        {"turn into a block is refused", TurnForward, kBar, 0, 5, 4, 6, 7, 0, 5, 4, 0},
        {"step forward in the open", StepForward, kSquare, 0, 5, 4, 0, 0, 0, 6, 4, 0},
        {"step forward against a block", StepForward, kSquare, 0, 5, 4, 8, 5, 0, 5, 4, 1},
        {"step back at the entry edge does nothing", StepBack, kSquare, 0, 0, 4, 0, 0, 0, 0, 4, 0},
        {"step back in the open", StepBack, kSquare, 0, 5, 4, 0, 0, 0, 4, 4, 0},
        {"step back against a block", StepBack, kSquare, 0, 5, 4, 5, 6, 0, 5, 4, 1},
    };
    for (const auto& c : cases) {
        RunInWell([&] {
            if (c.block_x != 0) G.PlayField(c.block_x, c.block_y) = kCyanBlock;
            G.CurrentPiece = {static_cast<int16_t>(c.shape), static_cast<int16_t>(c.rotation),
                              static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), kYellowBlock};
            G.StepBlocked = 7;  // every step sets it on entry
            c.move();
            EXPECT_EQ(G.CurrentPiece.rotation, c.want_rotation) << c.what;
            EXPECT_EQ(G.CurrentPiece.x, c.want_x) << c.what;
            EXPECT_EQ(G.CurrentPiece.y, c.want_y) << c.what;
            if (c.move == StepForward || c.move == StepBack) {
                EXPECT_EQ(G.StepBlocked, c.want_blocked) << c.what;
            }
        });
    }
}

TEST(PieceMoves, MoveRedrawsThePieceAndUncoversTheItemBehind) {
    RunInWell([] {
        G.Background(6, 5) = kPointsItemWorth5;
        G.CurrentPiece = {kSquare, 0, 5, 4, kYellowBlock};
        // The piece has to be on the screen before the move, or there would be nothing for the
        // move to uncover.
        DrawPiece(kSquare, 0, 5, 4, kYellowBlock);
        MoveDown();
        // The square went from columns 5 and 6 to 6 and 7, which frees (6, 5).
        EXPECT_EQ(TileShown(6, 5), kPointsItemWorth5);  // the item the piece lay over
        EXPECT_EQ(TileShown(6, 6), kYellowBlock);
        EXPECT_EQ(TileShown(7, 7), kYellowBlock);
    });
}

TEST(HardDrop, GoesToTheDeepestPlaceAndDrawsOnce) {
    RunInWell([] {
        G.PlayField(15, 5) = kGreenBlock;
        G.CurrentPiece = {kSquare, 0, 2, 4, kYellowBlock};
        DrawPiece(kSquare, 0, 2, 4, kYellowBlock);
        HardDrop();
        // At x = 13 the square would cover (15, 5), where the block lies, so 12 is the last place
        // that fits.
        EXPECT_EQ(G.CurrentPiece.x, 12);  // cells dx 1..2 end at rows 13..14
        EXPECT_EQ(TileShown(13, 5), kYellowBlock);
        EXPECT_EQ(TileShown(3, 5), kEmptyCell);
        EXPECT_EQ(G.PlayField(13, 5), kEmptyCell) << "not merged";
    });
}

TEST(HardDrop, BlockedPieceDrawsNothing) {
    RunInWell([] {
        G.PlayField(15, 5) = kGreenBlock;
        G.CurrentPiece = {kSquare, 0, 12, 4, kYellowBlock};
        // The screen does not show the piece: a redraw would be visible.
        HardDrop();
        EXPECT_EQ(G.CurrentPiece.x, 12);
        EXPECT_EQ(TileShown(13, 5), kEmptyCell);
    });
}

TEST(HardDrop, APieceWithoutCellsStopsAtTheLastRow) {
    // Such a shape never meets a block; the box's bounds end the drop.
    RunInWell([] {
        for (int dx = 0; dx <= 3; ++dx)
            for (int dy = 0; dy <= 3; ++dy) G.Shapes(kSquare, 2, dx, dy) = 0;
        G.CurrentPiece = {kSquare, 2, 2, 4, kYellowBlock};
        HardDrop();
        EXPECT_EQ(G.CurrentPiece.x, 22);
        // With no filled cell that could meet a wall, the refusal comes from the limits on the box
        // itself: row 23 is too deep, and columns 11 and -3 lie too far out on either side.
        EXPECT_EQ(FitsAt(kSquare, 2, 23, 4), 0);
        EXPECT_EQ(FitsAt(kSquare, 2, 5, 11), 0);
        EXPECT_EQ(FitsAt(kSquare, 2, 5, -3), 0);
    });
}

TEST(ErasePiece, KeepsCellsThatWereTakenMeanwhile) {
    RunInWell([] {
        DrawPiece(kSquare, 0, 5, 4, kYellowBlock);
        G.PlayField(6, 5) = kEater;  // a creature moved in under the piece
        // The shadow is changed by hand and nothing is drawn, so the yellow picture stays on the
        // screen. If ErasePiece touched this cell, the check below would find another tile.
        G.ScreenShadow(6, 5) = kEater;
        ErasePiece(kSquare, 0, 5, 4);
        EXPECT_EQ(TileShown(6, 5), kYellowBlock);
        EXPECT_EQ(TileShown(7, 6), kEmptyCell);
    });
}

TEST(RemovePiece, TakesTheCellsOutOfTheWell) {
    RunInWell([] {
        // These are the four cells of the square at (5, 4), put into the well as well as on the
        // screen, like a piece that has landed.
        for (auto [x, y] : {std::pair{6, 5}, {7, 5}, {6, 6}, {7, 6}}) {
            G.PlayField(x, y) = kYellowBlock;
            DrawCell(kYellowBlock, x, y);
        }
        G.Background(7, 6) = kPointsItemWorth3;
        // Unlike ErasePiece, this clears cells that are taken in G.PlayField. The screen then
        // shows the background: empty at (6, 5), the item at (7, 6).
        RemovePiece(kSquare, 0, 5, 4);
        EXPECT_EQ(G.PlayField(6, 5), kEmptyCell);
        EXPECT_EQ(TileShown(6, 5), kEmptyCell);
        EXPECT_EQ(TileShown(7, 6), kPointsItemWorth3);
    });
}

}  // namespace
}  // namespace torveld3
