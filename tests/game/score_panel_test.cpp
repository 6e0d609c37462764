// The status line, the fall interval per level, the block kinds of a target
// word, and the starting pile of a new game.
#include <gtest/gtest.h>

#include <string>

#include "core_well_fixture.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {
namespace {

using namespace testing;

// The tile at status column c (row 14, drawn 4 pixels lower).
int StatusTile(int column) { return platform::PixelAt(13 * column + 6, 13 * 14 + 4 + 6); }

// The word strip's frame follows the word's length. Before the first frame
// there is none to erase: its stored corners are all 0, and erasing them
// would blot the pixel at (0, 0).
TEST(DrawWordStrip, FrameFollowsTheWordAndTheFirstOneErasesNothing) {
    RunInWell([] {
        // BuildBlockKinds works out the word's length and tile codes from WordIndex, so a new
        // index needs that call before the strip is drawn.
        G.WordIndex = 2;  // "TORVELD3": the frame's right edge at 13 x 8 + 156 = 260
        BuildBlockKinds();
        // Brings back the state before any frame. The dot of colour 9 drawn next at (0, 0) is the
        // witness: an erase using these zero corners would paint over it.
        G.WordFrameLeft = G.WordFrameTop = G.WordFrameRight = G.WordFrameBottom = 0;
        SysLine(0, 0, 0, 0, 9, LineKind::kLine);
        DrawWordStrip();
        EXPECT_EQ(platform::PixelAt(0, 0), 9) << "no frame erased before the first";
        EXPECT_EQ(platform::PixelAt(155, 168), 3);
        EXPECT_EQ(platform::PixelAt(260, 182), 3);

        G.WordIndex = 1;  // "BRASS": right edge at 221
        BuildBlockKinds();
        DrawWordStrip();
        // Column 250 lies between the two right edges, 221 and 260, on the top edge of the longer
        // frame, so it is 0 only if that frame was erased and not merely overdrawn by the shorter
        // one.
        EXPECT_EQ(platform::PixelAt(250, 168), 0) << "the longer frame is erased";
        EXPECT_EQ(platform::PixelAt(221, 168), 3);
        EXPECT_EQ(platform::PixelAt(0, 0), 9);
    });
}

// StatusTile reads a single pixel, so the comparisons with CharTile need tiles whose pixel at that
// place has the value of the tile code.
TEST(DrawStatus, LabelOnlyAtScoreZeroThenTheNumbers) {
    RunInWell([] {
        G.Level = 7;
        G.Score = 0;
        DrawStatus();
        const std::string expect = "L7  SCORE 0 ";  // columns 5..16
        for (std::size_t i = 0; i < expect.size(); ++i)
            EXPECT_EQ(StatusTile(5 + static_cast<int>(i)), G.CharTile(static_cast<unsigned char>(expect[i])))
                << "column " << 5 + i;
        EXPECT_EQ(StatusTile(21), 63) << "the label's blanks reach column 21";

        // Clears the whole status line to 0, so that afterwards 0 means DrawStatus left a column
        // alone, while 63 means it drew a blank there.
        SysLine(0, 13 * 14 + 4, 319, 199, 0, LineKind::kFilledBox);
        G.Score = 1234;
        G.Level = 12;
        DrawStatus();
        EXPECT_EQ(StatusTile(9), 0) << "no label once the score is not 0";
        EXPECT_EQ(StatusTile(5), 0);
        // The level's digits start at column 6 and the score's at column 15, the same places they
        // have inside the label. Each number is followed by a drawn blank, here at columns 8 and
        // 19.
        EXPECT_EQ(StatusTile(6), G.CharTile('1'));
        EXPECT_EQ(StatusTile(7), G.CharTile('2'));
        EXPECT_EQ(StatusTile(8), 63);
        EXPECT_EQ(StatusTile(14), 63);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(StatusTile(15 + i), G.CharTile("1234"[i]));
        EXPECT_EQ(StatusTile(19), 63);
    });
}

TEST(AddScore, AddsAndRedrawsTheNumber) {
    RunInWell([] {
        G.Score = 40;
        // The score has no floor at 0: 40 - 50 gives -10, and the next 300 points build on that to
        // make 290.
        AddScore(-50);
        EXPECT_EQ(G.Score, -10);
        AddScore(300);
        EXPECT_EQ(G.Score, 290);
        EXPECT_EQ(StatusTile(15), G.CharTile('2'));
    });
}

struct IntervalCase {
    int level;
    float seconds;
};

TEST(SetFallInterval, FollowsTheLevel) {
    const IntervalCase cases[] = {{1, 0.2971f}, {50, 0.155f}, {99, 0.0129f}};
    RunInWell([&] {
        for (const auto& c : cases) {
            G.Level = static_cast<int16_t>(c.level);
            SetFallInterval();
            EXPECT_NEAR(G.FallInterval, c.seconds, 1e-6) << c.level;
        }
    });
}

TEST(LevelUp, StopsAt99) {
    RunInWell([] {
        G.Level = 98;
        G.RowsThisLevel = 5;
        LevelUp();
        EXPECT_EQ(G.Level, 99);
        EXPECT_EQ(G.RowsThisLevel, 0);
        // The deadline counts from the moment of the call. The clock is read again here, hence a
        // wider tolerance than for the interval itself.
        EXPECT_NEAR(G.FallDeadline, SysTimer() + G.FallInterval, 1e-3);
        LevelUp();
        EXPECT_EQ(G.Level, 99);
    });
}

struct KindCase {
    int code;
    int expected;
};

TEST(BuildBlockKinds, RangesSinglesWordAndCode53) {
    // Word 19 is "WINORLOSE?": its letters and the wildcard become collectable.
    const KindCase cases[] = {
        {kEmptyCell, kBlockKind},
        {kCyanBlock, kBlockKind},
        {kPointsItemWorth1, kPointsItemKind},
        {kPointsItemWorth10, kPointsItemKind},
        {kDigit5, kDigitKind},
        {kFillItem, kSpecialItemKind},
        {kFillerBlock, kObstacleKind},
        {kPointsPictureX1, kPointsPictureKind},
        {kHammer, kSpecialItemKind},
        {kPit, kSpecialItemKind},
        {kWanderer, kObstacleKind},
        {kWall, kSceneryKind},
        {kBlank, kSceneryKind},
        {kLetterA, kPlainTileKind},
        {kLetterW, kLetterKind},
        {kLetterI, kLetterKind},
        {kQuestionMark, kLetterKind},
        {kPanelFrame, kSceneryKind},
        {kCoiledSnake, kSpecialItemKind},
        {kSnake, kObstacleKind},
        {kColourRunBlockThrees, kBlockKind},
        {kColourRunBlockPairs, kPlainTileKind},
        {kDoubleBlock, kPlainTileKind},
        {kRainbowBlock, kBlockKind},
        {kRainbowStar, kSpecialItemKind},
        {kGrimFace, kSpecialItemKind},
        {kComma, kPlainTileKind},
    };
    RunInWell([&] {
        G.WordIndex = 19;
        BuildBlockKinds();
        EXPECT_EQ(G.WordLength, 10);
        // WordCodes counts from 1. A letter's code is its distance from A added to kLetterA, but
        // the question mark has a code of its own.
        EXPECT_EQ(G.WordCodes(1), kLetterA + ('W' - 'A'));
        EXPECT_EQ(G.WordCodes(10), kQuestionMark);
        for (const auto& c : cases) EXPECT_EQ(G.BlockKind(c.code), c.expected) << "code " << c.code;

        // The word's kinds take precedence over the ranges: these codes were points items under
        // word 19 and are letters now. Each build must also undo the marks of the word before.
        G.WordIndex = 50;  // the points items 1..10
        BuildBlockKinds();
        for (int code = kPointsItemWorth1; code <= kPointsItemWorth10; ++code)
            EXPECT_EQ(G.BlockKind(code), kLetterKind) << code;
        EXPECT_EQ(G.BlockKind(kLetterW), kPlainTileKind) << "the previous word's letters are plain again";
    });
}

TEST(BuildBlockKinds, CharacterWithoutTileStops) {
    const int status = RunInWell(
        [] {
            // The opening bracket has no tile. BuildBlockKinds must end the run instead of
            // returning, and the screen text must contain 40, the bracket's ASCII code.
            G.TargetWords(3) = "AB(C";
            G.WordIndex = 3;
            BuildBlockKinds();
            ADD_FAILURE() << "went on";
        },
        "", torveld_test::kStops);
    EXPECT_NE(status, 0);
    EXPECT_NE(platform::TextDump().find("40"), std::string::npos);
}

struct PileCase {
    int level;
    int first_row;  // rows first_row..22 may hold blocks
    int most_blocks;
};

TEST(BuildStartingPile, RowsAndCountFollowTheLevel) {
    // The most blocks are ten columns times the rows from first_row to 22: level 99 has rows
    // 13..22, so 10 x 10 = 100. A first_row of 23 lies below the well and means no pile.
    const PileCase cases[] = {{1, 23, 0}, {5, 23, 0}, {6, 22, 10}, {15, 21, 20}, {25, 21, 20}, {99, 13, 100}};
    for (const auto& c : cases) {
        int blocks = 0, rare = 0;
        RunInWell([&] {
            // Seeding with the level makes each pile repeatable, so the counts below do not vary
            // from run to run.
            SysRandomize(c.level);
            G.Level = static_cast<int16_t>(c.level);
            BuildStartingPile();
            // Here x is the row, from 0 at the top to 22, and y the column. Both the stored cell
            // and the drawn tile are checked, since the pile has to appear on the screen too.
            for (int x = 0; x <= 22; ++x)
                for (int y = 1; y <= 10; ++y) {
                    const int code = G.PlayField(x, y);
                    if (code == kEmptyCell) continue;
                    ++blocks;
                    EXPECT_GE(x, c.first_row) << "level " << c.level;
                    EXPECT_EQ(TileShown(x, y), code);
                    if (code == kColourRunBlockPairs || code == kRainbowBlock) ++rare;
                    else EXPECT_TRUE(code >= kRedBlock && code <= kGreyBlock) << code;
                }
        });
        EXPECT_LE(blocks, c.most_blocks) << "level " << c.level;
        // Checks both ways: a level with a pile must have at least one block, and a level without
        // one must have none.
        EXPECT_EQ(blocks > 0, c.most_blocks > 0) << "level " << c.level;
        EXPECT_EQ(rare > 0, c.level == 99) << "level " << c.level;
        // At level 99 one block in 110 - 99 = 11 is rare: far fewer than a quarter.
        if (c.level == 99) {
            // Multiplying avoids the rounding of an integer division: of 44 blocks, 10 rare ones
            // pass (40 < 44) and 11 do not.
            EXPECT_LT(4 * rare, blocks) << rare << " of " << blocks;
        }
    }
}

}  // namespace
}  // namespace torveld3
