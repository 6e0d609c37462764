/*
 * Checks the toolkit's drawing routines by what ends up on the screen: a drawing test runs its
 * calls inside RunToolkit under a short script, then reads the screen through DumpedScreen and
 * compares characters and colours. Columns and rows count from 1 on a screen of 80 by 25. The test
 * of wrong corners expects an error title and message instead, and the last two look at changed
 * arguments and at the shared state TS.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit_test_support.h"

namespace {

using namespace cua_test;
using cua::TS;

struct BoxCase {
    int x1, y1, x2, y2;
    std::string title;
    std::vector<std::string> rows;  // from row y1, column x1
};

TEST(Box, FramesAndTitles) {
    // Rows are compared over the box's width, and a list longer than the box also checks what
    // stands below it, as with the separator under the two-row box. ABCDEFG is cut to four
    // characters, the x2 - x1 - 1 cells between the sides.
    const std::vector<BoxCase> cases = {
        {10, 5, 11, 6, "", {"┌┐", "└┘"}},
        {10, 5, 14, 8, "", {"┌───┐", "│   │", "│   │", "└───┘"}},
        // A title of w - 1 characters starts at x1 + 1; one shorter is centred.
        {10, 5, 15, 9, "ABCD", {"┌────┐", "│ABCD│", "├────┤", "│    │", "└────┘"}},
        {10, 5, 15, 9, "ABC", {"┌────┐", "│ ABC│", "├────┤", "│    │", "└────┘"}},
        {10, 5, 15, 9, "ABCDEFG", {"┌────┐", "│ABCD│", "├────┤", "│    │", "└────┘"}},
        {10, 5, 16, 9, "AB", {"┌─────┐", "│ AB  │", "├─────┤", "│     │", "└─────┘"}},
        // In a box of two rows the title lands on the bottom edge, the separator below it.
        {10, 5, 15, 6, "AB", {"┌────┐", "└─AB─┘", "├────┤"}},
        {1,
         1,
         80,
         3,
         "",
         {"┌" +
          [] {
              // The line character takes several bytes in UTF-8, so it is appended as a string; a
              // repeated char would not do.
              std::string s;
              for (int i = 0; i < 78; ++i) s += "─";
              return s;
          }() +
          "┐"}},
    };
    for (const auto& c : cases) {
        RunToolkit("wait 10", [&] {
            SysColour(7, 0);
            SysCls();
            cua::Box(c.x1, c.y1, c.x2, c.y2, c.title, /*textFg=*/1, /*frameFg=*/14, /*bg=*/1);
        });
        const Screen s = DumpedScreen();
        const int width = c.x2 - c.x1 + 1;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(s.Text(c.x1, c.y1 + static_cast<int>(i), width), c.rows[i])
                << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " '" << c.title << "' row " << i;
        EXPECT_EQ(s.Fg(c.x1, c.y1), 14);
        EXPECT_EQ(s.Bg(c.x1, c.y1), 1);
    }
}

struct BadBox {
    int x1, y1, x2, y2;
};

TEST(Box, WrongCornersStopWithTheRoutinesMessage) {
    // In order: column 0, row 0, equal columns, equal rows, and column 81, one past the right
    // edge.
    const std::vector<BadBox> cases = {{0, 1, 5, 5}, {1, 0, 5, 5}, {5, 1, 5, 5}, {1, 5, 5, 5}, {1, 1, 81, 5}};
    for (const bool shadow : {false, true}) {
        for (const auto& c : cases) {
            const auto call = [&] {
                if (shadow)
                    cua::ShadowBox(c.x1, c.y1, c.x2, c.y2, /*title=*/"", /*textFg=*/7, /*frameFg=*/7,
                                   /*bg=*/0);
                else cua::Box(c.x1, c.y1, c.x2, c.y2, /*title=*/"", /*textFg=*/7, /*frameFg=*/7, /*bg=*/0);
            };
            ExpectRefused(call, shadow ? "ShadowBox ERROR" : "Box ERROR",
                          shadow ? "x1, y1, x2 or y2 invalid" : "Co-ordinates invalid",
                          std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) +
                              "," + std::to_string(c.y2));
        }
    }
}

TEST(ShadowBox, ShadowDarkensWhatLiesUnderIt) {
    RunToolkit("wait 10", [] {
        SysColour(15, 2);
        SysLocate(8, 1);
        // Row 8 lies just under the box, which ends at y2 = 7, so these characters in colour 15
        // are what the shadow falls on.
        SysPrint(std::string(80, 'x'), false);
        cua::Set("FILLCHAR 176");
        cua::ShadowBox(/*x1=*/10, /*y1=*/4, /*x2=*/20, /*y2=*/7, /*title=*/"", /*textFg=*/7, /*frameFg=*/14,
                       /*bg=*/1);
    });
    const Screen s = DumpedScreen();
    // The inside runs from x1 + 1 = 11 to x2 - 1 = 19, nine cells of the fill character.
    EXPECT_EQ(s.Text(11, 5, 9), "░░░░░░░░░");
    // Shadow row below, from x1 + 2 to x2 + 2, keeping the x characters.
    EXPECT_EQ(s.Text(11, 8, 1), "x");
    EXPECT_EQ(s.Fg(11, 8), 15);
    for (int column = 12; column <= 22; ++column) {
        EXPECT_EQ(s.Text(column, 8, 1), "x");
        EXPECT_EQ(s.Fg(column, 8), 8) << column;
        EXPECT_EQ(s.Bg(column, 8), 0) << column;
    }
    EXPECT_EQ(s.Fg(23, 8), 15);
    // Two columns on the right, from y1 + 1.
    EXPECT_NE(s.Fg(21, 4), 8);
    for (int row = 5; row <= 7; ++row) {
        EXPECT_EQ(s.Fg(21, row), 8);
        EXPECT_EQ(s.Fg(22, row), 8);
        EXPECT_EQ(s.Text(21, row, 2), "  ");
    }
}

TEST(ShadowBox, NoShadowAtAllWhenItWouldLeaveTheScreen) {
    // The shadow would need column 79 + 2 = 81 in the first case and row 25 + 1 = 26 in the
    // second; one side off the screen is enough to drop both parts.
    const std::vector<BadBox> cases = {{70, 4, 79, 7}, {10, 20, 20, 25}};
    for (const auto& c : cases) {
        RunToolkit("wait 10", [&] {
            SysColour(7, 0);
            SysCls();
            cua::ShadowBox(c.x1, c.y1, c.x2, c.y2, /*title=*/"", /*textFg=*/7, /*frameFg=*/14, /*bg=*/1);
        });
        const Screen s = DumpedScreen();
        // Text is 7 and the frame 14, so a cell in colour 8 can come from a shadow alone.
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col) EXPECT_NE(s.Fg(col, r), 8) << col << "," << r;
    }
}

TEST(DialogFrame, TheConfigurationFrame) {
    RunToolkit("wait 10", [] {
        cua::DialogFrame(/*x1=*/1, /*y1=*/2, /*x2=*/80, /*y2=*/25, /*title=*/" Torveld3  Configuration ",
                         /*helpLine=*/" TAB=MOVE FORWARD  SH-TAB=MOVE BACK  ENTER=OK  ESC=CANCEL",
                         /*textFg=*/15, /*frameFg=*/7, /*bg=*/1);
        SysPrint("*", false);
    });
    const Screen s = DumpedScreen();
    // Half of 80 cells less half of 25 characters, both rounded down, is 40 - 12 = 28, so from x1
    // = 1 the title begins in column 29.
    EXPECT_EQ(s.Text(29, 3, 25), " Torveld3  Configuration ");
    EXPECT_EQ(s.Text(1, 23, 2), "├─");
    EXPECT_EQ(s.Text(80, 23, 1), "┤");
    // These 57 characters end in column 58, which leaves the cursor, and so the star, in column
    // 59.
    EXPECT_EQ(s.Text(2, 24, 57), " TAB=MOVE FORWARD  SH-TAB=MOVE BACK  ENTER=OK  ESC=CANCEL");
    EXPECT_EQ(s.Fg(2, 24), 7);
    EXPECT_EQ(s.Bg(2, 24), 1);
    EXPECT_EQ(s.Text(1, 25, 1), "└");
    // The caller's colours are textFg on bg afterwards: the star follows the help line.
    EXPECT_EQ(s.Text(59, 24, 1), "*");
    EXPECT_EQ(s.Fg(59, 24), 15);
}

TEST(DialogFrame, HelpLineIsCutOnlyWhenLongerThanTheInside) {
    struct Case {
        int length;
        int shown;
    };
    // w = 10: nine inner columns.
    for (const Case c : {Case{9, 9}, Case{10, 8}, Case{5, 5}}) {
        RunToolkit("wait 10", [&] {
            SysColour(7, 0);
            SysCls();
            cua::DialogFrame(/*x1=*/5, /*y1=*/5, /*x2=*/15, /*y2=*/12, /*title=*/"",
                             std::string(static_cast<std::size_t>(c.length), 'h'), /*textFg=*/7,
                             /*frameFg=*/7, /*bg=*/0);
        });
        const Screen s = DumpedScreen();
        // Row 11 is y2 - 1, and columns 6 to 14 are the inside. Nine characters fit whole, but ten
        // are cut to w - 2 = 8, one fewer than would fit.
        const std::string row = s.Text(6, 11, 9);
        EXPECT_EQ(static_cast<int>(std::count(row.begin(), row.end(), 'h')), c.shown) << c.length;
    }
}

TEST(SetColours, GraphicsScreenReplacesBlack) {
    int onBlue = 0, onGreen = 0, red = 4;
    RunToolkit("wait 10", [&] {
        cua::Set("SCREENMODE EGA");
        cua::SetColours(onBlue, 1);
        cua::SetColours(onGreen, 10);
        cua::SetColours(red, 1);
    });
    // SetColours writes its first argument back: 0 becomes 10 with a second argument of 1 and 5
    // with 10, while 4 is left as it is.
    EXPECT_EQ(onBlue, 10);
    EXPECT_EQ(onGreen, 5);
    EXPECT_EQ(red, 4);
}

TEST(SetClock, StoresPlaceAndColours) {
    RunToolkit("wait 10", [] {
        cua::SetClock(/*column=*/70, /*row=*/24, /*spare1=*/1, /*fg=*/9, /*spare2=*/9, /*bg=*/1);
    });
    EXPECT_EQ(TS.ClockColumn, 70);
    EXPECT_EQ(TS.ClockRow, 24);
    EXPECT_EQ(TS.ClockFg, 9);
    EXPECT_EQ(TS.ClockBg, 1);
}

}  // namespace
