// The message panel: how a text splits into lines, where the frame and the
// lines land, the key handed back, and the restore from the well's data.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sys.h"
#include "tests/game/title_fixture.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/message.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

// A table of texts checks MessageLines by itself; the panel tests then call ShowMessage inside a
// scripted run and read back what it drew. Where undrawn cells matter, InvalidateScreen comes
// first, so that a cell nothing has drawn reads kUnknownPicture. ShowMessage gets its text in a
// string variable because it writes the key into that string when told to wait. The text here
// serves both the split and a drawing test; its middle line is a single space, since two
// separators in a row leave no blank line.
const std::string kGameOver = "\x92 GAME OVER! \x92| |PRESS ENTER";

struct SplitCase {
    const char* label;
    std::string text;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload through the namespace of SplitCase, so it must stay in the same
// namespace as the type. A failing case then prints its label, text and expected lines.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.label << ": " << ::testing::PrintToString(c.text) << " -> " << ::testing::PrintToString(c.lines);
}

class MessageSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MessageSplit, GivesTheLinesShown) { EXPECT_EQ(MessageLines(GetParam().text), GetParam().lines); }

// The cases fix the limits: a line is cut to 18 characters, lines after the ninth are dropped, and
// empty pieces between or after separators vanish. Spaces are kept, as in " 95% ". The labels
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageSplit,
    ::testing::Values(SplitCase{"single", "GAME PAUSED", {"GAME PAUSED"}},
                      SplitCase{"game_over", kGameOver, {"\x92 GAME OVER! \x92", " ", "PRESS ENTER"}},
                      SplitCase{"two_separators", "A||B", {"A", "B"}},
                      SplitCase{"one_separator", "A|B", {"A", "B"}},
                      SplitCase{"trailing_separator", "AB|", {"AB"}}, SplitCase{"empty", "", {}},
                      SplitCase{"cut_to_18", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKLMNOPQR"}},
                      SplitCase{"tenth_line_dropped",
                                "1|2|3|4|5|6|7|8|9|10",
                                {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
                      SplitCase{"efficiency",
                                "EFFICIENCY| | 95% | |Bonus 4750",
                                {"EFFICIENCY", " ", " 95% ", " ", "Bonus 4750"}}),
    [](const auto& p) { return std::string(p.param.label); });

using MessagePanel = testing::FrontEndRun;

// The frame tile on the rectangle's border and none inside; nothing drawn
// just outside it.
void ExpectPanel(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            const bool border = x == x1 || x == x2 || y == y1 || y == y2;
            if (border) EXPECT_EQ(G.ScreenShadow(x, y), kPanelFrame) << x << "," << y;
            else EXPECT_NE(G.ScreenShadow(x, y), kPanelFrame) << x << "," << y;
        }
    }
    // One cell is probed beyond each side. This needs InvalidateScreen before the panel is drawn,
    // and a rectangle that leaves a free cell on all four sides.
    EXPECT_EQ(G.ScreenShadow(x1 - 1, y1), kUnknownPicture);
    EXPECT_EQ(G.ScreenShadow(x2 + 1, y2), kUnknownPicture);
    EXPECT_EQ(G.ScreenShadow(x1, y1 - 1), kUnknownPicture);
    EXPECT_EQ(G.ScreenShadow(x2, y2 + 1), kUnknownPicture);
}

TEST_F(MessagePanel, GamePausedSitsInItsFrame) {
    Run("wait 2\n", [] {
        InvalidateScreen();
        std::string text = "GAME PAUSED";
        ShowMessage(text, /*waitForKey=*/0, /*restore=*/0);
    });
    // The 11 characters plus a blank and a frame cell on both sides give 15 columns, 5 to 19; one
    // line gives 1 + 4 = 5 rows, 4 to 8.
    ExpectPanel(5, 4, 19, 8);
    EXPECT_EQ(RowText(6, 6, 13), " GAME PAUSED ");
    EXPECT_EQ(RowText(6, 5, 13), "             ");
}

TEST_F(MessagePanel, GameOverHasThreeLinesCentred) {
    Run("wait 2\n", [] {
        InvalidateScreen();
        std::string text = kGameOver;
        ShowMessage(text, /*waitForKey=*/0, /*restore=*/0);
    });
    // The longest line has 14 characters, so the panel is 18 columns wide and its text area starts
    // at column 5. PRESS ENTER is 3 shorter and starts at column 7: the odd blank goes to its
    // left.
    ExpectPanel(3, 3, 20, 9);
    EXPECT_EQ(G.ScreenShadow(5, 5), kStarBurst);  // character 146 shows its block picture
    EXPECT_EQ(RowText(6, 5, 12), " GAME OVER! ");
    EXPECT_EQ(G.ScreenShadow(18, 5), kStarBurst);
    EXPECT_EQ(RowText(4, 6, 16), std::string(16, ' '));
    EXPECT_EQ(RowText(7, 7, 11), "PRESS ENTER");
}

TEST_F(MessagePanel, EmptyTextDrawsTheSmallestFrame) {
    Run("wait 2\n", [] {
        InvalidateScreen();
        std::string text;
        ShowMessage(text, /*waitForKey=*/0, /*restore=*/0);
    });
    // With no lines, what remains is the frame around a blank border, 4 by 4 cells.
    ExpectPanel(10, 4, 13, 7);
}

TEST_F(MessagePanel, WaitingHandsBackTheKey) {
    std::string plain = "EXIT TO DOS? Y/N";
    std::string extended = "GAME PAUSED";
    // The two keys are used up in order: the first call waits until y arrives, the second until
    // Up.
    Run("wait 0.5\nkey y\nwait 0.5\nkey Up\n", [&] {
        ShowMessage(plain, /*waitForKey=*/1, /*restore=*/1);
        ShowMessage(extended, /*waitForKey=*/1, /*restore=*/1);
    });
    EXPECT_EQ(plain, "y");
    // An extended key comes back as two characters, a zero byte and the scan code, here H for Up.
    // The explicit length 2 is needed because a plain C string would end at the zero.
    EXPECT_EQ(extended, std::string("\0H", 2));
}

TEST_F(MessagePanel, RestoreShowsTheWellAgainAlsoOutsideIt) {
    Run("wait 1\n", [] {
        for (int x = 0; x <= 23; ++x) G.PlayField(x, 0) = G.PlayField(x, 11) = kWall;
        for (int x = 0; x <= 25; ++x) G.PlayField(x, 12) = kWall;
        G.PlayField(12, 6) = kYellowBlock;
        G.Background(11, 2) = kPointsItemWorth6;
        InvalidateScreen();
        // Nine lines reach from screen row 0 to row 12.
        std::string text = "1|2|3|4|5|6|7|8|9";
        ShowMessage(text, /*waitForKey=*/0, /*restore=*/1);
    });
    // The panel also covered rows 0, 11 and 12, so a restore of the inner rows 1 to 10 alone would
    // leave panel tiles here.
    for (int x = 10; x <= 13; ++x) {
        EXPECT_EQ(G.ScreenShadow(x, 0), kWall) << x;
        EXPECT_EQ(G.ScreenShadow(x, 11), kWall) << x;
        EXPECT_EQ(G.ScreenShadow(x, 12), kWall) << x;
    }
    EXPECT_EQ(G.ScreenShadow(12, 6), kYellowBlock);
    EXPECT_EQ(G.ScreenShadow(10, 5), kEmptyCell);
    // The well is empty at this cell, so the restore has to fall back on the item in G.Background.
    EXPECT_EQ(G.ScreenShadow(11, 2), kPointsItemWorth6);
}

TEST_F(MessagePanel, PaintSpecialHoldsEveryPanelASecondLonger) {
    struct HoldCase {
        int special;
        float at_least, below;
    };
    // Both ranges describe the same hold, the second moved up by exactly one second. The script's
    // 3 seconds outlast the longest hold accepted.
    for (const HoldCase c : {HoldCase{kNoSpecial, 0.1f, 1.0f}, HoldCase{kPaintBrush, 1.1f, 2.0f}}) {
        float held = 0;
        Run("wait 3\n", [&] {
            G.ActiveSpecial = static_cast<int16_t>(c.special);
            std::string text = "SOUND ON";
            const float start = SysTimer();
            ShowMessage(text, /*waitForKey=*/0, /*restore=*/1);
            held = SysTimer() - start;
        });
        EXPECT_GE(held, c.at_least) << "special " << c.special;
        EXPECT_LT(held, c.below) << "special " << c.special;
    }
}

TEST_F(MessagePanel, WithoutRestoreThePanelStays) {
    Run("wait 2\n", [] {
        G.PlayField(12, 6) = kYellowBlock;
        InvalidateScreen();
        std::string text = "SOUND ON";
        ShowMessage(text, /*waitForKey=*/0, /*restore=*/0);
    });
    // The text covers columns 8 to 15, so its D lies on the block at (12, 6); a restore would show
    // the block there.
    EXPECT_EQ(RowText(8, 6, 8), "SOUND ON");
}

}  // namespace
}  // namespace torveld3
