/*
 * Draws the toolkit's frames in layers: DialogFrame builds on ShadowBox, and both ShadowBox and
 * Box check their corners and then use DrawFrame. The border and fill characters, the screen size
 * and the screen mode come from TS. Output uses whichever colours were selected last, so each step
 * selects its own before it prints.
 */
#include "cua/colours_boxes.h"

#include <algorithm>
#include <string>

#include "cua/argument_error.h"
#include "cua/toolkit_state.h"
#include "platform/sys.h"

namespace cua {

void SetColours(int& fg, int bg) {
    if (TS.ScreenMode == kTextMode) {
        SysColour(fg, bg);
        return;
    }
    // Without a background, bg serves only to choose the substitute for black.
    if (fg == kBlack) fg = bg == kLightGreen ? kMagenta : kLightGreen;
    SysColour(fg);
}

void SelectColours(int fg, int bg) { SetColours(fg, bg); }

void PutAt(int column, int row, const std::string& text) {
    SysLocate(row, column);
    SysPrint(text, false);
}

namespace {

// Corners at least one apart keep the inner width from going negative.
bool CornersValid(int x1, int y1, int x2, int y2) {
    return x1 >= 1 && y1 >= 1 && x2 >= x1 + 1 && y2 >= y1 + 1 && x2 <= TS.ScreenXMax;
}

std::string Edge(char left, char middle, char right, int inner) {
    return left + Repeat(middle, inner) + right;
}

// The frame, its inside, and the title with its separator.
void DrawFrame(int x1, int y1, int x2, int y2, const std::string& title, int& frameFg, int bg, char inside,
               bool hideCursor) {
    // One less than the box's width: columns 5 to 25 give 20, so each row is 19 inner characters
    // and two sides.
    const int w = x2 - x1;
    SetColours(frameFg, bg);
    if (hideCursor) SysLocate(y1, x1, /*visible=*/0);
    else SysLocate(y1, x1);
    SysPrint(Edge(TS.TopLeft, TS.TopLine, TS.TopRight, w - 1), false);
    for (int row = y1 + 1; row <= y2 - 1; ++row)
        PutAt(x1, row, Edge(TS.LeftSide, inside, TS.RightSide, w - 1));
    PutAt(x1, y2, Edge(TS.BottomLeft, TS.BottomLine, TS.BottomRight, w - 1));
    if (title.empty()) return;
    const int length = static_cast<int>(title.size());
    // In columns 5 to 25 a six-letter title starts at 6 + (9 - 3) = 12. One of 19 letters or more
    // starts at column 6 and is cut to 19.
    if (length < w - 1) PutAt((x1 + 1) + ((w - 1) / 2 - length / 2), y1 + 1, title);
    else PutAt(x1 + 1, y1 + 1, title.substr(0, static_cast<std::size_t>(w - 1)));
    PutAt(x1, y1 + 2, Edge(TS.LeftTee, TS.MidLine, TS.RightTee, w - 1));
}

// Darkens a cell, keeping its character.
void Shade(int column, int row) {
    // The character is printed back in the current colours, so the caller must select the shadow's
    // colours first.
    const int c = SysCharAt(row, column, 0);
    PutAt(column, row, std::string(1, static_cast<char>(c)));
}

}  // namespace

void Box(int x1, int y1, int x2, int y2, const std::string& title, int /*textFg*/, int frameFg, int bg) {
    if (!CornersValid(x1, y1, x2, y2)) ArgumentError("Box", "Co-ordinates invalid");
    DrawFrame(x1, y1, x2, y2, title, frameFg, bg, /*inside=*/' ', /*hideCursor=*/false);
}

void ShadowBox(int x1, int y1, int x2, int y2, const std::string& title, int /*textFg*/, int frameFg,
               int bg) {
    if (!CornersValid(x1, y1, x2, y2)) ArgumentError("ShadowBox", "x1, y1, x2 or y2 invalid");
    DrawFrame(x1, y1, x2, y2, title, frameFg, bg, /*inside=*/TS.FillChar, /*hideCursor=*/true);
    // The shadow is drawn whole or not at all.
    if (x2 + 2 > TS.ScreenXMax || y2 + 1 > TS.ScreenYMax) return;
    SelectColours(kDarkGrey, kBlack);
    // For a box from 5,3 to 25,10 this shades columns 7 to 27 of row 11, and the loop below
    // columns 26 and 27 of rows 4 to 11. The shared corner is shaded twice with no further change.
    for (int column = x1 + 2; column <= x2 + 2; ++column) Shade(column, y2 + 1);
    for (int row = y1 + 1; row <= y2 + 1; ++row) {
        Shade(x2 + 1, row);
        Shade(x2 + 2, row);
    }
}

void DialogFrame(int x1, int y1, int x2, int y2, const std::string& title, const std::string& helpLine,
                 int textFg, int frameFg, int bg) {
    const int w = x2 - x1;
    ShadowBox(x1, y1, x2, y2, title, textFg, frameFg, bg);
    // ShadowBox may have left the shadow's colours selected.
    SetColours(frameFg, bg);
    SysLocate(y2 - 2, x1, /*visible=*/0);
    SysPrint(Edge(TS.LeftTee, TS.MidLine, TS.RightTee, w - 1), false);
    const bool tooLong = static_cast<int>(helpLine.size()) > w - 1;
    // At w 20 a help line of 19 characters is shown whole, while a longer one is cut to 18. The
    // max keeps a negative length from turning into a huge unsigned one when w is 1.
    PutAt(x1 + 1, y2 - 1,
          tooLong ? helpLine.substr(0, static_cast<std::size_t>(std::max(w - 2, 0))) : helpLine);
    SetColours(textFg, bg);
}

void SetClock(int column, int row, int /*spare1*/, int fg, int /*spare2*/, int bg) {
    // WaitInput reads these on its next call and may write a replaced foreground back to ClockFg.
    TS.ClockColumn = I16(column);
    TS.ClockRow = I16(row);
    TS.ClockFg = I16(fg);
    TS.ClockBg = I16(bg);
}

}  // namespace cua
