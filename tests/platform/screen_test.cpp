// Text output, scrolling, the text grid over the graphics modes, modes,
// pages and palettes.
#include <gtest/gtest.h>

#include "platform/harness.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"
#include "tests/support/recorded_run.h"

namespace {

// Runs short programs against the platform layer and checks what they leave on the screen, in the
// cursor, in the palette and, for the bell, in the recorded sound. Most tests pass a lambda to
// Headless, which runs it under an empty script and then ends the program with status 0. Cursor,
// palette and single-cell reads happen inside the lambda and reach the test through captured
// variables. Text dumps and pixels are read after the run, so these checks rely on the screen
// outliving the program, and must come before another run replaces it.
template <typename F>
void Headless(F f) {
    // ASSERT_EQ returns from the enclosing function, so this one must be void. A failure here
    // leaves only Headless, and the calling test goes on to its own checks.
    ASSERT_EQ(torveld_test::RunProgram(
                  "",
                  [&] {
                      f();
                      SysEnd(0);
                  },
                  torveld_test::EndsWith(0)),
              0);
}

// Gives the raw character codes of a row of the 80-column text screen, one byte per cell, so
// positions in the string are columns less one. It asks the running program's screen and is
// therefore called inside the Headless body.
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
        // The last argument picks the attribute instead of the character: background 1 times 16
        // plus foreground 14 is 0x1E.
        attr = SysCharAt(3, 78, 1);
        row = platform::M().cursor_row;
        column = platform::M().cursor_column;
    });
    EXPECT_EQ(attr, 0x1E);
    // "abc" fills columns 78 to 80 of row 3 and "d" lands in column 1 of row 4, which leaves the
    // cursor at column 2.
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 2);
}

TEST(Screen, BottomRightCellDoesNotScrollButNewlineDoes) {
    std::string topBefore, topAfter;
    Headless([&] {
        SysPrint("top line", true);
        SysLocate(25, 80);
        SysPrint("X", false);
        // Taken between the two prints, because the second one scrolls this row away.
        topBefore = Row(1);
        SysLocate(25, 1);
        SysPrint("bottom", true);
        topAfter = Row(1);
    });
    EXPECT_EQ(topBefore.substr(0, 8), "top line");
    EXPECT_EQ(topAfter.substr(0, 8), std::string(8, ' '));
    // Each of the 23 rows above takes 80 characters and a newline, 81 bytes. The fixed offset
    // holds only because those rows are plain ASCII here.
    EXPECT_EQ(platform::TextDump().substr(23 * 81, 6), "bottom");
}

// Row `row` (from 1) of the text dump, as the player reads it.
std::string DumpedRow(int row) {
    // Rows are found by their newlines, not by a fixed width, because glyphs beyond ASCII take
    // several bytes in the dump.
    const std::string dump = platform::TextDump();
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = dump.find('\n', start) + 1;
    return dump.substr(start, dump.find('\n', start) - start);
}

// Control characters act on the screen instead of showing: tab, line feed
// and carriage return, home, form feed and the four cursor moves; the other
// codes below 32 show their glyphs. Each case prints on a screen full of
// dots from the cursor at (row, column).
TEST(Screen, ControlCharactersMoveTheCursorOrClear) {
    const struct {
        const char* what;
        int row, column;
        // A std::string, since the glyph case begins with a zero byte and needs its length given.
        // Texts such as "\x1f" "D" are split because a hex escape would otherwise swallow the D as
        // another digit.
        std::string text;
        int shown_row;
        std::string shown;  // that row of the dump, from column 1
        // After a print in column 80 the cursor still reports 80. The wrap waits for the next
        // character, so a line feed or tab there moves down one row, not two.
        int cursor_row, cursor_column;
    } cases[] = {
        {"tab to the next stop, over what is there", 1, 1, "X\tY", 1, "X.......Y.", 1, 10},
        {"tab from a stop", 1, 9, "\tZ", 1, "................Z.", 1, 18},
        {"tab past the last stop", 1, 75, "\tW", 2, "W...", 2, 2},
        {"tab after the last column", 3, 80, "V\tW", 4, "W...", 4, 2},
        {"line feed", 3, 5, "A\nB", 4, "B...", 4, 2},
        {"carriage return", 3, 5, "A\rB", 4, "B...", 4, 2},
        {"carriage return and line feed", 3, 5, "A\r\nB", 5, "B...", 5, 2},
        {"line feed after the last column", 2, 80, "X\nY", 3, "Y...", 3, 2},
        {"line feed on the last row scrolls", 25, 3, "A\nB", 24, "..A.", 25, 2},
        {"home", 10, 10, "A\vB", 1, "B...", 1, 2},
        {"form feed clears", 10, 10, "A\fB", 1, "B   ", 1, 2},
        {"form feed leaves no dot", 10, 10, "A\f", 10, std::string(80, ' '), 1, 1},
        {"right", 5, 5,
         "\x1c\x1c"
         "R",
         5, "......R.", 5, 8},
        {"left", 5, 5,
         "\x1d"
         "L",
         5, "...L.", 5, 5},
        {"up", 5, 5,
         "\x1e"
         "U",
         4, "....U.", 4, 6},
        {"down", 5, 5,
         "\x1f"
         "D",
         6, "....D.", 6, 6},
        {"left and up stop at the edge", 1, 1,
         "\x1d\x1e"
         "E",
         1, "E...", 1, 2},
        {"right and down stop at the edge", 25, 79,
         "\x1c\x1c\x1f\x1f"
         "F",
         25, std::string(79, '.') + "F", 25, 80},
        {"the other codes are glyphs", 7, 1, std::string("\x00\x01\x08\x0e\x10\x11\x18\x19\x1a\x1b", 10), 7,
         " ☺◘♫►◄↑↓→←.", 7, 11},
    };
    for (const auto& c : cases) {
        int row = 0, column = 0;
        std::string topRow;
        Headless([&] {
            // Exactly 2000 dots fill the screen without scrolling it. Any cell a control character
            // erased would then show as a missing dot.
            SysPrint(std::string(80 * 25, '.'), false);
            SysLocate(c.row, c.column);
            SysPrint(c.text, false);
            row = platform::M().cursor_row;
            column = platform::M().cursor_column;
        });
        const std::string shown = DumpedRow(c.shown_row);
        EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown) << c.what;
        EXPECT_EQ(row, c.cursor_row) << c.what;
        EXPECT_EQ(column, c.cursor_column) << c.what;
    }
}

// In a graphics mode the same: a tab draws nothing, and its stops are those
// of the 40 columns.
TEST(Screen, ControlCharactersOnTheGraphicsGrid) {
    int row = 0, column = 0;
    Headless([&] {
        SysSetMode(13);
        SysColour(3);
        SysLocate(1, 33);
        // Column 33 is itself a stop (1, 9, 17, 25, 33), and the next would be 41, beyond the 40
        // columns.
        SysPrint("\t\xDB\x1e", false);  // past the last stop of row 1: row 2, then up
        row = platform::M().cursor_row;
        column = platform::M().cursor_column;
    });
    EXPECT_EQ(platform::PixelAt(0, 8), 3);    // the block at row 2, column 1
    // Column 33 begins at pixel (33 - 1) x 8 = 256.
    EXPECT_EQ(platform::PixelAt(256, 0), 0);  // nothing where the tab stood
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
}

// The bell sounds instead of showing, and the text goes on beside it.
TEST(Screen, BellBeepsAndPrintsNothing) {
    int rate = 0;
    const auto samples = torveld_test::RecordedRun(
        "wait 1\n",
        [] {
            SysPrint("A\aB", false);
            // The program never ends by itself; the script's one second does that, leaving room
            // for the whole quarter-second tone.
            for (;;) SysInkey();
        },
        rate);
    EXPECT_EQ(DumpedRow(1).substr(0, 3), "AB ");
    const auto tones = torveld_test::HeardTones(samples, rate);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].frequency_hz, 800, 4);
    EXPECT_NEAR(tones[0].end_s - tones[0].start_s, 0.25, 0.001);
}

TEST(Screen, TextDumpHasCharactersThenAttributes) {
    Headless([] {
        SysColour(15, 4);
        SysPrint("\xC9\xCD", false);
    });
    const std::string dump = platform::TextDump();
    // Two box-drawing characters of three UTF-8 bytes each make the six bytes compared.
    EXPECT_EQ(dump.substr(0, 6), "\u2554\u2550");
    std::size_t lines = 0;
    for (char c : dump) lines += c == '\n';
    // 25 rows of characters and 25 rows of attributes.
    EXPECT_EQ(lines, 50u);
    // An attribute row is 80 pairs of hex digits and a newline, 161 bytes. Counting back from the
    // end avoids the character part, whose byte length depends on its glyphs.
    const std::size_t attrs = dump.size() - 25 * 161;
    EXPECT_EQ(dump.substr(attrs, 6), "4F4F07");
}

TEST(Screen, PagesCopyBothWays) {
    std::string restored;
    Headless([&] {
        SysPrint("saved", false);
        SysCopyPage(0, 3);
        // Clearing in between means the text can only have come back from page 3.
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
        // For 40 columns this is 312, so the block covers x 312 to 319 and, on row 2, y 8 to 15.
        // Pixel row 7 still belongs to text row 1.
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
    // Inside the outline nothing is drawn, unlike the filled box below.
    EXPECT_EQ(platform::PixelAt(15, 12), 0);
    EXPECT_EQ(platform::PixelAt(31, 31), 5);
    EXPECT_EQ(platform::PixelAt(3, 100), 6);
    EXPECT_EQ(platform::PixelAt(5, 103), 7);
    EXPECT_EQ(platform::PixelAt(5, 99), 0) << "the chain starts where the line ended";
    EXPECT_EQ(platform::PixelAt(4, 100), 6) << "and the line stays as drawn";
}

TEST(Screen, PalettesPerMode) {
    // Copied out during the run, because each later mode change brings its own palette.
    platform::Rgb vgaStart[3]{}, vgaSet{}, cga[4]{}, egaSet{};
    Headless([&] {
        SysSetMode(13);
        // A reference, so that p[7] below shows the change made by SysPalette.
        const auto& p = platform::M().palette;
        vgaStart[0] = p[21];   // grey ramp
        vgaStart[1] = p[40];   // a strong red
        vgaStart[2] = p[250];  // black at the end
        // Red sits in the low byte, then green, then blue, each a 6-bit level: 63, 32 and 1.
        SysPalette(7, 63 + 256 * 32 + 65536 * 1);
        vgaSet = p[7];
        SysSetMode(1);
        for (int i = 0; i < 4; ++i) cga[i] = platform::M().palette[static_cast<std::size_t>(i)];
        SysSetMode(7);
        // Here the second argument is a colour number, not packed levels: 14 is the bright yellow
        // expected below.
        SysPalette(1, 14);
        egaSet = platform::M().palette[1];
    });
    const auto rgb = [](platform::Rgb c) { return c.r << 16 | c.g << 8 | c.b; };
    // (17 x 255 + 31) / 63 is 69 in whole numbers, or 0x45.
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
