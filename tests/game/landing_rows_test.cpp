// Row weights, clearing full rows with their points and the picture's
// scroll, the speed-up, the level every eight rows and a landing's points.
#include <gtest/gtest.h>

#include "core_well_fixture.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/landing.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

using namespace testing;

// Checks how a row's weight is summed and what follows when full rows are cleared or a piece
// lands. Each body runs through RunInWell on the shared state G: it sets up cells, calls the
// function under test, then reads G and often the drawn tiles back. A new run starts with no
// points and no counted rows, so the landing cases each get a run of their own. LandPiece leads
// into the row clearing, so one landing can pay for its cells and for a row.
struct FillCase {
    const char* what;
    int odd_code;  // the code of cell y = 10; 0 leaves it empty
    int expected;
};

// An ordinary block weighs 1, a double cell 2, and the wanderer, snake, homing block and shooter
// -100 each, which gives 9 - 100 = -91.
TEST(RowFill, SumsTheRowWeights) {
    const FillCase cases[] = {
        {"nine blocks and a gap", kEmptyCell, 9},
        {"ten blocks", kCyanBlock, 10},
        {"nine blocks and a double cell", kDoubleBlock, 11},
        {"nine blocks and the wanderer", kWanderer, -91},
        {"nine blocks and the snake", kSnake, -91},
        {"nine blocks and the homing block", kHomingBlock, -91},
        {"nine blocks and the shooter", kShooter, -91},
        {"nine blocks and a weightless code", kColourRunBlockPairs, 9},
    };
    RunInWell([&] {
        for (const auto& c : cases) {
            FillRow(12, {10});
            G.PlayField(12, 10) = static_cast<int16_t>(c.odd_code);
            EXPECT_EQ(RowFill(12), c.expected) << c.what;
        }
    });
}

// A row pays 240 - 10 x its number: 40 for row 20 and 30 for row 21. BonusX must slide from 18 to
// 20 with its item, or the two would no longer name the same cell.
TEST(ClearFullRows, AdjacentRowsBothGoWithTheirPoints) {
    RunInWell([] {
        FillRow(20);
        FillRow(21);
        G.PlayField(19, 3) = kPurpleBlock;  // slides two rows deeper
        G.Background(18, 4) = kPointsItemWorth5;
        // Cells written straight into the grids are drawn here, so the picture has something to
        // scroll when the rows go.
        for (int x = 18; x <= 21; ++x)
            for (int y = 1; y <= 10; ++y) RedrawCell(x, y);
        G.BonusX = 18;
        G.BonusY = 4;
        G.FallInterval = 0.25f;
        ClearFullRows(20);
        EXPECT_EQ(G.Score, (240 - 200) + (240 - 210));
        EXPECT_EQ(G.RowsThisLevel, 2);
        EXPECT_EQ(G.PlayField(21, 3), kPurpleBlock);
        EXPECT_EQ(G.PlayField(19, 3), kEmptyCell);
        EXPECT_EQ(G.Background(20, 4), kPointsItemWorth5);
        EXPECT_EQ(G.BonusX, 20);
        EXPECT_EQ(RowFill(20), 0);
        EXPECT_EQ(RowFill(21), 1);
        // The picture moved with the rows and the shadow grid agrees.
        EXPECT_EQ(TileShown(21, 3), kPurpleBlock);
        EXPECT_EQ(G.ScreenShadow(21, 3), kPurpleBlock);
        EXPECT_EQ(TileShown(20, 4), kPointsItemWorth5);
    });
}

// A cleared row number has to be tested again, because the row that slides in may be full too.
// Both rows pay as row 16, 80 + 80 = 160.
TEST(ClearFullRows, RowsBeforeTheStartAreOnlyClearedWhenTheySlideIn) {
    RunInWell([] {
        FillRow(15);
        ClearFullRows(16);
        EXPECT_EQ(RowFill(15), 10) << "row 15 lies before the start";
        FillRow(16);
        ClearFullRows(16);
        EXPECT_EQ(RowFill(16), 0) << "row 15 slid into 16 and was cleared too";
        EXPECT_EQ(G.Score, 2 * (240 - 160));
    });
}

// No row lies above row 0 to slide in, so it must be emptied in both grids and on the picture.
TEST(ClearFullRows, RowZeroBecomesEmpty) {
    RunInWell([] {
        FillRow(0);
        G.Background(0, 2) = kPointsItemWorth6;
        ClearFullRows(0);
        EXPECT_EQ(G.Score, 240);
        for (int y = 1; y <= 10; ++y) {
            EXPECT_EQ(G.PlayField(0, y), kEmptyCell);
            EXPECT_EQ(G.Background(0, y), kEmptyCell);
            EXPECT_EQ(TileShown(0, y), kEmptyCell);
        }
    });
}

struct SpeedCase {
    float before;
    float after_one_row;
};

TEST(ClearFullRows, SpeedUpPerRow) {
    const SpeedCase cases[] = {
        {0.30f, 0.28f},   {0.21f, 0.19f}, {0.20f, 0.19f},     {0.19f, 0.18f},
        {0.025f, 0.015f}, {0.02f, 0.02f}, {0.0129f, 0.0129f},
    };
    for (const auto& c : cases) {
        RunInWell([&] {
            G.FallInterval = c.before;
            FillRow(22);
            ClearFullRows(22);
            EXPECT_FLOAT_EQ(G.FallInterval, c.after_one_row) << c.before;
        });
    }
}

TEST(ClearFullRows, EighthRowRaisesTheLevel) {
    RunInWell([] {
        G.Level = 4;
        G.RowsThisLevel = 6;
        G.FallInterval = 0.25f;
        FillRow(22);
        ClearFullRows(22);
        EXPECT_EQ(G.Level, 4);
        EXPECT_EQ(G.RowsThisLevel, 7);
        FillRow(22);
        ClearFullRows(22);
        EXPECT_EQ(G.Level, 5);
        EXPECT_EQ(G.RowsThisLevel, 0);
        // 0.3 - 0.0145 = 0.2855, so the new level starts slower than the 0.25 set above.
        EXPECT_FLOAT_EQ(G.FallInterval, 0.3f - 5 * 0.29f / 100) << "the level's own pace, speed-ups dropped";
    });
}

struct LandCase {
    const char* what;
    int shape, code;
    int expected_score;
};

// An ordinary code pays one point per cell; a points item multiplies the cell count, 4 x 6 = 24
// for code 15.
TEST(LandPiece, PointsOfTheLanding) {
    const LandCase cases[] = {
        {"plain four cells", kSquare, kYellowBlock, 4},
        {"code 15 pays size x 6", kSquare, kPointsItemWorth6, 24},
        {"code 10 pays size x 1", kBar, kPointsItemWorth1, 4},
        {"one cell", kDot, kGreyBlock, 1},
    };
    for (const auto& c : cases) {
        RunInWell([&] {
            // The order is shape, rotation, x, y, code. All three shapes fill box cell (1,1), so
            // each one covers (11,4).
            G.CurrentPiece = {static_cast<int16_t>(c.shape), 0, 10, 3, static_cast<int16_t>(c.code)};
            LandPiece();
            EXPECT_EQ(G.Score, c.expected_score) << c.what;
            EXPECT_EQ(G.PlayField(11, 4), c.code) << c.what;
            EXPECT_EQ(TileShown(11, 4), c.code) << c.what;
        });
    }
}

TEST(LandPiece, CompletingARowClearsItAndResetsTheRotation) {
    RunInWell([] {
        FillRow(22, {5, 6});
        G.CurrentPiece = {kSquare, 2, 20, 4, kYellowBlock};  // cells in rows 21..22, columns 5..6
        LandPiece();
        // Row 22 pays 240 - 220 = 20 and the square's four cells add 4, including the two that the
        // clearing removes.
        EXPECT_EQ(G.Score, 20 + 4);
        EXPECT_EQ(G.PlayField(22, 5), kYellowBlock) << "row 21 slid into 22";
        EXPECT_EQ(G.PlayField(22, 1), kEmptyCell);
        EXPECT_EQ(G.CurrentPiece.rotation, 0);
    });
}

}  // namespace
}  // namespace torveld3
