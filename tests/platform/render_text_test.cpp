// The text screen as displayed: glyph cells of 9 x 16, blink, cursor and
// the mouse pointer's attribute masks.
#include <gtest/gtest.h>

#include "platform/pc/font.h"
#include "platform/pc/palette.h"
#include "platform/pc/render.h"

namespace platform {
namespace {

// Checks the text screen as pixels: glyphs, colours, blink, cursor and mouse pointer. Put stores a
// character and its attribute in page 0, and At draws the whole picture again before it reads one
// pixel, so a change to machine_ shows at the next At with no further call. In an attribute the
// low four bits are the foreground, the next three the background, and the top bit is blink. Rows
// and columns count from 1, pixels inside a cell from 0.
class TextPicture : public ::testing::Test {
protected:
    TextPicture() {
        machine_.mode = 0;
        machine_.mouse.show_counter = -1;
    }
    void Put(int row, int column, std::uint8_t ch, std::uint8_t attr) {
        // Cells lie row by row from index 0: row 25, column 80 is 24 * 80 + 79 = 1999.
        machine_.pages[0][static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)] = {ch, attr};
    }
    // Pixel (x, y) inside the cell at row, column (1-based).
    std::uint8_t At(int row, int column, int x, int y, BlinkPhase phase = {}) {
        RenderPicture(machine_, phase, picture_);
        // The cell at row 25, column 80 starts at y = 24 * 16 = 384 and x = 79 * 9 = 711.
        return picture_.pixels[static_cast<std::size_t>(((row - 1) * kCellHeight + y) * picture_.width +
                                                        (column - 1) * kCellWidth + x)];
    }
    Machine machine_;
    Picture picture_;
};

TEST_F(TextPicture, IsNineBySixteenCellsInTheStandardColours) {
    RenderPicture(machine_, {}, picture_);
    EXPECT_EQ(picture_.width, 720);
    EXPECT_EQ(picture_.height, 400);
    ASSERT_EQ(picture_.palette.size(), 16u);
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const Rgb c = picture_.palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b), expected[i]) << "colour " << i;
    }
}

TEST_F(TextPicture, GlyphBitsAreForegroundOthersBackground) {
    Put(25, 80, 'A', 0x4E);  // yellow on red, in the last cell
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The top bit of a font row is the leftmost pixel. A row has eight bits, so x stops at
            // 7; the ninth column follows a rule of its own, tested below.
            const bool lit = (kFont8x16[static_cast<unsigned char>('A')][y] & (0x80 >> x)) != 0;
            ASSERT_EQ(At(25, 80, x, y), lit ? 14 : 4) << x << "," << y;
        }
    }
}

// The ninth column repeats the eighth only for C0h..DFh.
TEST_F(TextPicture, NinthColumnRepeatsEighthOnlyForLineCharacters) {
    struct Case {
        std::uint8_t ch;
        bool repeats;
    };
    // Both ends of the range are here with their outer neighbours: C0h and DFh repeat, BFh and E0h
    // do not.
    const Case cases[] = {{0xC4, true},  {0xC0, true},  {0xDB, true},  {0xDF, true},
                          {0xB2, false}, {0xBF, false}, {0xE0, false}, {0x5F, false}};
    for (const Case& c : cases) {
        Put(3, 7, c.ch, 0x1F);
        bool eighthEverLit = false;
        for (int y = 0; y < 16; ++y) {
            const bool eighth = (kFont8x16[c.ch][y] & 1) != 0;
            eighthEverLit = eighthEverLit || eighth;
            EXPECT_EQ(At(3, 7, 8, y), c.repeats && eighth ? 15 : 1) << std::hex << int{c.ch} << " row " << y;
        }
        // A glyph whose eighth column is blank would pass without any repeating, so the repeating
        // ones must light it at least once.
        if (c.repeats) {
            EXPECT_TRUE(eighthEverLit) << "fixture glyph " << std::hex << int{c.ch};
        }
    }
    // The next cell starts with its own background.
    Put(3, 8, ' ', 0x20);
    EXPECT_EQ(At(3, 8, 0, 8), 2);
}

TEST_F(TextPicture, BlinkingCharactersHideInTheOffPhase) {
    Put(1, 1, 0xDB, 0x9E);  // blinking yellow block on blue
    Put(1, 2, 0xDB, 0x1E);  // the same without blink
    const BlinkPhase off{.characters_on = false, .cursor_on = true};
    // DBh fills its cell, so any pixel in it shows the foreground, 14. In the off phase the
    // blinking cell falls back to its background, 1, while the cell without the top bit stays lit.
    EXPECT_EQ(At(1, 1, 3, 5), 14);
    EXPECT_EQ(At(1, 1, 3, 5, off), 1);
    EXPECT_EQ(At(1, 2, 3, 5, off), 14);
    EXPECT_TRUE(HasBlinkingParts(machine_));
    Put(1, 1, 0xDB, 0x1E);
    EXPECT_FALSE(HasBlinkingParts(machine_));
}

// Moving on to another phase redraws only the blinking cells and the
// cursor's, and ends with the same picture as drawing it all.
TEST_F(TextPicture, RedrawingOnlyTheBlinkingCellsGivesTheWholePicture) {
    // Every fifth cell blinks, 9Eh being 1Eh with the top bit set, and the character codes vary
    // along the screen.
    for (int i = 0; i < kTextRows * kTextColumns; ++i)
        machine_.pages[0][static_cast<std::size_t>(i)] = {
            static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i % 5 == 0 ? 0x9E : 0x1E)};
    machine_.cursor_visible = true;
    machine_.cursor_row = 4;
    machine_.cursor_column = 9;
    machine_.mouse.show_counter = 0;
    // The first entry repeats the phase already drawn. Each later one turns over a single flag, so
    // characters and cursor both go off and come back.
    const BlinkPhase phases[] = {{true, true}, {false, true}, {false, false}, {true, false}, {true, true}};
    Picture whole;
    RenderPicture(machine_, phases[0], picture_);
    for (const BlinkPhase& phase : phases) {
        // picture_ is carried on from phase to phase while whole is drawn afresh, so a cell left
        // out of the partial redraw shows up as a difference.
        RenderBlinking(machine_, phase, picture_);
        RenderPicture(machine_, phase, whole);
        ASSERT_EQ(picture_.pixels, whole.pixels) << phase.characters_on << phase.cursor_on;
    }
}

TEST(BlinkPhase, CursorBlinksTwiceAsFastAsCharacters) {
    // Sixteen steps cover two full cycles of the characters and four of the cursor. At t = 5 the
    // cursor is on (5 / 2 = 2, even) and the characters are off (5 / 4 = 1, odd).
    for (std::uint32_t t = 0; t < 16; ++t) {
        EXPECT_EQ(BlinkPhaseAt(t).cursor_on, (t / 2) % 2 == 0) << t;
        EXPECT_EQ(BlinkPhaseAt(t).characters_on, (t / 4) % 2 == 0) << t;
    }
}

// A window that sleeps through quiet ticks wakes at the next tick whose
// picture differs by the clock alone: the cursor's turn or the characters'.
TEST_F(TextPicture, NextBlinkIsTheNextTurnOfWhatBlinksOnScreen) {
    struct Case {
        const char* what;
        bool cursor, blinking_character;
        std::uint32_t tick;
        int ticks_to_blink;
    };
    const Case cases[] = {
        {"nothing blinks", false, false, 8, kNoBlink},
        {"the cursor, at the start of its phase", true, false, 8, 2},
        {"the cursor, in its phase's last tick", true, false, 9, 1},
        {"a blinking character", false, true, 8, 4},
        {"a blinking character, late in its phase", false, true, 10, 2},
        {"both: the cursor turns first", true, true, 8, 2},
    };
    for (const auto& c : cases) {
        machine_.cursor_visible = c.cursor;
        Put(1, 1, 'A', c.blinking_character ? 0x87 : 0x07);
        machine_.ticks = c.tick;
        EXPECT_EQ(TicksToNextBlink(machine_), c.ticks_to_blink) << c.what;
    }
    machine_.mode = 13;
    EXPECT_EQ(TicksToNextBlink(machine_), kNoBlink) << "graphics modes do not blink";
}

// Scan lines of the 8-line cell, each shown twice in the 16-line cell.
TEST_F(TextPicture, CursorShapeScalesScanLines) {
    struct Case {
        bool visible;
        int first, last;
        int lit_from, lit_to;  // pixel rows, -1 none
    };
    const Case cases[] = {{true, 6, 7, 12, 15}, {true, 0, 7, 0, 15},  {true, 7, 7, 14, 15},
                          {true, 3, 4, 6, 9},   {true, 5, 2, -1, -1}, {false, 0, 7, -1, -1}};
    for (const Case& c : cases) {
        Put(10, 40, ' ', 0x1A);  // green on blue
        machine_.cursor_row = 10;
        machine_.cursor_column = 40;
        machine_.cursor_visible = c.visible;
        machine_.cursor_first_line = c.first;
        machine_.cursor_last_line = c.last;
        for (int y = 0; y < 16; ++y) {
            const bool lit = y >= c.lit_from && y <= c.lit_to;
            EXPECT_EQ(At(10, 40, 0, y), lit ? 10 : 1) << c.first << ".." << c.last << " row " << y;
            EXPECT_EQ(At(10, 40, 7, y), lit ? 10 : 1);
            EXPECT_EQ(At(10, 40, 0, y, {.characters_on = true, .cursor_on = false}), 1);
        }
        EXPECT_EQ(HasBlinkingParts(machine_), c.lit_from >= 0)
            << "a cursor that shows nothing does not blink";
    }
}

// The pointer keeps the character and shows (attribute AND 77h) XOR 77h.
TEST_F(TextPicture, PointerInvertsTheCellUnderIt) {
    struct Case {
        std::uint8_t attr, shown;
    };
    // For 1Eh: AND 77h gives 16h, XOR 77h gives 61h. The mask drops the top bits of both halves,
    // so 9Fh, which blinks, shows as plain 60h.
    const Case cases[] = {{0x07, 0x70}, {0x1E, 0x61}, {0x9F, 0x60}, {0x70, 0x07}, {0xFF, 0x00}};
    // Mouse positions count 8 to a cell in both directions: 100 / 8 = 12 and 50 / 8 = 6, each plus
    // one.
    machine_.mouse.x = 100;  // column 13
    machine_.mouse.y = 50;   // row 7
    for (const Case& c : cases) {
        Put(7, 13, 0xDB, c.attr);
        machine_.mouse.show_counter = 0;
        // The full block shows the foreground of the changed attribute, and the blank put in its
        // place shows the background.
        EXPECT_EQ(At(7, 13, 2, 8), c.shown & 15) << std::hex << int{c.attr};
        Put(7, 13, ' ', c.attr);
        EXPECT_EQ(At(7, 13, 2, 8), (c.shown >> 4) & 7) << std::hex << int{c.attr};
        machine_.mouse.show_counter = -1;
        EXPECT_EQ(At(7, 13, 2, 8), (c.attr >> 4) & 7);
    }
    // Only that cell changes.
    Put(7, 14, ' ', 0x07);
    machine_.mouse.show_counter = 0;
    EXPECT_EQ(At(7, 14, 0, 0), 0);
}

TEST_F(TextPicture, PointerIsHiddenWithoutAMouse) {
    Put(1, 1, ' ', 0x07);
    // A show counter of 0 is not enough when no mouse is present. Were the pointer drawn on this
    // cell, 07h would show as 70h and the pixel would be 7.
    machine_.mouse.show_counter = 0;
    machine_.mouse.present = false;
    EXPECT_EQ(At(1, 1, 0, 0), 0);
}

}  // namespace
}  // namespace platform
