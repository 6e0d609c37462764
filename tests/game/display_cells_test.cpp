// Cell drawing through the shadow grid, text as tiles, the VGA palette.
#include <gtest/gtest.h>

#include <string>

#include "core_well_fixture.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

using namespace testing;

// Checks the path from game codes to the screen. The cell and text tests run inside RunInWell and
// look at two things: the picture really on the screen, through TileShown, and the code
// G.ScreenShadow remembers for the cell. Drawing relies on that memory, so the two can part when
// something paints past it. The last two tests check the lookups beneath: CharTile from character
// to tile, and VgaColour from colour number to packed colour.
TEST(DrawCell, SkipsTheTileTheCellAlreadyShows) {
    RunInWell([] {
        DrawCell(kPurpleBlock, 4, 5);
        EXPECT_EQ(TileShown(4, 5), kPurpleBlock);
        EXPECT_EQ(G.ScreenShadow(4, 5), kPurpleBlock);
        SysLine(0, 0, 319, 199, 0, LineKind::kFilledBox);  // behind the shadow grid's back
        DrawCell(kPurpleBlock, 4, 5);
        EXPECT_EQ(TileShown(4, 5), kEmptyCell) << "the shadow says tile 7 is shown";
        // Forgetting the shadow is what lets the next DrawCell through; with the same code still
        // remembered it would be skipped again.
        InvalidateScreen();
        DrawCell(kPurpleBlock, 4, 5);
        EXPECT_EQ(TileShown(4, 5), kPurpleBlock);
        EXPECT_EQ(G.ScreenShadow(24, 5), kUnknownPicture) << "DrawField marks cells beyond the visible grid";
    });
}

TEST(EraseCell, ShowsTheItemOfAnEmptyCellOnly) {
    RunInWell([] {
        G.Background(6, 3) = kPointsItemWorth5;
        EraseCell(6, 3);
        EXPECT_EQ(TileShown(6, 3), kPointsItemWorth5);

        G.PlayField(7, 3) = kCyanBlock;
        DrawCell(kCyanBlock, 7, 3);
        G.Background(7, 3) = kPointsItemWorth3;
        // The play field is still occupied here, so the item in the background must not show
        // through.
        EraseCell(7, 3);
        EXPECT_EQ(TileShown(7, 3), kCyanBlock) << "an occupied cell keeps its picture";
        EXPECT_EQ(G.ScreenShadow(7, 3), kCyanBlock);
    });
}

TEST(DrawText, CharactersToTiles) {
    RunInWell([] {
        // The literal is split because "\xff9" would be read as one hex escape. The first
        // character lands one cell right of the given 2, so the six characters fill cells 3 to 8.
        DrawText(std::string("a(A\xff"
                             "9 ",
                             6),
                 2, 13);
        EXPECT_EQ(TileShown(3, 13), kLetterA) << "lower case looks like upper case";
        EXPECT_EQ(TileShown(4, 13), kBlank) << "no tile: a blank";
        EXPECT_EQ(TileShown(5, 13), kLetterA);
        // CharTile gives kEmptyCell both for "(" and for 255, yet DrawText shows a blank for the
        // first and tile 0 for the second.
        EXPECT_EQ(G.ScreenShadow(6, 13), kEmptyCell) << "character 255 draws tile 0";
        EXPECT_EQ(TileShown(7, 13), kDigit9);
        EXPECT_EQ(TileShown(8, 13), kBlank);
    });
}

struct CharCase {
    // An int, so that codes from 128 up stay positive even where char is signed.
    int ch;
    int tile;
};

TEST(CharTile, SignsAndBlockCharacters) {
    const CharCase cases[] = {
        {'!', kExclamationMark},
        {'%', kPercentSign},
        {',', kComma},
        {'.', kFullStop},
        {'/', kSlash},
        {'=', kEqualsSign},
        {'?', kQuestionMark},
        {'^', kCaret},
        {'_', kUnderscore},
        {'|', kVerticalBar},
        {128, kPointsItemWorth1},
        {137, kPointsItemWorth10},
        {138, kEmptyCell},
        {139, kColourRunBlockPairs},
        {141, kColourRunBlockFours},
        {146, kStarBurst},
        {147, kTreasure},
        {155, kFootprints},
        {156, kCoinStack},
        {160, kWall},
        {164, kDiagonalCross},
        {165, kGrimFace},
        {170, kEatersEgg},
        {175, kDoubleBlock},
        {178, kThief},
        {181, kLockedBlock},
        {182, kPointsPictureX1},
        {201, kLargeDigit9},
        {219, kPanelFrame},
        {234, kBuilder},
        {239, kHomingBlock},
        {247, kFillerBlock},
        {254, kBlank},
        {255, kEmptyCell},
        {'(', kEmptyCell},
    };
    RunInWell([&] {
        for (const auto& c : cases) EXPECT_EQ(G.CharTile(c.ch), c.tile) << "character " << c.ch;
    });
}

TEST(VgaColour, ShadesOfTheFourLevels) {
    // Colours 16..19 are base colour 0 (red, green and blue at 63) in shades 0..3.
    const int full[] = {63, 50, 37, 25};
    // Each shade is 1, 0.8, 0.6 or 0.4 of the level, cut to a whole number: 42 gives 42, 33.6,
    // 25.2 and 16.8, so 42, 33, 25 and 16.
    const int twoThirds[] = {42, 33, 25, 16};
    const int third[] = {21, 16, 12, 8};
    for (int s = 0; s < 4; ++s) {
        // Blue sits in the high byte, green in the middle and red in the low one.
        const int32_t white = full[s] * 65536 + full[s] * 256 + full[s];
        EXPECT_EQ(VgaColour(16 + s), white) << s;
        // Base colour 1: blue one level down.
        EXPECT_EQ(VgaColour(20 + s), twoThirds[s] * 65536 + full[s] * 256 + full[s]) << s;
        // Base colour 22 = red level 1, green level 1, blue level 2.
        EXPECT_EQ(VgaColour(4 * (22 + 4) + s), third[s] * 65536 + twoThirds[s] * 256 + twoThirds[s]) << s;
    }
    // 255 is 16 + 4 * 59 + 3. In base 4, 59 is 3, 2, 3: red three levels down, green two, blue
    // three.
    EXPECT_EQ(VgaColour(255), 8 * 256) << "base 59: green at 21 in shade 3, red and blue 0";
}

}  // namespace
}  // namespace torveld3
