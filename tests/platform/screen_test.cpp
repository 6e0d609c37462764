// Text output, scrolling, the text grid over the graphics modes, modes,
// pages and palettes.
#include <gtest/gtest.h>

#include "platform/harness.h"
#include "platform/runtime.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

template <typename F>
void Headless(F f) {
    ASSERT_EQ(torveld_test::RunProgram(
                  "",
                  [&] {
                      f();
                      SysEnd(0);
                  },
                  torveld_test::EndsWith(0)),
              0);
}

std::string Row(int row) {
    std::string line;
    for (int c = 1; c <= 80; ++c) line += static_cast<char>(SysCharAt(row, c, 0));
    return line;
}

TEST(Screen, PrintWritesColoursAndMovesTheCursor) {
    int attr = 0, row = 0, column = 0;
    Headless([&] {
        SysColour(14, 1);
        SysLocate(3, 78);
        SysPrint("abcd", false);  // wraps to the next row
        attr = SysCharAt(3, 78, 1);
        row = platform::M().cursor_row;
        column = platform::M().cursor_column;
    });
    EXPECT_EQ(attr, 0x1E);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 2);
}

TEST(Screen, BottomRightCellDoesNotScrollButNewlineDoes) {
    std::string topBefore, topAfter;
    Headless([&] {
        SysPrint("top line", true);
        SysLocate(25, 80);
        SysPrint("X", false);
        topBefore = Row(1);
        SysLocate(25, 1);
        SysPrint("bottom", true);
        topAfter = Row(1);
    });
    EXPECT_EQ(topBefore.substr(0, 8), "top line");
    EXPECT_EQ(topAfter.substr(0, 8), std::string(8, ' '));
    EXPECT_EQ(platform::TextDump().substr(23 * 81, 6), "bottom");
}

TEST(Screen, TextDumpHasCharactersThenAttributes) {
    Headless([] {
        SysColour(15, 4);
        SysPrint("\xC9\xCD", false);
    });
    const std::string dump = platform::TextDump();
    EXPECT_EQ(dump.substr(0, 6), "\u2554\u2550");
    std::size_t lines = 0;
    for (char c : dump) lines += c == '\n';
    EXPECT_EQ(lines, 50u);
    const std::size_t attrs = dump.size() - 25 * 161;
    EXPECT_EQ(dump.substr(attrs, 6), "4F4F07");
}

TEST(Screen, PagesCopyBothWays) {
    std::string restored;
    Headless([&] {
        SysPrint("saved", false);
        SysCopyPage(0, 3);
        SysCls();
        SysCopyPage(3, 0);
        restored = Row(1).substr(0, 5);
    });
    EXPECT_EQ(restored, "saved");
}

TEST(Screen, GraphicsTextUsesTheEightByEightGrid) {
    const struct {
        int mode, columns;
    } cases[] = {{1, 40}, {7, 40}, {8, 80}, {13, 40}};
    for (const auto& c : cases) {
        int columnsOk = 0;
        Headless([&] {
            SysSetMode(c.mode);
            SysColour(3);
            SysLocate(2, c.columns);
            SysPrint("\xDB", false);  // a full block
            columnsOk = 1;
        });
        EXPECT_EQ(columnsOk, 1);
        const int x0 = (c.columns - 1) * 8;
        EXPECT_EQ(platform::PixelAt(x0, 8), 3) << c.mode;
        EXPECT_EQ(platform::PixelAt(x0 + 7, 15), 3) << c.mode;
        EXPECT_EQ(platform::PixelAt(x0, 7), 0) << c.mode;
        // A column past the grid is refused.
        testing::internal::CaptureStderr();
        EXPECT_EQ(torveld_test::RunProgram(
                      "",
                      [&] {
                          SysSetMode(c.mode);
                          SysLocate(1, c.columns + 1);
                      },
                      torveld_test::kStops),
                  1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Illegal function call"), std::string::npos);
    }
}

TEST(Screen, LinesBoxesAndChains) {
    Headless([] {
        SysSetMode(13);
        SysLine(10, 10, 20, 15, 4, LineKind::kBox);
        SysLine(30, 30, 32, 32, 5, LineKind::kFilledBox);
        SysLine(0, 100, 5, 100, 6, LineKind::kLine);
        SysLine(5, 105, 7, LineKind::kLine);  // continues from (5, 100)
    });
    EXPECT_EQ(platform::PixelAt(10, 12), 4);
    EXPECT_EQ(platform::PixelAt(15, 15), 4);
    EXPECT_EQ(platform::PixelAt(15, 12), 0);
    EXPECT_EQ(platform::PixelAt(31, 31), 5);
    EXPECT_EQ(platform::PixelAt(3, 100), 6);
    EXPECT_EQ(platform::PixelAt(5, 103), 7);
    EXPECT_EQ(platform::PixelAt(5, 99), 0) << "the chain starts where the line ended";
    EXPECT_EQ(platform::PixelAt(4, 100), 6) << "and the line stays as drawn";
}

TEST(Screen, PalettesPerMode) {
    platform::Rgb vgaStart[3]{}, vgaSet{}, cga[4]{}, egaSet{};
    Headless([&] {
        SysSetMode(13);
        const auto& p = platform::M().palette;
        vgaStart[0] = p[21];   // grey ramp
        vgaStart[1] = p[40];   // a strong red
        vgaStart[2] = p[250];  // black at the end
        SysPalette(7, 63 + 256 * 32 + 65536 * 1);
        vgaSet = p[7];
        SysSetMode(1);
        for (int i = 0; i < 4; ++i) cga[i] = platform::M().palette[static_cast<std::size_t>(i)];
        SysSetMode(7);
        SysPalette(1, 14);
        egaSet = platform::M().palette[1];
    });
    const auto rgb = [](platform::Rgb c) { return c.r << 16 | c.g << 8 | c.b; };
    EXPECT_EQ(rgb(vgaStart[0]), 0x454545);  // 6-bit 17
    EXPECT_EQ(rgb(vgaStart[1]), 0xFF0000);
    EXPECT_EQ(rgb(vgaStart[2]), 0x000000);
    EXPECT_EQ(rgb(vgaSet), 0xFF8204);  // (v x 255 + 31) / 63 for 63, 32, 1
    EXPECT_EQ(rgb(cga[0]), 0x000000);
    EXPECT_EQ(rgb(cga[1]), 0x55FFFF);
    EXPECT_EQ(rgb(cga[2]), 0xFF55FF);
    EXPECT_EQ(rgb(cga[3]), 0xFFFFFF);
    EXPECT_EQ(rgb(egaSet), 0xFFFF55);
}

}  // namespace
