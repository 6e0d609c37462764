#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "toolkit_test_support.h"

namespace {

using namespace cua_test;

// Where the thumb and the arrows of one bar ended up.
struct Drawn {
    int thumb = 0;        // row (vertical) or column (horizontal) of the thumb
    int thumbs = 0;       // cells showing the thumb
    bool before = false;  // up / left arrow shown
    bool after = false;   // down / right arrow shown
};

struct ThumbCase {
    int cells;  // track cells
    int pos, max;
    int expected;  // track cell of the thumb
};

// Track cells, positions and the cell the thumb must land on.
const std::vector<ThumbCase> kThumbCases = {
    {1, 1, 1, 1},                                           // the smallest bar
    {10, 1, 100, 1},                                        // the first position is always the first cell
    {10, 100, 100, 10}, {10, 50, 100, 5}, {10, 2, 100, 1},  // rounds to 0: kept on the track
    {5, 5, 10, 2},                                          // 2.5 rounds to the even 2
    {5, 7, 10, 4},                                          // 3.5 rounds to the even 4
    {10, 99, 100, 10},                                      // 9.9 rounds up to the last cell
    {10, 0, 100, 1},                                        // below the range
    {10, 200, 100, 10},                                     // beyond the range
    {10, 3, 1, 10},
};

Drawn DrawVertical(int cells, int pos, int max) {
    Drawn d;
    const int y1 = 3, y2 = y1 + cells + 5, x = 20;
    RunToolkit("wait 10", [&] {
        cua::DrawVScrollBar(x, y1, x + 2, y2, pos, max);
        const Screen s = LiveScreen();
        for (int row = y1 + 3; row <= y2 - 3; ++row) {
            if (s.Text(x + 1, row, 1) == "▓") {
                d.thumb = row - (y1 + 2);
                ++d.thumbs;
            }
        }
        d.before = s.Text(x + 1, y1 + 1, 1) == "↑";
        d.after = s.Text(x + 1, y2 - 1, 1) == "↓";
    });
    return d;
}

Drawn DrawHorizontal(int cells, int pos, int max) {
    Drawn d;
    const int x1 = 5, x2 = x1 + cells + 5, y = 10;
    RunToolkit("wait 10", [&] {
        cua::DrawHScrollBar(x1, y, x2, y + 2, pos, max);
        const Screen s = LiveScreen();
        for (int column = x1 + 3; column <= x2 - 3; ++column) {
            if (s.Text(column, y + 1, 1) == "▓") {
                d.thumb = column - (x1 + 2);
                ++d.thumbs;
            }
        }
        d.before = s.Text(x1 + 1, y + 1, 1) == "◄";
        d.after = s.Text(x2 - 1, y + 1, 1) == "►";
    });
    return d;
}

TEST(ScrollBar, ThumbStaysOnTheTrackAndArrowsShowTheWayOn) {
    for (const auto& c : kThumbCases) {
        for (const bool vertical : {true, false}) {
            const Drawn d =
                vertical ? DrawVertical(c.cells, c.pos, c.max) : DrawHorizontal(c.cells, c.pos, c.max);
            const std::string what = (vertical ? "vertical " : "horizontal ") + std::to_string(c.cells) +
                                     " cells, " + std::to_string(c.pos) + " of " + std::to_string(c.max);
            EXPECT_EQ(d.thumb, c.expected) << what;
            EXPECT_EQ(d.thumbs, 1) << what;
            EXPECT_EQ(d.before, c.pos > 1) << what;
            EXPECT_EQ(d.after, c.pos < c.max) << what;
        }
    }
}

TEST(ScrollBar, VerticalBarDrawing) {
    Screen s;
    RunToolkit("wait 10", [&] {
        // 1.5 rounds to the even 2.
        cua::DrawVScrollBar(/*x=*/10, /*y1=*/2, /*x2=*/12, /*y2=*/9, /*pos=*/3, /*max=*/4);
        s = LiveScreen();
    });
    const std::vector<std::string> expected = {"┬─┐", "│↑│", "├─┤", "│░│", "│▓│", "├─┤", "│↓│", "┴─┘"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.Text(10, 2 + i, 3), expected[static_cast<std::size_t>(i)]) << "row " << 2 + i;
}

TEST(ScrollBar, HorizontalBarDrawing) {
    Screen s;
    RunToolkit("wait 10", [&] {
        cua::DrawHScrollBar(/*x1=*/3, /*y=*/20, /*x2=*/10, /*y2=*/22, /*pos=*/1, /*max=*/4);
        s = LiveScreen();
    });
    EXPECT_EQ(s.Text(3, 20, 8), "├─┬──┬─┼");
    EXPECT_EQ(s.Text(3, 21, 8), "│ │▓░│►│");
    EXPECT_EQ(s.Text(3, 22, 8), "└─┴──┴─┴");
}

TEST(ScrollBar, VerticalBarBranchesOffAnEdgeUnderItsCorner) {
    struct EdgeCase {
        std::string under;  // what the screen holds at the corner cell
        std::string corner;
    };
    const std::vector<EdgeCase> cases = {{"\xB3", "┤"}, {"\xB4", "┤"}, {" ", "┐"}, {"\xC4", "┐"}};
    for (const auto& c : cases) {
        std::string corner;
        RunToolkit("wait 10", [&] {
            cua::PutAt(12, 4, c.under);
            cua::DrawVScrollBar(/*x=*/10, /*y1=*/4, /*x2=*/12, /*y2=*/11, /*pos=*/1, /*max=*/5);
            corner = LiveScreen().Text(12, 4, 1);
        });
        EXPECT_EQ(corner, c.corner) << static_cast<int>(static_cast<unsigned char>(c.under[0]));
    }
}

struct RefusalCase {
    std::string what;
    std::string setting;  // applied first, "" for none
    bool vertical;
    int a, b, c, d, pos, max;
    std::string title, reason;
};

TEST(ScrollBar, WrongArgumentsShowTheErrorBoxAndStop) {
    const std::string v = "DrawVScrollBar ERROR", h = "DrawHScrollBar ERROR";
    const std::vector<RefusalCase> cases = {
        {"five rows", "", true, 10, 2, 12, 7, 1, 1, v, "Co-ordinates invalid"},
        {"x2 not x + 2", "", true, 10, 2, 13, 9, 1, 1, v, "Co-ordinates invalid"},
        {"column 79 on a wide screen", "SCREENXMAX 132", true, 79, 2, 81, 9, 1, 1, v, "Co-ordinates invalid"},
        {"row 0", "", true, 10, 0, 12, 9, 1, 1, v, "Co-ordinates invalid"},
        {"max 0", "", true, 10, 2, 12, 9, 1, 0, v, "Max < 1"},
        {"past the screen edge", "", false, 75, 10, 81, 12, 1, 1, h, "Co-ordinates invalid"},
        {"y2 not y + 2", "", false, 5, 10, 20, 13, 1, 1, h, "Co-ordinates invalid"},
        {"five columns", "", false, 5, 10, 10, 12, 1, 1, h, "Co-ordinates invalid"},
        {"max 0", "", false, 5, 10, 20, 12, 1, 0, h, "Max < 1"},
    };
    for (const auto& c : cases) {
        const std::string dump = ScratchFile("scroll_error.txt");
        bool returned = false;
        const int status = RunToolkit(
            DumpThen(dump, "Enter"),
            [&] {
                if (!c.setting.empty()) cua::Set(c.setting);
                if (c.vertical) cua::DrawVScrollBar(c.a, c.b, c.c, c.d, c.pos, c.max);
                else cua::DrawHScrollBar(c.a, c.b, c.c, c.d, c.pos, c.max);
                returned = true;
            },
            torveld_test::kStops);
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_FALSE(returned) << c.what;
        const Screen s = ReadDumpFile(dump);
        EXPECT_NE(s.FindRow(c.title), 0) << c.what;
        EXPECT_NE(s.FindRow(c.reason), 0) << c.what;
        std::remove(dump.c_str());
    }
}

}  // namespace
