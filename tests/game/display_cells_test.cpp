// Cell drawing through the shadow grid, text as tiles, the VGA palette.
#include <gtest/gtest.h>

#include <string>

#include "core_well_fixture.h"

namespace torveld3 {
namespace {

using namespace testing;

TEST(DrawCell, SkipsTheTileTheCellAlreadyShows) {
    RunInWell([] {
        DrawCell(7, 4, 5);
        EXPECT_EQ(TileShown(4, 5), 7);
        EXPECT_EQ(G.ScreenShadow(4, 5), 7);
        SysLine(0, 0, 319, 199, 0, LineKind::FilledBox);  // behind the shadow grid's back
        DrawCell(7, 4, 5);
        EXPECT_EQ(TileShown(4, 5), 0) << "the shadow says tile 7 is shown";
        InvalidateScreen();
        DrawCell(7, 4, 5);
        EXPECT_EQ(TileShown(4, 5), 7);
        EXPECT_EQ(G.ScreenShadow(24, 5), -1) << "DrawField marks cells beyond the visible grid";
    });
}

TEST(EraseCell, ShowsTheItemOfAnEmptyCellOnly) {
    RunInWell([] {
        G.Background(6, 3) = 14;
        EraseCell(6, 3);
        EXPECT_EQ(TileShown(6, 3), 14);

        G.PlayField(7, 3) = 5;
        DrawCell(5, 7, 3);
        G.Background(7, 3) = 12;
        EraseCell(7, 3);
        EXPECT_EQ(TileShown(7, 3), 5) << "an occupied cell keeps its picture";
        EXPECT_EQ(G.ScreenShadow(7, 3), 5);
    });
}

TEST(DrawText, CharactersToTiles) {
    RunInWell([] {
        DrawText(std::string("a(A\xff"
                             "9 ",
                             6),
                 2, 13);
        EXPECT_EQ(TileShown(3, 13), 64) << "lower case looks like upper case";
        EXPECT_EQ(TileShown(4, 13), 63) << "no tile: a blank";
        EXPECT_EQ(TileShown(5, 13), 64);
        EXPECT_EQ(G.ScreenShadow(6, 13), 0) << "character 255 draws tile 0";
        EXPECT_EQ(TileShown(7, 13), 29);
        EXPECT_EQ(TileShown(8, 13), 63);
    });
}

struct CharCase {
    int ch;
    int tile;
};

TEST(CharTile, SignsAndBlockCharacters) {
    const CharCase cases[] = {
        {'!', 99},  {'%', 98},  {',', 139}, {'.', 90},  {'/', 138}, {'=', 91}, {'?', 97},
        {'^', 93},  {'_', 96},  {'|', 92},  {128, 10},  {137, 19},  {138, 0},  {139, 114},
        {141, 113}, {146, 36},  {147, 39},  {155, 57},  {156, 38},  {160, 62}, {164, 103},
        {165, 137}, {170, 111}, {175, 122}, {178, 123}, {181, 136}, {182, 40}, {201, 133},
        {219, 94},  {234, 115}, {239, 61},  {247, 31},  {254, 63},  {255, 0},  {'(', 0},
    };
    RunInWell([&] {
        for (const auto& c : cases) EXPECT_EQ(G.CharTile(c.ch), c.tile) << "character " << c.ch;
    });
}

TEST(VgaColour, ShadesOfTheFourLevels) {
    // Colours 16..19 are base colour 0 (red, green and blue at 63) in shades 0..3.
    const int full[] = {63, 50, 37, 25};
    const int two_thirds[] = {42, 33, 25, 16};
    const int third[] = {21, 16, 12, 8};
    for (int s = 0; s < 4; ++s) {
        const int32_t white = full[s] * 65536 + full[s] * 256 + full[s];
        EXPECT_EQ(VgaColour(16 + s), white) << s;
        // Base colour 1: blue one level down.
        EXPECT_EQ(VgaColour(20 + s), two_thirds[s] * 65536 + full[s] * 256 + full[s]) << s;
        // Base colour 22 = red level 1, green level 1, blue level 2.
        EXPECT_EQ(VgaColour(4 * (22 + 4) + s), third[s] * 65536 + two_thirds[s] * 256 + two_thirds[s]) << s;
    }
    EXPECT_EQ(VgaColour(255), 8 * 256) << "base 59: green at 21 in shade 3, red and blue 0";
}

}  // namespace
}  // namespace torveld3
