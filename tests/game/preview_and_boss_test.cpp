// The next-piece preview (End key) and the disguise screen ("B" key), as a
// player sees them on the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core_well_fixture.h"
#include "torveld3/piece.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

using namespace testing;

// The preview's box: cells (0..3, 11..14), outlined from (0, 143) to (51, 194).
constexpr int kPreviewRow = 11;

// Both corners are included and the pixels go row by row, so two pictures compare equal only when
// taken with the same corners. The full screen gives 320 x 200 = 64000 entries.
std::vector<std::uint8_t> Picture(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels.push_back(platform::PixelAt(x, y));
    return pixels;
}

// Tiles are 13 pixels wide and high: the box starts at 11 x 13 = 143 and spans 4 x 13 = 52 pixels
// each way, up to 51 and 194.
std::vector<std::uint8_t> PreviewBox() { return Picture(0, 143, 51, 194); }

TEST(DrawPreview, EndShowsTheNextPieceAndEndAgainHidesIt) {
    RunInWell([] {
        // Taken before the first End key, as the reference for what hiding the preview must bring
        // back.
        const auto before = PreviewBox();
        G.CurrentPiece = {kDot, 0, 5, 4, kYellowBlock};
        G.NextPiece = {kSquare, kPurpleBlock};
        // A stale shadow must not keep a cell of the preview from being drawn.
        G.ScreenShadow(1, kPreviewRow + 1) = kPurpleBlock;
        ASSERT_EQ(G.PreviewOn, 0);
        HandleKey(G.KeyEnd);
        ASSERT_EQ(G.PreviewOn, 1);
        for (int dx = 0; dx <= 3; ++dx)
            for (int dy = 0; dy <= 3; ++dy) {
                // The square fills the middle four of the box's 16 cells; the other twelve must be
                // drawn empty.
                const bool square = dx >= 1 && dx <= 2 && dy >= 1 && dy <= 2;
                EXPECT_EQ(TileShown(dx, kPreviewRow + dy), square ? kPurpleBlock : kEmptyCell)
                    << dx << "," << dy;
            }
        EXPECT_EQ(platform::PixelAt(0, 143), 3) << "the outline";
        EXPECT_EQ(platform::PixelAt(51, 194), 3) << "the outline";
        EXPECT_EQ(platform::PixelAt(25, 194), 3) << "the outline";

        HandleKey(G.KeyEnd);
        EXPECT_EQ(G.PreviewOn, 0);
        EXPECT_EQ(PreviewBox(), before) << "the saved picture covers the preview";
    });
}

TEST(DrawPreview, ANewPieceShowsItsSuccessor) {
    RunInWell([] {
        // The preview is switched on directly, without the key, so what appears in the box comes
        // from SpawnPiece alone.
        G.PreviewOn = 1;
        G.Level = 1;
        G.NextPiece = {kSquare, kPurpleBlock};
        SysRandomize(5);
        ASSERT_TRUE(SpawnPiece());
        EXPECT_EQ(G.CurrentPiece.code, kPurpleBlock);
        // SpawnPiece has moved the old next piece into G.CurrentPiece and chosen a new one by now.
        // The copy holds that successor, which the box must show in rotation 0.
        const ComingPiece next = G.NextPiece;
        for (int dx = 0; dx <= 3; ++dx)
            for (int dy = 0; dy <= 3; ++dy) {
                const bool filled = G.Shapes(next.shape, 0, dx, dy) > 0;
                EXPECT_EQ(TileShown(dx, kPreviewRow + dy), filled ? next.code : kEmptyCell)
                    << dx << "," << dy;
            }
    });
}

// The process number keeps test runs at the same time from sharing a dump file.
std::string ScratchDump() {
    return (std::filesystem::temp_directory_path() / ("torveld3_boss_" + std::to_string(::getpid()) + ".txt"))
        .string();
}

TEST(BossScreen, BShowsADiskErrorUntilAKeyThenTheWellAgain) {
    const std::string dump = ScratchDump();
    // A file left from an earlier run must go first, or its text could pass for this run's screen.
    std::filesystem::remove(dump);
    std::vector<std::uint8_t> before, after;
    int modeAfter = -1;
    RunInWell(
        [&] {
            // Something different in each quarter of the picture.
            SysLine(10, 10, 40, 40, 21, LineKind::kFilledBox);
            SysLine(200, 20, 300, 60, 22, LineKind::kFilledBox);
            SysLine(30, 150, 90, 190, 23, LineKind::kFilledBox);
            SysLine(170, 120, 318, 198, 24, LineKind::kBox);
            before = Picture(0, 0, 319, 199);
            // The call returns only after the scripted key a. The script writes the text screen to
            // the dump before that key, while the error message still stands; the mode and picture
            // below are read after the return.
            HandleKey("b");
            modeAfter = platform::ScreenMode();
            after = Picture(0, 0, 319, 199);
        },
        "wait 1\ntext " + dump + "\nkey a\nwait 1\n");
    std::ifstream in(dump, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(dump);
    // Counts the messages in the dump; the search resumes one character after each hit, so it
    // moves on and ends at npos.
    std::size_t lines = 0;
    for (std::size_t at = text.find("Not ready reading drive A"); at != std::string::npos;
         at = text.find("Not ready reading drive A", at + 1))
        ++lines;
    // A text screen of 25 rows has room for eight whole groups of three lines, so the earliest of
    // the ten have scrolled off.
    EXPECT_GE(lines, 8u) << "the screen scrolled ten times three lines:\n" << text;
    EXPECT_NE(text.find("Abort, Retry, Fail?r"), std::string::npos) << text;
    EXPECT_EQ(modeAfter, kVgaScreen) << "back in the game's graphics mode";
    // Compared inside EXPECT_TRUE, so that a mismatch does not print the pixel lists.
    EXPECT_TRUE(after == before) << "the picture is restored exactly";
}

}  // namespace
}  // namespace torveld3
