// Text on the graphics screens, glyph by glyph, and the clean page a mode
// change leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/harness.h"
#include "platform/pc/font.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

// The characters that print as themselves: not the bell, tab, line feed,
// cursor home, form feed, carriage return or the four cursor moves.
bool PrintsAsAGlyph(int ch) { return ch != 7 && !(ch >= 9 && ch <= 13) && !(ch >= 28 && ch <= 31); }

struct ModeCase {
    int mode, columns, colour;
};
const ModeCase kModes[] = {
    {kCgaScreen, 40, 3}, {kEgaScreen, 40, 13}, {kEgaWideScreen, 80, 14}, {kVgaScreen, 40, 201}};

// Every character at the cell numbered by its code (from 0, row by row), on
// a screen first painted in colour 1: the glyph's bits in the foreground,
// the rest of its 8 x 8 cell in colour 0, and the page keeps the character.
TEST(GraphicsText, EveryGlyphLandsInItsCellBitForBit) {
    for (const auto& m : kModes) {
        int readBack = 0;
        torveld_test::RunProgram("", [&] {
            SysSetMode(m.mode);
            SysLine(0, 0, 8 * m.columns - 1, 199, 1, LineKind::kFilledBox);
            SysColour(m.colour);
            for (int ch = 1; ch <= 255; ++ch) {
                if (!PrintsAsAGlyph(ch)) continue;
                SysLocate(ch / m.columns + 1, ch % m.columns + 1);
                SysPrint(std::string(1, static_cast<char>(ch)), false);
            }
            for (int ch = 1; ch <= 255; ++ch)
                if (PrintsAsAGlyph(ch) && SysCharAt(ch / m.columns + 1, ch % m.columns + 1, 0) == ch)
                    ++readBack;
        });
        EXPECT_EQ(readBack, 255 - 10) << "mode " << m.mode;
        int wrong = 0;
        for (int ch = 1; ch <= 255 && wrong < 5; ++ch) {
            if (!PrintsAsAGlyph(ch)) continue;
            const int x0 = ch % m.columns * 8, y0 = ch / m.columns * 8;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int want = (platform::kFont8x8[ch][y] & (0x80 >> x)) ? m.colour : 0;
                    if (platform::PixelAt(x0 + x, y0 + y) != want) {
                        ++wrong;
                        ADD_FAILURE()
                            << "mode " << m.mode << ", character " << ch << ": pixel " << x << "," << y
                            << " is " << int{platform::PixelAt(x0 + x, y0 + y)} << ", not " << want;
                        x = y = 8;
                    }
                }
        }
        // The cell of character 0 (never printed) keeps the paint.
        EXPECT_EQ(platform::PixelAt(3, 3), 1) << "mode " << m.mode;
    }
}

// The block characters of the code page, whatever the font: the full block,
// the lower, left, right and upper halves, and the blank.
TEST(GraphicsText, BlockCharactersFillTheirPartOfTheCell) {
    const struct {
        int ch;
        bool (*lit)(int x, int y);
    } cases[] = {
        {219, [](int, int) { return true; }},    {220, [](int, int y) { return y >= 4; }},
        {221, [](int x, int) { return x < 4; }}, {222, [](int x, int) { return x >= 4; }},
        {223, [](int, int y) { return y < 4; }}, {32, [](int, int) { return false; }},
    };
    for (const auto& c : cases) {
        torveld_test::RunProgram("", [&] {
            SysSetMode(kVgaScreen);
            SysColour(9);
            SysLocate(3, 5);
            SysPrint(std::string(1, static_cast<char>(c.ch)), false);
        });
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(platform::PixelAt(32 + x, 16 + y), c.lit(x, y) ? 9 : 0)
                    << "character " << c.ch << " at " << x << "," << y;
        EXPECT_EQ(platform::PixelAt(31, 16), 0) << "nothing left of the cell";
        EXPECT_EQ(platform::PixelAt(40, 23), 0) << "nothing right of it";
    }
}

// A mode change clears the visible page, whether the mode is another or the
// same: no pixel and no character is left, and the next text starts in the
// top left corner.
TEST(GraphicsText, SetModeClearsTheScreen) {
    const int modes[] = {kTextScreen, kCgaScreen, kEgaScreen, kEgaWideScreen, kVgaScreen};
    for (const int from : modes)
        for (const int to : modes) {
            int leftOver = 0;
            torveld_test::RunProgram("", [&] {
                SysSetMode(from);
                if (from != kTextScreen) SysLine(0, 0, 319, 199, 2, LineKind::kFilledBox);
                SysLocate(10, 10);
                SysPrint("left over", true);
                SysSetMode(to);
                for (int r = 1; r <= 25; ++r)
                    for (int c = 1; c <= (to == kTextScreen || to == kEgaWideScreen ? 80 : 40); ++c)
                        leftOver += SysCharAt(r, c, 0) != ' ' ? 1 : 0;
                SysPrint("\xDB", false);
            });
            EXPECT_EQ(leftOver, 0) << from << " to " << to;
            EXPECT_EQ(platform::ScreenMode(), to);
            if (to == kTextScreen) {
                const std::string dump = platform::TextDump();
                EXPECT_EQ(dump.substr(0, 3), "\u2588")
                    << from << " to " << to << ": the block at the top left";
                std::string grey;  // light grey on black everywhere
                for (int r = 0; r < 25; ++r) {
                    for (int c = 0; c < 80; ++c) grey += "07";
                    grey += '\n';
                }
                EXPECT_EQ(dump.substr(dump.size() - grey.size()), grey) << from << " to " << to;
                continue;
            }
            int lit = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < (to == kEgaWideScreen ? 640 : 320); ++x)
                    lit += platform::PixelAt(x, y) != 0;
            EXPECT_EQ(lit, 64) << from << " to " << to << ": only the block at the top left";
            EXPECT_NE(platform::PixelAt(7, 7), 0) << from << " to " << to;
        }
}

}  // namespace
